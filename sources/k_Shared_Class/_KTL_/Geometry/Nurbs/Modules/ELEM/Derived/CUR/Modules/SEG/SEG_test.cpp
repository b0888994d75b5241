// The base's own operations, on the line (a NURBS segment where the
// operation reads weights).



#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/RecordingViewport.h"

namespace SEG_test {

using orbak_testing::FillFreeSegment;
using orbak_testing::FillKnotVector;

namespace {

using V3 = Vec3<double>;
using Seg = std::unique_ptr<BaseSegment<double>>;

// Store point i at (i, 0, 0) and uv entries 0 .. uv - 1.
void FillStore(Points<double>& store, int n, int uv)
{
    for (int i = 0; i < n; i++)
        store.AddPnt(V3(i, 0, 0));
    for (int i = 0; i < uv; i++)
        store.UvM().AddItemToArray(PntUv<double>{0, 0, 0}, 1);
}

// A segment without control points, as a fresh curve segment is.
class NoPoints : public LineSegment<double> {
public:
    int Count() const override { return 0; }
};

TEST(BaseSegment, BubbleIsCachedPerAxisAndTheParallelViewSharesPerspective)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(2, 4, 6));
    const BBubble<double>& persp = line.Bubble(e_PAxis(6));
    EXPECT_EQ(persp.PAxis(), e_PAxis(6));
    EXPECT_DOUBLE_EQ(persp.Radius(), std::sqrt(14.0));
    // A cached axis is answered as it is, even when the box changed behind it.
    line.m_box.m_max = V3(4, 4, 6);
    EXPECT_DOUBLE_EQ(line.Bubble(e_PAxis(6)).Radius(), std::sqrt(14.0));
    // 7 is stored as 6, so it is set again from the box on every request.
    EXPECT_EQ(line.Bubble(e_PAxis(7)).PAxis(), e_PAxis(6));
    EXPECT_DOUBLE_EQ(line.m_bubble.Radius(), std::sqrt(17.0));
    line.m_box.m_max = V3(2, 4, 6);
    EXPECT_DOUBLE_EQ(line.Bubble(e_PAxis(7)).Radius(), std::sqrt(14.0));
    // An orthographic axis: the circle of the box as the view sees it (x and z).
    EXPECT_DOUBLE_EQ(line.Bubble(e_PAxis(1)).Radius(), std::sqrt(10.0));
}

TEST(BaseSegment, ChangePTakesTheReferenceAndLeavesTheBox)
{
    Points<double> store;
    FillStore(store, 4, 0);
    LineSegment<double> line;
    line.AllocLine(store, 0, 1);
    PntP<double> p;
    p.Alloc(V3(9, 8, 7), 3);
    line.ChangeP(1, p);
    EXPECT_EQ(line.Pnt(1), 3);
    EXPECT_EQ(line.EndCP(), V3(9, 8, 7));
    EXPECT_EQ(line.Box().m_max, V3(1, 0, 0));
    line.RefreshBox();
    EXPECT_EQ(line.Box().m_max, V3(9, 8, 7));
}

TEST(BaseSegment, StorePointTestsWalkEveryControlPoint)
{
    Points<double> store;
    FillStore(store, 2, 0);
    LineSegment<double> line;
    line.AllocLine(store, 0, 1);
    EXPECT_TRUE(line.IsPnt());
    EXPECT_FALSE(line.IsNoPnt());
    line.PM(1).m_pnt = -1;
    EXPECT_FALSE(line.IsPnt());
    EXPECT_FALSE(line.IsNoPnt());
    line.PM(0).m_pnt = -1;
    EXPECT_FALSE(line.IsPnt());
    EXPECT_TRUE(line.IsNoPnt());
    // Without control points both hold.
    NoPoints none;
    EXPECT_TRUE(none.IsPnt());
    EXPECT_TRUE(none.IsNoPnt());
    EXPECT_EQ(line.OverlapCount(), 0);
}

TEST(BaseSegment, CloneClearRemapMakesEveryPointCurrent)
{
    Points<double> store;
    FillStore(store, 6, 0);
    LineSegment<double> line;
    line.AllocLine(store, 4, 5);
    line.m_number = 2;
    line.PM(0).DirtyOldPnt();
    line.PM(1).DirtyOldPnt();
    Seg clone(line.CloneClearRemap());
    EXPECT_TRUE(clone->IsLSEG());
    EXPECT_EQ(clone->Pnt(0), 4);
    EXPECT_EQ(clone->Pnt(1), 5);
    EXPECT_EQ(clone->m_number, 2);
    EXPECT_EQ(clone->Box().m_max, V3(5, 0, 0));
    EXPECT_TRUE(line.P(0).IsOldRemap());
}

// A cubic over store points 1, 2, 3 and a free point.
TEST(BaseSegment, CloneOrientCopiesOrReversesAndMarksStorePointsOld)
{
    Points<double> store;
    FillStore(store, 4, 0);
    BezierSegment<double> seg;
    seg.AllocP(4);
    for (int i = 0; i < 3; i++)
        seg.PM(i).Alloc(store.PntsArray().Get(i + 1).m_pos, i + 1);
    seg.PM(3).Alloc(V3(7, 0, 0), -1);
    FillKnotVector(seg.m_U, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    seg.RefreshClosed();
    seg.RefreshBox();
    struct Case {
        int order;
        int first_pnt;
        double first_x;
    };
    const Case cases[] = {{0, 1, 1}, {1, -1, 7}};
    for (const Case& c : cases) {
        Seg clone(BaseSegment<double>::CloneOrient(seg, e_Order(c.order)));
        ASSERT_TRUE(clone) << c.order;
        EXPECT_TRUE(clone->IsBSEG());
        EXPECT_EQ(clone->P(0).m_pnt, c.first_pnt) << c.order;
        EXPECT_EQ(clone->CalcCP(0).x, c.first_x) << c.order;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(clone->P(i).IsOldRemap(), clone->P(i).m_pnt >= 0) << c.order << " " << i;
    }
    EXPECT_TRUE(seg.P(0).IsNotRemap());
    EXPECT_EQ(BaseSegment<double>::CloneOrient(seg, e_Order()), nullptr);
    EXPECT_EQ(BaseSegment<double>::CloneOrient(seg, e_Order(2)), nullptr);
    seg.PM(1).DirtyOldPnt();
    EXPECT_ASRT(BaseSegment<double>::CloneOrient(seg, e_Order(0)), "DirtyOldPnt", "IsNotRemap()");
}

TEST(BaseSegment, CloneOffsetMovesByTheDirectionOfEachStoreIndex)
{
    Points<double> store;
    FillStore(store, 4, 0);
    LineSegment<double> line;
    line.AllocLine(store, 3, 1);
    DynamicArray<V3> dirs;
    for (const V3& d : {V3(0, 0, 0), V3(0, 1, 0), V3(0, 0, 0), V3(0, 0, -1)})
        dirs.AddItemToArray(d, 4);
    Seg offset(line.CloneOffset(dirs, 2));
    EXPECT_TRUE(offset->IsNoPnt());
    EXPECT_EQ(offset->StartCP(), V3(3, 0, -2));
    EXPECT_EQ(offset->EndCP(), V3(1, 2, 0));
    EXPECT_EQ(offset->Box().m_min, V3(1, 0, -2));
    EXPECT_EQ(offset->Box().m_max, V3(3, 2, 0));
    EXPECT_EQ(line.StartCP(), V3(3, 0, 0));
}

TEST(BaseSegment, CollapsedWithinTheToleranceInEachCoordinate)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(1, 1, 1), V3(1.5, 0.5, 1));
    EXPECT_TRUE(line.IsCollapsed(0.5));  // a difference equal to the tolerance passes
    EXPECT_FALSE(line.IsCollapsed(0.4));
    line.PM(1).ChangeCp(V3(1, 1, std::nan("")));
    EXPECT_FALSE(line.IsCollapsed(1));
    NoPoints none;
    EXPECT_TRUE(none.IsCollapsed(0));
}

// The weighted references keep the store indices and weights and drop the
// uv intervals; a kind without weights gives weight 1.
TEST(BaseSegment, CopyPwArrayKeepsIndicesAndWeightedPoints)
{
    Points<double> store;
    FillStore(store, 10, 2);
    Seg nurbs(orbak_testing::NewNurbs(store, {7, 8, 9}, 2, {0, 0, 0, 1, 1, 1}, {1, 0.5, 2}));
    nurbs->PM(1).AllocUv(Interval1D(0, 2));
    ObjectArray<PntPw<double>> out;
    nurbs->CopyPwArray(out);
    ASSERT_EQ(out.Count(), 3);
    const double w[] = {1, 0.5, 2};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(out.Get(i).m_pnt, 7 + i);
        EXPECT_EQ(out.Get(i).m_remap, -1);
        EXPECT_EQ(out.Get(i).m_duv.m_startI, -1);
        EXPECT_EQ(out.Get(i).m_duv.m_count, 0);
        EXPECT_EQ(out.Get(i).m_posw, Vec4<double>((7 + i) * w[i], 0, 0, w[i]));
    }
    Seg bezier(orbak_testing::NewBezier(store, {2, 4, 6}, 2, {0, 0, 0, 1, 1, 1}));
    ObjectArray<PntPw<double>> flat;
    bezier->CopyPwArray(flat);
    ASSERT_EQ(flat.Count(), 3);
    EXPECT_EQ(flat.Get(2).m_pnt, 6);
    EXPECT_EQ(flat.Get(2).m_posw, Vec4<double>(6, 0, 0, 1));
    EXPECT_ASRT(bezier->CopyPwArray(out), "AllocObjArray", "m_count==0 && m_count_mem==0");
    nurbs->PM(0).DirtyOldPnt();
    ObjectArray<PntPw<double>> fresh;
    EXPECT_ASRT(nurbs->CopyPwArray(fresh), "Pnt", "IsNotRemap()");
}

TEST(BaseSegment, ValidStoreRefNeedsEveryIndexAndUvIntervalInTheStore)
{
    Points<double> store;
    FillStore(store, 8, 4);
    LineSegment<double> line;
    line.AllocLine(store, 0, 7);
    EXPECT_TRUE(line.IsValidStoreRef(store));
    const struct {
        int pnt;
        Interval1D uv;
        bool valid;
    } rows[] = {
        {7, Interval1D(0, 4), true},   {7, Interval1D(3, 1), true},  {7, Interval1D(9, 0), true},
        {8, Interval1D(), false},      {-1, Interval1D(), false},    {7, Interval1D(3, 2), false},
        {7, Interval1D(-1, 1), false}, {7, Interval1D(0, -1), false}, {7, Interval1D(2147483647, 1), false},
    };
    for (const auto& row : rows) {
        line.PM(1).m_pnt = row.pnt;
        line.PM(1).m_duv = row.uv;
        EXPECT_EQ(line.IsValidStoreRef(store), row.valid) << row.pnt << " " << row.uv.m_startI << " " << row.uv.m_count;
    }
}

TEST(BaseSegment, RecordRulesOfTheReaders)
{
    using B = BaseSegment<double>;
    EXPECT_TRUE(B::IsRecordRef(0, Interval1D()));
    EXPECT_TRUE(B::IsRecordRef(3, Interval1D(2, 1)));
    EXPECT_TRUE(B::IsRecordRef(3, Interval1D(-7, 0)));
    EXPECT_FALSE(B::IsRecordRef(-1, Interval1D()));
    EXPECT_FALSE(B::IsRecordRef(3, Interval1D(0, -1)));
    EXPECT_FALSE(B::IsRecordRef(3, Interval1D(-1, 2)));

    // A clamped quadratic of four points and a closed linear one of three.
    BKnot<double> open;
    open.m_p = 2;
    for (double k : {0, 0, 0, 1, 2, 2, 2})
        open.AddItemToArray(k, 8);
    EXPECT_TRUE(B::IsRecordKnot(open, 4));
    EXPECT_FALSE(B::IsRecordKnot(open, 3));
    EXPECT_FALSE(B::IsRecordKnot(open, 5));
    BKnot<double> closed;
    closed.m_p = 1;
    for (double k : {-1, 0, 1, 2, 3, 4})
        closed.AddItemToArray(k, 8);
    EXPECT_TRUE(B::IsRecordKnot(closed, 4));
    ObjectArray<PntP<double>> refs;
    ::ReAllocObjArray(refs.m_array, 4, refs.m_count, refs.m_count_mem);
    for (int i = 0; i < 4; i++)
        refs.GetM(i).m_pnt = i == 3 ? 0 : i;
    EXPECT_TRUE(B::IsRecordClosed(closed, refs));
    refs.GetM(3).m_pnt = 2;
    EXPECT_FALSE(B::IsRecordClosed(closed, refs));
    EXPECT_TRUE(B::IsRecordClosed(open, refs));  // an open record repeats nothing
    BKnot<double> bad;
    bad.m_p = 1;
    for (double k : {0, 0, 1, 2})
        bad.AddItemToArray(k, 4);
    EXPECT_FALSE(B::IsRecordKnot(bad, 2));
}

TEST(BaseSegment, PntTanCSTurnsTheTangentInThePlane)
{
    using B = BaseSegment<double>;
    LineSegment<double> line;
    line.AllocLinePos(V3(1, 0, 0), V3(1, 3, 4));
    // Origin (5, 0, 0), turned a quarter about z: world (x, y, z) is (y, 5 - x, z).
    const CSys<double> cs(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(5, 0, 0));
    struct Case {
        int side;
        const CSys<double>* cs;
        V3 pnt, tan, norm;
    } cases[] = {
        // Without a system the turned tangent keeps the length of its xy part.
        {0, nullptr, V3(1, 1.5, 2), V3(0, 0.6, 0.8), V3(0.6, 0, 0)},
        {1, nullptr, V3(1, 1.5, 2), V3(0, 0.6, 0.8), V3(-0.6, 0, 0)},
        {0, &cs, V3(1.5, 4, 2), V3(0.6, 0, 0.8), V3(0, -1, 0)},
        {1, &cs, V3(1.5, 4, 2), V3(0.6, 0, 0.8), V3(0, 1, 0)},
        // Another side leaves the direction the caller set.
        {2, nullptr, V3(1, 1.5, 2), V3(0, 0.6, 0.8), V3(7, 7, 7)},
    };
    for (const Case& k : cases) {
        BRay<double> ray(V3(), V3(7, 7, 7));
        V3 tan;
        B::CalcPntTanCS(line, ray, tan, k.side, k.cs, 0.5);
        EXPECT_LE((ray.m_pnt - k.pnt).Length(), 1e-15) << k.side;
        EXPECT_LE((tan - k.tan).Length(), 1e-15) << k.side;
        EXPECT_LE((ray.m_norm - k.norm).Length(), 1e-15) << k.side;
    }
    // A tangent along the system's normal has no in-plane normal.
    LineSegment<double> up;
    up.AllocLinePos(V3(0, 0, 0), V3(0, 0, 2));
    BRay<double> ray;
    V3 tan;
    B::CalcPntTanCS(up, ray, tan, 1, &cs, 0.5);
    EXPECT_EQ(ray.m_norm, V3(0, 0, 0));
    EXPECT_EQ(tan, V3(0, 0, 1));
}

TEST(BaseSegment, SegCoordKeepsTheWeight)
{
    NurbsSegment<double> s;
    s.AllocLinePos(V3(0, 0, 0), V3(1, 1, 3));
    s.ChangeWeight(1, 0.5);
    const CSys<double> cs(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(5, 0, 0));
    Vec4<double> out;
    EvalSegCoordFnc(s, out, 1, cs);
    EXPECT_EQ(out.x, 0.5);
    EXPECT_EQ(out.y, 2);
    EXPECT_EQ(out.z, 1.5);
    EXPECT_EQ(out.w, 0.5);
    EXPECT_ASRT(EvalSegCoordFnc(s, out, 2, cs), "Get", "index>=0 && index<Count()");
}

TEST(BaseSegment, ApplyCSysMovesEveryKindAndApplyInvCSysUndoesIt)
{
    Points<double> store;
    FillStore(store, 4, 0);
    // A quarter turn about z at (5, 0, 0): world (5, 1, 2) is local (1, 0, 2).
    const CSys<double> cs(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(5, 0, 0));
    const Seg segs[] = {Seg(orbak_testing::NewLine(store, 1, 3)),
                        Seg(orbak_testing::NewBezier(store, {0, 1, 2, 3}, 3, {0, 0, 0, 0, 1, 1, 1, 1})),
                        Seg(orbak_testing::NewNurbs(store, {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1}, {1, 0.5, 1}))};
    for (const Seg& seg : segs) {
        const std::unique_ptr<BaseSegment<double>> orig(seg->Clone());
        seg->Bubble(e_PAxis(6));
        BaseSegment<double>::ApplyCSys(*seg, cs);
        for (int i = 0; i < seg->Count(); i++) {
            const V3 p = orig->CalcCP(i);
            EXPECT_EQ(seg->CalcCP(i), V3(5 - p.y, p.x, p.z)) << seg->SegType() << " " << i;
            EXPECT_EQ(seg->Pnt(i), -1);
            EXPECT_EQ(seg->Weight(i), orig->Weight(i));
        }
        EXPECT_FALSE(seg->m_bubble.PAxis().Is());
        EXPECT_EQ(seg->Box().m_min, V3(5, orig->Box().m_min.x, 0));
        EXPECT_EQ(seg->Box().m_max, V3(5, orig->Box().m_max.x, 0));
        BaseSegment<double>::ApplyInvCSys(*seg, cs);
        for (int i = 0; i < seg->Count(); i++)
            EXPECT_EQ(seg->CalcCP(i), orig->CalcCP(i)) << seg->SegType() << " " << i;
        EXPECT_EQ(seg->Box().m_min, orig->Box().m_min);
        EXPECT_EQ(seg->Box().m_max, orig->Box().m_max);
    }
}

TEST(BaseSegmentDeath, BoxAndBubbleNeedAValidBox)
{
    LineSegment<double> line;
    EXPECT_ASRT(line.Box(), "Box", "IsBox()");
    EXPECT_ASRT(line.Bubble(e_PAxis(6)), "Bubble", "IsBox()");
}

// Drawing, on a viewport that records its calls.

using orbak_testing::RecordingViewport;

// The unit quarter circle from (1, 0, 0) to (0, 1, 0).
void FillQuarterCircle(NurbsSegment<double>& s)
{
    FillFreeSegment(s, {{1, 0, 0, 1}, {1, 1, 0, std::sqrt(0.5)}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
}

// x of every dot, sorted.
std::vector<double> DotXs(const RecordingViewport& vp)
{
    std::vector<double> xs;
    for (const RecordingViewport::Pnt& p : vp.pnts)
        xs.push_back(p.p.x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The view frame of an axis view looking along -k (k points out of the screen).
CSys<double> AxisViewCs(const V3& i, const V3& j, const V3& k)
{
    return CSys<double>(i, j, k, V3());
}

TEST(BaseSegment, SpanDivPointsAreAppendedInParameterOrder)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(1, 0, 0), V3(3, 0, 0));
    NurbsSegment<double> arc;
    FillQuarterCircle(arc);
    // Two spans of a quadratic, so inner knots count once.
    NurbsSegment<double> two;
    FillFreeSegment(two, {{0, 0, 0, 1}, {2, 0, 0, 1}, {6, 0, 0, 1}, {8, 0, 0, 1}}, 2, {0, 0, 0, 0.5, 1, 1, 1});
    const struct {
        const char* name;
        const BaseSegment<double>* seg;
        int div;
        bool skip_last;
        std::vector<double> t;
    } cases[] = {
        {"line", &line, 4, false, {0, 1}},
        {"line without its end", &line, 4, true, {0}},
        {"arc", &arc, 2, false, {0, 0.5, 1}},
        {"arc without its end", &arc, 2, true, {0, 0.5}},
        {"two spans", &two, 2, false, {0, 0.25, 0.5, 0.75, 1}},
    };
    for (const auto& c : cases) {
        DynamicArray<V3> pnts;
        pnts.AddItemToArray(V3(-9, -9, -9), 1);
        c.seg->CalcSpanDivPoints(pnts, c.div, c.skip_last);
        ASSERT_EQ(pnts.Count(), int(c.t.size()) + 1) << c.name;
        EXPECT_EQ(pnts.Get(0), V3(-9, -9, -9)) << c.name;
        for (size_t i = 0; i < c.t.size(); i++)
            EXPECT_NEAR((pnts.Get(int(i) + 1) - c.seg->CalcPnt(c.t[i])).Length(), 0, 1e-15) << c.name << " " << i;
    }
}

TEST(SegmentDraw, DottedLineSpacingAndAtLeastTwoDots)
{
    struct Case {
        double pix;
        std::vector<double> xs;
    };
    const Case cases[] = {
        {1, {0, 2, 4, 6, 8}},
        {10, {0, 5}},
        // Just short of a third dot: the integer part, not a rounding.
        {10.0 / 6 + 1e-9, {0, 5}},
    };
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(10, 0, 0));
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetPixSize(c.pix);
        line.CalcScreenDivPoints(vp, 2, 3, 7);
        ASSERT_EQ(vp.pnts.size(), c.xs.size()) << c.pix;
        for (size_t i = 0; i < c.xs.size(); i++) {
            EXPECT_NEAR(vp.pnts[i].p.x, c.xs[i], 1e-12) << c.pix;
            EXPECT_EQ(vp.pnts[i].p.y, 0);
            EXPECT_EQ(vp.pnts[i].size, 3);
            EXPECT_EQ(vp.pnts[i].colour, 7);
        }
    }
    // Coincident ends: two dots on the point.
    LineSegment<double> dot;
    dot.AllocLinePos(V3(1, 2, 3), V3(1, 2, 3));
    RecordingViewport vp;
    dot.CalcScreenDivPoints(vp, 1, 1, 0);
    ASSERT_EQ(vp.pnts.size(), 2u);
    EXPECT_EQ(vp.pnts[1].p, V3(1, 2, 3));
}

TEST(SegmentDraw, DottedCurveBisectsEachSpanDownToThePixelDistance)
{
    // A straight quadratic with C(t) = (8t, 0, 0): the knots at 0 and 8, then
    // halves until neighbours are 1 apart.
    NurbsSegment<double> s;
    FillFreeSegment(s, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    RecordingViewport vp;
    s.CalcScreenDivPoints(vp, 1, 2, 5);
    EXPECT_EQ(DotXs(vp), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Two spans: each span's ends are drawn, so the inner knot twice.
    NurbsSegment<double> two;
    FillFreeSegment(two, {{0, 0, 0, 1}, {2, 0, 0, 1}, {6, 0, 0, 1}, {8, 0, 0, 1}}, 2, {0, 0, 0, 0.5, 1, 1, 1});
    vp.Clear();
    vp.SetPixSize(100);
    two.CalcScreenDivPoints(vp, 1, 2, 5);
    ASSERT_EQ(vp.pnts.size(), 4u);
    EXPECT_EQ(vp.pnts[1].p, vp.pnts[2].p);
    // No knot span: nothing drawn.
    NurbsSegment<double> empty;
    vp.Clear();
    empty.CalcScreenDivPoints(vp, 1, 2, 5);
    EXPECT_TRUE(vp.pnts.empty());
}

TEST(SegmentDraw, DotCountIsBoundedWhenZoomedFarIn)
{
    // Zoomed in this far the dot count leaves the range of int: the line and
    // the curve both stop at the bound instead of converting or looping on.
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(10, 0, 0));
    RecordingViewport vp;
    vp.SetPixSize(1e-300);
    line.CalcScreenDivPoints(vp, 1, 1, 0);
    EXPECT_EQ(vp.pnts.size(), size_t(BaseSegment<double>::ScreenDivMax));
    EXPECT_NEAR(vp.pnts.back().p.x, 10 - 10.0 / BaseSegment<double>::ScreenDivMax, 1e-12);

    // The curve: within the bound, and dotted evenly, every span alike.
    NurbsSegment<double> two;
    FillFreeSegment(two, {{0, 0, 0, 1}, {2, 0, 0, 1}, {6, 0, 0, 1}, {8, 0, 0, 1}}, 2, {0, 0, 0, 0.5, 1, 1, 1});
    vp.Clear();
    two.CalcScreenDivPoints(vp, 1, 1, 0);
    EXPECT_LE(vp.pnts.size(), size_t(BaseSegment<double>::ScreenDivMax));
    EXPECT_GT(vp.pnts.size(), size_t(BaseSegment<double>::ScreenDivMax / 2));
    size_t second = 0;
    for (const RecordingViewport::Pnt& p : vp.pnts)
        second += p.p.x > 4;
    EXPECT_NEAR(double(second) / double(vp.pnts.size()), 0.5, 1e-3);

    NurbsSegment<float> farc;
    FillFreeSegment(farc, {{1, 0, 0, 1}, {1, 1, 0, std::sqrt(0.5)}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    vp.Clear();
    farc.CalcScreenDivPoints(vp, 1, 1, 0);
    EXPECT_LE(vp.pnts.size(), size_t(BaseSegment<float>::ScreenDivMax));
    EXPECT_GT(vp.pnts.size(), size_t(BaseSegment<float>::ScreenDivMax / 4));
    for (const RecordingViewport::Pnt& p : vp.pnts)
        ASSERT_NEAR(p.p.Length(), 1, 1e-6);
}

TEST(SegmentDraw, ScreenOffsetIsAcrossTheRayInTheViewPlane)
{
    struct Case {
        const char* name;
        e_PAxis proj;
        CSys<double> view;
        BRay<double> ray;
        V3 out;
    };
    const V3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    const Case cases[] = {
        // Other views: the origin as it is.
        {"perspective", e_PAxis(6), AxisViewCs(X, Y, Z), {V3(1, 2, 3), X}, V3(1, 2, 3)},
        {"isometric", e_PAxis(7), AxisViewCs(X, Y, Z), {V3(1, 2, 3), X}, V3(1, 2, 3)},
        // View axis (0, 0, 1): +x is moved to -y, from the projected origin.
        {"top", e_PAxis(2), AxisViewCs(X, Y, Z), {V3(1, 2, 4), X}, V3(1, 0.5, 0)},
        // The direction need not be of unit length.
        {"top long", e_PAxis(2), AxisViewCs(X, Y, Z), {V3(1, 2, 0), X * 7}, V3(1, 0.5, 0)},
        // Looking along x the offset is along z, not along the view's y.
        {"side", e_PAxis(0), AxisViewCs(Y, Z, X), {V3(0, 1, 1), Y}, V3(0, 1, -0.5)},
        // Along the view axis there is no across: the projected origin.
        {"along the view", e_PAxis(2), AxisViewCs(X, Y, Z), {V3(1, 2, 3), Z}, V3(1, 2, 0)},
        {"no direction", e_PAxis(2), AxisViewCs(X, Y, Z), {V3(1, 2, 0), V3()}, V3(1, 2, 0)},
    };
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetPixSize(0.5);
        vp.SetProj(c.proj);
        vp.SetViewCs(c.view);
        V3 out;
        CalcScreenOffsetPnt(vp, out, c.ray, 3);
        EXPECT_NEAR((out - c.out).Length(), 0, 1e-15) << c.name;
        // The float form converts at the call and gives the same point.
        Vec3<float> fout;
        const BRay<float> fray(Vec3<float>(float(c.ray.m_pnt.x), float(c.ray.m_pnt.y), float(c.ray.m_pnt.z)),
                               Vec3<float>(float(c.ray.m_norm.x), float(c.ray.m_norm.y), float(c.ray.m_norm.z)));
        CalcScreenOffsetPnt(vp, fout, fray, 3);
        EXPECT_NEAR((ToViewPnt(fout) - c.out).Length(), 0, 1e-6) << c.name;
    }
}

TEST(SegmentDraw, LineWithLabelBesideItsMiddle)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(10, 0, 0));
    RecordingViewport vp;
    vp.SetPixSize(0.5);
    vp.SetProj(e_PAxis(2));
    line.Draw(vp, "L1", 4);
    ASSERT_EQ(vp.lines.size(), 1u);
    EXPECT_EQ(vp.lines[0].a, V3(0, 0, 0));
    EXPECT_EQ(vp.lines[0].b, V3(10, 0, 0));
    EXPECT_EQ(vp.lines[0].colour, 4);
    // The ray runs from the end to the start, so 20 pixels lands at +y.
    ASSERT_EQ(vp.texts.size(), 1u);
    EXPECT_EQ(vp.texts[0].text, "L1");
    EXPECT_EQ(vp.texts[0].colour, 4);
    EXPECT_EQ(vp.texts[0].p, vp.WorldToPix(V3(5, 10, 0)));
    // Without a text only the line.
    vp.Clear();
    line.Draw(vp, nullptr, 4);
    EXPECT_EQ(vp.lines.size(), 1u);
    EXPECT_TRUE(vp.texts.empty());
}

TEST(SegmentDraw, CurveIsThePolylineThroughItsSpanDivisionPoints)
{
    NurbsSegment<double> arc;
    FillQuarterCircle(arc);
    RecordingViewport vp;
    vp.span_div = 4;
    // Drawn twice: the list of the thread starts empty each time.
    for (int pass = 0; pass < 2; pass++) {
        vp.Clear();
        arc.Draw(vp, "A", 1);
        ASSERT_EQ(vp.lines.size(), 4u);
        EXPECT_EQ(vp.lines[0].a, V3(1, 0, 0));
        EXPECT_NEAR((vp.lines[3].b - V3(0, 1, 0)).Length(), 0, 1e-15);
        for (size_t i = 0; i + 1 < vp.lines.size(); i++)
            EXPECT_EQ(vp.lines[i].b, vp.lines[i + 1].a);
        for (size_t i = 0; i < vp.lines.size(); i++)
            EXPECT_NEAR((vp.lines[i].a - arc.CalcPnt(i / 4.0)).Length(), 0, 1e-15);
        // Perspective: the label sits on the curve's middle point.
        ASSERT_EQ(vp.texts.size(), 1u);
        EXPECT_EQ(vp.texts[0].p, vp.WorldToPix(V3(std::sqrt(0.5), std::sqrt(0.5), 0)));
    }
    // In the top view the label is 20 pixels outside the circle's middle
    // (tangent (-1, 1) / sqrt 2, offset tangent x z).
    vp.Clear();
    vp.SetProj(e_PAxis(2));
    arc.Draw(vp, "A", 1);
    ASSERT_EQ(vp.texts.size(), 1u);
    EXPECT_EQ(vp.texts[0].p, vp.WorldToPix(V3(21 * std::sqrt(0.5), 21 * std::sqrt(0.5), 0)));
}

TEST(SegmentDraw, ThreadsDrawWithTheirOwnLists)
{
    NurbsSegment<double> arc;
    FillQuarterCircle(arc);
    RecordingViewport here;
    arc.Draw(here, nullptr, 0);
    RecordingViewport a, b;
    std::thread ta([&] { for (int i = 0; i < 200; i++) { a.Clear(); arc.Draw(a, nullptr, 0); } });
    std::thread tb([&] { for (int i = 0; i < 200; i++) { b.Clear(); arc.Draw(b, nullptr, 0); } });
    ta.join();
    tb.join();
    ASSERT_EQ(a.lines.size(), here.lines.size());
    ASSERT_EQ(b.lines.size(), here.lines.size());
    for (size_t i = 0; i < here.lines.size(); i++) {
        EXPECT_EQ(a.lines[i].a, here.lines[i].a);
        EXPECT_EQ(b.lines[i].b, here.lines[i].b);
    }
}

TEST(SegmentDrawDeath, ViewKindAndPixelSizeMustBeSet)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis());
    V3 out;
    EXPECT_ASRT(CalcScreenOffsetPnt(vp, out, BRay<double>(V3(), V3(1, 0, 0)), 1), "CalcScreenOffsetPnt", "e!=err");
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0);
    EXPECT_ASRT(CalcScreenOffsetPnt(vp, out, BRay<double>(V3(), V3(1, 0, 0)), 1), "PixSize", "m_pix_size != 0");
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(10, 0, 0));
    EXPECT_ASRT(line.CalcScreenDivPoints(vp, 1, 1, 0), "PixSize", "m_pix_size != 0");
}

} // namespace

// Division

using Chain = Container<BaseSegment<double>>;

bool Near(const V3& a, const V3& b, double tol)
{
    return (a - b).Length() <= tol;
}

// A sorted cut list; cut i links to its own shared store index.
struct Cuts {
    Container<SegCut<double>> list;
    std::vector<std::unique_ptr<Index>> index;

    void Add(double t, const V3& pos, int pnt)
    {
        SegCut<double>& c = list.AddNew(4);
        c.m_t = t;
        c.ChangePos(pos);
        index.push_back(std::make_unique<Index>(pnt));
        c.m_pnt = index.back().get();
    }
};

// A rational clamped cubic of five points over [0, 1] with an inner knot 0.5.
struct Cubic : NurbsSegment<double> {
    Cubic()
    {
        FillFreeSegment(*this, {{0, 0, 0, 1}, {1, 2, 0, 2}, {3, 2, 0, 1}, {4, 0, 0, 0.5}, {6, 1, 0, 1}}, 3,
                {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
        m_number = 5;
    }
};

// A free line appended to the chain, as a piece already there.
void AddLine(Chain& out, const V3& a, const V3& b)
{
    LineSegment<double>* line = new LineSegment<double>();
    line->AllocLinePos(a, b);
    out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, line, 4);
}

bool IsClampedBothEnds(const BaseSegment<double>& s)
{
    const BKnot<double>& U = s.Knot();
    const int p = U.Degree();
    return U.IsSingular(0, p) && U.IsSingular(U.Count() - 1 - p, U.Count() - 1);
}

TEST(BaseSegmentDivide, LinePiecesCoverTheSegmentOnceAndCarryTheCuts)
{
    struct Case {
        std::vector<double> t;
        std::vector<double> starts;
        std::vector<double> ends;
        std::vector<int> first_pnt;
        std::vector<int> last_pnt;
    };
    // Store indices: the segment's ends 3 and 4, cut i 10 + i.
    const Case cases[] = {
        {{0.25, 0.75}, {0, 0.25, 0.75}, {0.25, 0.75, 1}, {3, 10, 11}, {10, 11, 4}},
        // A cut at the start adds no piece; the next starts at the segment's own point.
        {{0, 0.5}, {0, 0.5}, {0.5, 1}, {3, 11}, {11, 4}},
        // Equal cuts give no piece between them; the joint takes the first match.
        {{0.5, 0.5}, {0, 0.5}, {0.5, 1}, {3, 10}, {10, 4}},
        {{1}, {0}, {1}, {3}, {4}},
        {{0, 1}, {0}, {1}, {3}, {4}},
    };
    for (const Case& c : cases) {
        BezierSegment<double> seg;
        PntP<double> a, b;
        a.Alloc(V3(0, 0, 0), 3);
        b.Alloc(V3(4, 0, 0), 4);
        seg.AllocLineT(a, b, 0, 1);
        seg.m_number = 2;
        Cuts cuts;
        for (size_t i = 0; i < c.t.size(); i++)
            cuts.Add(c.t[i], V3(4 * c.t[i], 0.5, 0), 10 + int(i));
        Chain out;
        AddLine(out, V3(9, 9, 9), V3(8, 8, 8));
        seg.Divide(out, cuts.list, 0);
        ASSERT_EQ(out.Count(), int(c.starts.size()) + 1) << c.t[0];
        for (size_t k = 0; k < c.starts.size(); k++) {
            const BaseSegment<double>& piece = out.Get(int(k) + 1);
            EXPECT_TRUE(piece.IsBSEG());
            EXPECT_EQ(piece.Count(), 2);
            EXPECT_EQ(piece.m_number, 2);
            EXPECT_EQ(piece.StartT(), c.starts[k]);
            EXPECT_EQ(piece.EndT(), c.ends[k]);
            EXPECT_EQ(piece.FirstPnt(), c.first_pnt[k]) << c.t[0] << " piece " << k;
            EXPECT_EQ(piece.LastPnt(), c.last_pnt[k]) << c.t[0] << " piece " << k;
            // Inner ends lie where their cuts say, the segment's ends where it does.
            const double y0 = c.first_pnt[k] == 3 ? 0 : 0.5;
            const double y1 = c.last_pnt[k] == 4 ? 0 : 0.5;
            EXPECT_EQ(piece.StartCP(), V3(4 * c.starts[k], y0, 0));
            EXPECT_EQ(piece.EndCP(), V3(4 * c.ends[k], y1, 0));
        }
    }
}

TEST(BaseSegmentDivide, LineKindPiecesAreLinesOverTheUnitRange)
{
    Points<double> store;
    FillStore(store, 2, 0);
    LineSegment<double> line;
    line.AllocLine(store, 0, 1);
    Cuts cuts;
    cuts.Add(0.5, V3(0.5, 0, 0), 7);
    Chain out;
    line.Divide(out, cuts.list, 1);
    ASSERT_EQ(out.Count(), 2);
    EXPECT_TRUE(out.Get(0).IsLSEG());
    EXPECT_EQ(out.Get(0).LastPnt(), 7);
    EXPECT_EQ(out.Get(1).FirstPnt(), 7);
    EXPECT_EQ(out.Get(1).LastPnt(), 1);
    EXPECT_EQ(out.Get(1).EndT(), 1);
}

TEST(BaseSegmentDivide, NoCutsGiveOneCloneInAnyMode)
{
    Cubic cubic;
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    Cuts none;
    for (int mode = 0; mode < 3; mode++) {
        Chain out;
        cubic.Divide(out, none.list, mode);
        line.Divide(out, none.list, mode);
        ASSERT_EQ(out.Count(), 2);
        EXPECT_TRUE(out.Get(0).IsEqual(cubic));
        EXPECT_TRUE(out.Get(1).IsEqual(line));
    }
}

TEST(BaseSegmentDivide, ExactPiecesAreClampedAndShareTheCutIndex)
{
    Cubic cubic;
    const V3 at = cubic.CalcPnt(0.3);
    Cuts cuts;
    cuts.Add(0.3, at, 21);
    Chain out;
    cubic.Divide(out, cuts.list, 0);
    ASSERT_EQ(out.Count(), 2);
    const BaseSegment<double>& a = out.Get(0);
    const BaseSegment<double>& b = out.Get(1);
    EXPECT_TRUE(a.IsNSEG() && b.IsNSEG());
    EXPECT_TRUE(IsClampedBothEnds(a));
    EXPECT_TRUE(IsClampedBothEnds(b));
    EXPECT_EQ(a.StartT(), 0);
    EXPECT_EQ(a.EndT(), 0.3);
    EXPECT_EQ(b.StartT(), 0.3);
    EXPECT_EQ(b.EndT(), 1);
    EXPECT_EQ(a.m_number, 5);
    EXPECT_EQ(b.m_number, 5);
    EXPECT_EQ(a.LastPnt(), 21);
    EXPECT_EQ(b.FirstPnt(), 21);
    EXPECT_EQ(a.FirstPnt(), -1);
    EXPECT_TRUE(Near(a.EndCP(), at, 1e-12));
    EXPECT_TRUE(Near(b.StartCP(), at, 1e-12));
    EXPECT_EQ(a.EndCP(), b.StartCP());
    // Each piece is the source's curve over its range, weights included.
    for (double t : {0.0, 0.1, 0.25, 0.3})
        EXPECT_TRUE(Near(a.CalcPnt(t), cubic.CalcPnt(t), 1e-12)) << t;
    for (double t : {0.3, 0.45, 0.5, 0.8, 1.0})
        EXPECT_TRUE(Near(b.CalcPnt(t), cubic.CalcPnt(t), 1e-12)) << t;
    EXPECT_TRUE(a.IsBox() && b.IsBox());
}

TEST(BaseSegmentDivide, EqualOrOutsideCutsGiveNoEmptyPiece)
{
    Cubic cubic;
    {
        Cuts cuts;
        cuts.Add(0.4, cubic.CalcPnt(0.4), 1);
        cuts.Add(0.4, cubic.CalcPnt(0.4), 2);
        Chain out;
        cubic.Divide(out, cuts.list, 0);
        ASSERT_EQ(out.Count(), 2);
        EXPECT_FALSE(out.Get(0).IsNan());
        EXPECT_FALSE(out.Get(1).IsNan());
        EXPECT_EQ(out.Get(0).EndT(), 0.4);
        EXPECT_EQ(out.Get(0).LastPnt(), out.Get(1).FirstPnt());
        EXPECT_TRUE(IsClampedBothEnds(out.Get(1)));
    }
    {
        // Cuts beyond the ends are dropped; none left: the segment whole.
        Cuts cuts;
        cuts.Add(-0.5, V3(0, 0, 0), 1);
        cuts.Add(1.5, V3(0, 0, 0), 2);
        Chain out;
        cubic.Divide(out, cuts.list, 0);
        ASSERT_EQ(out.Count(), 1);
        EXPECT_TRUE(out.Get(0).IsEqual(cubic));
    }
    {
        Cuts cuts;
        cuts.Add(-0.5, V3(0, 0, 0), 1);
        cuts.Add(0.5, cubic.CalcPnt(0.5), 2);
        cuts.Add(0.5, cubic.CalcPnt(0.5), 3);
        cuts.Add(1.5, V3(0, 0, 0), 4);
        Chain out;
        cubic.Divide(out, cuts.list, 0);
        ASSERT_EQ(out.Count(), 2);
        EXPECT_EQ(out.Get(0).EndT(), 0.5);
        EXPECT_EQ(out.Get(1).FirstPnt(), 2);
    }
}

TEST(BaseSegmentDivide, ExactDivisionOfAClosedSegmentStartsAtTheCut)
{
    NurbsSegment<double> quad;
    FillFreeSegment(quad, {{0, 0, 0, 1}, {1, 0, 0, 2}, {1, 1, 0, 1}, {0, 1, 0, 3}, {0, 0, 0, 1}, {1, 0, 0, 2}}, 2,
            {-2, -1, 0, 1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(quad.m_closed);
    Cuts cuts;
    cuts.Add(1.5, quad.CalcPnt(1.5), 30);
    Chain out;
    quad.Divide(out, cuts.list, 0);
    ASSERT_EQ(out.Count(), 1);
    const BaseSegment<double>& piece = out.Get(0);
    EXPECT_TRUE(IsClampedBothEnds(piece));
    EXPECT_EQ(piece.StartT(), 1.5);
    EXPECT_EQ(piece.EndT(), 5.5);
    // Its end meets its own start at the cut.
    EXPECT_EQ(piece.FirstPnt(), 30);
    EXPECT_EQ(piece.LastPnt(), 30);
    EXPECT_TRUE(Near(piece.StartCP(), quad.CalcPnt(1.5), 1e-12));
    EXPECT_TRUE(Near(piece.EndCP(), quad.CalcPnt(1.5), 1e-12));
    EXPECT_TRUE(Near(piece.CalcPnt(2.5), quad.CalcPnt(2.5), 1e-12));
    EXPECT_TRUE(Near(piece.CalcPnt(4.7), quad.CalcPnt(0.7), 1e-12));
    // Its start and its end are one point: cut at both, it is cut there once.
    Cuts ends;
    ends.Add(0, quad.CalcPnt(0), 31);
    ends.Add(4, quad.CalcPnt(4), 32);
    Chain whole;
    quad.Divide(whole, ends.list, 0);
    ASSERT_EQ(whole.Count(), 1);
    EXPECT_EQ(whole.Get(0).StartT(), 0);
    EXPECT_EQ(whole.Get(0).EndT(), 4);
    EXPECT_FALSE(whole.Get(0).IsNan());
    EXPECT_EQ(whole.Get(0).FirstPnt(), 32);
    EXPECT_EQ(whole.Get(0).LastPnt(), 32);
    EXPECT_TRUE(Near(whole.Get(0).CalcPnt(1.3), quad.CalcPnt(1.3), 1e-12));
}

TEST(BaseSegmentDivide, CubicPiecesFollowTheTangents)
{
    NurbsSegment<double> nurbs;
    FillFreeSegment(nurbs, {{1, 0, 0, 1}, {1, 1, 0, std::sqrt(0.5)}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    BezierSegment<double> bezier;
    FillFreeSegment(bezier, {{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 2, 1, 1}, {4, 0, 0, 1}}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    for (const BaseSegment<double>* src : {static_cast<const BaseSegment<double>*>(&nurbs),
                                           static_cast<const BaseSegment<double>*>(&bezier)}) {
        Cuts cuts;
        cuts.Add(0.4, src->CalcPnt(0.4), 8);
        Chain out;
        src->Divide(out, cuts.list, 1);
        ASSERT_EQ(out.Count(), 2);
        const double P[] = {0, 0.4, 1};
        for (int k = 0; k < 2; k++) {
            const BaseSegment<double>& piece = out.Get(k);
            EXPECT_EQ(piece.SegType(), src->SegType());
            ASSERT_EQ(piece.Count(), 4);
            EXPECT_EQ(piece.Degree(), 3);
            EXPECT_EQ(piece.StartT(), 0);
            EXPECT_EQ(piece.EndT(), 1);
            for (int i = 0; i < 4; i++)
                EXPECT_EQ(piece.Weight(i), 1);
            const BRay<double> r0 = src->CalcRay(P[k]);
            const BRay<double> r1 = src->CalcRay(P[k + 1]);
            EXPECT_TRUE(Near(piece.StartCP(), r0.m_pnt, 1e-12));
            EXPECT_TRUE(Near(piece.EndCP(), r1.m_pnt, 1e-12));
            EXPECT_LE((piece.CalcCP(1) - r0.m_pnt).Cross(r0.m_norm).Length(), 1e-12);
            EXPECT_LE((piece.CalcCP(2) - r1.m_pnt).Cross(r1.m_norm).Length(), 1e-12);
            // Leaving and entering forwards along the curve.
            EXPECT_GT((piece.CalcCP(1) - r0.m_pnt).Dot(r0.m_norm), 0);
            EXPECT_GT((r1.m_pnt - piece.CalcCP(2)).Dot(r1.m_norm), 0);
        }
        // The fit's range is [0, 1]: the joint parameter matches no inner cut.
        EXPECT_EQ(out.Get(0).LastPnt(), -1);
    }
}

TEST(BaseSegmentDivide, CubicPieceBetweenEqualCutsIsAPointLine)
{
    Cubic cubic;
    Cuts cuts;
    cuts.Add(0.6, cubic.CalcPnt(0.6), 1);
    cuts.Add(0.6, cubic.CalcPnt(0.6), 2);
    Chain out;
    cubic.Divide(out, cuts.list, 1);
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(out.Get(0).Count(), 4);
    EXPECT_EQ(out.Get(1).Count(), 2);
    EXPECT_EQ(out.Get(1).StartCP(), out.Get(1).EndCP());
    EXPECT_FALSE(out.Get(1).IsNan());
    EXPECT_EQ(out.Get(2).Count(), 4);
}

TEST(BaseSegmentDivide, AnotherModeLeavesTheChainAsItWas)
{
    Cubic cubic;
    Cuts cuts;
    cuts.Add(0.5, cubic.CalcPnt(0.5), 1);
    Chain out;
    AddLine(out, V3(0, 0, 0), V3(1, 0, 0));
    cubic.Divide(out, cuts.list, 2);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Get(0).EndCP(), V3(1, 0, 0));
}

TEST(BaseSegmentDivide, FloatDividesLikeDouble)
{
    Cubic cubic;
    NurbsSegment<float> f;
    f.AllocP(cubic.Count());
    for (int i = 0; i < cubic.Count(); i++) {
        const Vec4<double> q = cubic.CalcCPw(i);
        f.PM(i).Alloc(Vec3<float>(float(q.x / q.w), float(q.y / q.w), float(q.z / q.w)), -1);
        f.PM(i).ChangeWeight(float(q.w));
    }
    f.m_U.m_p = 3;
    for (int i = 0; i < cubic.Knot().Count(); i++)
        f.m_U.AddItemToArray(float(cubic.Knot().Get(i)), 16);
    f.RefreshBox();
    for (int mode = 0; mode < 2; mode++) {
        Container<SegCut<float>> cuts;
        SegCut<float>& c = cuts.AddNew(1);
        c.m_t = 0.3f;
        c.ChangePos(f.CalcPnt(0.3f));
        Container<BaseSegment<float>> out;
        f.Divide(out, cuts, mode);
        Chain ref;
        Cuts dcuts;
        dcuts.Add(0.3, cubic.CalcPnt(0.3), -1);
        cubic.Divide(ref, dcuts.list, mode);
        ASSERT_EQ(out.Count(), 2);
        for (int k = 0; k < 2; k++) {
            ASSERT_EQ(out.Get(k).Count(), ref.Get(k).Count());
            for (int i = 0; i < ref.Get(k).Count(); i++) {
                const Vec3<float> p = out.Get(k).CalcCP(i);
                EXPECT_TRUE(Near(V3(p.x, p.y, p.z), ref.Get(k).CalcCP(i), 1e-5)) << mode << " " << k << " " << i;
            }
        }
    }
}

TEST(BaseSegmentDivideDeath, MisuseStops)
{
    Cubic cubic;
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    Cuts unsorted;
    unsorted.Add(0.6, V3(0, 0, 0), 1);
    unsorted.Add(0.2, V3(0, 0, 0), 2);
    Cuts one;
    one.Add(0.5, V3(0, 0, 0), 1);
    Container<SegCut<double>> no_pos;
    no_pos.AddNew(1).m_t = 0.5;
    Chain out;
    EXPECT_ASRT(line.DivideLine(out, unsorted.list), "DivideLine", "cuts.IsSorted()");
    EXPECT_ASRT(cubic.DivideCurve(out, unsorted.list, 0), "DivideCurve", "cuts.IsSorted()");
    EXPECT_ASRT(cubic.DivideLine(out, one.list), "DivideLine", "IsLine()");
    EXPECT_ASRT(line.DivideCurve(out, one.list, 0), "DivideCurve", "!IsLine() && Knot().Count()");
    EXPECT_ASRT(line.DivideLine(out, no_pos), "Pos", "m_pos.IsObj()");
}

TEST(SegRange, RangeDivisionAppendsFromT0ToT1AndALineOnlyItsTwoPoints)
{
    Points<double> store;
    for (Vec3<double> p : {Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 4, 0), Vec3<double>(8, 4, 0)})
        store.AddPnt(p);
    std::unique_ptr<BaseSegment<double>> line(orbak_testing::NewLine(store, 0, 1));
    DynamicArray<Vec3<double>> pnts;
    pnts.AddItemToArray(Vec3<double>(9, 9, 9), 1);
    line->CalcRangeDivPoints(pnts, 16, 0.25, 0.5);
    ASSERT_EQ(pnts.Count(), 3);
    EXPECT_EQ(pnts.Get(1), Vec3<double>(1, 0, 0));
    EXPECT_EQ(pnts.Get(2), Vec3<double>(2, 0, 0));

    std::unique_ptr<BaseSegment<double>> curve(
        orbak_testing::NewNurbs(store, {0, 1, 2, 3}, 3, {0, 0, 0, 0, 1, 1, 1, 1}));
    DynamicArray<Vec3<double>> arc;
    curve->CalcRangeDivPoints(arc, 4, 0.25, 0.75);
    ASSERT_GE(arc.Count(), 3);
    const Vec3<double> a = curve->CalcPnt(0.25), b = curve->CalcPnt(0.75);
    EXPECT_EQ(arc.First(), a);
    EXPECT_EQ(arc.Last(), b);

    orbak_testing::RecordingViewport vp;
    vp.span_div = 4;
    DrawPntPolyline(vp, *curve, 5, 0.25, 0.75);
    ASSERT_EQ(int(vp.lines.size()), arc.Count() - 1);
    EXPECT_EQ(vp.lines.front().a, a);
    EXPECT_EQ(vp.lines.back().b, b);
    EXPECT_EQ(vp.lines.front().colour, 5);
}

TEST(SegRange, RayDistanceTakesTheLowerEndParameter)
{
    Points<double> store;
    store.AddPnt(Vec3<double>(2, 1, 0));
    store.AddPnt(Vec3<double>(5, -1, 0));
    std::unique_ptr<BaseSegment<double>> line(orbak_testing::NewLine(store, 0, 1));
    struct Case {
        Vec3<double> dir;
        double t;
        Vec3<double> out;
    };
    const Case cases[] = {
        {Vec3<double>(1, 0, 0), 2, Vec3<double>(2, 0, 0)},
        {Vec3<double>(-1, 0, 0), -5, Vec3<double>(5, 0, 0)},
        {Vec3<double>(2, 0, 0), 1, Vec3<double>(2, 0, 0)},
        {Vec3<double>(0, 0, 0), 0, Vec3<double>(0, 0, 0)},
        {Vec3<double>(0, 0, 1), 0, Vec3<double>(0, 0, 0)},
    };
    for (const Case& c : cases) {
        Vec3<double> out;
        EXPECT_EQ(CalcRayNurbsSegDist(Vec3<double>(0, 0, 0), out, c.dir, *line), c.t);
        EXPECT_EQ(out, c.out);
    }
}

}  // namespace SEG_test

// The base's own operations, on the line (a NURBS segment where the
// operation reads weights).
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"

namespace SEG_test {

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

TEST(BaseSegmentDeath, BoxAndBubbleNeedAValidBox)
{
    LineSegment<double> line;
    EXPECT_ASRT(line.Box(), "Box", "IsBox()");
    EXPECT_ASRT(line.Bubble(e_PAxis(6)), "Bubble", "IsBox()");
}

} // namespace

}  // namespace SEG_test

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegScratch.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/RecordingViewport.h"

namespace SegChain_test {

namespace {

using V3 = Vec3<double>;
using Chain = Container<BaseSegment<double>>;
const double kDeg = std::numbers::pi / 180;

using orbak_testing::RecordingViewport;

CSys<double> World()
{
    CSys<double> cs;
    cs.m_i = V3(1, 0, 0);
    cs.m_j = V3(0, 1, 0);
    cs.m_k = V3(0, 0, 1);
    cs.m_o = V3(0, 0, 0);
    return cs;
}

// Store point i of pts; a chain of lines through the given store indices.
struct LineChain {
    LineChain(std::vector<V3> pts, std::vector<int> path)
    {
        for (const V3& p : pts)
            store.AddPnt(p);
        for (size_t i = 0; i + 1 < path.size(); i++) {
            LineSegment<double>* s = new LineSegment<double>();
            s->AllocLine(store, path[i], path[i + 1]);
            chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                           static_cast<BaseSegment<double>*>(s), 4);
        }
    }
    Points<double> store;
    Chain chain;
};

TEST(SegChain, ReduceLinesMergesAnOpenRun)
{
    LineChain c({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0), V3(3, 0, 0)}, {0, 1, 2, 3});
    const BaseSegment<double>* last = &c.chain.Get(2);
    EXPECT_EQ(SEG::ReduceLines(c.chain, nullptr, false, kDeg), 2);
    ASSERT_EQ(c.chain.Count(), 1);
    const BaseSegment<double>& s = c.chain.Get(0);
    EXPECT_EQ(&s, last);
    EXPECT_EQ(s.Pnt(0), 0);
    EXPECT_EQ(s.StartCP(), V3(0, 0, 0));
    EXPECT_EQ(s.EndCP(), V3(3, 0, 0));
    EXPECT_EQ(s.Box().m_min, V3(0, 0, 0));
    EXPECT_EQ(s.Box().m_max, V3(3, 0, 0));
}

TEST(SegChain, ReduceLinesOnAClosedSquareAndWithMarksAndDots)
{
    // The bottom side split at (1, 0).
    LineChain sq({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0), V3(2, 2, 0), V3(0, 2, 0)}, {0, 1, 2, 3, 4, 0});
    EXPECT_EQ(SEG::ReduceLines(sq.chain, nullptr, true, kDeg), 1);
    EXPECT_EQ(sq.chain.Count(), 4);

    LineChain marked({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0)}, {0, 1, 2});
    DynamicArray<std::uint8_t> marks;
    for (int i = 0; i < 3; i++)
        marks.AddItemToArray(i == 1, 4);
    EXPECT_EQ(SEG::ReduceLines(marked.chain, &marks, false, kDeg), 0);
    EXPECT_EQ(marked.chain.Count(), 2);

    // A segment of length 0 goes first and is no merge.
    LineChain dot({V3(0, 0, 0), V3(1, 0, 0), V3(1, 0, 0), V3(1, 1, 0)}, {0, 1, 2, 3});
    // Its joint points differ by index: make the chain share them as a curve would.
    dot.chain.GetM(2).PM(0).m_pnt = 1;
    EXPECT_EQ(SEG::ReduceLines(dot.chain, nullptr, false, kDeg), 0);
    EXPECT_EQ(dot.chain.Count(), 2);
}

TEST(SegChain, ShareEndPnt)
{
    struct Case {
        int left, right, want_left, want_right;
        bool changed;
    };
    const Case cases[] = {{5, 7, 5, 5, true}, {-1, 7, 7, 7, true}, {-1, -1, -1, -1, false}, {4, 4, 4, 4, false}};
    for (const Case& c : cases) {
        LineSegment<double> a, b;
        a.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
        b.AllocLinePos(V3(2, 0, 0), V3(3, 0, 0));
        a.PM(1).m_pnt = c.left;
        b.PM(0).m_pnt = c.right;
        EXPECT_EQ(SEG::ShareEndPnt<double>(a, b), c.changed);
        EXPECT_EQ(a.Pnt(1), c.want_left);
        EXPECT_EQ(b.Pnt(0), c.want_right);
        if (c.left >= 0 && c.changed) {
            EXPECT_EQ(b.StartCP(), V3(1, 0, 0));
        }
    }
}

TEST(SegChain, RefreshNewPntSharesTheJoint)
{
    Chain chain;
    for (int i = 0; i < 2; i++) {
        LineSegment<double>* s = new LineSegment<double>();
        s->AllocLinePos(V3(i, 0, 0), V3(i + 1, 0, 0));
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                       static_cast<BaseSegment<double>*>(s), 2);
    }
    Points<double> store;
    SEG::RefreshNewPnt(store, chain, false);
    EXPECT_EQ(store.PntsArray().Count(), 3);
    EXPECT_EQ(chain.Get(0).LastPnt(), chain.Get(1).FirstPnt());
}

TEST(SegChain, IsoDivPointsAndClosure)
{
    LineChain c({V3(0, 0, 0), V3(1, 2, 3)}, {0, 1, 0});
    DynamicArray<V3> once, all;
    SEG::IterateIsoDivPoints(once, c.chain, 1, true, true);
    ASSERT_EQ(once.Count(), 2);
    EXPECT_EQ(once.Get(0), V3(0, 0, 0));
    EXPECT_EQ(once.Get(1), V3(1, 2, 3));
    SEG::IterateIsoDivPoints(all, c.chain, 1, true, false);
    ASSERT_EQ(all.Count(), 4);
    EXPECT_EQ(all.Get(2), V3(1, 2, 3));
    EXPECT_EQ(all.Get(3), V3(0, 0, 0));
    EXPECT_ASRT(SEG::IterateIsoDivPoints(all, c.chain, 0, true, false), "IterateIsoDivPoints", "div>=1");

    EXPECT_TRUE(SEG::IsClosedLocked(c.chain, 1e-10));
    LineChain gap({V3(0, 0, 0), V3(1, 0, 0), V3(0.5, 0.5, 0.5)}, {0, 1, 2});
    EXPECT_FALSE(SEG::IsClosedLocked(gap.chain, 0.5));  // exactly the tolerance
    EXPECT_TRUE(SEG::IsClosedLocked(gap.chain, 0.75));
    EXPECT_ASRT(SEG::IsClosedLocked(Chain(), 1.0), "IsClosedLocked", "loop.IsCount()");
}

// A chain of several that holds a closed segment, as a document's curve may:
// the closed segment ends and starts at its seam, the curve point at its
// range's ends, here (2, 0, 0) between the first two control points.
TEST(SegChain, ClosedSegmentInAChainLocksAtItsSeam)
{
    const auto closed = [] {
        NurbsSegment<double>* s = new NurbsSegment<double>();
        orbak_testing::FillFreeSegment(
            *s, {{0, 0, 0, 1}, {4, 0, 0, 1}, {4, 4, 0, 1}, {0, 4, 0, 1}, {0, 0, 0, 1}, {4, 0, 0, 1}}, 2,
            {-2, -1, 0, 1, 2, 3, 4, 5, 6});
        return static_cast<BaseSegment<double>*>(s);
    };
    const auto line = [](const V3& a, const V3& b) {
        LineSegment<double>* s = new LineSegment<double>();
        s->AllocLinePos(a, b);
        return static_cast<BaseSegment<double>*>(s);
    };
    const V3 seam(2, 0, 0);
    const struct {
        const char* name;
        std::vector<BaseSegment<double>*> segs;
        bool locked;
    } cases[] = {
        {"closed, line back to the seam", {closed(), line(V3(5, 5, 0), seam)}, true},
        {"closed, line elsewhere", {closed(), line(seam, V3(5, 5, 0))}, false},
        {"line from the seam, closed", {line(seam, V3(5, 5, 0)), closed()}, true},
        {"line from a control point, closed", {line(V3(0, 0, 0), V3(5, 5, 0)), closed()}, false},
        {"two closed", {closed(), closed()}, true},
    };
    for (const auto& c : cases) {
        Chain chain;
        for (BaseSegment<double>* seg : c.segs)
            chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
        ASSERT_EQ(chain.Get(0).IsClosedXXX() || chain.Get(1).IsClosedXXX(), true) << c.name;
        EXPECT_EQ(SEG::IsClosedLocked(chain, 1e-10), c.locked) << c.name;
    }
}

TEST(SegChain, Calc3pntAndExtendLine)
{
    LineChain c({V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0)}, {0, 1, 2, 0});
    V3 prev, cur, next;
    EXPECT_TRUE(SEG::Calc3pnt(prev, cur, next, 1, c.chain));
    EXPECT_EQ(prev, V3(1, 1, 0));
    EXPECT_EQ(cur, V3(0, 0, 0));
    EXPECT_EQ(next, V3(1, 0, 0));
    EXPECT_FALSE(SEG::Calc3pnt(prev, cur, next, 2, c.chain));
    EXPECT_ASRT(SEG::Calc3pnt(prev, cur, next, 0, c.chain), "Calc3pnt", "seg_pnt1I>0");

    NurbsSegment<double> s;
    s.AllocLinePos(V3(0, 0, 0), V3(2, 0, 0));
    std::unique_ptr<BaseSegment<double>> end(SEG::CloneExtendLine(s, 0, 1));
    std::unique_ptr<BaseSegment<double>> start(SEG::CloneExtendLine(s, 1, 1));
    EXPECT_TRUE(end->IsNSEG());
    EXPECT_EQ(end->EndCP(), V3(3, 0, 0));
    EXPECT_EQ(start->StartCP(), V3(-1, 0, 0));
    EXPECT_EQ(start->EndCP(), V3(0, 0, 0));
    EXPECT_EQ(SEG::CloneExtendLine(s, 2, 1), nullptr);
}

TEST(SegChain, DrawSegsOfOneLineDrawsOneLine)
{
    LineChain c({V3(0, 0, 0), V3(1, 0, 0)}, {0, 1});
    RecordingViewport vp;
    CSys<double> cs = World();
    cs.m_o = V3(0, 0, 5);
    SEG::DrawSegs(vp, c.chain, cs, 1);
    ASSERT_EQ(vp.lines.size(), 1u);
    EXPECT_EQ(vp.lines[0].a, V3(0, 0, 5));
    EXPECT_EQ(vp.lines[0].b, V3(1, 0, 5));
    EXPECT_EQ(vp.lines[0].colour, 1);

    // A curved segment: eight pieces per span.
    NurbsSegment<double>* q = new NurbsSegment<double>();
    q->AllocP(3);
    q->m_pw.GetM(0).Alloc(V3(1, 0, 0), -1);
    q->m_pw.GetM(1).Alloc(V3(1, 1, 0), -1);
    q->m_pw.GetM(2).Alloc(V3(0, 1, 0), -1);
    q->m_U.AllocDefKnot(2, false, 3);
    Chain curve;
    curve.m_array = MoveItemToCont(curve.m_array, curve.m_count, curve.m_count_mem,
                                   static_cast<BaseSegment<double>*>(q), 1);
    RecordingViewport vq;
    SEG::DrawSegs(vq, curve, World(), 1);
    EXPECT_EQ(vq.lines.size(), 8u);
}

TEST(SegChain, ToNurbsAndExtend)
{
    Points<double> store;
    store.AddPnt(V3(0, 0, 0));
    store.AddPnt(V3(0, 4, 0));
    LineSegment<double> line;
    line.AllocLine(store, 0, 1);
    line.m_number = 3;
    std::unique_ptr<NurbsSegment<double>> n(line.ToNurbsSegment());
    EXPECT_EQ(n->Degree(), 1);
    EXPECT_EQ(n->Pnt(1), 1);
    EXPECT_EQ(n->Weight(0), 1.0);
    EXPECT_EQ(n->m_number, 3);

    NurbsSegment<double> free;
    free.AllocLinePos(V3(0, 0, 0), V3(2, 0, 0));
    free.Extend(1, 1.5);
    EXPECT_EQ(free.StartCP(), V3(-1.5, 0, 0));
    EXPECT_EQ(free.Box().m_min.x, -1.5);
    free.Extend(0, 0);
    EXPECT_EQ(free.EndCP(), V3(2, 0, 0));
    EXPECT_ASRT(n->Extend(1, 1.0), "Extend", "IsNoPnt()");
}

// Division steps

// A free Bezier segment of the points (x, y) at z = 0 with the knots U.
void FillBezier(BezierSegment<double>& s, std::initializer_list<V3> pts, int p, std::initializer_list<double> U)
{
    s.AllocP(int(pts.size()));
    int i = 0;
    for (const V3& q : pts)
        s.PM(i++).Alloc(q, -1);
    s.m_U.m_p = p;
    for (double v : U)
        s.m_U.AddItemToArray(v, 8);
    s.RefreshClosed();
    s.RefreshBox();
}

DynamicArray<double> Params(std::initializer_list<double> ts)
{
    DynamicArray<double> out;
    for (double t : ts)
        out.AddItemToArray(t, 4);
    return out;
}

TEST(SegChain, CloneInsertKinksFillsUpToFullMultiplicity)
{
    struct Case {
        std::initializer_list<double> U;
        double kink;
        int added;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 1, 1, 1, 1}, 0.5, 4},
        {{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 0.5, 3},
        {{0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, 0.5, 2},
        {{0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}, 0.5, 1},
        {{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 0.25, 4},
        // The clamped ends are kinks already.
        {{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        BezierSegment<double> s;
        const int n = int(c.U.size()) - 4;
        std::vector<V3> pts;
        for (int i = 0; i < n; i++)
            pts.push_back(V3(i, (i * 7) % 3, 0));
        s.AllocP(n);
        for (int i = 0; i < n; i++)
            s.PM(i).Alloc(pts[i], -1);
        s.m_U.m_p = 3;
        for (double v : c.U)
            s.m_U.AddItemToArray(v, 8);
        s.RefreshBox();
        std::unique_ptr<BaseSegment<double>> k(SEG::CloneInsertKinks(s, Params({c.kink})));
        ASSERT_TRUE(k);
        EXPECT_EQ(k->Knot().Count(), s.Knot().Count() + c.added) << c.kink;
        EXPECT_EQ(k->Count(), s.Count() + c.added);
        EXPECT_EQ(k->Knot().ValueMultiplicity(c.kink), 4);
        for (double t : {0.1, 0.5, 0.9})
            EXPECT_LE((k->CalcPnt(t) - s.CalcPnt(t)).Length(), 1e-12);
    }
}

TEST(SegChain, CloneInsertKinksDropsRepeatsAndOutsideParameters)
{
    BezierSegment<double> s;
    FillBezier(s, {V3(0, 0, 0), V3(1, 2, 0), V3(3, 2, 0), V3(4, 0, 0)}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    std::unique_ptr<BaseSegment<double>> k(SEG::CloneInsertKinks(s, Params({-1, 0.3, 0.3, 0.3, 0.6, 2})));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Knot().Count(), 8 + 8);
    EXPECT_EQ(k->Knot().ValueMultiplicity(0.3), 4);
    EXPECT_EQ(k->Knot().ValueMultiplicity(0.6), 4);
    EXPECT_FALSE(k->IsNan());
    EXPECT_EQ(SEG::CloneInsertKinks(s, Params({-1, 1.5})), nullptr);
}

TEST(SegChain, SplitAtKinksCopiesThePiecesBetweenTheRuns)
{
    BezierSegment<double> s;
    // A run of p + 1 knots at 1: points 2 and 3 both lie there.
    FillBezier(s, {V3(0, 0, 0), V3(1, 2, 0), V3(3, 2, 0), V3(3, 2, 0), V3(5, 1, 0), V3(6, 0, 0), V3(7, 1, 0)}, 2,
               {0, 0, 0, 1, 1, 1, 2, 3, 3, 3});
    s.PM(2).m_pnt = 9;
    s.PM(3).m_pnt = 9;
    s.m_number = 4;
    Chain out;
    EXPECT_EQ(SEG::SplitAtKinks(s, out), 2);
    ASSERT_EQ(out.Count(), 2);
    const BaseSegment<double>& a = out.Get(0);
    const BaseSegment<double>& b = out.Get(1);
    EXPECT_TRUE(a.IsBSEG() && b.IsBSEG());
    ASSERT_EQ(a.Count(), 3);
    ASSERT_EQ(b.Count(), 4);
    EXPECT_EQ(a.Knot().Count(), 6);
    EXPECT_EQ(b.Knot().Count(), 7);
    EXPECT_EQ(b.Knot().Get(3), 2);
    EXPECT_EQ(a.Pnt(2), 9);
    EXPECT_EQ(b.Pnt(0), 9);
    EXPECT_EQ(b.EndCP(), V3(7, 1, 0));
    EXPECT_EQ(a.m_number, 4);
    EXPECT_EQ(b.Box().m_min, V3(3, 0, 0));
    // Without inner runs: one piece, a copy.
    BezierSegment<double> plain;
    FillBezier(plain, {V3(0, 0, 0), V3(1, 2, 0), V3(3, 2, 0), V3(4, 0, 0)}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    Chain one;
    EXPECT_EQ(SEG::SplitAtKinks(plain, one), 1);
    ASSERT_EQ(one.Count(), 1);
    EXPECT_TRUE(one.Get(0).IsEqual(plain));
}

TEST(SegChainDeath, DivisionStepsStopOnMisuse)
{
    BezierSegment<double> s;
    FillBezier(s, {V3(0, 0, 0), V3(1, 2, 0), V3(3, 2, 0), V3(4, 0, 0)}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_ASRT(SEG::CloneInsertKinks(s, DynamicArray<double>()), "CloneInsertKinks", "kinkT.Count()");
    // A closed vector without a run of p + 1 equal knots has no piece.
    BezierSegment<double> closed;
    FillBezier(closed, {V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 0, 0), V3(1, 0, 0)}, 2,
               {-2, -1, 0, 1, 2, 3, 4, 5});
    Chain out;
    EXPECT_ASRT(SEG::SplitAtKinks(closed, out), "FirstI", "Count()>0");
    // The kink insertion borrows the thread's scratch list.
    SegScratchT<double> held;
    EXPECT_ASRT(SEG::CloneInsertKinks(s, Params({0.5})), "SegScratchT", "m_slot.m_lent==false");
}

// Segment utilities, for both real types.

template <class T>
class SegUtility : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SegUtility, Reals);

// A degree-1 NURBS segment through store points with weights 1.
template <class T>
NurbsSegment<T> ListSeg(const Points<T>& store, std::vector<int> pnts)
{
    DynamicArray<int> idx;
    DynamicArray<T> w;
    for (int k : pnts) {
        idx.AddItemToArray(k, 4);
        w.AddItemToArray(T(1), 4);
    }
    return NurbsSegment<T>(store, idx, w, 1, false);
}

TYPED_TEST(SegUtility, AverageMovesEveryControlPointBetweenTheTwo)
{
    using T = TypeParam;
    Points<T> store;
    for (const Vec3<T>& p : {Vec3<T>(4, 0, 8), Vec3<T>(8, 4, 0), Vec3<T>(0, 4, 4)})
        store.AddPnt(p);
    DynamicArray<int> idx;
    DynamicArray<T> w;
    for (int k = 0; k < 3; k++) {
        idx.AddItemToArray(k, 4);
        w.AddItemToArray(T(k + 1), 4);
    }
    NurbsSegment<T> s(store, idx, w, 2, false);
    NurbsSegment<T> o;
    orbak_testing::FillFreeSegment(o, {{0, 4, 0, 1}, {4, 0, 4, 3}, {4, 8, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    ASSERT_TRUE(SEG::AverageCP<T>(s, o, T(0.25), T(0.75)));
    const Vec3<T> want[] = {Vec3<T>(1, 3, 2), Vec3<T>(5, 1, 3), Vec3<T>(3, 7, 1)};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(s.CalcCP(i), want[i]) << i;
        EXPECT_EQ(s.Pnt(i), -1) << i;
        EXPECT_EQ(s.Weight(i), T(i + 1)) << i;  // weights are not blended
    }
    EXPECT_EQ(s.Box().m_min, Vec3<T>(1, 1, 1));
    EXPECT_EQ(s.Box().m_max, Vec3<T>(5, 7, 3));

    // Another count: false, but the points are free all the same.
    NurbsSegment<T> t = ListSeg(store, {0, 1});
    EXPECT_FALSE(SEG::AverageCP<T>(t, o, T(0.5), T(0.5)));
    EXPECT_TRUE(t.IsNoPnt());
    EXPECT_EQ(t.CalcCP(1), Vec3<T>(8, 4, 0));
    EXPECT_ASRT(SEG::AverageCP<T>(s, o, T(0.5), T(0.6)), "AverageCP", "(src_ratio+dest_ratio)==1");
}

TYPED_TEST(SegUtility, EqualLengthPartsOfALine)
{
    using T = TypeParam;
    LineSegment<T> line;
    line.AllocLinePos(Vec3<T>(0, 0, 0), Vec3<T>(3, 6, 6));  // length 9
    Container<SegCut<T>> cuts;
    SEG::CalculateSegLengthSubDivDCUT<T>(line, cuts, 3);
    ASSERT_EQ(cuts.Count(), 2);
    EXPECT_EQ(cuts.CountMem(), 3);  // grown by the part count
    EXPECT_EQ(cuts.Get(0).m_t, T(1) / T(3));
    EXPECT_EQ(cuts.Get(1).m_t, T(2) / T(3));
    for (int i = 0; i < 2; i++) {
        const Vec3<T> want(T(i + 1), T(2 * (i + 1)), T(2 * (i + 1)));
        EXPECT_LE((cuts.Get(i).Pos() - want).Length(), T(1e-5));
        EXPECT_EQ(cuts.Get(i).m_dist, std::numeric_limits<T>::max());
        EXPECT_FALSE(cuts.Get(i).m_pnt.IsObj());
    }
    EXPECT_ASRT(SEG::CalculateSegLengthSubDivDCUT<T>(line, cuts, 3), "CalculateSegLengthSubDivDCUT",
                "cuts.Count()==0");

    // Fewer than two parts give nothing; a line of no length n - 1 cuts at its start.
    for (int n : {0, 1}) {
        Container<SegCut<T>> none;
        SEG::CalculateSegLengthSubDivDCUT<T>(line, none, n);
        EXPECT_EQ(none.Count(), 0) << n;
    }
    LineSegment<T> dot;
    dot.AllocLinePos(Vec3<T>(1, 1, 1), Vec3<T>(1, 1, 1));
    Container<SegCut<T>> at_start;
    SEG::CalculateSegLengthSubDivDCUT<T>(dot, at_start, 3);
    ASSERT_EQ(at_start.Count(), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(at_start.Get(i).m_t, T(0));
        EXPECT_EQ(at_start.Get(i).Pos(), Vec3<T>(1, 1, 1));
    }
}

// On a quarter circle equal arc lengths are equal angles.
TYPED_TEST(SegUtility, EqualLengthPartsOfAnArcAreEqualAngles)
{
    using T = TypeParam;
    NurbsSegment<T> arc;
    orbak_testing::FillFreeSegment(arc, {{1, 0, 0, 1}, {1, 1, 0, std::sqrt(0.5)}, {0, 1, 0, 1}}, 2,
                                   {0, 0, 0, 1, 1, 1});
    arc.AllocLen(T(1e-9));
    Container<SegCut<T>> cuts;
    SEG::CalculateSegLengthSubDivDCUT<T>(arc, cuts, 4);
    ASSERT_EQ(cuts.Count(), 3);
    const double tol = sizeof(T) == 8 ? 1e-7 : 1e-4;
    for (int i = 0; i < 3; i++) {
        const double a = (i + 1) * std::numbers::pi / 8;
        const Vec3<T>& p = cuts.Get(i).Pos();
        EXPECT_NEAR(p.x, std::cos(a), tol) << i;
        EXPECT_NEAR(p.y, std::sin(a), tol) << i;
        EXPECT_EQ(p, arc.CalcPnt(cuts.Get(i).m_t)) << i;
    }
}

struct SameIndices {
    std::vector<int> a, b;
    bool same, reversed;
};

TYPED_TEST(SegUtility, SameIndicesInOrderOrReversed)
{
    using T = TypeParam;
    Points<T> store;
    for (int i = 0; i < 4; i++)
        store.AddPnt(Vec3<T>(T(i), T(i % 2), 0));
    const SameIndices cases[] = {
        {{0, 1, 2}, {0, 1, 2}, true, false},
        {{0, 1, 2}, {2, 1, 0}, false, true},
        {{0, 1, 0}, {0, 1, 0}, true, true},
        {{0, 1, 2}, {0, 1, 3}, false, false},
        {{0, 1}, {0, 1, 0}, false, false},
        {{0, 1, 0}, {0, 1}, false, false},
    };
    for (const SameIndices& c : cases) {
        const NurbsSegment<T> a = ListSeg(store, c.a);
        const NurbsSegment<T> b = ListSeg(store, c.b);
        EXPECT_EQ(SEG::IsEqualPntI(a, b), c.same) << c.a.size() << c.b.back();
        EXPECT_EQ(SEG::IsEqualPntIRev(a, b), c.reversed) << c.a.size() << c.b.back();
    }
    const NurbsSegment<T> none1, none2;
    EXPECT_TRUE(SEG::IsEqualPntI(none1, none2));
    EXPECT_TRUE(SEG::IsEqualPntIRev(none1, none2));
    // Through the segment interface as well.
    const NurbsSegment<T> a = ListSeg(store, {3, 2});
    LineSegment<T> line;
    line.AllocLine(store, 2, 3);
    EXPECT_TRUE(SEG::IsEqualPntIRev<BaseSegment<T>>(a, line));
    EXPECT_FALSE(SEG::IsEqualPntI<BaseSegment<T>>(a, line));
}

// A free cubic through four control points, its arc-length table built.
BaseSegment<double>* NewCubic(const std::vector<V3>& cps)
{
    DynamicArray<V3> pnts;
    for (const V3& p : cps)
        pnts.AddItemToArray(p, 4);
    auto* seg = new NurbsSegment<double>();
    seg->AllocSeg(pnts, nullptr, 3, false);
    seg->AllocLen(1e-10);
    return seg;
}

void Append(Chain& chain, BaseSegment<double>* seg)
{
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
}

double Length(const Chain& chain)
{
    double len = 0;
    for (int i = 0; i < chain.Count(); i++)
        len += chain.Get(i).CalcLength();
    return len;
}

} // namespace

TEST(SegChain, ExtendEndsMovesStraightEndsAndAddsStraightPiecesToCurvedOnes)
{
    Chain lines;
    auto* line = new LineSegment<double>();
    line->AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    Append(lines, line);
    Chain longer;
    SEG::ExtendEnds(longer, lines, 0.1, 0.2);
    ASSERT_EQ(longer.Count(), 1);
    EXPECT_NEAR(longer.Get(0).StartCP().x, -0.1, 1e-12);
    EXPECT_NEAR(longer.Get(0).EndCP().x, 1.2, 1e-12);

    Chain curves;
    Append(curves, NewCubic({V3(0, 0, 0), V3(1, 1, 0), V3(2, 1, 0), V3(3, 0, 0)}));
    Chain out;
    SEG::ExtendEnds(out, curves, 0.1, 0.1);
    ASSERT_EQ(out.Count(), 3);
    EXPECT_TRUE(out.Get(0).IsLine());
    EXPECT_TRUE(out.Get(2).IsLine());
    EXPECT_NEAR(out.Get(0).CalcLength(), 0.1, 1e-12);
    EXPECT_NEAR(out.Get(2).CalcLength(), 0.1, 1e-12);
    // Along the end tangents, (1, 1) and (1, -1) over root 2.
    const double d = 0.1 / std::sqrt(2.0);
    EXPECT_NEAR(out.Get(0).StartCP().x, -d, 1e-12);
    EXPECT_NEAR(out.Get(0).StartCP().y, -d, 1e-12);
    EXPECT_NEAR(out.Get(2).EndCP().x, 3 + d, 1e-12);
    EXPECT_NEAR(out.Get(2).EndCP().y, -d, 1e-12);
}

TEST(SegChain, AddSegsReversedWalksTheChainBackwardsAfterWhatDestHolds)
{
    Chain src;
    auto* line = new LineSegment<double>();
    line->AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    Append(src, line);
    Append(src, NewCubic({V3(1, 0, 0), V3(2, 1, 0), V3(3, 1, 0), V3(4, 0, 0)}));
    Chain dest;
    auto* kept = new LineSegment<double>();
    kept->AllocLinePos(V3(9, 9, 0), V3(4, 0, 0));
    Append(dest, kept);

    SEG::AddSegsReversed(dest, src);
    ASSERT_EQ(dest.Count(), 3);
    EXPECT_EQ(dest.Get(0).StartCP().x, 9);
    // The cubic first, from its end; its inner points reversed with it.
    EXPECT_FALSE(dest.Get(1).IsLine());
    EXPECT_EQ(dest.Get(1).StartCP().x, 4);
    EXPECT_EQ(dest.Get(1).CalcCP(1).x, 3);
    EXPECT_EQ(dest.Get(1).EndCP().x, 1);
    EXPECT_EQ(dest.Get(2).StartCP().x, 1);
    EXPECT_EQ(dest.Get(2).EndCP().x, 0);
    // Copies: the source is untouched.
    EXPECT_EQ(src.Get(0).StartCP().x, 0);
    EXPECT_EQ(src.Get(1).StartCP().x, 1);

    Chain none;
    EXPECT_ASRT(SEG::AddSegsReversed(dest, none), "AddSegsReversed", "src.Count()>0");
}

TEST(SegChain, CropByLengthKeepsTheRangeOrNothing)
{
    Chain chain;
    for (const auto& [a, b] : {std::pair{V3(0, 0, 0), V3(1, 0, 0)}, std::pair{V3(1, 0, 0), V3(1, 2, 0)},
                               std::pair{V3(1, 2, 0), V3(2, 2, 0)}}) {
        auto* line = new LineSegment<double>();
        line->AllocLinePos(a, b);
        Append(chain, line);
    }
    struct Case {
        double s;
        double t;
        bool made;
        int count;
        double length;
    };
    const Case cases[] = {
        {0.5, 3.5, true, 3, 3.0}, {1.25, 1.75, true, 1, 0.5}, {0, 4, true, 3, 4.0},
        {2, 2, false, 0, 0},      {3, 1, false, 0, 0},        {-1, 1e-9, false, 0, 0},
        {4, 5, false, 0, 0},
    };
    for (const Case& c : cases) {
        Chain out;
        EXPECT_EQ(SEG::CropByLength(out, chain, c.s, c.t, 1e-6), c.made) << c.s << " " << c.t;
        EXPECT_EQ(out.Count(), c.count) << c.s << " " << c.t;
        EXPECT_NEAR(Length(out), c.length, 1e-12) << c.s << " " << c.t;
    }
}

TEST(SegChain, SmoothJointMakesCurvedJointsTangentAndLeavesLinesAlone)
{
    std::unique_ptr<BaseSegment<double>> a(NewCubic({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0), V3(3, 0, 0)}));
    std::unique_ptr<BaseSegment<double>> b(NewCubic({V3(3, 0.2, 0), V3(4, 1, 0), V3(5, 2, 0), V3(6, 3, 0)}));
    ASSERT_TRUE(SEG::SmoothJoint(*a, *b));
    EXPECT_EQ(a->EndCP(), V3(3, 0.1, 0));
    EXPECT_EQ(b->StartCP(), V3(3, 0.1, 0));
    const V3 ta = (a->CalcCP(3) - a->CalcCP(2));
    const V3 tb = (b->CalcCP(1) - b->CalcCP(0));
    EXPECT_NEAR(ta.Cross(tb).Length(), 0, 1e-12);
    EXPECT_GT(ta.Dot(tb), 0);

    NurbsSegment<double> l1, l2;
    l1.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    l2.AllocLinePos(V3(1, 0, 0), V3(1, 1, 0));
    EXPECT_FALSE(SEG::SmoothJoint(l1, l2));
    EXPECT_EQ(l1.EndCP(), V3(1, 0, 0));
}

}  // namespace SegChain_test

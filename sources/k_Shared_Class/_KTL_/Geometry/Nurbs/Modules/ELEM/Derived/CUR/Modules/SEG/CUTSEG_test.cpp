#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace CUTSEG_test {

namespace {

// The line from (0, 0, 0) to (2, 1, 0): C(t) = (2t, t, 0).
template <class T>
struct CutFixture {
    LineSegment<T> line;
    CutSegment<T> cut;

    explicit CutFixture(T min_radius) : cut(line)
    {
        line.AllocLinePos(Vec3<T>(0, 0, 0), Vec3<T>(2, 1, 0));
        cut.m_bubble.AddNew(4);
        cut.m_radius.AddItemToArray(min_radius, 1);
    }

    Container<Bubble2Pnt<T>>& Row() { return cut.m_bubble.GetM(0); }

    void Add(T t0, T t1, e_PAxis axis = e_PAxis(6))
    {
        Bubble2Pnt<T>& b = Row().AddNew(1);
        b.m_t0 = t0;
        b.m_t1 = t1;
        b.m_p0 = line.CalcPnt(t0);
        b.m_p1 = line.CalcPnt(t1);
        b.Set2Pnt(b.m_p0, b.m_p1, axis);
    }

    std::vector<std::vector<double>> Intervals()
    {
        std::vector<std::vector<double>> out;
        for (int i = 0; i < Row().Count(); i++)
            out.push_back({double(Row().Get(i).m_t0), double(Row().Get(i).m_t1)});
        return out;
    }
};

using Rows = std::vector<std::vector<double>>;

TEST(CutSegment, HalvingOneBubbleSharesTheMiddlePoint)
{
    CutFixture<double> f(10);
    f.Add(0, 1);
    f.cut.CollectBubblePnts(0);
    EXPECT_EQ(f.Intervals(), (Rows{{0, 0.5}, {0.5, 1}}));
    const Bubble2Pnt<double>& lower = f.Row().Get(0);
    const Bubble2Pnt<double>& upper = f.Row().Get(1);
    const Vec3<double> mid(1, 0.5, 0);
    EXPECT_EQ(lower.m_p0, Vec3<double>(0, 0, 0));
    EXPECT_EQ(lower.m_p1, mid);
    EXPECT_EQ(upper.m_p0, mid);
    EXPECT_EQ(upper.m_p1, Vec3<double>(2, 1, 0));
    EXPECT_EQ(upper.PAxis(), e_PAxis(6));
    const double r = std::sqrt(5.0) / 4;
    EXPECT_DOUBLE_EQ(lower.Radius(), r);
    EXPECT_DOUBLE_EQ(upper.Radius(), r);
    // The row's minimum radius is lowered, a smaller one kept.
    EXPECT_DOUBLE_EQ(f.cut.m_radius.Get(0), r);
    CutFixture<double> small(0.1);
    small.Add(0, 1);
    small.cut.CollectBubblePnts(0);
    EXPECT_EQ(small.cut.m_radius.Get(0), 0.1);
}

TEST(CutSegment, HalvingPutsTheUpperHalvesBehindTheLowerOnes)
{
    CutFixture<float> f(10);
    f.Add(0, 0.5f);
    f.Add(0.5f, 1);
    f.cut.CollectBubblePnts(0);
    EXPECT_EQ(f.Intervals(), (Rows{{0, 0.25}, {0.5, 0.75}, {0.25, 0.5}, {0.75, 1}}));
    EXPECT_EQ(f.Row().m_count_mem, 6);  // full at 2, grown once by twice the count
    CutFixture<float> empty(1);
    empty.cut.CollectBubblePnts(0);
    EXPECT_EQ(empty.Row().Count(), 0);
}

TEST(CutSegment, SortJoinsTouchingBubblesIntoTheirChord)
{
    CutFixture<double> f(10);
    f.Add(0.5, 1);
    f.Add(0, 0.5);
    f.cut.SortBubblePnts(0, e_PAxis(2));
    ASSERT_EQ(f.Intervals(), (Rows{{0, 1}}));
    const Bubble2Pnt<double>& b = f.Row().Get(0);
    EXPECT_EQ(b.m_p0, Vec3<double>(0, 0, 0));
    EXPECT_EQ(b.m_p1, Vec3<double>(2, 1, 0));
    // Set again for the axis given: half the chord in the x-y plane.
    EXPECT_EQ(b.PAxis(), e_PAxis(2));
    EXPECT_DOUBLE_EQ(b.Radius(), std::sqrt(5.0) / 2);
    EXPECT_EQ(f.cut.m_radius.Get(0), 10);
}

TEST(CutSegment, SortJoinsWithinATenThousandthInParameter)
{
    CutFixture<double> near(1);
    near.Add(0, 0.25);
    near.Add(0.25005, 0.5);
    near.cut.SortBubblePnts(0, e_PAxis(6));
    EXPECT_EQ(near.Intervals(), (Rows{{0, 0.5}}));
    CutFixture<double> apart(1);
    apart.Add(0.2502, 0.5);
    apart.Add(0, 0.25);
    apart.cut.SortBubblePnts(0, e_PAxis(6));
    EXPECT_EQ(apart.Intervals(), (Rows{{0, 0.25}, {0.2502, 0.5}}));
    // The float row compares in double: 0.25f + 1e-4 reaches 0.25005f.
    CutFixture<float> fnear(1);
    fnear.Add(0, 0.25f);
    fnear.Add(0.25005f, 0.5f);
    fnear.cut.SortBubblePnts(0, e_PAxis(6));
    EXPECT_EQ(fnear.Row().Count(), 1);
    // A run of three becomes one, the rest stay.
    CutFixture<double> run(1);
    for (double t : {0.8, 0.1, 0.3, 0.2})
        run.Add(t, t + 0.1);
    run.cut.SortBubblePnts(0, e_PAxis(6));
    ASSERT_EQ(run.Row().Count(), 2);
    EXPECT_DOUBLE_EQ(run.Row().Get(0).m_t0, 0.1);
    EXPECT_DOUBLE_EQ(run.Row().Get(0).m_t1, 0.4);
    EXPECT_DOUBLE_EQ(run.Row().Get(1).m_t0, 0.8);
}

// 15 bubbles take the network, 16 smoothsort; both leave the row ascending.
TEST(CutSegment, SortOrdersLongAndShortRowsByStart)
{
    for (int n : {15, 16, 1000}) {
        CutFixture<double> f(1);
        std::vector<int> order(n);
        for (int i = 0; i < n; i++)
            order[i] = (i * 7919) % n;
        for (int k : order)
            f.Add(k * 0.001, k * 0.001 + 0.0005);
        f.cut.SortBubblePnts(0, e_PAxis(6));
        ASSERT_EQ(f.Row().Count(), n) << n;
        for (int i = 0; i < n; i++)
            EXPECT_DOUBLE_EQ(f.Row().Get(i).m_t0, i * 0.001) << n << " at " << i;
    }
    CutFixture<double> empty(1);
    empty.cut.SortBubblePnts(0, e_PAxis(6));
    EXPECT_EQ(empty.Row().Count(), 0);
}

// The record frees what it holds, never its segment (a leak or a double free
// shows under the sanitizers).
TEST(CutSegment, DestructionFreesRowsCutsAndRangesOnly)
{
    LineSegment<double> line;
    line.AllocLinePos(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
    {
        Index shared(3);
        CutSegment<double> cut(line);
        cut.m_range.AddItemToArray(Range<double>{0, 1}, 1);
        cut.m_bubble.AddNew(1).AddNew(1);
        cut.m_radius.AddItemToArray(1.0, 1);
        SegCut<double>& c = cut.m_cut.AddNew(1);
        c.ChangePos(Vec3<double>(0.5, 0, 0));
        c.m_pnt = &shared;
        EXPECT_EQ(c.PntI(), 3);
        EXPECT_EQ(&cut.Seg(), &line);
    }
    EXPECT_EQ(line.CalcPnt(1), Vec3<double>(1, 0, 0));
}

TEST(CutSegmentDeath, RowMustExist)
{
    CutFixture<double> f(1);
    EXPECT_ASRT(f.cut.CollectBubblePnts(1), "GetM", "index>=0 && index<Count() && m_array[index]!=nullptr");
    EXPECT_ASRT(f.cut.SortBubblePnts(-1, e_PAxis(6)), "GetM", "index>=0 && index<Count() && m_array[index]!=nullptr");
    f.cut.m_bubble.AddNew(1);
    EXPECT_ASRT(f.cut.CollectBubblePnts(1), "GetM", "index>=0 && index<Count()");
    f.Add(0, 1);
    f.Row().GetM(0).m_axis = e_PAxis();
    EXPECT_ASRT(f.cut.CollectBubblePnts(0), "Set2Pnt", "axis.Is()");
}

TEST(CutSegmentPieces, LineHasOnePieceAndOneEmptyRow)
{
    LineSegment<double> line;
    line.AllocLinePos(Vec3<double>(0, 0, 0), Vec3<double>(2, 1, 0));
    CutSegment<double> cut(line);
    cut.AllocPieces();
    ASSERT_EQ(cut.m_range.Count(), 1);
    EXPECT_EQ(cut.m_range.Get(0).m_start, 0);
    EXPECT_EQ(cut.m_range.Get(0).m_end, 1);
    ASSERT_EQ(cut.m_bubble.Count(), 1);
    EXPECT_EQ(cut.m_bubble.Get(0).Count(), 0);
    EXPECT_EQ(cut.m_radius.Count(), 1);
    EXPECT_ASRT(cut.AllocPieces(), "AllocContNew", "new_count>0 && m_count==0 && m_count_mem==0");
}

// A curve's pieces run between the iso parameters of consecutive control
// points: a clamped cubic of four has three.
TEST(CutSegmentPieces, ClampedCubicOfFourControlPointsHasThreePieces)
{
    Points<double> store;
    NurbsSegment<double> cubic;
    cubic.AllocP(4);
    for (int i = 0; i < 4; i++) {
        const int at = store.AddPnt(Vec3<double>(i, i % 2, 0));
        cubic.m_pw.GetM(i).Alloc(store.PntsArray().Get(at).m_pos, at);
    }
    cubic.m_U.AllocDefKnot(3, false, 4);
    CutSegment<double> cut(cubic);
    cut.AllocPieces();
    ASSERT_EQ(cut.m_range.Count(), 3);
    EXPECT_EQ(cut.m_range.Get(0).m_start, 0);
    EXPECT_EQ(cut.m_range.Get(2).m_end, 1);
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(cut.m_range.Get(i).m_end, cut.m_range.Get(i + 1).m_start);
    ASSERT_EQ(cut.m_bubble.Count(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(cut.m_bubble.Get(i).Count(), 0);
    EXPECT_EQ(cut.m_radius.Count(), 3);
}

TEST(CutSegmentPieces, InitPieceBubbleLeavesTheChordOfThePiece)
{
    for (int axis : {6, 5}) {
        CutFixture<float> f(1);
        f.cut.m_range.AddItemToArray(Range<float>{0.25f, 1}, 1);
        f.Add(0, 0.1f);
        f.Add(0.2f, 0.3f);
        f.cut.InitPieceBubble(0, e_PAxis(axis));
        ASSERT_EQ(f.Row().Count(), 1);
        const Bubble2Pnt<float>& b = f.Row().Get(0);
        EXPECT_EQ(b.m_t0, 0.25f);
        EXPECT_EQ(b.m_t1, 1);
        EXPECT_EQ(b.m_p0, Vec3<float>(0.5f, 0.25f, 0));
        EXPECT_EQ(b.m_p1, Vec3<float>(2, 1, 0));
        EXPECT_EQ(b.PAxis(), e_PAxis(axis));
        EXPECT_FLOAT_EQ(b.Radius(), 0.75f * std::sqrt(5.0f) / 2);
        EXPECT_EQ(f.cut.m_radius.Get(0), b.Radius());
    }
}

// Line 1 runs from (0, 0, 0) to (2, 1, 0); line 2 is given by its ends.
struct PruneCase {
    Vec3<double> a, b;
    int axis;
    std::size_t left1, left2;
};

TEST(CutSegmentPieces, PruneKeepsOnlyBubblesNearTheOtherRow)
{
    const PruneCase cases[] = {
        {{0, 10, 0}, {2, 11, 0}, 6, 0, 0},   // far apart: both rows empty
        {{0, 10, 0}, {2, 11, 0}, 2, 0, 0},
        {{0, 0, 5}, {2, 1, 5}, 6, 0, 0},     // far in depth ...
        {{0, 0, 5}, {2, 1, 5}, 5, 4, 4},     // ... but one over the other in the front view
        {{1.9, 0.95, 0}, {1.9, 3, 0}, 6, 1, 1},  // touching the last bubble only
    };
    for (const PruneCase& c : cases) {
        CutFixture<double> f1(1);
        LineSegment<double> other;
        other.AllocLinePos(c.a, c.b);
        CutSegment<double> cut2(other);
        cut2.m_bubble.AddNew(4);
        for (int i = 0; i < 4; i++) {
            f1.Add(i * 0.25, (i + 1) * 0.25, e_PAxis(c.axis));
            Bubble2Pnt<double>& b = cut2.m_bubble.GetM(0).AddNew(1);
            b.m_t0 = i * 0.25;
            b.m_t1 = (i + 1) * 0.25;
            b.Set2Pnt(other.CalcPnt(b.m_t0), other.CalcPnt(b.m_t1), e_PAxis(c.axis));
        }
        f1.cut.PruneBubbles(cut2, 0, 0, e_PAxis(c.axis));
        EXPECT_EQ(std::size_t(f1.Row().Count()), c.left1) << c.axis << " " << c.a.y;
        EXPECT_EQ(std::size_t(cut2.m_bubble.Get(0).Count()), c.left2) << c.axis << " " << c.a.y;
        if (c.left1 == 1) {
            EXPECT_EQ(f1.Row().Get(0).m_t0, 0.75);
            EXPECT_EQ(cut2.m_bubble.Get(0).Get(0).m_t0, 0);
        }
    }
}

TEST(CutSegmentPieces, SortJoinsARunGivenInAnyOrder)
{
    const double runs[][3][2] = {{{0, .25}, {.25, .5}, {.5, 1}}, {{.5, 1}, {0, .25}, {.25, .5}},
                                 {{.25, .5}, {.5, 1}, {0, .25}}};
    for (const auto& run : runs) {
        CutFixture<double> f(1);
        for (const auto& r : run)
            f.Add(r[0], r[1]);
        f.cut.SortBubblePnts(0, e_PAxis(6));
        EXPECT_EQ(f.Intervals(), (Rows{{0, 1}}));
    }
    struct Gap {
        double t;
        std::size_t count;
    };
    for (const Gap& g : {Gap{0.5001, 1}, Gap{0.5002, 2}}) {
        CutFixture<double> f(1);
        f.Add(0, 0.5);
        f.Add(g.t, 1);
        f.cut.SortBubblePnts(0, e_PAxis(6));
        EXPECT_EQ(std::size_t(f.Row().Count()), g.count) << g.t;
    }
    // In float both keys are widened and the tolerance added in double.
    for (const Gap& g : {Gap{0.5001, 2}, Gap{0.50009, 1}}) {
        CutFixture<float> f(1);
        f.Add(0, 0.5f);
        f.Add(float(g.t), 1);
        f.cut.SortBubblePnts(0, e_PAxis(6));
        EXPECT_EQ(std::size_t(f.Row().Count()), g.count) << g.t;
    }
}

// Cuts on a quadratic over [1, 3] through the store points (0, 0, 0),
// (1, 2, 0), (3, 2, 0) and (4, 0, 0): start and end points are the first and
// the last of them.
template <class T>
struct CutListFixture {
    Points<T> store;
    std::unique_ptr<BaseSegment<T>> seg;
    CutSegment<T> cut;

    CutListFixture() : seg(MakeSeg(store)), cut(*seg) {}

    static BaseSegment<T>* MakeSeg(Points<T>& store)
    {
        for (const Vec3<T>& p : {Vec3<T>(0, 0, 0), Vec3<T>(1, 2, 0), Vec3<T>(3, 2, 0), Vec3<T>(4, 0, 0)})
            store.AddPnt(p);
        return orbak_testing::NewNurbs<T>(store, {0, 1, 2, 3}, 2, {1, 1, 1, 2, 3, 3, 3});
    }

    // A cut at t with its own point p and, when given, a link to index.
    static void Fill(SegCut<T>& c, T t, const Vec3<T>& p, Index* index)
    {
        c.m_t = t;
        c.m_dist = T(0.5);
        c.ChangePos(p);
        c.m_pnt = index;
    }

    int Add(T t, const Vec3<T>& p, T tol, Index* index = nullptr)
    {
        SegCut<T> c;
        Fill(c, t, p, index);
        return cut.AddCut(c, tol);
    }

    std::vector<double> Params() const
    {
        std::vector<double> out;
        for (int i = 0; i < cut.m_cut.Count(); i++)
            out.push_back(double(cut.m_cut.Get(i).m_t));
        return out;
    }
};

template <class T>
class CutList : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(CutList, Reals);

TYPED_TEST(CutList, CutsNearTheEndsSnapToThemAndDropTheirLinks)
{
    using T = TypeParam;
    CutListFixture<T> f;
    Index index(5);
    // Far from the start in parameter, near it in space.
    EXPECT_EQ(f.Add(T(2.5), Vec3<T>(T(0.01), T(-0.01), T(0.01)), T(0.01), &index), 0);
    EXPECT_EQ(f.Add(T(1.9), Vec3<T>(T(-0.005), 0, 0), T(0.01), &index), 0);
    ASSERT_EQ(f.cut.m_cut.Count(), 1);
    const SegCut<T>& s = f.cut.m_cut.Get(0);
    EXPECT_EQ(s.m_t, T(1));
    EXPECT_EQ(s.m_dist, std::numeric_limits<T>::max());
    EXPECT_EQ(s.Pos(), f.seg->CalcPnt(T(1)));
    EXPECT_EQ(s.PntI(), -1);
    EXPECT_FALSE(s.m_pnt.IsObj());
    EXPECT_TRUE(f.cut.IsStartCut());
    EXPECT_FALSE(f.cut.IsEndCut());
    // Just beyond tol in one coordinate it is an interior cut.
    EXPECT_EQ(f.Add(T(1.2), Vec3<T>(0, T(0.02), 0), T(0.01), &index), 1);
    EXPECT_EQ(f.Add(T(1.5), Vec3<T>(T(3.995), 0, 0), T(0.01), &index), 2);
    EXPECT_EQ(f.Add(T(2.9), Vec3<T>(4, 0, T(0.01)), T(0.01)), 2);
    EXPECT_EQ(f.Params(), (std::vector<double>{1, double(T(1.2)), 3}));
    EXPECT_TRUE(f.cut.IsEndCut());
    EXPECT_TRUE(f.cut.IsEndCut(2));
    EXPECT_FALSE(f.cut.IsEndCut(1));
    EXPECT_FALSE(f.cut.IsStartCut(1));
    EXPECT_EQ(f.cut.m_cut.Get(2).Pos(), f.seg->CalcPnt(T(3)));
    EXPECT_EQ(f.cut.m_cut.Get(2).PntI(), -1);
    // The interior one keeps its parameter, distance, point and link.
    const SegCut<T>& in = f.cut.m_cut.Get(1);
    EXPECT_EQ(in.m_dist, T(0.5));
    EXPECT_EQ(in.Pos(), Vec3<T>(0, T(0.02), 0));
    EXPECT_EQ(in.PntI(), 5);
    // The list grows 16 slots at a time.
    EXPECT_EQ(f.cut.m_cut.CountMem(), 16);
}

TYPED_TEST(CutList, InteriorCutsStaySortedAndDuplicatesAreFound)
{
    using T = TypeParam;
    CutListFixture<T> f;
    const Vec3<T> a(1, 1, 0), b(2, 2, 0), c(3, 1, 0);
    EXPECT_EQ(f.Add(T(2.5), c, T(1e-3)), 0);
    EXPECT_EQ(f.Add(T(1.5), a, T(1e-3)), 0);
    EXPECT_EQ(f.Add(T(2), b, T(1e-3)), 1);
    EXPECT_EQ(f.Params(), (std::vector<double>{1.5, 2, 2.5}));
    // The same place again: within tol and less than 1e-4 apart in parameter.
    EXPECT_EQ(f.Add(T(2.00005), Vec3<T>(T(2.0005), 2, 0), T(1e-3)), 1);
    EXPECT_EQ(f.Add(T(1.49995), a, T(1e-3)), 0);
    EXPECT_EQ(f.cut.m_cut.Count(), 3);
    // 1e-4 or more apart in parameter is another cut, even at the same point.
    EXPECT_EQ(f.Add(T(2.0002), b, T(1e-3)), 2);
    EXPECT_EQ(f.cut.m_cut.Count(), 4);
}

TYPED_TEST(CutList, TwoCutsAtOneParameterAreKeptTheNewerFirst)
{
    using T = TypeParam;
    CutListFixture<T> f;
    Index older(1), newer(2);
    EXPECT_EQ(f.Add(T(2), Vec3<T>(2, 2, 0), T(1e-3), &older), 0);
    EXPECT_EQ(f.Add(T(2), Vec3<T>(2, T(2.01), 0), T(1e-3), &newer), 0);
    ASSERT_EQ(f.cut.m_cut.Count(), 2);
    EXPECT_EQ(f.cut.m_cut.Get(0).PntI(), 2);
    EXPECT_EQ(f.cut.m_cut.Get(1).PntI(), 1);
    EXPECT_EQ(f.cut.m_cut.Get(0).Pos(), Vec3<T>(2, T(2.01), 0));
}

TYPED_TEST(CutList, CutAtAParameterTakesTheSegmentsPoint)
{
    using T = TypeParam;
    CutListFixture<T> f;
    EXPECT_EQ(f.cut.AddCutT(T(2), T(1e-6)), 0);
    EXPECT_EQ(f.cut.AddCutT(T(3), T(1e-6)), 1);
    EXPECT_EQ(f.cut.AddCutT(T(1), T(1e-6)), 0);
    EXPECT_EQ(f.Params(), (std::vector<double>{1, 2, 3}));
    const SegCut<T>& c = f.cut.m_cut.Get(1);
    EXPECT_EQ(c.Pos(), f.seg->CalcPnt(T(2)));
    EXPECT_EQ(c.m_dist, std::numeric_limits<T>::max());
    EXPECT_FALSE(c.m_pnt.IsObj());
}

// Puts a cut at t straight into the list, past the snapping of AddCut.
template <class T>
void PushCut(CutSegment<T>& cs, T t)
{
    SegCut<T>& c = cs.m_cut.AddNew(16);
    c.m_t = t;
    c.ChangePos(cs.Seg().CalcPnt(t));
}

struct CleanCase {
    const char* what;
    bool first_a;
    std::vector<double> a, b;  // the cuts left on a (0 .. 1) and b (1 .. 2)
};

// Two lines a and b of one curve, joined at store point 1: a has an end
// cut, b a start cut, and each an interior one.
TYPED_TEST(CutList, JointCutsAreKeptOnOneSideOnly)
{
    using T = TypeParam;
    const CleanCase cases[] = {
        {"a first", true, {0.5}, {1, 1.5}},
        {"b first", false, {0.5, 1}, {1.5}},
    };
    for (const CleanCase& c : cases) {
        Points<T> store;
        for (int i = 0; i < 3; i++)
            store.AddPnt(Vec3<T>(T(i), 0, 0));
        std::unique_ptr<BaseSegment<T>> a(orbak_testing::NewLine(store, 0, 1));
        std::unique_ptr<BaseSegment<T>> b(orbak_testing::NewNurbs<T>(store, {1, 2}, 1, {1, 1, 2, 2}));
        CutSegment<T> ca(*a), cb(*b);
        ca.AddCutT(T(0.5), T(1e-6));
        ca.AddCutT(T(1), T(1e-6));
        cb.AddCutT(T(1), T(1e-6));
        cb.AddCutT(T(1.5), T(1e-6));
        if (c.first_a) {
            ca.RemoveEndCuts(nullptr, &cb);
            cb.RemoveEndCuts(&ca, nullptr);
        } else {
            cb.RemoveEndCuts(&ca, nullptr);
            ca.RemoveEndCuts(nullptr, &cb);
        }
        std::vector<double> la, lb;
        for (int i = 0; i < ca.m_cut.Count(); i++)
            la.push_back(double(ca.m_cut.Get(i).m_t));
        for (int i = 0; i < cb.m_cut.Count(); i++)
            lb.push_back(double(cb.m_cut.Get(i).m_t));
        EXPECT_EQ(la, c.a) << c.what;
        EXPECT_EQ(lb, c.b) << c.what;
    }
}

TYPED_TEST(CutList, SingleSegmentsLoseTheirEndCutsOnlyWhenOpen)
{
    using T = TypeParam;
    Points<T> store;
    for (const Vec3<T>& p : {Vec3<T>(0, 0, 0), Vec3<T>(2, 0, 0), Vec3<T>(1, 2, 0)})
        store.AddPnt(p);
    struct Single {
        const char* what;
        BaseSegment<T>* seg;
        std::size_t left;
    };
    const Single cases[] = {
        {"open", orbak_testing::NewNurbs<T>(store, {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1}), 1},
        {"ends on one point", orbak_testing::NewNurbs<T>(store, {0, 1, 2, 0}, 2, {0, 0, 0, 1, 2, 2, 2}), 3},
        {"periodic", orbak_testing::NewNurbs<T>(store, {0, 1, 2, 0, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5}), 3},
    };
    for (const Single& c : cases) {
        std::unique_ptr<BaseSegment<T>> seg(c.seg);
        CutSegment<T> cs(*seg);
        cs.RemoveEndCuts(nullptr, nullptr);  // nothing to clean
        PushCut(cs, seg->StartT());
        PushCut(cs, seg->MidT());
        PushCut(cs, seg->EndT());
        cs.RemoveEndCuts(nullptr, nullptr);
        EXPECT_EQ(std::size_t(cs.m_cut.Count()), c.left) << c.what;
        EXPECT_EQ(cs.m_cut.Get(c.left == 1 ? 0 : 1).m_t, seg->MidT()) << c.what;
    }
}

TEST(CutListDeath, QueriesNeedASortedListAndAnIndexInIt)
{
    CutListFixture<double> f;
    EXPECT_FALSE(f.cut.IsStartCut());
    EXPECT_FALSE(f.cut.IsEndCut());
    EXPECT_ASRT(f.cut.IsStartCut(0), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
    PushCut(f.cut, 2.0);
    PushCut(f.cut, 1.5);
    EXPECT_ASRT(f.cut.IsEndCut(), "IsEndCut", "m_cut.IsSorted()");
    EXPECT_ASRT(f.cut.AddCutT(2.5, 1e-6), "AddCut", "m_cut.IsSorted()");
    SegCut<double> bare;
    CutListFixture<double> g;
    EXPECT_ASRT(g.cut.AddCut(bare, 1e-6), "Pos", "m_pos.IsObj()");
}

} // namespace

}  // namespace CUTSEG_test

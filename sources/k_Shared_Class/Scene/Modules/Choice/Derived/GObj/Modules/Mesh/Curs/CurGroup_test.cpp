#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "testing/CurGroupTesting.h"

namespace CurGroup_test {

using namespace orbak_testing;

namespace {

using V = Vec3<double>;

// The rectangle (0, 0)-(2, 1) split at x = 1.
const std::vector<GridLine> kSplitRect = {
    {V(0, 0, 0), V(1, 0, 0)}, {V(1, 0, 0), V(2, 0, 0)}, {V(2, 0, 0), V(2, 1, 0)}, {V(2, 1, 0), V(1, 1, 0)},
    {V(1, 1, 0), V(0, 1, 0)}, {V(0, 1, 0), V(0, 0, 0)}, {V(1, 0, 0), V(1, 1, 0)},
};

const std::vector<GridLine> kSquare = {
    {V(0, 0, 0), V(1, 0, 0)}, {V(1, 0, 0), V(1, 1, 0)}, {V(1, 1, 0), V(0, 1, 0)}, {V(0, 1, 0), V(0, 0, 0)}};

void ExpectCellLoops(const CurGroup& g, int cells)
{
    ASSERT_EQ(g.m_inner.m_curs.Count(), cells);
    for (int i = 0; i < cells; i++) {
        const Cur& loop = g.m_inner.m_curs.Get(i);
        EXPECT_TRUE(loop.IsClosedLocked());
        EXPECT_EQ(loop.SegCount(), 4);
        EXPECT_NEAR(LoopArea(loop), 1.0, 1e-12);
    }
}

} // namespace

TEST(CurGroup, NoGroupForModeMinusOneOrAnEmptySet)
{
    Curs curs;
    CGroups empty(&curs);
    empty.AllocCurGroups(2, 1e-10);
    EXPECT_EQ(empty.Count(), 0);
    curs.AddLine(V(0, 0, 0), V(1, 0, 0), -1, 1);
    CGroups off(&curs);
    off.AllocCurGroups(-1, 1e-10);
    EXPECT_EQ(off.Count(), 0);
    EXPECT_EQ(off.m_seg_cur.Count(), 0);
}

TEST(CurGroup, OpenPolylineIsTheGroupsOpenCurve)
{
    Curs curs;
    curs.AddLine(V(0, 0, 0), V(1, 0, 0), 7, 1);
    curs.AddLine(V(2, 1, 0), V(1, 0, 0), 7, 1);
    curs.AddLine(V(2, 1, 0), V(3, 1, 0), 7, 1);
    CGroups groups(&curs);
    groups.AllocCurGroups(2, 1e-10);
    ASSERT_EQ(groups.Count(), 1);
    const CurGroup& g = groups.m_groups.Get(0);
    EXPECT_TRUE(g.m_built);
    EXPECT_EQ(g.m_plane, 2);
    ASSERT_EQ(g.m_open.m_curs.Count(), 1);
    EXPECT_EQ(g.m_open.m_curs.Get(0).SegCount(), 3);
    EXPECT_EQ(g.m_outer.m_curs.Count(), 0);
    EXPECT_EQ(g.m_inner.m_curs.Count(), 0);
    EXPECT_EQ(groups.m_seg_cur.Count(), 3);
}

TEST(CurGroup, CircleIsOuterAndInnerLoop)
{
    // One closed segment through eight points about the origin.
    Curs curs;
    DynamicArray<V> pnts;
    for (int i = 0; i < 8; i++)
        pnts.AddItemToArray(V(2 * std::cos(i * 0.785398), 2 * std::sin(i * 0.785398), 0), 8);
    curs.AddCurPnts(pnts, nullptr, 3, true, -1, 1);
    ASSERT_EQ(curs.m_curs.Get(0).SegCount(), 1);
    CGroups groups(&curs);
    groups.AllocCurGroups(2, 1e-10);
    ASSERT_EQ(groups.Count(), 1);
    const CurGroup& g = groups.m_groups.Get(0);
    ASSERT_EQ(g.m_outer.m_curs.Count(), 1);
    ASSERT_EQ(g.m_inner.m_curs.Count(), 1);
    EXPECT_EQ(g.m_outer.m_curs.Get(0).SegCount(), 1);
    EXPECT_TRUE(g.m_inner.m_curs.Get(0).IsClosedLocked());
    EXPECT_EQ(g.m_open.m_curs.Count(), 0);
}

// Every order and direction of the four sides: the first candidate at the
// rightmost point no longer wins by default, so the loops run anticlockwise.
TEST(CurGroup, SquareLoopsRunAnticlockwiseInEveryOrder)
{
    std::vector<int> order(4);
    std::iota(order.begin(), order.end(), 0);
    do {
        for (int dirs = 0; dirs < 16; dirs++) {
            Curs curs;
            AddGridLines(curs, kSquare, order, dirs);
            CGroups groups(&curs);
            groups.AllocCurGroups(2, 1e-10);
            ASSERT_EQ(groups.Count(), 1);
            const CurGroup& g = groups.m_groups.Get(0);
            ASSERT_EQ(g.m_outer.m_curs.Count(), 1);
            const Cur& outer = g.m_outer.m_curs.Get(0);
            EXPECT_EQ(outer.SegCount(), 4);
            EXPECT_TRUE(outer.IsClosedLocked());
            EXPECT_NEAR(LoopArea(outer), 1.0, 1e-12);
            ExpectCellLoops(g, 1);
            EXPECT_EQ(LoopPnts(outer), LoopPnts(g.m_inner.m_curs.Get(0)));
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// All 5040 orders of the seven lines, in random directions, grouped both ways.
TEST(CurGroup, SplitRectangleInEveryOrderOfItsLines)
{
    std::vector<int> order(kSplitRect.size());
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 rng(48);
    do {
        for (bool plain : {false, true}) {
            Curs curs;
            AddGridLines(curs, kSplitRect, order, int(rng() & 127));
            CGroups groups(&curs);
            if (plain)
                RefreshPlain(groups, 2, 1e-10);
            else
                groups.AllocCurGroups(2, 1e-10);
            ASSERT_EQ(groups.Count(), 1);
            const CurGroup& g = groups.m_groups.Get(0);
            ASSERT_EQ(g.m_outer.m_curs.Count(), 1);
            EXPECT_EQ(g.m_outer.m_curs.Get(0).SegCount(), 6);
            EXPECT_TRUE(g.m_outer.m_curs.Get(0).IsClosedLocked());
            EXPECT_NEAR(LoopArea(g.m_outer.m_curs.Get(0)), 2.0, 1e-12);
            ExpectCellLoops(g, 2);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(CurGroup, GridsInShuffledOrdersGiveTheBoundaryAndEveryCell)
{
    std::mt19937 rng(7);
    for (int k : {1, 2, 3}) {
        for (int run = 0; run < (k == 2 ? 300 : 40); run++) {
            Curs curs;
            AddShuffledGrid(curs, k, rng);
            CGroups groups(&curs);
            groups.AllocCurGroups(2, 1e-10);
            ASSERT_EQ(groups.Count(), 1);
            const CurGroup& g = groups.m_groups.Get(0);
            ASSERT_EQ(g.m_outer.m_curs.Count(), 1);
            EXPECT_EQ(g.m_outer.m_curs.Get(0).SegCount(), 4 * k);
            EXPECT_NEAR(LoopArea(g.m_outer.m_curs.Get(0)), double(k * k), 1e-9);
            ExpectCellLoops(g, k * k);
        }
    }
}

// The swept linking and the precomputed connections change nothing.
TEST(CurGroup, FastGroupingEqualsThePlainWalk)
{
    auto expect_same = [](Curs& curs, double tol, int groups) {
        CGroups fast(&curs);
        fast.AllocCurGroups(2, tol);
        CGroups plain(&curs);
        RefreshPlain(plain, 2, tol);
        ASSERT_EQ(fast.Count(), plain.Count());
        if (groups != -1) {
            EXPECT_EQ(fast.Count(), groups);
        }
        for (int i = 0; i < fast.Count(); i++) {
            const CurGroup& a = fast.m_groups.Get(i);
            const CurGroup& b = plain.m_groups.Get(i);
            EXPECT_EQ(SetPnts(a.m_work), SetPnts(b.m_work));
            EXPECT_EQ(SetPnts(a.m_open), SetPnts(b.m_open));
            EXPECT_EQ(SetPnts(a.m_outer), SetPnts(b.m_outer));
            EXPECT_EQ(SetPnts(a.m_inner), SetPnts(b.m_inner));
            ASSERT_EQ(a.m_ends.Count(), b.m_ends.Count());
            for (int e = 0; e < a.m_ends.Count(); e++) {
                EXPECT_EQ(a.m_ends.Get(e).m_flags, b.m_ends.Get(e).m_flags);
                EXPECT_EQ(LinkList(a.m_ends.Get(e)), LinkList(b.m_ends.Get(e)));
            }
        }
    };
    std::mt19937 rng(11);
    for (int run = 0; run < 30; run++) {
        Curs curs;
        AddShuffledGrid(curs, 2 + run % 5, rng);
        // A loose open line and a separate square join in.
        curs.AddLine(V(-3, -3, 0), V(-2, -3, 0), 5, 1);
        for (const GridLine& l : kSquare)
            curs.AddLine(l.a + V(20, 0, 0), l.b + V(20, 0, 0), 6, 1);
        expect_same(curs, 1e-10, 3);
    }
    // Ends nudged on a random axis by parts of tol, so that ends near each
    // other in one coordinate are not in another, and near ends chain along
    // a grid line; some lines run a whole tol off the grid in x.
    const double tol = 1e-3;
    const double nudges[] = {0.0, 0.45, -0.45, 0.9, -0.9, 1.6, -1.6};
    for (int run = 0; run < 40; run++) {
        const std::vector<GridLine> lines = GridOfLines(2 + run % 4);
        std::vector<int> order(lines.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        auto nudge = [&](V p) {
            double& c = (rng() % 3 == 0) ? p.x : (rng() % 2 == 0 ? p.y : p.z);
            c += nudges[rng() % std::size(nudges)] * tol;
            return p;
        };
        Curs curs;
        for (const int i : order) {
            const GridLine& l = lines[std::size_t(i)];
            const V a = nudge(l.a);
            const V b = nudge(l.b);
            if ((rng() & 1) != 0)
                curs.AddLine(b, a, -1, int(lines.size()));
            else
                curs.AddLine(a, b, -1, int(lines.size()));
        }
        for (int i = 0; i < 3; i++) {
            const double y = double(rng() % 3);
            curs.AddLine(V(-tol * (1 + i), y, 0), V(-tol * (1 + i), y + 1, 0), -1, 1);
        }
        expect_same(curs, tol, -1);
    }
}

TEST(CurGroup, SeparateSquaresAndTolerance)
{
    Curs curs;
    for (const GridLine& l : kSquare) {
        curs.AddLine(l.a, l.b, -1, 1);
        curs.AddLine(l.a + V(5, 0, 0), l.b + V(5, 0, 0), -1, 1);
    }
    CGroups groups(&curs);
    groups.AllocCurGroups(2, 1e-10);
    ASSERT_EQ(groups.Count(), 2);
    for (int i = 0; i < 2; i++)
        ExpectCellLoops(groups.m_groups.Get(i), 1);

    struct Case {
        double tol;
        int groups;
    };
    for (const Case& c : {Case{0.01, 1}, Case{0.0001, 2}}) {
        Curs pair;
        pair.AddLine(V(0, 0, 0), V(1, 0, 0), -1, 1);
        pair.AddLine(V(1.001, 0, 0), V(1, 1, 0), -1, 1);
        CGroups g(&pair);
        g.AllocCurGroups(2, c.tol);
        EXPECT_EQ(g.Count(), c.groups) << c.tol;
    }
}

TEST(CurGroup, AutomaticModeTakesTheThinnestAxis)
{
    Curs curs;
    for (const GridLine& l : kSquare)
        curs.AddLine(V(l.a.x, 0, l.a.y), V(l.b.x, 0, l.b.y), -1, 1);
    CGroups groups(&curs);
    groups.AllocCurGroups(6, 1e-10);
    ASSERT_EQ(groups.Count(), 1);
    const CurGroup& g = groups.m_groups.Get(0);
    EXPECT_EQ(g.m_plane, 1);
    ASSERT_EQ(g.m_outer.m_curs.Count(), 1);
    EXPECT_EQ(g.m_outer.m_curs.Get(0).SegCount(), 4);
    EXPECT_EQ(g.m_inner.m_curs.Count(), 1);
}

TEST(CurGroup, UnusableFirstCurveGivesAnEmptyGroup)
{
    Curs curs;
    curs.AddCur(-1, -1, 1);
    curs.AddLine(V(0, 0, 0), V(1, 0, 0), -1, 1);
    CGroups groups(&curs);
    groups.AllocCurGroups(2, 1e-10);
    ASSERT_EQ(groups.Count(), 2);
    const CurGroup& empty = groups.m_groups.Get(0);
    EXPECT_TRUE(empty.m_built);
    EXPECT_EQ(empty.m_work.m_curs.Count() + empty.m_open.m_curs.Count(), 0);
    EXPECT_EQ(groups.m_groups.Get(1).m_open.m_curs.Count(), 1);
}

TEST(CurGroup, RefreshAgainFreesThePreviousResults)
{
    Curs curs;
    AddGridLines(curs, kSplitRect, {0, 1, 2, 3, 4, 5, 6}, 0);
    CurGroup g;
    for (int round = 0; round < 2; round++) {
        DynamicArray<int> list;
        for (int i = 0; i < curs.m_curs.Count(); i++)
            list.AddItemToArray(i, 8);
        g.Refresh(list, curs.m_curs, 2, 1e-10);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(g.m_outer.m_curs.Count(), 1);
        ExpectCellLoops(g, 2);
        EXPECT_EQ(g.m_ends.Count(), 7);
    }
    g.FreeGroups();
    EXPECT_FALSE(g.m_built);
    EXPECT_EQ(g.m_outer.m_curs.Count() + g.m_inner.m_curs.Count() + g.m_work.m_curs.Count(), 0);
    EXPECT_EQ(g.m_ends.Count(), 0);
}

// A spur into a square: the outer walk passes it by; the inner walk goes up
// it and back at its dead end.
TEST(CurGroup, DeadEndIsWalkedBack)
{
    Curs curs;
    AddGridLines(curs, kSquare, {0, 1, 2, 3}, 0);
    curs.AddLine(V(0.5, 0, 0), V(0.5, 0.5, 0), -1, 1);
    // The bottom side is split where the spur leaves it.
    curs.m_curs.DeleteFast(0);
    curs.AddLine(V(0, 0, 0), V(0.5, 0, 0), -1, 1);
    curs.AddLine(V(0.5, 0, 0), V(1, 0, 0), -1, 1);
    CGroups groups(&curs);
    groups.AllocCurGroups(2, 1e-10);
    ASSERT_EQ(groups.Count(), 1);
    const CurGroup& g = groups.m_groups.Get(0);
    ASSERT_EQ(g.m_outer.m_curs.Count(), 1);
    EXPECT_EQ(g.m_outer.m_curs.Get(0).SegCount(), 5);
    EXPECT_NEAR(LoopArea(g.m_outer.m_curs.Get(0)), 1.0, 1e-12);
    ASSERT_EQ(g.m_inner.m_curs.Count(), 1);
    EXPECT_EQ(g.m_inner.m_curs.Get(0).SegCount(), 7);
    EXPECT_NEAR(LoopArea(g.m_inner.m_curs.Get(0)), 1.0, 1e-12);
}

// Two quadratic curves leave the origin both along +x, one bending up, one
// down; the line's end there sees them anticlockwise: the lower one first.
// So too where they leave 0.7 degrees apart, each leaning against its bend,
// which their rays alone would order the other way.
TEST(CurGroup, EndsWithinADegreeAreOrderedBySecondDirections)
{
    for (const double lean : {0.0, std::tan(0.35 * 0.017453292519943295)})
    for (const double first_bend : {1.0, -1.0}) {
        Curs curs;
        for (double bend : {first_bend, -first_bend}) {
            const int c = curs.AddCur(-1, -1, 4);
            DynamicArray<int> pnts;
            DynamicArray<double> weights;
            for (const V& p : {V(0, 0, 0), V(1, -lean * bend, 0), V(2, bend, 0)}) {
                pnts.AddItemToArray(curs.PntsM().AddPnt(p), 3);
                weights.AddItemToArray(1.0, 3);
            }
            curs.m_curs.GetM(c).AddNurbsSeg(pnts, weights, 2, false, 1);
        }
        curs.AddLine(V(-1, 0, 0), V(0, 0, 0), -1, 4);
        CGroups groups(&curs);
        groups.AllocCurGroups(2, 1e-10);
        ASSERT_EQ(groups.Count(), 1);
        const CurGroup& g = groups.m_groups.Get(0);
        ASSERT_EQ(g.m_ends.Count(), 3);
        // The far end's height tells the curves apart.
        auto far_y = [&](const st_CURPNT& e) { return g.m_ends.Get(e.m_curI).Ray(1 - e.m_end).m_pnt.y; };
        int seen = 0;
        for (int i = 0; i < g.m_ends.Count(); i++) {
            for (int e = 0; e < 2; e++) {
                const st_CGCUR& rec = g.m_ends.Get(i);
                if (rec.Ray(e).m_pnt.x != 0.0 || rec.Links(e).Count() != 2)
                    continue;
                const bool line = rec.Ray(e).m_norm.x < -0.5;
                if (!line)
                    continue;
                EXPECT_LT(far_y(rec.Links(e).Get(0)), 0.0);
                EXPECT_GT(far_y(rec.Links(e).Get(1)), 0.0);
                seen++;
            }
        }
        EXPECT_EQ(seen, 1);
    }
}

}  // namespace CurGroup_test

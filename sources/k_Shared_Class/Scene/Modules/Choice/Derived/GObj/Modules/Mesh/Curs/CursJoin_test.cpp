#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/CurTopo.h"
#include "testing/CurGroupTesting.h"
#include "testing/CurveTesting.h"

namespace CursJoin_test {

namespace {

using orbak_testing::NewLine;

constexpr double kTol = 1e-6;

// A curve set whose line curves each get points of their own, so that the
// join must find the shared ones by position.
struct JoinSet {
    Curs set;

    int Pnt(double x, double y) { return set.PntsM().AddPnt(Vec3<double>(x, y, 0)); }
    int AddLineCur(int a, int b)
    {
        const int curI = set.AddCur(-1, -1, 4);
        set.m_curs.GetM(curI).AddSeg(NewLine(set.Pnts(), a, b), 1);
        set.m_curs.GetM(curI).RefreshClosed();
        return curI;
    }
    int Line(double x0, double y0, double x1, double y1) { return AddLineCur(Pnt(x0, y0), Pnt(x1, y1)); }
    const Cur& C(int i) const { return set.m_curs.Get(i); }
    Vec3<double> Pos(int pntI) const { return set.Pnts().PntsArray().Get(pntI).m_pos; }
    Vec3<double> StartPos(int i) const { return Pos(C(i).m_seg.Get(0).FirstPnt()); }
    Vec3<double> EndPos(int i) const { return Pos(C(i).m_seg.Get(C(i).m_seg.LastI()).LastPnt()); }
    // The class the incidence table gives a point of the set as it is now.
    int Class(int pntI)
    {
        CurTopo<Cur, BaseSegment<double>> topo(set.m_curs);
        topo.Alloc(set.Pnts().Count());
        return topo.pntflag.Get(pntI);
    }
};

TEST(CursJoin, ChainOfPiecesBecomesOneCurve)
{
    JoinSet f;
    f.Line(0, 0, 1, 0);
    f.Line(1, 0, 2, 0);
    f.Line(2, 0, 3, 1);
    EXPECT_EQ(f.set.Join(kTol), 3);
    ASSERT_EQ(f.set.m_curs.Count(), 1);
    const Cur& cur = f.C(0);
    ASSERT_EQ(cur.SegCount(), 3);
    EXPECT_FALSE(cur.IsClosedLocked());
    const Vec3<double> a = f.StartPos(0);
    const Vec3<double> d = f.EndPos(0);
    // The first piece was reversed to run into the first joint.
    EXPECT_TRUE((a == Vec3<double>(3, 1, 0) && d == Vec3<double>(0, 0, 0)) ||
                (a == Vec3<double>(0, 0, 0) && d == Vec3<double>(3, 1, 0)));
    for (int i = 0; i + 1 < cur.SegCount(); i++)
        EXPECT_EQ(cur.m_seg.Get(i).LastPnt(), cur.m_seg.Get(i + 1).FirstPnt());
    EXPECT_EQ(f.set.Join(kTol), 0);
}

TEST(CursJoin, SquareOfLinesBecomesOneClosedCurve)
{
    JoinSet f;
    f.Line(0, 0, 1, 0);
    f.Line(1, 1, 1, 0);
    f.Line(1, 1, 0, 1);
    f.Line(0, 0, 0, 1);
    EXPECT_EQ(f.set.Join(kTol), 4);
    ASSERT_EQ(f.set.m_curs.Count(), 1);
    const Cur& cur = f.C(0);
    ASSERT_EQ(cur.SegCount(), 4);
    EXPECT_TRUE(cur.IsClosedLocked());
    const int closing = cur.m_seg.Get(0).FirstPnt();
    EXPECT_EQ(closing, cur.m_seg.Get(3).LastPnt());
    EXPECT_EQ(f.Class(closing), 3);
}

TEST(CursJoin, DuplicateSegmentsGoAndTheRestRunsThereAndBack)
{
    JoinSet f;
    const int a = f.Pnt(0, 0);
    const int b = f.Pnt(2, 0);
    f.AddLineCur(a, b);
    f.AddLineCur(b, a);
    f.AddLineCur(a, b);
    EXPECT_EQ(f.set.Join(kTol), 3);
    ASSERT_EQ(f.set.m_curs.Count(), 1);
    const Cur& cur = f.C(0);
    ASSERT_EQ(cur.SegCount(), 2);
    EXPECT_EQ(cur.m_seg.Get(0).FirstPnt(), cur.m_seg.Get(1).LastPnt());
    EXPECT_EQ(cur.m_seg.Get(0).LastPnt(), cur.m_seg.Get(1).FirstPnt());
    EXPECT_NE(cur.m_seg.Get(0).FirstPnt(), cur.m_seg.Get(0).LastPnt());
}

// Lines over shared points with a zigzag of edges of 0.6 times the
// tolerance on one side of a square: a point merged by one line's own merge
// is merged for the next line too, so the loop closes.
TEST(CursJoin, LinesOnSharedPointsStayOneLoopOverARunBelowTheTolerance)
{
    for (const int run : {1, 3, 6}) {
        SCOPED_TRACE(run);
        JoinSet f;
        const double e = 0.6 * kTol;
        std::vector<int> loop = {f.Pnt(0, 0)};
        for (int i = 0; i <= run; i++)
            loop.push_back(f.Pnt(1 + i * e, (i % 2) * e));
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{2, 0}, {2, 2}, {0, 2}})
            loop.push_back(f.Pnt(x, y));
        for (std::size_t i = 0; i < loop.size(); i++)
            f.AddLineCur(loop[i], loop[(i + 1) % loop.size()]);
        f.set.Join(kTol);
        ASSERT_EQ(f.set.m_curs.Count(), 1);
        const Cur& cur = f.C(0);
        EXPECT_TRUE(cur.IsClosedLocked());
        for (int i = 0; i < cur.SegCount(); i++)
            EXPECT_EQ(cur.m_seg.Get(i).LastPnt(), cur.m_seg.Get((i + 1) % cur.SegCount()).FirstPnt());
    }
}

TEST(CursJoin, EndsJoinOnlyWithinTheTolerance)
{
    const struct {
        double gap;
        int curves;
        int answer;
    } cases[] = {{0.5 * kTol, 1, 2}, {1.5 * kTol, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        JoinSet f;
        f.Line(0, 0, 1, 0);
        f.Line(1, c.gap, 2, 0);
        EXPECT_EQ(f.set.Join(kTol), c.answer);
        EXPECT_EQ(f.set.m_curs.Count(), c.curves);
    }
}

TEST(CursJoin, BranchPointSplitsAndStaysUnjoined)
{
    JoinSet f;
    const int o = f.Pnt(0, 0);
    const int l = f.Pnt(-1, 0);
    const int r = f.Pnt(1, 0);
    const int up = f.Pnt(0, 1);
    // l - o - r passes through o, where o - up ends too.
    const int through = f.AddLineCur(l, o);
    f.set.m_curs.GetM(through).AddLineSeg(o, r, 1);
    f.AddLineCur(o, up);
    EXPECT_EQ(f.set.Join(kTol), 1);
    ASSERT_EQ(f.set.m_curs.Count(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(f.C(i).SegCount(), 1);
    EXPECT_EQ(f.Class(o), 5);
    // The untouched curve keeps its place before the pieces.
    EXPECT_EQ(f.C(0).m_seg.Get(0).LastPnt(), up);
}

TEST(CursJoin, CollapsedSegmentsAndEmptiedCurvesGo)
{
    JoinSet f;
    // The first curve's second segment collapses onto its end point, which
    // is the only merge: the answer is 1.
    const int cur0 = f.Line(0, 0, 1, 0);
    const int near = f.Pnt(1 + 0.5 * kTol, 0);
    f.set.m_curs.GetM(cur0).AddLineSeg(f.C(cur0).m_seg.Get(0).LastPnt(), near, 1);
    f.Line(5, 5, 6, 6);
    EXPECT_EQ(f.set.Join(kTol), 1);
    ASSERT_EQ(f.set.m_curs.Count(), 2);
    EXPECT_EQ(f.C(0).SegCount(), 1);
    EXPECT_EQ(f.C(1).SegCount(), 1);

    // A curve made only of a segment from a point to itself disappears.
    JoinSet g;
    const int p = g.Pnt(3, 3);
    g.AddLineCur(p, g.Pnt(3, 3 + 0.1 * kTol));
    g.Line(0, 0, 1, 0);
    EXPECT_EQ(g.set.Join(kTol), 1);
    ASSERT_EQ(g.set.m_curs.Count(), 1);
    EXPECT_EQ(g.StartPos(0), Vec3<double>(0, 0, 0));
}

TEST(CursJoin, EmptySetAndCurveWithoutSegments)
{
    Curs empty;
    EXPECT_EQ(empty.Join(kTol), 0);
    // A curve without segments rides along untouched instead of stopping
    // the refresh of the closed states.
    JoinSet f;
    f.set.AddCur(7, -1, 4);
    f.Line(0, 0, 1, 0);
    f.Line(1, 0, 2, 0);
    EXPECT_EQ(f.set.Join(kTol), 2);
    ASSERT_EQ(f.set.m_curs.Count(), 2);
    EXPECT_EQ(f.C(0).SegCount(), 0);
    EXPECT_EQ(f.C(0).OwnerI(), 7);
    EXPECT_EQ(f.C(1).SegCount(), 2);
}


// A shuffled mixture of what the join meets, from one seed: the lines of a
// 5 x 5 lattice of the given spacing (some as two-segment polylines through their middle) whose
// ends are nudged by 0, 0.5 t or 1.5 t along a random axis; a closed square
// curve and a square of four lines; single segments over shared points, there
// and back; a segment that collapses; and a run of ends 0.6 t apart, each
// within t of the next only. Every curve runs in a random direction. Exact
// keeps only single lines whose ends within t of each other lie on one
// position: no nudges, no polylines, the collapsing segment of zero length.
void AddMixedSet(Curs& set, unsigned seed, double spacing, bool exact)
{
    std::mt19937 rng(seed);
    using Path = std::vector<Vec3<double>>;
    std::vector<std::pair<Path, bool>> items;  // positions, on shared points
    auto nudge = [&rng, exact](Vec3<double> p) {
        const double steps[] = {0, 0, 0.5, -0.5, 1.5, -1.5};
        p[int(rng() % 3)] += steps[rng() % 6] * (exact ? 0.0 : kTol);
        return p;
    };
    for (int i = 0; i <= 5; i++)
        for (int j = 0; j < 5; j++)
            for (int across = 0; across < 2; across++) {
                const Vec3<double> a = (across ? Vec3<double>(i, j, 0) : Vec3<double>(j, i, 0)) * spacing;
                const Vec3<double> b = (across ? Vec3<double>(i, j + 1, 0) : Vec3<double>(j + 1, i, 0)) * spacing;
                if (rng() % 4 == 0 && !exact)
                    items.push_back({{nudge(a), nudge((a + b) * 0.5), nudge(b)}, false});
                else
                    items.push_back({{nudge(a), nudge(b)}, false});
            }
    const Path square = {{10, 0, 0}, {11, 0, 0}, {11, 1, 0}, {10, 1, 0}, {10, 0, 0}};
    if (!exact)
        items.push_back({square, true});
    for (int k = 0; k < 4; k++)
        items.push_back({{square[k] + Vec3<double>(0, 3, 0), square[k + 1] + Vec3<double>(0, 3, 0)}, false});
    const Vec3<double> p(20, 0, 0), q(21, 1, 0);
    for (const Path& back : {Path{p, q}, Path{q, p}, Path{p, q}, Path{q, p}})
        items.push_back({back, true});
    items.push_back({{Vec3<double>(30, 0, 0), Vec3<double>(30 + (exact ? 0.0 : 0.5 * kTol), 0, 0)}, false});
    for (int k = 0; k < 5 && !exact; k++)
        items.push_back({{Vec3<double>(40 + 0.6 * k * kTol, 0, 0), Vec3<double>(40, 1 + k, 0)}, false});
    std::shuffle(items.begin(), items.end(), rng);

    std::map<std::array<double, 3>, int> shared;
    for (std::size_t n = 0; n < items.size(); n++) {
        Path path = items[n].first;
        if (rng() % 2)
            std::reverse(path.begin(), path.end());
        std::vector<int> pnts;
        for (const Vec3<double>& at : path) {
            if (!items[n].second) {
                pnts.push_back(set.PntsM().AddPnt(at));
                continue;
            }
            const auto [it, added] = shared.try_emplace({at.x, at.y, at.z}, -1);
            if (added)
                it->second = set.PntsM().AddPnt(at);
            pnts.push_back(it->second);
        }
        const int curI = set.AddCur(int(n), int(n) + 1000, 4);
        for (std::size_t k = 0; k + 1 < pnts.size(); k++)
            set.m_curs.GetM(curI).AddSeg(NewLine(set.Pnts(), pnts[k], pnts[k + 1]), 1);
        set.m_curs.GetM(curI).RefreshClosed();
    }
}

// Same store, curves in the same order, each with the same owners, closed
// flag and segments over the same point indices.
void ExpectSameCurs(const Curs& fast, const Curs& plain)
{
    ASSERT_EQ(fast.Pnts().Count(), plain.Pnts().Count());
    ASSERT_EQ(fast.m_curs.Count(), plain.m_curs.Count());
    for (int i = 0; i < fast.m_curs.Count(); i++) {
        SCOPED_TRACE(i);
        const Cur& a = fast.m_curs.Get(i);
        const Cur& b = plain.m_curs.Get(i);
        EXPECT_EQ(a.OwnerI(), b.OwnerI());
        EXPECT_EQ(a.SecondOwnerI(), b.SecondOwnerI());
        EXPECT_EQ(a.IsClosedLocked(), b.IsClosedLocked());
        ASSERT_EQ(a.SegCount(), b.SegCount());
        for (int k = 0; k < a.SegCount(); k++) {
            ASSERT_EQ(a.m_seg.Get(k).Count(), b.m_seg.Get(k).Count());
            for (int c = 0; c < a.m_seg.Get(k).Count(); c++)
                EXPECT_EQ(a.m_seg.Get(k).Pnt(c), b.m_seg.Get(k).Pnt(c)) << "segment " << k;
        }
    }
}

// Lattice spacing 1 keeps the merges inside the grid's cells; at 2 t the
// cells are a few t wide, and merges and moved ends cross them.
TEST(CursJoin, GridJoinEqualsThePairwiseWalk)
{
    for (const bool exact : {false, true})
        for (const double spacing : {1.0, 2 * kTol})
            for (unsigned seed = 1; seed <= 40; seed++) {
                SCOPED_TRACE(testing::Message() << "exact " << exact << " spacing " << spacing << " seed " << seed);
                Curs fast, plain;
                AddMixedSet(fast, seed, spacing, exact);
                AddMixedSet(plain, seed, spacing, exact);
                EXPECT_EQ(fast.Join(kTol), plain.JoinPairwise(kTol));
                ExpectSameCurs(fast, plain);
                if (HasFatalFailure())
                    return;
            }
    // The benchmark's set: a shuffled 22 x 22 grid of lines, once.
    std::mt19937 rng(2018);
    Curs fast, plain;
    orbak_testing::AddShuffledGrid(fast, 22, rng);
    rng.seed(2018);
    orbak_testing::AddShuffledGrid(plain, 22, rng);
    EXPECT_EQ(fast.Join(1e-10), plain.JoinPairwise(1e-10));
    ExpectSameCurs(fast, plain);
}

// A curve alone in its set joins as it does beside another one far away:
// kept whole where its chain holds, split where it breaks, turns straight
// back or meets another of its ends.
TEST(CursJoin, ALoneCurveJoinsAsItDoesBesideAnother)
{
    using Corners = std::vector<std::array<double, 2>>;
    const struct {
        const char* name;
        Corners corners;  // consecutive corners share a point; a repeat is the same point again
        bool gap;         // the second segment starts at a point of its own
    } cases[] = {
        {"closed square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, false},
        {"open chain", {{0, 0}, {1, 0}, {2, 1}}, false},
        {"one segment", {{0, 0}, {1, 0}}, false},
        {"there and back", {{0, 0}, {1, 0}, {0, 0}}, false},
        {"loop back onto its middle", {{0, 0}, {1, 0}, {1, 1}, {1, 0}}, false},
        {"gap", {{0, 0}, {1, 0}, {2, 0}}, true},
    };
    // The curves as their segments' end points (by position), in order.
    const auto shapes = [](const JoinSet& f, int skip) {
        std::vector<std::vector<std::array<double, 4>>> out;
        for (int i = 0; i < f.set.m_curs.Count(); i++) {
            if (i == skip || f.set.m_curs.IsEmpty(i))
                continue;
            std::vector<std::array<double, 4>> segs;
            for (int k = 0; k < f.C(i).SegCount(); k++) {
                const Vec3<double> a = f.Pos(f.C(i).m_seg.Get(k).FirstPnt());
                const Vec3<double> b = f.Pos(f.C(i).m_seg.Get(k).LastPnt());
                segs.push_back({a.x, a.y, b.x, b.y});
            }
            out.push_back(segs);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JoinSet alone, beside;
        for (JoinSet* f : {&alone, &beside}) {
            std::map<std::array<double, 2>, int> at;
            const auto pnt = [&](const std::array<double, 2>& q) {
                auto it = at.find(q);
                return it != at.end() ? it->second : (at[q] = f->Pnt(q[0], q[1]));
            };
            const int curI = f->AddLineCur(pnt(c.corners[0]), pnt(c.corners[1]));
            for (std::size_t k = 1; k + 1 < c.corners.size(); k++) {
                const int from = c.gap && k == 1 ? f->Pnt(c.corners[k][0], c.corners[k][1] + 1) : pnt(c.corners[k]);
                f->set.m_curs.GetM(curI).AddLineSeg(from, pnt(c.corners[k + 1]), 1);
            }
            f->set.m_curs.GetM(curI).RefreshClosed();
        }
        beside.Line(50, 50, 51, 50);
        const int far_answer = beside.set.Join(kTol);
        EXPECT_EQ(alone.set.Join(kTol), far_answer);
        int far = -1;
        for (int i = 0; i < beside.set.m_curs.Count(); i++)
            if (beside.StartPos(i) == Vec3<double>(50, 50, 0))
                far = i;
        ASSERT_GE(far, 0);
        EXPECT_EQ(shapes(alone, -1), shapes(beside, far));
    }
}

}  // namespace

}  // namespace CursJoin_test

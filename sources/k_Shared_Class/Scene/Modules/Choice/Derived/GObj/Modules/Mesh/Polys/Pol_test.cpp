#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "testing/IndexListTesting.h"

#include "testing/AsrtDeath.h"

namespace Pol_test {

namespace {

using orbak_testing::IndexList;
using orbak_testing::IndexVals;

void AddPnts(Points<double>& store, std::vector<Vec3<double>> pnts)
{
    for (const Vec3<double>& p : pnts)
        store.AddPnt(p);
}

TEST(Pol, NewPolygonIsEmptyWithUnsetAttributes)
{
    Points<double> store;
    Pol p(store);
    EXPECT_EQ(p.m_pnts, &store);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(std::vector<int>({p.Attr1, p.Attr2, p.Attr3, p.Attr4}), std::vector<int>({-1, -1, -1, -1}));
    EXPECT_TRUE(p.m_pol2D.IsEmpty());
    EXPECT_FALSE(p.m_box.IsActive());
    EXPECT_FALSE(p.m_bubble.PAxis().Is());
}

TEST(Pol, AllocPolDropsRepeatedNeighbours)
{
    Points<double> store;
    for (int i = 0; i < 8; i++)
        store.AddPnt(Vec3<double>(i, i * i, 0));
    struct Case {
        std::vector<int> in;
        bool ok;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{3, 3, 5, 5, 7}, true, {3, 5, 7}},
        {{4, 6, 4}, true, {4, 6, 4}},
        {{2}, false, {}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        Pol p(store);
        const DynamicArray<int> in = IndexList(c.in);
        EXPECT_EQ(p.AllocPol(in), c.ok);
        EXPECT_EQ(IndexVals(p.m_polpnt), c.out);
        EXPECT_EQ(p.m_box.IsActive(), c.ok);
    }
    // The box spans the corners; the bubble is the perspective one around it.
    Pol p(store);
    const int raw[] = {3, 3, 5, 5, 7};
    ASSERT_TRUE(p.AllocPol(raw, 5));
    EXPECT_EQ(p.m_box.m_min, Vec3<double>(3, 9, 0));
    EXPECT_EQ(p.m_box.m_max, Vec3<double>(7, 49, 0));
    EXPECT_EQ(p.m_bubble.PAxis(), e_PAxis(6));
    EXPECT_EQ(p.m_bubble.Center(), Vec3<double>(5, 29, 0));
    EXPECT_DOUBLE_EQ(p.m_bubble.Radius(), std::sqrt(4.0 + 400.0));
    EXPECT_ASRT(p.AllocPol(raw, 5), "AllocPol", "m_polpnt.Count()==0 && m_polpnt.Count()==0");
}

// A copy's loop is made with ReserveCorners: it holds exactly the count
// asked for, grows past it, and a short one takes the block a freed polygon
// left, as AllocPol does.
TEST(Pol, ReservedCornersHoldTheCountAndGrow)
{
    Points<double> store;
    for (const int count : {1, 3, 4, 5, 9}) {
        SCOPED_TRACE(count);
        Pol* p = new Pol(store);
        p->ReserveCorners(count);
        EXPECT_EQ(p->Count(), 0);
        EXPECT_EQ(p->m_polpnt.CountMem(), count);
        for (int c = 0; c < count; c++)
            p->m_polpnt.m_array[c] = 10 + c;
        p->m_polpnt.SetCount(count);
        p->m_polpnt.AddItemToArray(99, 4);
        std::vector<int> expected;
        for (int c = 0; c < count; c++)
            expected.push_back(10 + c);
        expected.push_back(99);
        EXPECT_EQ(IndexVals(p->m_polpnt), expected);
        delete p;
    }
    if (block_cache::kOn) {
        for (int i = 0; i < 4; i++)
            store.AddPnt(Vec3<double>(i, 0, 0));
        Pol* freed = new Pol(store);
        ASSERT_TRUE(freed->AllocPol(IndexList({0, 1, 2, 3})));
        const int* block = freed->m_polpnt.m_array;
        delete freed;
        Pol copy(store);
        copy.ReserveCorners(3);
        EXPECT_EQ(copy.m_polpnt.m_array, block);
    }
}

TEST(Pol, AllocPolFromPositionsAppendsPoints)
{
    Points<double> store;
    for (int i = 0; i < 10; i++)
        store.AddPnt(Vec3<double>(i, 0, 0));
    DynamicArray<Vec3<double>> pos;
    pos.AddItemToArray(Vec3<double>(0, 0, 1), 3);
    pos.AddItemToArray(Vec3<double>(1, 0, 1), 3);
    pos.AddItemToArray(Vec3<double>(0, 1, 1), 3);
    Pol p(store);
    EXPECT_TRUE(p.AllocPol(pos));
    EXPECT_EQ(IndexVals(p.m_polpnt), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(store.Count(), 13);
    EXPECT_TRUE(store.PntsArray().Get(12).IsNew());
    DynamicArray<Vec3<double>> one;
    one.AddItemToArray(Vec3<double>(0, 0, 0), 1);
    Pol q(store);
    EXPECT_ASRT(q.AllocPol(one), "AllocPol", "polpntpos.Count()>=2");
}

TEST(Pol, Alloc2dProjectsInItsOwnPlane)
{
    Points<double> store;
    // A clockwise square seen from +z, in the plane z = 2.
    AddPnts(store, {{0, 0, 2}, {0, 1, 2}, {1, 1, 2}, {1, 0, 2}});
    Pol p(store);
    ASSERT_TRUE(p.AllocPol(IndexList({0, 1, 2, 3})));
    p.Alloc2d();
    ASSERT_TRUE(p.m_pol2D.IsObj());
    // The frame: origin at the first corner, x towards the second, z the
    // normal of first, second and last, so the square turns counter-clockwise.
    EXPECT_EQ(p.m_pol2D->m_cs.m_o, Vec3<double>(0, 0, 2));
    EXPECT_EQ(p.m_pol2D->m_cs.m_i, Vec3<double>(0, 1, 0));
    EXPECT_EQ(p.m_pol2D->m_cs.m_k, Vec3<double>(0, 0, -1));
    EXPECT_TRUE(p.PolOrientation());
    EXPECT_EQ(p.m_pol2D->polpntpos2D.Get(2), Vec2<double>(1, 1));
    EXPECT_EQ(IndexVals(p.m_polpnt), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_ASRT(p.Alloc2d(), "Alloc2d", "m_pol2D.IsEmpty() && \"Polygon::Alloc2d() error!\"");

    // Collinear first, second and last corners give no plane: the polygon's
    // area vector does, turned to +z, x towards the second corner. The
    // world XY plane, which saw such a polygon standing up edge on, stays
    // for one lying in it.
    store.AddPnt(Vec3<double>(2, 0, 2));
    store.AddPnt(Vec3<double>(-1, 0, 2));
    store.AddPnt(Vec3<double>(0.5, 3, 5));
    Pol q(store);
    ASSERT_TRUE(q.AllocPol(IndexList({0, 4, 6, 5})));
    q.Alloc2d();
    EXPECT_EQ(q.m_pol2D->m_cs.m_i, Vec3<double>(1, 0, 0));
    EXPECT_NEAR(q.m_pol2D->m_cs.m_k.y, -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(q.m_pol2D->m_cs.m_k.z, std::sqrt(0.5), 1e-15);
    EXPECT_EQ(q.m_pol2D->polpntpos2D.Get(2).x, 0.5);
    EXPECT_NEAR(q.m_pol2D->polpntpos2D.Get(2).y, 3 * std::sqrt(2.0), 1e-14);
    EXPECT_TRUE(q.PolOrientation());
    Pol flat(store);
    ASSERT_TRUE(flat.AllocPol(IndexList({0, 4, 2, 5})));
    flat.Alloc2d();
    EXPECT_EQ(flat.m_pol2D->m_cs.m_k, Vec3<double>(0, 0, 1));
    EXPECT_EQ(flat.m_pol2D->polpntpos2D.Get(2), Vec2<double>(1, 1));

    // Two corners give an empty projection in the own plane, an assertion in a frame.
    Pol two(store);
    ASSERT_TRUE(two.AllocPol(IndexList({0, 1})));
    two.Alloc2d();
    EXPECT_EQ(two.m_pol2D->polpntpos2D.Count(), 0);
    EXPECT_FALSE(two.m_pol2D->orientbool);
    Pol two2(store);
    ASSERT_TRUE(two2.AllocPol(IndexList({0, 1})));
    CSys<double> cs;
    cs.SetIdentity();
    EXPECT_ASRT(two2.Alloc2d(cs), "RefreshOrient", "polpntpos2D.Count()>2");
}

TEST(Pol, Alloc2dInAFrameTurnsTheLoopToItsAxis)
{
    Points<double> store;
    AddPnts(store, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    Pol p(store);
    ASSERT_TRUE(p.AllocPol(IndexList({0, 1, 2, 3})));
    CSys<double> cs;
    cs.SetIdentity();
    p.Alloc2d(cs);
    EXPECT_EQ(IndexVals(p.m_polpnt), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_TRUE(p.PolOrientation());
    EXPECT_EQ(p.m_pol2D->polpntpos2D.Get(1), Vec2<double>(1, 0));
}

TEST(Pol, CopyOnAnotherStoreClonesTheProjection)
{
    Points<double> store;
    AddPnts(store, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    Pol p(store);
    ASSERT_TRUE(p.AllocPol(IndexList({0, 1, 2})));
    p.SetAttrs(4, 5, 6, 7);
    p.Alloc2d();
    Points<double> other;
    Pol c(other, p);
    EXPECT_EQ(c.m_pnts, &other);
    EXPECT_EQ(std::vector<int>({c.Attr1, c.Attr2, c.Attr3, c.Attr4}), std::vector<int>({4, 5, 6, 7}));
    EXPECT_EQ(IndexVals(c.m_polpnt), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(c.m_pol2D.IsObj());
    EXPECT_NE(&c.m_pol2D.Obj(), &p.m_pol2D.Obj());
    EXPECT_EQ(c.m_pol2D->polpntpos2D.Get(2), p.m_pol2D->polpntpos2D.Get(2));
    EXPECT_EQ(c.m_pol2D->polpnt, nullptr);
    EXPECT_EQ(c.m_box.m_max, p.m_box.m_max);
    EXPECT_EQ(c.m_bubble.Center(), p.m_bubble.Center());
    // An empty source copies nothing, its attributes neither.
    Pol e(store);
    e.SetAttrs(1, 1, 1, 1);
    Pol ce(other, e);
    EXPECT_EQ(ce.Attr1, -1);
    EXPECT_FALSE(ce.m_bubble.PAxis().Is());
}

TEST(Pol, RotateStartToCornerStartsAtTheBestCornerFacingDir)
{
    Points<double> store;
    // A quad folded along its diagonal 0-2: corner 1 in z = 0, corner 3 raised.
    AddPnts(store, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}});
    Pol p(store);
    ASSERT_TRUE(p.AllocPol(IndexList({0, 1, 2, 3})));
    p.Alloc2d();
    // Corner 1's normal is (0, 0, 1): down, the loop turns round it.
    EXPECT_TRUE(p.RotateStartToCorner(Vec3<double>(0, 0, -1)));
    EXPECT_TRUE(p.m_pol2D.IsEmpty());
    EXPECT_EQ(IndexVals(p.m_polpnt), (std::vector<int>{1, 0, 3, 2}));
    // Collinear corners: no valid normal, no reordering.
    store.AddPnt(Vec3<double>(2, 0, 0));
    Pol line(store);
    ASSERT_TRUE(line.AllocPol(IndexList({0, 1, 4})));
    EXPECT_TRUE(line.RotateStartToCorner(Vec3<double>(0, 0, 1)));
    EXPECT_EQ(IndexVals(line.m_polpnt), (std::vector<int>{0, 1, 4}));
    Pol two(store);
    ASSERT_TRUE(two.AllocPol(IndexList({0, 1})));
    EXPECT_FALSE(two.RotateStartToCorner(Vec3<double>(0, 0, 1)));
}

// The square (0, 0) .. (4, 4), points 0..3 anticlockwise, and the square
// hole [1, 3]^2, points 4..7, given in the same sense.
struct SquareWithHole {
    Points<double> store;
    Container<DynamicArray<int>> loops;
    SquareWithHole()
    {
        AddPnts(store,
                {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
        DynamicArray<int>& o = loops.AddNew(2);
        DynamicArray<int>& h = loops.AddNew(2);
        for (int i = 0; i < 4; i++) {
            o.AddItemToArray(i, 4);
            h.AddItemToArray(4 + i, 4);
        }
    }
};

int Occurrences(const DynamicArray<int>& a, int v)
{
    int n = 0;
    for (int i = 0; i < a.Count(); i++)
        n += a.Get(i) == v ? 1 : 0;
    return n;
}

TEST(Pol, HoleJoinsToOneLoopAndSplitsBack)
{
    SquareWithHole f;
    Pol p(f.store);
    ASSERT_TRUE(p.AllocPol(f.loops, 1e-10));
    // The hole came back reversed, running against the outline.
    EXPECT_EQ(IndexVals(f.loops.Get(1)), (std::vector<int>{7, 6, 5, 4}));
    EXPECT_TRUE(p.m_pol2D.IsEmpty());
    ASSERT_EQ(p.Count(), 10);
    int twice = 0;
    for (int v = 0; v < 8; v++) {
        const int n = Occurrences(p.m_polpnt, v);
        EXPECT_GE(n, 1) << v;
        twice += n == 2 ? 1 : 0;
    }
    EXPECT_EQ(twice, 2);

    p.Alloc2d();
    Container<DynamicArray<int>> rings;
    p.ExtractLoops(rings, false, false);
    ASSERT_EQ(rings.Count(), 2);
    // The outline in the polygon's (anticlockwise) sense, the hole against it:
    // as cycles, 0 1 2 3 and 7 6 5 4.
    auto cycle_from = [](const DynamicArray<int>& r, int first) {
        std::vector<int> v = IndexVals(r);
        std::size_t at = 0;
        while (at < v.size() && v[at] != first)
            at++;
        std::vector<int> out;
        for (std::size_t i = 0; i < v.size(); i++)
            out.push_back(v[(at + i) % v.size()]);
        return out;
    };
    EXPECT_EQ(cycle_from(rings.Get(0), 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(cycle_from(rings.Get(1), 7), (std::vector<int>{7, 6, 5, 4}));

    Container<DynamicArray<int>> closed;
    p.ExtractLoops(closed, true, false);
    ASSERT_EQ(closed.Count(), 2);
    for (int r = 0; r < 2; r++) {
        ASSERT_EQ(closed.Get(r).Count(), 5);
        EXPECT_EQ(closed.Get(r).Get(4), closed.Get(r).Get(0));
    }
    // As corners: the positions of those points in the joined loop.
    Container<DynamicArray<int>> corners;
    p.ExtractLoops(corners, false, true);
    for (int r = 0; r < 2; r++)
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(p.m_polpnt.Get(corners.Get(r).Get(i)), rings.Get(r).Get(i));

    // Splitting a joined loop needs the projection.
    Pol q(f.store);
    const int raw[] = {0, 1, 2, 3, 0, 5, 6, 5};
    ASSERT_TRUE(q.AllocPol(raw, 8));
    Container<DynamicArray<int>> none;
    EXPECT_ASRT(q.ExtractLoops(none, false, false), "PolOrientation", "m_pol2D.IsObj()");
}

TEST(Pol, ExtractLoopsOfASimpleLoopAndOfASpike)
{
    SquareWithHole f;
    Pol p(f.store);
    ASSERT_TRUE(p.AllocPol(f.loops.Get(0)));
    Container<DynamicArray<int>> one;
    p.ExtractLoops(one, false, false);
    ASSERT_EQ(one.Count(), 1);
    EXPECT_EQ(IndexVals(one.Get(0)), (std::vector<int>{0, 1, 2, 3}));
    Container<DynamicArray<int>> byc;
    p.ExtractLoops(byc, true, true);
    EXPECT_EQ(IndexVals(byc.Get(0)), (std::vector<int>{0, 1, 2, 3, 0}));

    // The loop runs from corner 2 to the hole point 6 and straight back.
    Pol s(f.store);
    const int raw[] = {0, 1, 2, 6, 2, 3};
    ASSERT_TRUE(s.AllocPol(raw, 6));
    s.Alloc2d();
    Container<DynamicArray<int>> out;
    s.ExtractLoops(out, false, false);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(Occurrences(out.Get(0), 6), 0);
    EXPECT_EQ(out.Get(0).Count(), 4);
}

// Outlines that collapse to two corners, as cleaning leaves a degenerate
// ring, have no plane in which a hole could lie: the outline is kept as the
// polygon and the holes are left out, as they stood.
TEST(Pol, AnOutlineOfTwoCornersKeepsNoHoles)
{
    for (const std::vector<int>& outline : {std::vector<int>{0, 2}, std::vector<int>{0, 0, 2, 2}}) {
        SquareWithHole f;
        DynamicArray<int>& o = f.loops.GetM(0);
        o.SetCount(0);
        for (int i : outline)
            o.AddItemToArray(i, 4);
        Pol p(f.store);
        ASSERT_TRUE(p.AllocPol(f.loops, 1e-10));
        EXPECT_EQ(IndexVals(p.m_polpnt), (std::vector<int>{0, 2}));
        EXPECT_EQ(IndexVals(f.loops.Get(1)), (std::vector<int>{4, 5, 6, 7}));
    }
}

// Loops whose every sub-loop turns against the polygon (or not at all) have
// no outline: nothing comes out, and the polygon stays as it was.
TEST(Pol, ExtractLoopsWithoutAnOutlineGivesNothing)
{
    SquareWithHole f;
    const std::vector<std::vector<int>> cases = {
        // A crossing loop with its closing corner stored twice.
        {0, 2, 3, 1, 0},
        // A spike onto a ring of no area.
        {4, 5, 4, 2, 0},
        // A ring of no area beside a crossing.
        {7, 0, 6, 2, 0},
    };
    for (const std::vector<int>& loop : cases) {
        Pol p(f.store);
        ASSERT_TRUE(p.AllocPol(IndexList(loop)));
        p.Alloc2d();
        Container<DynamicArray<int>> out;
        p.ExtractLoops(out, true, false);
        EXPECT_EQ(out.Count(), 0) << loop.size();
        EXPECT_EQ(IndexVals(p.m_polpnt), loop);
        // The scratch counters are left reset: a plain loop splits as before.
        Pol q(f.store);
        ASSERT_TRUE(q.AllocPol(f.loops.Get(0)));
        Container<DynamicArray<int>> one;
        q.ExtractLoops(one, false, false);
        ASSERT_EQ(one.Count(), 1);
    }
}

// A face in the xy plane and its holes as loops on one store, points named
// by position once.
struct HoledFace {
    Points<double> store;
    Container<DynamicArray<int>> loops;
    double area = 0;  // the outline's less the holes', by the boxes

    int Pnt(double x, double y)
    {
        const auto& p = store.PntsArray();
        for (int i = 0; i < p.Count(); i++)
            if (p.Get(i).m_pos.x == x && p.Get(i).m_pos.y == y)
                return i;
        return store.AddPnt(Vec3<double>(x, y, 0));
    }
    void Loop(const std::vector<std::pair<double, double>>& pts)
    {
        DynamicArray<int>& l = loops.AddNew(8);
        for (const auto& [x, y] : pts)
            l.AddItemToArray(Pnt(x, y), 8);
    }
    void Hole(double x0, double y0, double x1, double y1)
    {
        Loop({{x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}});
        area -= (x1 - x0) * (y1 - y0);
    }
};

// Whether segments ab and cd cross inside both or overlap along a line, by
// exact orientation signs; the two ways of one bridge do not.
bool EdgesCross(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, const Vec3<double>& d)
{
    auto orient = [](const Vec3<double>& p, const Vec3<double>& q, const Vec3<double>& r) {
        const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    auto same = [](const Vec3<double>& p, const Vec3<double>& q) { return p.x == q.x && p.y == q.y; };
    if ((same(a, c) && same(b, d)) || (same(a, d) && same(b, c)))
        return false;
    const int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return true;
    auto inside = [&](const Vec3<double>& p, const Vec3<double>& q, const Vec3<double>& r) {
        return orient(p, q, r) == 0 && !same(r, p) && !same(r, q) && std::min(p.x, q.x) <= r.x &&
               r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return inside(a, b, c) || inside(a, b, d) || inside(c, d, a) || inside(c, d, b);
}

// Faces of a wall crowded by openings: a grid of windows a gap apart, some
// gaps within the tolerance or none (neighbours abutting along a side, as a
// door beside a window), sides and heads lined up, under notches from the
// top; a window now and then left out. Every hole is kept: the joining says
// so, and the loop names every point, encloses the outline's area less the
// holes' and has no two edges crossing by exact orientation signs.
TEST(Pol, CrowdedHolesAreAllJoinedOrTheJoiningSaysSo)
{
    struct Case {
        unsigned seed;
        int faces;
        int rows, cols;  // at most
        double gap_lo, gap_hi, tol;
        bool abut;     // some neighbours share a side
        int notches;   // at most
        bool touch;    // the outer windows within the tolerance of the outline
    };
    const Case cases[] = {
        {1, 400, 5, 8, 0.0001, 0.002, 1e-3, false, 1, false}, {2, 400, 5, 8, 0.0001, 0.002, 1e-3, false, 3, false},
        {4, 400, 11, 15, 0.002, 0.02, 1e-3, true, 2, false},   {5, 400, 5, 8, 0.002, 0.02, 1e-3, false, 2, true},
        {7, 400, 5, 8, 0.003, 0.03, 1e-3, true, 4, true},      {8, 400, 5, 8, 0.01, 0.2, 1e-4, false, 3, false},
    };
    for (const Case& cs : cases) {
        std::mt19937 rng(cs.seed);
        std::uniform_real_distribution<double> unit(0, 1);
        int failed = 0, told = 0;
        for (int iter = 0; iter < cs.faces; iter++) {
            auto gap = [&]() { return cs.gap_lo + (cs.gap_hi - cs.gap_lo) * unit(rng); };
            const int rows = 2 + int(rng() % std::size_t(cs.rows - 1)), cols = 2 + int(rng() % std::size_t(cs.cols - 1));
            std::vector<double> xs = {cs.touch && rng() % 2 ? cs.tol * unit(rng) : gap()};
            for (int c = 0; c < cols; c++) {
                xs.push_back(xs.back() + 0.2 + 0.9 * unit(rng));
                xs.push_back(cs.abut && rng() % 3 == 0 ? xs.back() : xs.back() + gap());
            }
            std::vector<double> ys = {cs.touch && rng() % 2 ? cs.tol * unit(rng) : gap()};
            for (int r = 0; r < rows; r++) {
                ys.push_back(ys.back() + 0.2 + 0.6 * unit(rng));
                ys.push_back(cs.abut && rng() % 3 == 0 ? ys.back() : ys.back() + gap());
            }
            const double W = cs.touch && rng() % 2 ? xs[xs.size() - 2] + cs.tol * unit(rng) : xs.back() + 0.3 * unit(rng);
            const double H = ys.back() + 0.3 * unit(rng);
            HoledFace f;
            std::vector<std::pair<double, double>> outer = {{0, 0}, {W, 0}, {W, H}};
            f.area = W * H;
            // Notches from the top, right to left, each over a column from
            // about its side or its middle, down into the top row's gap or
            // the one below.
            struct Notch {
                double n0, n1, bottom;
            };
            std::vector<Notch> notches;
            std::vector<int> at;
            for (int k = 0; k < cs.notches; k++)
                at.push_back(int(rng() % std::size_t(cols)));
            std::sort(at.begin(), at.end());
            at.erase(std::unique(at.begin(), at.end()), at.end());
            double left = W;
            for (int k = int(at.size()) - 1; k >= 0; k--) {
                const double c0 = xs[std::size_t(2 * at[std::size_t(k)])], c1 = xs[std::size_t(2 * at[std::size_t(k)] + 1)];
                const int row = rows - 1 - int(rng() % 2);
                const double n0 = rng() % 3 == 0 ? c0 + 0.3 * (c1 - c0) : c0 + (unit(rng) - 0.5) * 2 * gap();
                const double n1 = n0 + 0.1 + unit(rng) * (c1 - c0);
                const double lo = ys[std::size_t(2 * row + 1)], hi = ys[std::size_t(2 * row + 2)];
                const double bottom = lo + unit(rng) * (hi - lo);
                if (!(n1 < left - 0.01) || !(n0 > 0.01) || !(hi > lo))
                    continue;
                outer.insert(outer.end(), {{n1, H}, {n1, bottom}, {n0, bottom}, {n0, H}});
                f.area -= (n1 - n0) * (H - bottom);
                notches.push_back({n0, n1, bottom});
                left = n0;
            }
            outer.push_back({0, H});
            f.Loop(outer);
            std::vector<std::array<double, 4>> holes;
            for (int r = 0; r < rows; r++)
                for (int c = 0; c < cols; c++) {
                    const std::array<double, 4> h = {xs[std::size_t(2 * c)], ys[std::size_t(2 * r)],
                                                     xs[std::size_t(2 * c + 1)], ys[std::size_t(2 * r + 1)]};
                    bool cut = h[2] > W;
                    for (const Notch& n : notches)
                        cut = cut || (h[3] >= n.bottom && h[2] >= n.n0 && h[0] <= n.n1);
                    if (!cut && rng() % 6 != 0)
                        holes.push_back(h);
                }
            std::shuffle(holes.begin(), holes.end(), rng);
            for (const auto& h : holes)
                f.Hole(h[0], h[1], h[2], h[3]);
            Pol p(f.store);
            bool joined = false;
            ASSERT_TRUE(p.AllocPol(f.loops, cs.tol, &joined));
            bool ok = joined;
            if (ok) {
                std::vector<int> seen(std::size_t(f.store.Count()), 0);
                for (int i = 0; i < p.Count(); i++)
                    seen[std::size_t(p.PntI(i))]++;
                ok = std::count(seen.begin(), seen.end(), 0) == 0;
                double a2 = 0;
                for (int i = 0; i < p.Count(); i++) {
                    const Vec3<double>& a = p.PntPos(i);
                    const Vec3<double>& b = p.PntPos((i + 1) % p.Count());
                    a2 += a.x * b.y - a.y * b.x;
                }
                ok = ok && std::fabs(std::fabs(a2) / 2 - f.area) < 1e-9 * W * H;
                for (int i = 0; i < p.Count() && ok; i++)
                    for (int j = i + 1; j < p.Count() && ok; j++)
                        ok = !EdgesCross(p.PntPos(i), p.PntPos((i + 1) % p.Count()), p.PntPos(j),
                                         p.PntPos((j + 1) % p.Count()));
            }
            failed += ok ? 0 : 1;
            told += joined ? 0 : 1;
        }
        EXPECT_EQ(failed, 0) << "seed " << cs.seed << " of " << cs.faces << ", " << told << " told";
    }
}

// An outline that touches itself at a corner, as a cut leaves a wall's face
// where a box's footprint meets a door's head corner: the footprint runs
// inside the outline from that corner and back to it. A hole beside it is
// joined from any corner the loop starts at, the pinch too, and the loop
// keeps every point and the outline's area less the footprint's and the
// hole's.
TEST(Pol, HoleJoinsIntoAnOutlineTouchingItselfFromAnyStart)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    int failed = 0, tried = 0;
    for (int iter = 0; iter < 40; iter++) {
        const double W = 3 + unit(rng), H = 2.5 + unit(rng);
        const double a = 1.5 + 0.3 * unit(rng), c = a + 0.5 + 0.3 * unit(rng), h = 1.5 + 0.5 * unit(rng);
        const double b = a - 0.4 - 0.4 * unit(rng), h2 = h + 0.1 + 0.3 * unit(rng);
        const double hx0 = 0.1 + 0.2 * unit(rng), hx1 = b - 0.1 - 0.1 * unit(rng);
        const double hy0 = h2 + 0.05 + 0.05 * unit(rng), hy1 = H - 0.05 - 0.1 * unit(rng);
        const std::vector<std::pair<double, double>> outline = {{0, 0}, {a, 0}, {a, h},  {b, h}, {b, h2}, {a, h2},
                                                                {a, h}, {c, h}, {c, 0},  {W, 0}, {W, H},  {0, H}};
        for (std::size_t start = 0; start < outline.size(); start++) {
            HoledFace f;
            std::vector<std::pair<double, double>> turned;
            for (std::size_t i = 0; i < outline.size(); i++)
                turned.push_back(outline[(start + i) % outline.size()]);
            f.Loop(turned);
            f.area = W * H - (c - a) * h - (a - b) * (h2 - h);
            f.Hole(hx0, hy0, hx1, hy1);
            Pol p(f.store);
            bool joined = false;
            ASSERT_TRUE(p.AllocPol(f.loops, 1e-9, &joined));
            std::vector<int> seen(std::size_t(f.store.Count()), 0);
            for (int i = 0; i < p.Count(); i++)
                seen[std::size_t(p.PntI(i))]++;
            double a2 = 0;
            for (int i = 0; i < p.Count(); i++) {
                const Vec3<double>& u = p.PntPos(i);
                const Vec3<double>& v = p.PntPos((i + 1) % p.Count());
                a2 += u.x * v.y - u.y * v.x;
            }
            const bool ok = joined && std::count(seen.begin(), seen.end(), 0) == 0 &&
                            std::fabs(std::fabs(a2) / 2 - f.area) < 1e-9 * W * H;
            failed += ok ? 0 : 1;
            tried++;
        }
    }
    EXPECT_EQ(failed, 0) << "of " << tried;
}

// A hole that no bridge can reach (a corner of no number) is told, and the
// holes that can be joined are: the loop keeps them.
TEST(Pol, HoleThatCannotBeJoinedIsToldAndTheOthersKept)
{
    HoledFace f;
    f.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    f.Hole(1, 1, 1.5, 1.5);
    f.Loop({{std::nan(""), 3}, {3, 2.5}, {2.5, 2.5}, {2.5, 3}});
    Pol p(f.store);
    bool joined = true;
    ASSERT_TRUE(p.AllocPol(f.loops, 1e-9, &joined));
    EXPECT_FALSE(joined);
    EXPECT_EQ(p.Count(), 4 + 4 + 2);
    double a2 = 0;
    for (int i = 0; i < p.Count(); i++) {
        const Vec3<double>& a = p.PntPos(i);
        const Vec3<double>& b = p.PntPos((i + 1) % p.Count());
        a2 += a.x * b.y - a.y * b.x;
    }
    EXPECT_DOUBLE_EQ(a2 / 2, 16 - 0.25);
}

TEST(Pol, LegacyHoleJoiningBridgesFromTheNearestOuterCorner)
{
    SquareWithHole f;
    Pol p(f.store);
    ASSERT_TRUE(p.AllocPol(f.loops.Get(0)));
    p.Alloc2d();
    Container<Pol::Pol2D> holes;
    DynamicArray<int>& hole = f.loops.GetM(1);
    Pol::Pol2D* h = new Pol::Pol2D(f.store, hole, false, true, true, &p.m_pol2D->m_cs, p.PolOrientation());
    holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, h, 1);
    p.AddPolHolesLegacy(holes, 1e-10);
    EXPECT_TRUE(p.m_pol2D.IsEmpty());
    // Outer corner 0 is the first of the equally near corners; hole point 4
    // is nearest to it. The hole runs 7 6 5 4, so from 4 on: 4 7 6 5 4.
    EXPECT_EQ(IndexVals(p.m_polpnt), (std::vector<int>{0, 4, 7, 6, 5, 4, 0, 1, 2, 3}));
}

} // namespace

}  // namespace Pol_test

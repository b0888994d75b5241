#include "_KTL_/Geometry/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/BitHash.h"

namespace Polygon2D_test {

namespace {

using Pol2 = Polygon2D<Points<double>, double>;
using Tri = std::vector<int>;

struct Poly2Fixture {
    Points<double> store;
    DynamicArray<int> idx;

    explicit Poly2Fixture(const std::vector<Vec2<double>>& pts, std::vector<int> order = {})
    {
        for (const Vec2<double>& p : pts)
            store.AddPnt(Vec3<double>(p.x, p.y, 0));
        if (order.empty())
            for (int i = 0; i < int(pts.size()); i++)
                order.push_back(i);
        for (int i : order)
            idx.AddItemToArray(i, int(order.size()));
    }

    std::vector<Tri> Triangles(const Pol2& pol, bool orient, std::vector<Tri>* positions = nullptr)
    {
        DynamicArray<Vec3<int>> out, pos;
        Pol2::Triangulate(&out, &pos, pol, idx, orient);
        std::vector<Tri> r;
        for (int i = 0; i < out.Count(); i++) {
            r.push_back({out.Get(i).x, out.Get(i).y, out.Get(i).z});
            if (positions != nullptr)
                positions->push_back({pos.Get(i).x, pos.Get(i).y, pos.Get(i).z});
        }
        return r;
    }

    double SignedArea(const Tri& t) const
    {
        const auto& p = store.PntsArray();
        const Vec3<double> a = p.Get(t[0]).m_pos, b = p.Get(t[1]).m_pos, c = p.Get(t[2]).m_pos;
        return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
};

DynamicArray<Vec2<double>> Pts(const std::vector<Vec2<double>>& v)
{
    DynamicArray<Vec2<double>> a;
    for (const Vec2<double>& p : v)
        a.AddItemToArray(p, 8);
    return a;
}

const std::vector<Vec2<double>> kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Vec2<double>> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

TEST(Polygon2D, SquareAndLShapeClipInTheirOrder)
{
    Poly2Fixture sq(kSquare);
    Pol2 p(sq.store, sq.idx, true, true, false);
    EXPECT_TRUE(p.Orient());
    std::vector<Tri> pos;
    EXPECT_EQ(sq.Triangles(p, true, &pos), (std::vector<Tri>{{3, 0, 1}, {2, 3, 1}}));
    EXPECT_EQ(pos, (std::vector<Tri>{{3, 0, 1}, {2, 3, 1}}));
    Poly2Fixture l(kL);
    Pol2 pl(l.store, l.idx, true, true, false);
    EXPECT_TRUE(pl.Orient());
    EXPECT_EQ(l.Triangles(pl, true), (std::vector<Tri>{{0, 1, 2}, {0, 2, 3}, {5, 0, 3}, {4, 5, 3}}));
    // Point indices that differ from the positions travel with them.
    Poly2Fixture shifted({{9, 9}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 2, 3, 4});
    Pol2 ps(shifted.store, shifted.idx, true, true, false);
    EXPECT_EQ(shifted.Triangles(ps, true), (std::vector<Tri>{{4, 1, 2}, {3, 4, 2}}));
}

TEST(Polygon2D, OrientationOfFewAndClockwisePoints)
{
    EXPECT_FALSE(Pol2::CalcOrient(Pts({{0, 0}, {0, 1}, {1, 1}, {1, 0}})));
    EXPECT_TRUE(Pol2::CalcOrient(Pts({{0, 0}, {1, 0}})));
    EXPECT_TRUE(Pol2::CalcOrient(Pts({{0, 0}, {1, 0}, {0, 1}})));
    EXPECT_FALSE(Pol2::CalcOrient(Pts({{0, 0}, {0, 1}, {1, 0}})));
    Poly2Fixture two({{0, 0}, {1, 0}});
    Pol2 p(two.store, two.idx, true, true, false);
    EXPECT_EQ(p.polpntpos2D.Count(), 0);
    EXPECT_EQ(p.polpnt, nullptr);
    EXPECT_FALSE(p.orientbool);
    EXPECT_FALSE(p.m_box.active);
    EXPECT_EQ(p.m_edgbox.Count(), 0);
    EXPECT_TRUE(two.Triangles(p, true).empty());
    EXPECT_ASRT(p.Orient(), "Orient", "orientbool");
    const CSys<double> frame(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());
    EXPECT_ASRT(Pol2(two.store, two.idx, true, true, false, &frame), "RefreshOrient", "polpntpos2D.Count()>2");
    Poly2Fixture sq(kSquare);
    EXPECT_ASRT(Pol2(sq.store, sq.idx, false, true, false), "Polygon2D", "allow_modify_polpnt");
}

TEST(Polygon2D, OwnFrameOrientationEqualsTheProjections)
{
    // The frame comes from the first, second and last corners, so a convex
    // loop is counter-clockwise in it either way round, a reflex first
    // corner turns it, and a straight first corner leaves the world frame.
    struct Case {
        std::vector<Vec3<double>> loop;
        bool orient;
    };
    const auto tilt = [](double x, double y) { return Vec3<double>(x, y, x + 2 * y); };
    const std::vector<Case> cases = {
        {{{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}}, false},
        {{tilt(1, 1), tilt(1, 2), tilt(0, 2), tilt(0, 0), tilt(2, 0), tilt(2, 1)}, false},
        {{{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}, {-1, 0, 0}}, false},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 0, 0}}, true},
        {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true},
        {{{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, true},
    };
    // One scratch array for all, longer loops first.
    DynamicArray<Vec2<double>> scratch;
    for (std::size_t c = 0; c < cases.size(); c++) {
        Points<double> store;
        DynamicArray<int> idx;
        for (const Vec3<double>& p : cases[c].loop)
            idx.AddItemToArray(store.AddPnt(p), 8);
        const Pol2 projection(store, idx, true, true, false);
        ASSERT_TRUE(projection.orientbool) << c;
        EXPECT_EQ(projection.Orient(), cases[c].orient) << c;
        EXPECT_EQ(Pol2::CalcOwnFrameOrient(store, idx, scratch), cases[c].orient) << c;
        EXPECT_EQ(scratch.Count(), idx.Count()) << c;
    }
}

// A loop and whether the orientation shortcut takes it.
struct ClearCase {
    const char* what;
    std::vector<Vec3<double>> loop;
    bool clear;
};

// Each case's answer, from the shortcut and from its portable form, which
// the projection's count must confirm.
void ExpectClearCases(const std::vector<ClearCase>& cases)
{
    DynamicArray<Vec2<double>> scratch;
    for (const ClearCase& t : cases) {
        SCOPED_TRACE(t.what);
        Points<double> store;
        DynamicArray<int> idx;
        for (const Vec3<double>& p : t.loop)
            idx.AddItemToArray(store.AddPnt(p), 8);
        EXPECT_EQ(Pol2::IsOwnFrameOrientClearlyCcw(store, idx), t.clear);
        EXPECT_EQ(Pol2::IsOwnFrameOrientClearlyCcwPortable(store, idx), t.clear);
        if (t.clear) {
            EXPECT_TRUE(Pol2::CalcOwnFrameOrient(store, idx, scratch));
        }
    }
}

// The shortcut answers only where the projection's count is sure to say
// counter-clockwise: it must never disagree, and it must take the plain
// convex polygons a mesh is mostly made of.
TEST(Polygon2D, ClearOwnFrameOrientationNeverDisagrees)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto tilt = [](double x, double y) { return Vec3<double>(x, y, x + 2 * y); };
    ExpectClearCases({
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
        {"square listed clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true},
        {"tilted hexagon", {tilt(0, 0), tilt(2, 0), tilt(3, 1), tilt(2, 2), tilt(0, 2), tilt(-1, 1)}, true},
        {"triangle", {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, true},
        {"twisted quad", {{0, 0, 0}, {1, 0, 0.2}, {1, 1, 0}, {0, 1, 0.2}}, true},
        {"square far out", {{1e5, 1e5, 0}, {1e5 + 1, 1e5, 0}, {1e5 + 1, 1e5 + 1, 0}, {1e5, 1e5 + 1, 0}}, true},
        {"reflex first corner", {{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}}, false},
        {"reflex later corner", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 1, 0}, {0, 4, 0}}, false},
        {"straight first corner", {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}, {-1, 0, 0}}, false},
        {"nearly straight corner", {{0, 0, 0}, {1, 0, 0}, {2, 1e-4, 0}, {1, 1, 0}}, false},
        {"bow tie", {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, false},
        {"edge of 1e-7", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1 - 1e-7, 1, 0}, {0, 1, 0}}, false},
        {"square far beyond its size", {{1e7, 0, 0}, {1e7 + 1, 0, 0}, {1e7 + 1, 1, 0}, {1e7, 1, 0}}, false},
        {"sliver", {{0, 0, 0}, {1e7, 0, 0}, {1e7, 1, 0}}, false},
        {"a repeated corner", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false},
        {"a NaN corner", {{0, 0, 0}, {1, 0, 0}, {nan, 1, 0}, {0, 1, 0}}, false},
    });
    DynamicArray<Vec2<double>> scratch;
    // Random polygons round a centre in a random plane, convex or not,
    // either way round, bent out of the plane, at several sizes and places.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> c(-1, 1), turn(0, 6.283185307179586);
    int clear = 0, convex = 0;
    for (int i = 0; i < 4000; i++) {
        const int n = 3 + int(rng() % 10);
        const bool star = i % 2 == 1;
        const double scale = std::pow(10.0, double(int(rng() % 9)) - 4);
        const double offset = std::pow(10.0, double(int(rng() % 8))) * c(rng);
        Vec3<double> a(c(rng), c(rng), c(rng)), b(c(rng), c(rng), c(rng));
        a.Normalize();
        b = a.Cross(b);
        b.Normalize();
        const Vec3<double> normal = a.Cross(b);
        std::vector<double> angles;
        for (int k = 0; k < n; k++)
            angles.push_back(turn(rng));
        std::sort(angles.begin(), angles.end());
        if (i % 4 >= 2)
            std::reverse(angles.begin(), angles.end());
        Points<double> store;
        DynamicArray<int> idx;
        for (int k = 0; k < n; k++) {
            const double r = star ? 0.2 + std::fabs(c(rng)) : 1;
            const Vec3<double> p = (a * std::cos(angles[std::size_t(k)]) + b * std::sin(angles[std::size_t(k)])) * r +
                                   normal * (0.05 * c(rng));
            idx.AddItemToArray(store.AddPnt(p * scale + Vec3<double>(offset, -offset, 0.5 * offset)), 16);
        }
        const bool answer = Pol2::IsOwnFrameOrientClearlyCcw(store, idx);
        if (answer) {
            EXPECT_TRUE(Pol2::CalcOwnFrameOrient(store, idx, scratch)) << i;
        }
        clear += int(answer);
        convex += int(!star && std::fabs(offset) < 1e5 * scale);
    }
    // Most convex polygons near their size from the origin take the shortcut.
    EXPECT_GT(clear, convex / 2);
}

// Four corners take a vector path of their own: it must answer as the loop
// does on each side of every one of the loop's limits.
TEST(Polygon2D, ClearOwnFrameOrientationOfFourCornersEqualsTheLoop)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ExpectClearCases({
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
        {"square listed clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true},
        {"twisted quad", {{0, 0, 0}, {1, 0, 0.2}, {1, 1, 0}, {0, 1, 0.2}}, true},
        {"first edge of 2e-6", {{0, 0, 0}, {2e-6, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
        {"first edge below 1e-6", {{0, 0, 0}, {0.99e-6, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false},
        {"last edge below 1e-6", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0.99e-6, 0}}, false},
        {"second edge below 1e-6", {{0, 0, 0}, {1, 0, 0}, {1, 0.99e-6, 0}, {0, 1, 0}}, false},
        {"third edge below 1e-6", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1 - 0.99e-6, 1, 0}}, false},
        {"edges of 0.9e30", {{0, 0, 0}, {0.9e30, 0, 0}, {0.9e30, 0.9e30, 0}, {0, 0.9e30, 0}}, true},
        {"an edge beyond 1e30", {{0, 0, 0}, {1e30, 0, 0}, {1e30, 1.01e30, 0}, {0, 1e30, 0}}, false},
        {"first corner's sine above 0.01", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 0.0101, 0}}, true},
        {"first corner's sine below 0.01", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 0.0099, 0}}, false},
        {"second corner's sine above 1e-3", {{0, 0, 0}, {1, 0, 0}, {2, 0.00101, 0}, {0, 1, 0}}, true},
        {"second corner's sine below 1e-3", {{0, 0, 0}, {1, 0, 0}, {2, 0.00099, 0}, {0, 1, 0}}, false},
        {"third corner's sine below 1e-3", {{0, 0, 0}, {2, 0, 0}, {1.0004, 1.0004, 0}, {0, 2, 0}}, false},
        {"third corner's sine above 1e-3", {{0, 0, 0}, {2, 0, 0}, {1.0006, 1.0006, 0}, {0, 2, 0}}, true},
        {"last corner's sine below 1e-3", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0.9996, 1.0004, 0}}, false},
        {"reflex third corner", {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {0, 4, 0}}, false},
        {"straight second corner", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, false},
        {"bow tie", {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, false},
        {"square 5e5 out", {{5e5, 5e5, 0}, {5e5 + 1, 5e5, 0}, {5e5 + 1, 5e5 + 1, 0}, {5e5, 5e5 + 1, 0}}, true},
        {"square 1e6 out", {{1e6, 1e6, 0}, {1e6 + 1, 1e6, 0}, {1e6 + 1, 1e6 + 1, 0}, {1e6, 1e6 + 1, 0}}, false},
        {"last corner furthest out", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1e6}}, false},
        {"only the second corner 1e6 out",
         {{707106.58, -707106.58, 0}, {707107.58, -707106.58, 0}, {707107.58, -707105.58, 0}, {707106.58, -707105.58, 0}},
         false},
        {"square of 2e-6 at the origin", {{0, 0, 0}, {2e-6, 0, 0}, {2e-6, 2e-6, 0}, {0, 2e-6, 0}}, true},
        {"square below 1e-6 at the origin", {{0, 0, 0}, {0.99e-6, 0, 0}, {0.99e-6, 0.99e-6, 0}, {0, 0.99e-6, 0}}, false},
        {"reflex second corner", {{0, 0, 0}, {1, 1, 0}, {4, 0, 0}, {0, 4, 0}}, false},
        {"reflex last corner", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}}, false},
        {"edge squares 1e12 apart", {{0, 0, 0}, {1e6, 0, 0}, {1e6, 1.1, 0}, {0, 1.1, 0}}, true},
        {"edge squares beyond 1e12 apart", {{0, 0, 0}, {1e6, 0, 0}, {1e6, 0.9, 0}, {0, 0.9, 0}}, false},
        {"a repeated corner", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
        {"a NaN corner", {{0, 0, 0}, {1, 0, 0}, {nan, 1, 0}, {0, 1, 0}}, false},
        {"an infinite corner", {{0, 0, 0}, {1, 0, 0}, {1, inf, 0}, {0, 1, 0}}, false},
        {"a corner beyond 1e154", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 2e154}}, false},
    });
    // Random quads near their limits: corners of a unit square moved by
    // amounts of every size, far out and bent, so that each test is met on
    // both sides of its limit.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> c(-1, 1);
    int clear = 0;
    const int runs = 20000;
    for (int i = 0; i < runs; i++) {
        const double offset = std::pow(10.0, double(int(rng() % 9))) * c(rng);
        const Vec3<double> corner[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        Points<double> store;
        DynamicArray<int> idx;
        for (int k = 0; k < 4; k++) {
            const double move = std::pow(10.0, -double(int(rng() % 8)));
            const Vec3<double> p = corner[(k + int(rng() % 2) * 2) % 4] + Vec3<double>(c(rng), c(rng), c(rng)) * move;
            idx.AddItemToArray(store.AddPnt(p + Vec3<double>(offset, 0.5 * offset, -offset)), 4);
        }
        const bool answer = Pol2::IsOwnFrameOrientClearlyCcw(store, idx);
        ASSERT_EQ(answer, Pol2::IsOwnFrameOrientClearlyCcwPortable(store, idx)) << i;
        clear += int(answer);
    }
    EXPECT_GT(clear, runs / 10);
    EXPECT_LT(clear, runs - runs / 10);
}

// The four-corner path reads the points in place: an index outside the
// store stops it at any of the four places, and so does a negative one.
TEST(Polygon2D, ClearOwnFrameOrientationOfFourCornersChecksTheIndices)
{
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "the portable path reports through the store's reads";
    Points<double> store;
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0),
                                  Vec3<double>(0, 1, 0)})
        store.AddPnt(p);
    for (int bad : {4, -1})
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE(testing::Message() << "index " << bad << " at " << k);
            DynamicArray<int> idx;
            for (int c = 0; c < 4; c++)
                idx.AddItemToArray(c == k ? bad : c, 4);
            EXPECT_ASRT(Pol2::IsOwnFrameOrientClearlyCcw(store, idx), "IsOwnFrameOrientClearlyCcw",
                        "unsigned(idx[0])<count && unsigned(idx[1])<count && unsigned(idx[2])<count && "
                        "unsigned(idx[3])<count");
        }
}

TEST(Polygon2D, FrameProjectionReorderAndReverse)
{
    // Seen from -z the square runs clockwise; the frame's k axis turns the
    // list round, keeping its first corner.
    Poly2Fixture sq(kSquare);
    const CSys<double> down(Vec3<double>(1, 0, 0), Vec3<double>(0, -1, 0), Vec3<double>(0, 0, -1),
                            Vec3<double>(1, 1, 0));
    Pol2 p(sq.store, sq.idx, true, true, true, &down);
    EXPECT_EQ(std::vector<int>(sq.idx.m_array, sq.idx.m_array + 4), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_TRUE(p.Orient());
    EXPECT_EQ(p.polpntpos2D.Get(1), Vec2<double>(-1, 0));  // point 3 at (0, 1): d = (-1, 0)
    EXPECT_EQ(p.polpnt, &sq.idx);
    // Without orient: reversed when the orientation is the one to avoid.
    Poly2Fixture hole(kSquare);
    Pol2 h(hole.store, hole.idx, false, true, true, nullptr, true);
    EXPECT_EQ(std::vector<int>(hole.idx.m_array, hole.idx.m_array + 4), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(Pol2::CalcOrient(h.polpntpos2D));
    EXPECT_FALSE(h.orientbool);
    // Boxes: all points, and one per edge.
    EXPECT_EQ(h.m_box.min, Vec2<double>(0, 0));
    EXPECT_EQ(h.m_box.max, Vec2<double>(1, 1));
    ASSERT_EQ(h.m_edgbox.Count(), 4);
    for (int k = 0; k < 4; k++) {
        const Vec2<double>& a = h.polpntpos2D.Get(k);
        const Vec2<double>& b = h.polpntpos2D.Get((k + 1) % 4);
        EXPECT_EQ(h.m_edgbox.Get(k).min, Vec2<double>(std::fmin(a.x, b.x), std::fmin(a.y, b.y)));
        EXPECT_EQ(h.m_edgbox.Get(k).max, Vec2<double>(std::fmax(a.x, b.x), std::fmax(a.y, b.y)));
        EXPECT_TRUE(h.m_edgbox.Get(k).active);
    }
    const Pol2 copy(h);
    EXPECT_EQ(copy.polpnt, nullptr);
    EXPECT_EQ(copy.orientbool, h.orientbool);
    EXPECT_EQ(copy.m_box.min, h.m_box.min);
    EXPECT_TRUE(copy.m_box.active);
    ASSERT_EQ(copy.m_edgbox.Count(), 4);
    EXPECT_EQ(copy.m_edgbox.Get(2).max, h.m_edgbox.Get(2).max);
    EXPECT_EQ(copy.polpntpos2D.Get(3), h.polpntpos2D.Get(3));
    Pol2 pc(p);
    EXPECT_TRUE(pc.Orient());
}

// A wall's face bent by a near-straight corner (two planar pieces merged),
// starting at that corner's foot, whose neighbours along the foot span a
// plane across the face: the projection must not fold it flat. Oracle: the
// two pieces' areas, less a window across the bend joined by a bridge from
// the corner's head, which the triangles' areas in space sum to within what
// chording the bend adds (of the order of the turn squared).
TEST(Polygon2D, ABentFaceFromANearStraightCornerTriangulatesWhole)
{
    std::mt19937 rng(24017);
    const auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const double deg = 3.14159265358979323846 / 180;
    for (int n = 0; n < 200; n++) {
        SCOPED_TRACE(n);
        const double h0 = uniform(0, 360) * deg;
        const double turn = (n % 2 == 0 ? 1 : -1) * std::pow(10.0, uniform(-2, std::log10(3.0))) * deg;
        const double a = uniform(0.05, 2), b = uniform(0.05, 2), H = uniform(2, 6);
        const Vec3<double> C(uniform(-5, 5), uniform(-5, 5), 0);
        const Vec3<double> da(-std::cos(h0), -std::sin(h0), 0), db(std::cos(h0 + turn), std::sin(h0 + turn), 0);
        const double z0 = uniform(0.2, 0.4) * H, z1 = uniform(0.6, 0.8) * H;
        const double sa = uniform(0.2, 0.8) * a, sb = uniform(0.2, 0.8) * b;
        const Vec3<double> up(0, 0, 1);
        // Foot, far end b, its head, the corner's head, down the bridge to
        // the window's head at the corner, round the window, back up, the
        // far end a's head and foot.
        const std::vector<Vec3<double>> at = {C, C + db * b, C + db * b + up * H, C + up * H, C + up * z1,
                                              C + db * sb + up * z1, C + db * sb + up * z0, C + da * sa + up * z0,
                                              C + da * sa + up * z1, C + up * z1, C + up * H, C + da * a + up * H,
                                              C + da * a};
        Points<double> store;
        DynamicArray<int> idx;
        const std::vector<int> shared = {0, 1, 2, 3, 4, 5, 6, 7, 8, 4, 3, 9, 10};
        for (int k = 0; k <= 10; k++)
            store.AddPnt(at[std::size_t(k == 9 ? 11 : (k == 10 ? 12 : k))]);
        for (const int k : shared)
            idx.AddItemToArray(k, int(shared.size()));
        const double want = (a + b) * H - (sa + sb) * (z1 - z0);
        Pol2 pol(store, idx, true, true, false);
        DynamicArray<Vec3<int>> tris;
        Pol2::Triangulate(&tris, nullptr, pol, idx, pol.Orient());
        double got = 0;
        for (int t = 0; t < tris.Count(); t++) {
            const auto& p = store.PntsArray();
            const Vec3<double>& q = p.Get(tris.Get(t).x).m_pos;
            got += 0.5 * (p.Get(tris.Get(t).y).m_pos - q).Cross(p.Get(tris.Get(t).z).m_pos - q).Length();
        }
        EXPECT_NEAR(got, want, (turn * turn + 1e-9) * want);
    }
}

TEST(Polygon2D, CornerAnglesAndNearlyStraightCorners)
{
    Poly2Fixture l(kL);
    Pol2 pl(l.store, l.idx, true, true, false);
    EXPECT_DOUBLE_EQ(pl.CornerAngle(0), M_PI / 2);
    EXPECT_DOUBLE_EQ(pl.CornerAngle(3), 1.5 * M_PI);
    // Corner 1 bends by 0.0002: never an ear tip, the rest is clipped around it.
    Poly2Fixture flat({{0, 0}, {1, 0}, {2, 0.0002}, {1, 1}});
    Pol2 pf(flat.store, flat.idx, true, true, false);
    const std::vector<Tri> t = flat.Triangles(pf, true);
    ASSERT_EQ(t.size(), 2u);
    for (const Tri& tri : t)
        EXPECT_NE(tri[1], 1);
    Poly2Fixture dup({{0, 0}, {1, 0}, {1, 0}, {0, 1}});
    Pol2 pd(dup.store, dup.idx, true, true, false);
    EXPECT_EQ(pd.CornerAngle(1), -1);
}

// A convex cap whose corners all lie within 0.001 of straight, as a regular
// polygon's do from 6,284 corners on, comes out whole either way round: n - 2
// triangles, each turning with the polygon, covering its area.
TEST(Polygon2D, NearlyStraightConvexCapsComeOutWhole)
{
    for (int n : {5, 6283, 6284, 20000})
        for (bool ccw : {true, false}) {
            SCOPED_TRACE(testing::Message() << n << (ccw ? " ccw" : " cw"));
            std::vector<Vec2<double>> pts;
            for (int i = 0; i < n; i++) {
                const double a = (ccw ? 2 : -2) * M_PI * i / n;
                pts.push_back(Vec2<double>(std::cos(a), std::sin(a)));
            }
            Poly2Fixture f(pts);
            const CSys<double> xy(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                  Vec3<double>());
            Pol2 p(f.store, f.idx, true, true, false, &xy);
            ASSERT_EQ(p.Orient(), ccw);
            const std::vector<Tri> t = f.Triangles(p, ccw);
            ASSERT_EQ(t.size(), static_cast<std::size_t>(n - 2));
            double area = 0;
            for (const Tri& tri : t) {
                const double a = f.SignedArea(tri);
                EXPECT_GE(ccw ? a : -a, 0);
                area += a;
            }
            EXPECT_NEAR(std::fabs(area), n / 2.0 * std::sin(2 * M_PI / n), 1e-12);
        }
}

// Corners at increasing angles about an inner point, every gap below pi.
std::vector<Vec2<double>> Star(std::mt19937& rng, int n, bool ccw)
{
    std::uniform_real_distribution<double> r(0.2, 1.0);
    std::vector<double> ang;
    for (;;) {
        ang.clear();
        std::uniform_real_distribution<double> a(0, 2 * M_PI);
        for (int i = 0; i < n; i++)
            ang.push_back(a(rng));
        std::sort(ang.begin(), ang.end());
        bool ok = ang.front() + 2 * M_PI - ang.back() < M_PI;
        for (int i = 1; i < n; i++)
            ok = ok && ang[i] - ang[i - 1] < M_PI;
        if (ok)
            break;
    }
    std::vector<Vec2<double>> pts;
    for (int i = 0; i < n; i++) {
        const double a = ccw ? ang[i] : -ang[i];
        const double rr = r(rng);
        pts.push_back(Vec2<double>(3 + rr * std::cos(a), -2 + rr * std::sin(a)));
    }
    return pts;
}

TEST(Polygon2D, StarShapedPolygonsTriangulateCompletely)
{
    std::mt19937 rng(15);
    for (int round = 0; round < 60; round++) {
        const int n = 4 + int(rng() % 197);
        const bool ccw = round % 2 == 0;
        const std::vector<Vec2<double>> pts = Star(rng, n, ccw);
        Poly2Fixture f(pts);
        // The frame of the world's x-y plane: the corners' own frame would
        // turn with a reflex first corner.
        const CSys<double> xy(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());
        Pol2 p(f.store, f.idx, true, true, false, &xy);
        ASSERT_EQ(p.Orient(), ccw);
        double shoelace = 0;
        for (int i = 0; i < n; i++)
            shoelace += 0.5 * (pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y);
        const std::vector<Tri> t = f.Triangles(p, ccw);
        ASSERT_EQ(int(t.size()), n - 2) << n;
        double sum = 0;
        for (const Tri& tri : t) {
            const double a = f.SignedArea(tri);
            EXPECT_EQ(a > 0, ccw);
            sum += a;
        }
        EXPECT_NEAR(sum, shoelace, 1e-9 * std::fabs(shoelace));
    }
}

// The shoelace area of the fixture's points in the order of its list.
double ListArea(const Poly2Fixture& f)
{
    const auto& p = f.store.PntsArray();
    double a = 0;
    const int n = f.idx.Count();
    for (int i = 0; i < n; i++) {
        const Vec3<double> u = p.Get(f.idx.Get(i)).m_pos, v = p.Get(f.idx.Get((i + 1) % n)).m_pos;
        a += 0.5 * (u.x * v.y - v.x * u.y);
    }
    return a;
}

// Corners stored twice in a row, by the same point or by a second point at
// the same place, are clipped as the polygon without the repeats: the same
// point triples, the position triples naming the corners kept (the first of
// each run), the whole area covered, every triangle turning with the
// polygon. The square with (3, 0) twice covered 4.5 of its 9 and the L whose
// reflex corner is doubled 2 of its 3 before. Both orientations; a table,
// then seeded stars with repeats anywhere in the list.
TEST(Polygon2D, RepeatedCornersAreClippedAsThePolygonWithoutThem)
{
    const CSys<double> xy(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());
    // A polygon of the points pts in the order order, and the same without its
    // consecutive repeats.
    const auto check = [&](const std::vector<Vec2<double>>& pts, const std::vector<int>& order,
                           const std::string& what) {
        SCOPED_TRACE(what);
        std::vector<int> kept, map;
        const auto same = [&](int a, int b) {
            return a == b || (pts[a] - pts[b]).Length() <= 1e-10;
        };
        for (int k = 0; k < int(order.size()); k++)
            if (kept.empty() || !same(kept.back(), order[k])) {
                kept.push_back(order[k]);
                map.push_back(k);
            }
        while (kept.size() > 1 && same(kept.back(), kept.front())) {
            kept.pop_back();
            map.pop_back();
        }
        ASSERT_LT(kept.size(), order.size());
        Poly2Fixture rep(pts, order), plain(pts, kept);
        Pol2 pr(rep.store, rep.idx, true, true, false, &xy);
        Pol2 pp(plain.store, plain.idx, true, true, false, &xy);
        // The orientation of the polygon itself: the turning sum of a list
        // with repeats can lose the turns at them.
        const bool ccw = pp.Orient();
        std::vector<Tri> pos_rep, pos_plain;
        const std::vector<Tri> t_rep = rep.Triangles(pr, ccw, &pos_rep);
        const std::vector<Tri> t_plain = plain.Triangles(pp, ccw, &pos_plain);
        EXPECT_EQ(t_rep, t_plain);
        ASSERT_EQ(pos_rep.size(), pos_plain.size());
        for (size_t i = 0; i < pos_plain.size(); i++)
            EXPECT_EQ(pos_rep[i], (Tri{map[pos_plain[i][0]], map[pos_plain[i][1]], map[pos_plain[i][2]]})) << i;
        ASSERT_EQ(t_rep.size(), kept.size() - 2);
        double sum = 0;
        for (const Tri& t : t_rep) {
            EXPECT_EQ(rep.SignedArea(t) > 0, ccw);
            sum += rep.SignedArea(t);
        }
        const double area = ListArea(plain);
        EXPECT_NEAR(sum, area, 1e-12 * std::fabs(area));
    };
    const std::vector<Vec2<double>> square = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {3, 0}};
    const struct {
        const char* what;
        const std::vector<Vec2<double>>* pts;
        std::vector<int> order;
    } cases[] = {
        {"square, a corner twice", &square, {0, 1, 1, 2, 3}},
        {"square, a corner and its twin point", &square, {0, 1, 4, 2, 3}},
        {"square, the first corner last again", &square, {0, 1, 2, 3, 0}},
        {"square, the first corner thrice", &square, {0, 0, 1, 2, 3, 0}},
        {"square, every corner twice", &square, {0, 0, 1, 4, 2, 2, 3, 3}},
        {"L, its reflex corner twice", &kL, {0, 1, 2, 3, 3, 4, 5}},
        {"L, reflex and last corners twice", &kL, {0, 1, 2, 3, 3, 3, 4, 5, 5}},
    };
    for (const auto& c : cases) {
        check(*c.pts, c.order, c.what);
        std::vector<int> reversed(c.order.rbegin(), c.order.rend());
        check(*c.pts, reversed, std::string(c.what) + ", clockwise");
    }
    // The square of the issue covers all of its 9.
    {
        Poly2Fixture f(square, {0, 1, 4, 2, 3});
        Pol2 p(f.store, f.idx, true, true, false, &xy);
        double sum = 0;
        for (const Tri& t : f.Triangles(p, true))
            sum += f.SignedArea(t);
        EXPECT_DOUBLE_EQ(sum, 9);
    }

    std::mt19937 rng(4112);
    for (int round = 0; round < 80; round++) {
        const int n = 4 + int(rng() % 40);
        std::vector<Vec2<double>> pts = Star(rng, n, round % 2 == 0);
        std::vector<int> order;
        for (int i = 0; i < n; i++) {
            order.push_back(i);
            const int r = int(rng() % 6);
            if (r == 0)
                order.push_back(i);
            else if (r == 1) {
                pts.push_back(pts[i]);
                order.push_back(int(pts.size()) - 1);
            }
        }
        if (round % 3 == 0)
            order.push_back(0);
        if (order.size() == size_t(n))
            order.insert(order.begin(), 0);
        check(pts, order, "star " + std::to_string(round));
    }
}

// Whether triangles cover the ring of corners 0..n-1 whole: each corner in
// one of them at least, each edge of the ring in exactly one running as the
// ring does, each other side met once each way, the signed areas summing to
// the ring's.
void ExpectWholeCover(const Poly2Fixture& f, const std::vector<Tri>& t, bool ccw, double area, double tol)
{
    const int n = f.idx.Count();
    ASSERT_EQ(t.size(), static_cast<std::size_t>(n - 2));
    std::vector<int> used(n, 0);
    // The directed sides as (from, to) keys, sorted: a million corners' in
    // a second.
    const auto key = [](int a, int b) { return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b); };
    std::vector<std::uint64_t> directed;
    double sum = 0;
    for (const Tri& tri : t) {
        const double a = f.SignedArea(tri);
        EXPECT_GE(ccw ? a : -a, 0);
        sum += a;
        for (int k = 0; k < 3; k++) {
            used[tri[k]]++;
            directed.push_back(key(tri[k], tri[(k + 1) % 3]));
        }
    }
    // Each ring edge once; every other side once, and once the other way.
    std::sort(directed.begin(), directed.end());
    EXPECT_EQ(std::adjacent_find(directed.begin(), directed.end()), directed.end());
    std::vector<std::uint64_t> inner, back;
    int ring_edges = 0;
    for (const std::uint64_t e : directed) {
        const int a = int(e >> 32), b = int(e & 0xFFFFFFFFu);
        if (b == (a + 1) % n) {
            ring_edges++;
            continue;
        }
        inner.push_back(e);
        back.push_back(key(b, a));
    }
    EXPECT_EQ(ring_edges, n);
    std::sort(back.begin(), back.end());
    EXPECT_TRUE(inner == back);
    EXPECT_EQ(std::count(used.begin(), used.end(), 0), 0);
    EXPECT_NEAR(sum, area, tol);
}

// The ring of pts (counter-clockwise), turned round unless ccw, clipped in
// the x-y plane into a whole cover of its area, within tol of it relatively.
void ExpectClipsWhole(std::vector<Vec2<double>> pts, bool ccw, double tol)
{
    if (!ccw)
        std::reverse(pts.begin(), pts.end());
    const CSys<double> xy(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());
    Poly2Fixture f(pts);
    Pol2 p(f.store, f.idx, true, true, false, &xy);
    ASSERT_EQ(p.Orient(), ccw);
    const double area = ListArea(f);
    ExpectWholeCover(f, f.Triangles(p, ccw), ccw, area, tol * std::fabs(area));
}

#if defined(__SANITIZE_ADDRESS__)
#define POLYGON2D_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POLYGON2D_TEST_SANITIZED 1
#endif
#endif

// Regular polygons from a triangle to the pipe's largest cap and beyond, on
// circles of radius 1e-3 to 1e3, seen in their own frame in a plane
// standing off the x-y plane (a pipe's cap): their corners come closer
// together than any tolerance of the clipping, and each corner is too
// straight to give the frame its plane. Each clips into a closed cover of
// n - 2 triangles, none of them turned over or flat, with every corner used
// and the polygon's area. The largest, a few rows each, run outside the
// sanitizers only.
TEST(Polygon2D, RegularPolygonsOfEverySizeClipWhole)
{
    struct Row {
        int n;
        double radius;
        bool ccw;
    };
    std::vector<Row> rows;
    for (const int n : {3, 4, 5, 7, 64, 1000, 6283, 6284, 65536})
        for (const double radius : {1e-3, 0.2, 1e3})
            for (const bool ccw : {true, false})
                rows.push_back({n, radius, ccw});
#ifndef POLYGON2D_TEST_SANITIZED
    for (const int n : {131072, 524288, 1 << 20}) {
        rows.push_back({n, 1e-3, false});
        rows.push_back({n, 1e3, true});
    }
    rows.push_back({524288, 0.2, true});
#endif
    for (const auto& [n, radius, ccw] : rows) {
        SCOPED_TRACE(testing::Message() << n << " corners, radius " << radius << (ccw ? " ccw" : " cw"));
        std::vector<Vec2<double>> pts;
        for (int i = 0; i < n; i++) {
            const double a = (ccw ? 2 : -2) * M_PI * i / n;
            pts.push_back(Vec2<double>(radius * std::cos(a), radius * std::sin(a)));
        }
        // The circle in the plane x = 3 about (3, 0, 0.5): its frame
        // faces its area vector, in which it runs counter-clockwise.
        Poly2Fixture f(pts);
        Points<double> upright;
        for (const Vec2<double>& q : pts)
            upright.AddPnt(Vec3<double>(3, q.x, 0.5 + q.y));
        Pol2 p(upright, f.idx, true, true, false);
        ASSERT_TRUE(p.Orient());
        const std::vector<Tri> t = f.Triangles(p, true);
        const double area = n / 2.0 * std::sin(2 * M_PI / n) * radius * radius;
        ExpectWholeCover(f, t, ccw, ccw ? area : -area, 1e-12 * radius * radius);
        for (const Tri& tri : t)
            ASSERT_GT(ccw ? f.SignedArea(tri) : -f.SignedArea(tri), 0) << tri[0] << " " << tri[1] << " " << tri[2];
        if (::testing::Test::HasFailure())
            return;
    }
}

// A tread of an arc stair: an annular sector sampled at its sides, the outer
// arc one way, the inner arc back. At 1000 sides and more over a short sweep
// its arc corners turn by about 1e-11, too little for a clear ear, and were
// left uncut: the cover had holes. Either way round, every corner ends in a
// triangle and the area is covered.
TEST(Polygon2D, NearlyStraightCornersOfANonConvexPolygonAreClippedToo)
{
    for (const int sides : {16, 1000, 1024})
        for (const bool ccw : {true, false}) {
            SCOPED_TRACE(testing::Message() << sides << (ccw ? " ccw" : " cw"));
            const double r0 = 0.5, r1 = 1.5, sweep = 0.25;
            std::vector<Vec2<double>> pts;
            for (int i = 0; i <= sides; i++) {
                const double a = sweep * i / sides;
                pts.push_back(Vec2<double>(r1 * std::cos(a), r1 * std::sin(a)));
            }
            for (int i = sides; i >= 0; i--) {
                const double a = sweep * i / sides;
                pts.push_back(Vec2<double>(r0 * std::cos(a), r0 * std::sin(a)));
            }
            ExpectClipsWhole(pts, ccw, 4e-12);
        }
}

// Long thin ears: the teeth of combs and the spikes of a star, whose tips
// turn by 1e-9 rad, where the tip's cosine rounds to 1. Such a tip was taken
// for one of no angle and dropped without its triangle: half of each tooth
// and nearly all of the star were left open. Either way round, each clips
// into a whole cover of its area.
TEST(Polygon2D, LongThinEarsKeepTheirArea)
{
    // Teeth of length len and width w, w apart, on a base 1 deep.
    const auto comb = [](int teeth, double len, double w) {
        std::vector<Vec2<double>> pts = {{0, -1}};
        double x = 0;
        for (int t = 0; t < teeth; t++, x += 2 * w)
            for (const Vec2<double>& p : {Vec2<double>(x, len), Vec2<double>(x + w, len), Vec2<double>(x + w, 0),
                                          Vec2<double>(x + 2 * w, 0)})
                pts.push_back(p);
        pts.push_back(Vec2<double>(x, len));
        pts.push_back(Vec2<double>(x, -1));
        std::reverse(pts.begin() + 1, pts.end());
        return pts;
    };
    // Spikes of length 1 between corners inner from the centre.
    const auto star = [](int spikes, double inner) {
        std::vector<Vec2<double>> pts;
        for (int i = 0; i < 2 * spikes; i++) {
            const double a = M_PI * i / spikes, r = i % 2 == 0 ? 1 : inner;
            pts.push_back(Vec2<double>(r * std::cos(a), r * std::sin(a)));
        }
        return pts;
    };
    const struct {
        const char* what;
        std::vector<Vec2<double>> pts;
    } rows[] = {
        {"comb of 3 teeth 1 by 2e-9", comb(3, 1, 2e-9)},
        {"comb of 50 teeth 1000 by 1e-6", comb(50, 1000, 1e-6)},
        {"comb of 1000 teeth 1 by 2e-9", comb(1000, 1, 2e-9)},
        {"star of 3000 spikes about 1e-6", star(3000, 1e-6)},
    };
    for (const auto& row : rows)
        for (const bool ccw : {true, false}) {
            SCOPED_TRACE(testing::Message() << row.what << (ccw ? " ccw" : " cw"));
            ExpectClipsWhole(row.pts, ccw, 1e-9);
        }
}

// A ring with no ear at all, every corner on one line: every corner still
// ends in one of n - 2 triangles, and they cover nothing.
TEST(Polygon2D, ARingWithoutEarsIsCutWholeAllTheSame)
{
    Poly2Fixture f({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1.5, 0}});
    const CSys<double> xy(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());
    Pol2 p(f.store, f.idx, true, true, false, &xy);
    const std::vector<Tri> t = f.Triangles(p, true);
    ASSERT_EQ(t.size(), 3u);
    std::vector<int> used(5, 0);
    for (const Tri& tri : t) {
        EXPECT_EQ(f.SignedArea(tri), 0);
        for (const int c : tri)
            used[c]++;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), 0), 0);
}

// Polygons without repeated corners are clipped as before, bit for bit: the
// point and position triples of seeded stars of both orientations, of the L
// and of the bridged square, hashed (FNV-1a).
// The count, then the point and position triples of the clipping of pts in
// the x-y plane (in the order given, else as they stand), into h.
void HashClip(orbak_testing::BitHash& h, const std::vector<Vec2<double>>& pts, const std::vector<int>& order)
{
    const CSys<double> xy(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());
    Poly2Fixture f(pts, order);
    Pol2 p(f.store, f.idx, true, true, false, &xy);
    std::vector<Tri> pos;
    const std::vector<Tri> t = f.Triangles(p, p.Orient(), &pos);
    h.Add(int(t.size()));
    for (size_t i = 0; i < t.size(); i++)
        for (int k = 0; k < 3; k++) {
            h.Add(t[i][k]);
            h.Add(pos[i][k]);
        }
}

TEST(Polygon2D, PolygonsWithoutRepeatsClipAsPinned)
{
    orbak_testing::BitHash h;
    const auto clip = [&](const std::vector<Vec2<double>>& pts, const std::vector<int>& order) {
        HashClip(h, pts, order);
    };
    std::mt19937 rng(4113);
    for (int round = 0; round < 60; round++)
        clip(Star(rng, 4 + int(rng() % 60), round % 2 == 0), {});
    clip(kL, {});
    clip(kL, {5, 4, 3, 2, 1, 0});
    clip({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {3, 1}, {3, 3}, {1, 3}}, {0, 1, 2, 3, 0, 4, 7, 6, 5, 4});
    EXPECT_EQ(h.h, 0xfbb762fb01f61267ull) << std::hex << h.h;
}

// A star of outer corners counter-clockwise and a star-shaped hole of hole
// corners clockwise inside it, a tenth its size, joined by a bridge there and
// back: the points and the list, which names the bridge's ends twice.
struct BridgedRing {
    std::vector<Vec2<double>> pts;
    std::vector<int> order;
};
BridgedRing BridgedStar(std::mt19937& rng, int outer, int hole)
{
    BridgedRing b{Star(rng, outer, true), {}};
    const std::vector<Vec2<double>> inner = Star(rng, hole, false);
    for (int i = 0; i < outer; i++)
        b.order.push_back(i);
    b.order.push_back(0);
    for (const Vec2<double>& q : inner)
        b.pts.push_back(Vec2<double>(3 + 0.1 * (q.x - 3), -2 + 0.1 * (q.y + 2)));
    for (int i = 0; i < hole; i++)
        b.order.push_back(outer + i);
    b.order.push_back(outer);
    return b;
}

// A staircase of steps on a grid, closed round its corner: runs of collinear
// corners, some stored twice.
std::vector<Vec2<double>> Staircase(std::mt19937& rng, int steps)
{
    std::vector<Vec2<double>> pts;
    int x = 0, y = 0;
    for (int i = 0; i < steps; i++) {
        const int run = 1 + int(rng() % 3);
        for (int k = 0; k < run; k++)
            pts.push_back(Vec2<double>(x++, y));
        if (rng() % 5 == 0)
            pts.push_back(pts.back());
        for (int k = 0; k < run; k++)
            pts.push_back(Vec2<double>(x, y++));
    }
    pts.push_back(Vec2<double>(x, y + 3));
    pts.push_back(Vec2<double>(-3, y + 3));
    pts.push_back(Vec2<double>(-3, 0));
    return pts;
}

// A large ring finds the corners in an ear, its tips and its last-resort cut
// through indexes; they must answer as the scans do, so the point and
// position triples equal those of the scan bit for bit: seeded stars either
// way round, stars with corners thrown across them (not simple), a star with
// a star-shaped hole bridged (corners named twice), staircases on a grid
// (collinear runs, repeated corners) and random corners in any order.
TEST(Polygon2D, LargeRingsClipAsTheScan)
{
    const CSys<double> xy(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());
    const auto check = [&](const std::vector<Vec2<double>>& pts, const std::vector<int>& order,
                           const std::string& what) {
        SCOPED_TRACE(what);
        Poly2Fixture f(pts, order);
        Pol2 p(f.store, f.idx, true, true, false, &xy);
        DynamicArray<Vec3<int>> t_index, pos_index, t_scan, pos_scan;
        Pol2::Triangulate(&t_index, &pos_index, p, f.idx, p.Orient());
        Pol2::TriangulateByScan(&t_scan, &pos_scan, p, f.idx, p.Orient());
        ASSERT_EQ(t_index.Count(), t_scan.Count());
        ASSERT_EQ(pos_index.Count(), pos_scan.Count());
        int differ = 0;
        for (int i = 0; i < t_scan.Count(); i++)
            differ += !(t_index.Get(i) == t_scan.Get(i)) || !(pos_index.Get(i) == pos_scan.Get(i));
        EXPECT_EQ(differ, 0);
    };
    std::mt19937 rng(118);
    for (int round = 0; round < 6; round++) {
        const int n = 300 + int(rng() % 2700);
        const bool ccw = round % 2 == 0;
        std::vector<Vec2<double>> pts = Star(rng, n, ccw);
        check(pts, {}, "star " + std::to_string(n));
        // A few corners thrown across the star: edges cross.
        for (int k = 0; k < 8; k++)
            pts[rng() % n] = Vec2<double>(3 - pts[k].x + 3, -2 - pts[k].y - 2);
        check(pts, {}, "crossed star " + std::to_string(n));
    }
    {
        const BridgedRing b = BridgedStar(rng, 1500, 700);
        check(b.pts, b.order, "bridged hole");
    }
    for (int round = 0; round < 2; round++) {
        std::vector<Vec2<double>> pts = Staircase(rng, 600);
        if (round == 1)
            std::reverse(pts.begin(), pts.end());
        check(pts, {}, "staircase " + std::to_string(round));
    }
    {
        // Random corners in any order: the second pass and the last-resort
        // cut at every step.
        std::vector<Vec2<double>> pts;
        std::uniform_real_distribution<double> u(-1, 1);
        for (int i = 0; i < 400; i++)
            pts.push_back(Vec2<double>(u(rng), u(rng)));
        check(pts, {}, "random corners");
    }
}

// Large rings are clipped as before, bit for bit, as the small ones above:
// their indexes answering as the scan does (the test above) leaves both free
// to move together. Stars either way round of up to 20,000 corners, one with
// corners thrown across it, a star with a bridged star-shaped hole, a
// staircase (collinear runs, repeats), random corners and a circle of
// corners too straight to clip, hashed.
TEST(Polygon2D, LargeRingsClipAsPinned)
{
    orbak_testing::BitHash h;
    std::mt19937 rng(5209);
    for (int round = 0; round < 6; round++)
        HashClip(h, Star(rng, round < 2 ? 20000 : 300 + int(rng() % 5000), round % 2 == 0), {});
    {
        std::vector<Vec2<double>> pts = Star(rng, 4000, true);
        for (int k = 0; k < 8; k++)
            pts[rng() % pts.size()] = Vec2<double>(6 - pts[k].x, -4 - pts[k].y);
        HashClip(h, pts, {});
    }
    {
        const BridgedRing b = BridgedStar(rng, 3000, 1000);
        HashClip(h, b.pts, b.order);
    }
    HashClip(h, Staircase(rng, 800), {});
    {
        std::vector<Vec2<double>> pts;
        std::uniform_real_distribution<double> u(-1, 1);
        for (int i = 0; i < 600; i++)
            pts.push_back(Vec2<double>(u(rng), u(rng)));
        HashClip(h, pts, {});
    }
    {
        std::vector<Vec2<double>> pts;
        for (int i = 0; i < 4096; i++)
            pts.push_back(Vec2<double>(1e-3 * std::cos(2 * M_PI * i / 4096), 1e-3 * std::sin(2 * M_PI * i / 4096)));
        HashClip(h, pts, {});
    }
    EXPECT_EQ(h.h, 0xcaa78baf9718dda1ull) << std::hex << h.h;
}

TEST(Polygon2D, BridgedHoleLeavesTheRingBetween)
{
    // Outer square counter-clockwise, the bridge from corner 0 to the hole,
    // the hole clockwise, and back over the bridge.
    Poly2Fixture f({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {3, 1}, {3, 3}, {1, 3}},
                   {0, 1, 2, 3, 0, 4, 7, 6, 5, 4});
    Pol2 p(f.store, f.idx, true, true, false);
    EXPECT_TRUE(p.Orient());
    const std::vector<Tri> t = f.Triangles(p, true);
    ASSERT_EQ(t.size(), 8u);
    double sum = 0;
    for (const Tri& tri : t) {
        EXPECT_GT(f.SignedArea(tri), 0);
        sum += f.SignedArea(tri);
    }
    EXPECT_DOUBLE_EQ(sum, 12);
}

TEST(Polygon2D, EarBlockingCollectsTheCornersInside)
{
    // The L-shape's ear at corner 0 holds corner 3 on its long edge.
    Poly2Fixture l(kL);
    Pol2 pl(l.store, l.idx, true, true, false);
    BStack<int>* ring = new BStack<int>(0, 0);
    BStack<int>* last = ring;
    for (int k = 1; k < 6; k++)
        last = new BStack<int>(last, k, k);
    EXPECT_TRUE(Pol2::IsEarBlocked(ring, pl, nullptr, true));
    DynamicArray<int> inside;
    EXPECT_TRUE(Pol2::IsEarBlocked(ring, pl, &inside, true));
    ASSERT_EQ(inside.Count(), 1);
    EXPECT_EQ(inside.Get(0), 3);
    EXPECT_FALSE(Pol2::IsEarBlocked(ring->next, pl, nullptr, true));
    delete ring;
}

TEST(Polygon2D, HolesRingsAnswerTheirPointsAndIndices)
{
    Poly2Fixture outer(kSquare);
    Poly2Fixture hole({{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.75}});
    Pol2 po(outer.store, outer.idx, true, true, false);
    Container<Pol2> holes;
    Pol2* ph = new Pol2(hole.store, hole.idx, false, true, true, nullptr, true);
    holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, ph, 1);
    Polygon2DHoles h{&outer.store, &po, &holes, Vec3<double>(0, 0, 1)};
    EXPECT_EQ(Pol2::PolPnt(h, 0, 2), 2);
    EXPECT_EQ(Pol2::PolPnt(h, 1, 0), 2);  // the hole was reversed
    Pol2::PolPntM(h, 1, 0) = 7;
    EXPECT_EQ(hole.idx.Get(0), 7);
    EXPECT_EQ(Pol2::PntP(h, 0, 2), Vec2<double>(1, 1));
    EXPECT_EQ(Pol2::PntP(h, 1, 2), ph->polpntpos2D.Get(2));
    holes.GetM(0).polpnt = nullptr;
    EXPECT_ASRT(Pol2::PolPnt(h, 1, 0), "PolPnt", "polpnt!=__null");
    EXPECT_ASRT(Pol2::PolPnt(h, 2, 0), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

// The exact count and the literal turning sum agree.
TEST(Polygon2D, OrientationEqualsTheTurningSum)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> c(-1, 1);
    std::vector<std::vector<Vec2<double>>> cases = {
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},                 // a repeated corner
        {{0, 0}, {1, 0}, {2, 0}, {1, 1}},                         // a straight corner
        {{0, 0}, {2, 0}, {1, 0}, {1, 1}},                         // a spike turning back
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {-1, 0}, {-1, -1}, {0, -1}},  // figure eight
        {{0, 0}, {1, 0}, {0, 0}},                                 // there and back
        {{0, 0}, {1e-11, 0}, {1, 1}},                             // an edge below 1e-10
        {{0, 0}, {0, 0}, {0, 0}},
    };
    for (int i = 0; i < 300; i++) {
        std::vector<Vec2<double>> p;
        const int n = 3 + int(rng() % 20);
        for (int k = 0; k < n; k++)
            p.push_back(Vec2<double>(c(rng), c(rng)));
        if (i % 3 == 0)
            p.push_back(p[rng() % n]);  // a point visited twice
        cases.push_back(p);
    }
    for (const auto& p : cases)
        EXPECT_EQ(Pol2::CalcOrient(Pts(p)), Pol2::CalcOrientTurningSum(Pts(p))) << p.size();
}

// The count runs four corners at a time with the last blocks wrapping
// round: every length up to 64 and some longer, random corners (any winding),
// curves winding up to three times either way, and the same with a repeated
// corner, a spike turning back or an edge below 1e-10 at each place in turn.
TEST(Polygon2D, OrientationEqualsTheTurningSumAtEveryLength)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> c(-1, 1), jitter(-0.3, 0.3), r(0.5, 1.5);
    std::vector<int> lengths;
    for (int n = 3; n <= 64; n++)
        lengths.push_back(n);
    lengths.insert(lengths.end(), {99, 100, 101, 102, 257, 1000});
    int cases = 0;
    for (int n : lengths) {
        for (int kind = 0; kind < 9; kind++) {
            std::vector<Vec2<double>> p;
            if (kind < 3) {
                for (int k = 0; k < n; k++)
                    p.push_back(Vec2<double>(c(rng), c(rng)));
            } else {
                const int turns = (kind - 3) / 2 + 1;
                const double dir = kind % 2 == 0 ? -1 : 1;
                if (n < 3 * turns)
                    continue;
                for (int k = 0; k < n; k++) {
                    const double a = dir * 6.283185307179586 * turns * (k + jitter(rng)) / n;
                    const double rr = r(rng);
                    p.push_back(Vec2<double>(rr * std::cos(a), rr * std::sin(a)));
                }
            }
            std::vector<std::vector<Vec2<double>>> variants = {p};
            const int j = (n * 7 + kind) % n;
            const Vec2<double> a = p[(j + n - 1) % n], b = p[j];
            std::vector<Vec2<double>> repeated = p, spike = p, tiny = p;
            repeated.insert(repeated.begin() + j, b);
            spike.insert(spike.begin() + j + 1, b + (a - b) * 0.5);
            tiny.insert(tiny.begin() + j + 1, b + Vec2<double>(1e-11, 0));
            variants.insert(variants.end(), {repeated, spike, tiny});
            for (const auto& v : variants) {
                const bool sum = Pol2::CalcOrientTurningSum(Pts(v));
                EXPECT_EQ(Pol2::CalcOrient(Pts(v)), sum) << n << " " << kind << " " << v.size();
                EXPECT_EQ(Pol2::CalcOrientPortable(Pts(v)), sum) << n << " " << kind << " " << v.size();
                cases++;
            }
        }
    }
    EXPECT_GT(cases, 2000);
}

// Where the arithmetic of the count reaches its ends.
TEST(Polygon2D, OrientationAtTheEndsOfTheNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = 1.4e154;  // its square overflows
    struct Case {
        const char* what;
        std::vector<Vec2<double>> p;
        bool ccw;
    };
    const std::vector<Case> cases = {
        // Counter-clockwise, with two turns of about 1e-325 to the left where
        // the edge direction passes the +x axis: their cross products
        // underflow to 0.
        {"underflowing turns",
         {{0, 0}, {1, -1e-320}, {1.00001, -1e-320}, {2.00001, -2e-320}, {2.00002, -2e-320}, {2.00002, 2}, {-1, 2},
          {-1, 1}},
         true},
        {"long edges", {{0, 0}, {big, 0}, {big, 1}, {0, 1}}, true},
        {"long edges, clockwise", {{0, 0}, {0, 1}, {big, 1}, {big, 0}}, false},
        {"an infinite corner", {{0, 0}, {inf, 0}, {1, 1}, {0, 1}}, false},
        {"a NaN corner", {{0, 0}, {1, 0}, {nan, 1}, {0, 1}}, false},
    };
    for (const Case& t : cases) {
        for (int rep = 0; rep < 2; rep++) {
            // Once as they stand and once with eight more corners along the
            // closing edge, so that the vector count takes them in blocks.
            std::vector<Vec2<double>> p = t.p;
            if (rep == 1)
                for (int k = 1; k <= 8; k++)
                    p.push_back(t.p.back() + (t.p[0] - t.p.back()) * (k / 9.0));
            EXPECT_EQ(Pol2::CalcOrient(Pts(p)), t.ccw) << t.what << " " << rep;
            EXPECT_EQ(Pol2::CalcOrientPortable(Pts(p)), t.ccw) << t.what << " " << rep;
            EXPECT_EQ(Pol2::CalcOrientTurningSum(Pts(p)), t.ccw) << t.what << " " << rep;
        }
    }
}

// Rings with slits cut into their sides, out of the ring or into it, one to
// three on a side, either way round. A slit's tip turns straight back, half
// a turn that the sum cannot sign, and two out of one side cancel the ring's
// own turn. The orientation, by the sum, the count and for a list of
// corners, is the sign of the area by the shoelace formula.
TEST(Polygon2D, RingsWithSlitsTurnAsTheirArea)
{
    CSys<double> cs;
    cs.SetIdentity();
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int iter = 0; iter < 600; iter++) {
        const int n = 3 + int(rng() % 6);
        std::vector<Vec2<double>> ring;
        for (int k = 0; k < n; k++) {
            const double a = 6.283185307179586 * (k + 0.3 * unit(rng)) / n;
            ring.push_back(Vec2<double>(std::cos(a), std::sin(a)) * (1 + 0.3 * unit(rng)));
        }
        std::vector<Vec2<double>> p;
        for (int k = 0; k < n; k++) {
            const Vec2<double> a = ring[std::size_t(k)], b = ring[std::size_t((k + 1) % n)];
            p.push_back(a);
            const int slits = int(rng() % 4);
            // Out of the ring is right of an anticlockwise side.
            const Vec2<double> out = Vec2<double>(b.y - a.y, a.x - b.x) * (1 / (b - a).Length());
            for (int s = 0; s < slits; s++) {
                const Vec2<double> foot = a + (b - a) * ((s + 0.2 + 0.6 * unit(rng)) / slits);
                const double depth = rng() % 3 == 0 ? -0.2 * unit(rng) : 0.05 + unit(rng);
                p.insert(p.end(), {foot, foot + out * depth, foot});
            }
        }
        if (iter % 2 == 1)
            std::reverse(p.begin(), p.end());
        double area2 = 0;
        for (std::size_t k = 0; k < p.size(); k++)
            area2 += p[k].x * p[(k + 1) % p.size()].y - p[k].y * p[(k + 1) % p.size()].x;
        const bool ccw = area2 > 0;
        EXPECT_EQ(Pol2::CalcOrientTurningSum(Pts(p)), ccw) << iter;
        EXPECT_EQ(Pol2::CalcOrient(Pts(p)), ccw) << iter;
        EXPECT_EQ(Pol2::CalcOrientPortable(Pts(p)), ccw) << iter;
        Poly2Fixture f(p);
        const Pol2 pol(f.store, f.idx, false, false, false, &cs);
        DynamicArray<int> corners;
        for (int k = 0; k < int(p.size()); k++)
            corners.AddItemToArray(k, int(p.size()));
        EXPECT_EQ(Pol2::IsLoopCcw(pol, corners), ccw) << iter;
    }
}

TEST(Polygon2D, CrossCountCountsACornerOnTheLineOnce)
{
    CSys<double> cs;
    cs.SetIdentity();
    Poly2Fixture f({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const Pol2 sq(f.store, f.idx, true, true, false, &cs);
    struct Case {
        const char* what;
        Vec2<double> a, b;
        int expect;
    };
    const Case cases[] = {
        {"leaving through a corner", {1, 1}, {3, 3}, 1},
        {"leaving through an edge", {1, 1}, {3, 1}, 1},
        {"across", {-1, 1}, {3, 1}, 2},
        {"touching a corner from outside", {1, 3}, {3, 1}, 2},
        {"along an edge", {-1, 2}, {3, 2}, 2},
        {"ending on an edge", {1, 1}, {2, 1}, 0},
        {"outside", {3, 0}, {3, 3}, 0},
        {"a point", {1, 1}, {1, 1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pol2::CrossCount(sq, c.a, c.b, 1e-10), c.expect) << c.what;
}

TEST(Polygon2D, CrossCountTakesTheFirstCornerLikeTheOthers)
{
    // Passing within tol of a corner: one crossing where the segment runs
    // through the ring there, two where it clips the corner from outside to
    // outside, whether the corner is the ring's first or its second.
    CSys<double> cs;
    cs.SetIdentity();
    Poly2Fixture f0({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    Poly2Fixture f1({{0, 2}, {0, 0}, {2, 0}, {2, 2}});
    const Pol2 r0(f0.store, f0.idx, true, true, false, &cs);
    const Pol2 r1(f1.store, f1.idx, true, true, false, &cs);
    const struct {
        const char* what;
        Vec2<double> a, b;
        int expect;
    } cases[] = {
        {"clipping the corner just inside", {-1, 1 + 1e-5}, {1, -1 + 1e-5}, 2},
        {"passing the corner just outside", {-1, 1 - 1e-5}, {1, -1 - 1e-5}, 0},
        {"leaving beside the corner", {1, 1 + 1e-5}, {-1, -1 + 1e-5}, 1},
        {"entering beside the corner", {-1, -1 - 1e-5}, {1, 1 - 1e-5}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pol2::CrossCount(r1, c.a, c.b, 1e-3), c.expect) << c.what;
        EXPECT_EQ(Pol2::CrossCount(r0, c.a, c.b, 1e-3), c.expect) << c.what;
    }
}

TEST(Polygon2D, IsLoopCcwOfCornerLists)
{
    CSys<double> cs;
    cs.SetIdentity();
    Poly2Fixture f(kSquare);
    const Pol2 sq(f.store, f.idx, true, true, false, &cs);
    DynamicArray<int> ccw;
    DynamicArray<int> cw;
    for (int i = 0; i < 4; i++) {
        ccw.AddItemToArray(i, 4);
        cw.AddItemToArray(3 - i, 4);
    }
    EXPECT_TRUE(Pol2::IsLoopCcw(sq, ccw));
    EXPECT_FALSE(Pol2::IsLoopCcw(sq, cw));
    EXPECT_FALSE(Pol2::IsLoopCcw(sq, DynamicArray<int>()));
}

} // namespace

}  // namespace Polygon2D_test

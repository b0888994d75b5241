#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/IhToObPolFnc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"
#include "testing/AsrtDeath.h"

namespace IhToObPolFnc_test {

namespace {

using Pol2 = Polygon2D<Points<double>, double>;
using V2 = Vec2<double>;
using Ints = std::vector<int>;

// An outer ring and its holes on one store, all projected in the xy frame.
// Rings that name the same position share its store point, as a hole that
// touches its parent ring does in a mesh.
struct Rings {
    Points<double> store;
    std::vector<std::unique_ptr<DynamicArray<int>>> lists;
    std::unique_ptr<Pol2> outer;
    Container<Pol2> holes;
    CSys<double> cs;

    Rings() { cs.SetIdentity(); }

    int Point(const V2& p)
    {
        const auto& pnts = store.PntsArray();
        for (int i = 0; i < pnts.Count(); i++)
            if (pnts.Get(i).m_pos.x == p.x && pnts.Get(i).m_pos.y == p.y)
                return i;
        return store.AddPnt(Vec3<double>(p.x, p.y, 0));
    }

    DynamicArray<int>& List(const std::vector<V2>& pts)
    {
        lists.push_back(std::make_unique<DynamicArray<int>>());
        for (const V2& p : pts)
            lists.back()->AddItemToArray(Point(p), 8);
        return *lists.back();
    }

    Rings& Outer(const std::vector<V2>& pts)
    {
        outer = std::make_unique<Pol2>(store, List(pts), false, false, false, &cs);
        return *this;
    }
    Rings& Hole(const std::vector<V2>& pts)
    {
        Pol2* h = new Pol2(store, List(pts), false, false, false, &cs);
        holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, h, 4);
        return *this;
    }

    Polygon2DHoles Ctx(const Vec3<double>& normal = Vec3<double>(0, 0, 1))
    {
        return Polygon2DHoles{&store, outer.get(), &holes, normal};
    }

    // Twice the signed area of a closed index list.
    double Area2(const DynamicArray<int>& list) const
    {
        double s = 0;
        const auto& p = store.PntsArray();
        for (int i = 0; i < list.Count(); i++) {
            const Vec3<double>& a = p.Get(list.Get(i)).m_pos;
            const Vec3<double>& b = p.Get(list.Get((i + 1) % list.Count())).m_pos;
            s += a.x * b.y - a.y * b.x;
        }
        return s;
    }
};

Ints Vals(const DynamicArray<int>& a)
{
    return Ints(a.m_array, a.m_array + a.Count());
}

// A clockwise rectangle, starting at its top right corner.
std::vector<V2> CwRect(double x0, double y0, double x1, double y1)
{
    return {{x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}};
}

const std::vector<V2> kSquare4 = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

template <class T>
class HoleBridging : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(HoleBridging, Reals);

TYPED_TEST(HoleBridging, BridgeOfNoFiniteLengthLeavesTheHoleUnjoined)
{
    using T = TypeParam;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double scale;  // of the whole figure
        double hole_x;  // the first hole corner's x, scaled
    };
    // Lengths past the largest T (the squares overflow first), or no number.
    const Case cases[] = {{"far", 1e200, 2.5}, {"float-far", 1e30, 2.5}, {"nan corner", 1, nan}};
    for (const Case& c : cases) {
        if (std::is_same_v<T, double> && c.scale == 1e30)
            continue;
        const double s = c.scale;
        Rings r;
        r.Outer({{0, 0}, {4 * s, 0}, {4 * s, 4 * s}, {0, 4 * s}})
            .Hole({{c.hole_x * s, 2.5 * s}, {2.5 * s, 1.5 * s}, {1.5 * s, 1.5 * s}, {1.5 * s, 2.5 * s}});
        DynamicArray<int> out;
        DynamicArray<HConnect<T>> bridges;
        EXPECT_FALSE(IhToObPolFnc(out, bridges, r.Ctx(), T(1e-9))) << c.what;
        ASSERT_EQ(bridges.Count(), 1) << c.what;
        EXPECT_FALSE(bridges.Get(0).IsConnected()) << c.what;
    }
}

TYPED_TEST(HoleBridging, CentredHoleBridgesFromTheStartCornerAndClosesAtIt)
{
    using T = TypeParam;
    Rings r;
    // Hole points 4..7; corner 2, (1.5, 1.5), is nearest to o0. o1 is as near
    // and keeps the earlier bridge.
    r.Outer(kSquare4).Hole(CwRect(1.5, 1.5, 2.5, 2.5));
    const Polygon2DHoles ctx = r.Ctx();
    DynamicArray<int> out;
    DynamicArray<HConnect<T>> bridges;
    ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9)));
    EXPECT_EQ(Vals(out), (Ints{0, 1, 2, 3, 0, 6, 7, 4, 5, 6}));
    ASSERT_EQ(bridges.Count(), 1);
    EXPECT_EQ(bridges.Get(0).Start(), IhPntI(0, 0));
    EXPECT_EQ(bridges.Get(0).End(), IhPntI(1, 2));
    EXPECT_NEAR(bridges.Get(0).m_connect_dist, std::sqrt(4.5), 1e-6);
    EXPECT_TRUE(bridges.Get(0).IsPassedIn() && bridges.Get(0).IsPassedOut());

    // A bridge array of an earlier call is reset, not added to.
    Rings none;
    none.Outer(kSquare4);
    const Polygon2DHoles ctx0 = none.Ctx();
    ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx0, T(1e-9)));
    EXPECT_EQ(Vals(out), (Ints{0, 1, 2, 3}));
    EXPECT_EQ(bridges.Count(), 0);
}

TYPED_TEST(HoleBridging, LaterCornerTakesTheHoleOverWithAShorterBridge)
{
    using T = TypeParam;
    Rings r;
    // o0 bridges first, o1 and then o2 take the hole over; its corner 0,
    // (3.5, 3.5), is nearest to o2.
    r.Outer(kSquare4).Hole(CwRect(2.5, 2.5, 3.5, 3.5));
    const Polygon2DHoles ctx = r.Ctx();
    DynamicArray<int> out;
    DynamicArray<HConnect<T>> bridges;
    ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9)));
    EXPECT_EQ(Vals(out), (Ints{0, 1, 2, 4, 5, 6, 7, 4, 2, 3}));
    EXPECT_EQ(bridges.Get(0).Start(), IhPntI(0, 2));
    EXPECT_NEAR(bridges.Get(0).m_connect_dist, std::sqrt(0.5), 1e-6);

    // o1 is nearer than o0 to the spike's tip (2.2, 1), but the tip is the
    // end of the bridge already: the bridge stays at o0.
    Rings spike;
    spike.Outer(kSquare4).Hole({{2.2, 1}, {2, 1.8}, {2.4, 1.8}});
    const Polygon2DHoles ctx2 = spike.Ctx();
    ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx2, T(1e-9)));
    EXPECT_EQ(Vals(out), (Ints{0, 1, 2, 3, 0, 4, 5, 6, 4}));
}

TYPED_TEST(HoleBridging, HoleTouchingTheOuterRingEmitsTheSharedPointOncePerVisit)
{
    using T = TypeParam;
    Rings r;
    // The triangle shares o2, (4, 4): its bridge has length 0 and both ends
    // on store point 2.
    r.Outer(kSquare4).Hole({{4, 4}, {3, 2}, {2, 3}});
    const Polygon2DHoles ctx = r.Ctx();
    DynamicArray<int> out;
    DynamicArray<HConnect<T>> bridges;
    ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9)));
    EXPECT_EQ(Vals(out), (Ints{0, 1, 2, 4, 5, 2, 3}));
    EXPECT_EQ(bridges.Get(0).m_connect_dist, T(0));
    EXPECT_TRUE(bridges.Get(0).IsSamePolPnt(ctx));
    for (int i = 0; i < out.Count(); i++)
        EXPECT_NE(out.Get(i), out.Get((i + 1) % out.Count())) << i;
    EXPECT_DOUBLE_EQ(r.Area2(out), 2 * (16 - 1.5));
}

TYPED_TEST(HoleBridging, HoleBehindAnotherIsBridgedFromItAndEnteredFromIt)
{
    using T = TypeParam;
    Rings r;
    // Hole 1 is a frame [3, 7]^2 round a window [4, 6]^2 with a slot on its
    // right; hole 2 sits in the window, where no outer corner reaches.
    const std::vector<V2> frame = {{3, 3}, {7, 3}, {7, 4.8}, {6, 4.8}, {6, 4}, {4, 4},
                                   {4, 6}, {6, 6}, {6, 5.2}, {7, 5.2}, {7, 7}, {3, 7}};
    r.Outer({{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        .Hole(std::vector<V2>(frame.rbegin(), frame.rend()))
        .Hole(CwRect(4.6, 4.5, 5.4, 5.3));
    const Polygon2DHoles ctx = r.Ctx();
    DynamicArray<int> out;
    DynamicArray<HConnect<T>> bridges;
    ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9)));
    EXPECT_EQ(bridges.Get(0).Start().IhI(), 0);
    ASSERT_EQ(bridges.Get(1).Start().IhI(), 1);
    EXPECT_EQ(bridges.Get(1).End().IhI(), 2);

    // The walk: from the bridge's corner on the frame into hole 2, all round
    // it, and back to the same frame corner.
    const int s = Pol2::PolPnt(ctx, 1, bridges.Get(1).Start().PntI());
    const int q = Pol2::PolPnt(ctx, 2, bridges.Get(1).End().PntI());
    const Ints o = Vals(out);
    int at = -1;
    for (int i = 0; i + 1 < int(o.size()); i++)
        if (o[i] == s && o[i + 1] == q)
            at = i;
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 6, int(o.size()));
    EXPECT_EQ(o[at + 5], q);
    EXPECT_EQ(o[at + 6], s);
    EXPECT_EQ(o.size(), std::size_t(4 + 12 + 4 + 2 * 2));
    const double area = 100 - (16 - 4 - 0.4) - 0.64;
    EXPECT_NEAR(r.Area2(out), 2 * area, 1e-9);
}

TYPED_TEST(HoleBridging, ReflexFirstCornerKeepsTheOuterWinding)
{
    using T = TypeParam;
    Rings r;
    // Anticlockwise, but the corner normal at its first corner, reflex, is -z;
    // the hole is bridged from that corner.
    r.Outer({{1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}}).Hole(CwRect(0.6, 0.6, 0.8, 0.8));
    const Polygon2DHoles ctx = r.Ctx(Vec3<double>(0, 0, -1));
    DynamicArray<int> out;
    DynamicArray<HConnect<T>> bridges;
    ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9)));
    EXPECT_EQ(Vals(out), (Ints{0, 1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 6}));
    EXPECT_NEAR(r.Area2(out), 2 * (3 - 0.04), 1e-9);
}

TYPED_TEST(HoleBridging, HoleWithoutCornersIsLeftOut)
{
    using T = TypeParam;
    Rings r;
    r.Outer(kSquare4).Hole({}).Hole(CwRect(1.5, 1.5, 2.5, 2.5)).Hole({});
    const Polygon2DHoles ctx = r.Ctx();
    DynamicArray<int> out;
    DynamicArray<HConnect<T>> bridges;
    ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9)));
    EXPECT_EQ(Vals(out), (Ints{0, 1, 2, 3, 0, 6, 7, 4, 5, 6}));
    EXPECT_FALSE(bridges.Get(0).IsConnected());
    EXPECT_FALSE(bridges.Get(2).IsConnected());
}

TYPED_TEST(HoleBridging, HoleWithoutABridgeAnswersFalse)
{
    using T = TypeParam;
    Rings r;
    // A tolerance so wide that every later candidate meets the first bridge,
    // o0 to hole 1: hole 2 gets none.
    r.Outer(kSquare4).Hole(CwRect(1, 1, 1.5, 1.5)).Hole(CwRect(2.6, 2.2, 3.1, 2.9));
    const Polygon2DHoles ctx = r.Ctx();
    DynamicArray<int> out;
    DynamicArray<HConnect<T>> bridges;
    EXPECT_FALSE(IhToObPolFnc(out, bridges, ctx, T(1000)));
    EXPECT_EQ(bridges.Get(0).Start(), IhPntI(0, 0));
    EXPECT_FALSE(bridges.Get(1).IsConnected());
    // The same holes with a fine tolerance join.
    EXPECT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9)));
    EXPECT_NEAR(r.Area2(out), 2 * (16 - 0.25 - 0.35), 1e-5);
}

// Random rectangles with 1 to 6 rectangular holes in distinct cells of a
// 3 x 3 grid, either winding: the joined list encloses the outer area less
// the holes', names every corner and keeps the outer ring's winding.
TYPED_TEST(HoleBridging, RandomRectanglesWithHolesJoinToTheirArea)
{
    using T = TypeParam;
    std::mt19937 rng(26);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int iter = 0; iter < 300; iter++) {
        const double W = 6 + 14 * unit(rng);
        const double H = 6 + 14 * unit(rng);
        const bool acw = iter % 2 == 0;
        std::vector<V2> outer = {{0, 0}, {W, 0}, {W, H}, {0, H}};
        if (!acw)
            outer = std::vector<V2>(outer.rbegin(), outer.rend());
        Rings r;
        r.Outer(outer);
        std::vector<int> cells = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        std::shuffle(cells.begin(), cells.end(), rng);
        const int holes = 1 + int(rng() % 6);
        double hole_area = 0;
        for (int h = 0; h < holes; h++) {
            const double cw = W / 3, ch = H / 3;
            const double cx = (cells[h] % 3) * cw, cy = (cells[h] / 3) * ch;
            const double x0 = cx + cw * (0.1 + 0.3 * unit(rng)), x1 = cx + cw * (0.6 + 0.3 * unit(rng));
            const double y0 = cy + ch * (0.1 + 0.3 * unit(rng)), y1 = cy + ch * (0.6 + 0.3 * unit(rng));
            std::vector<V2> ring = CwRect(x0, y0, x1, y1);
            if (!acw)
                ring = std::vector<V2>(ring.rbegin(), ring.rend());
            r.Hole(ring);
            hole_area += (x1 - x0) * (y1 - y0);
        }
        const Polygon2DHoles ctx = r.Ctx();
        DynamicArray<int> out;
        DynamicArray<HConnect<T>> bridges;
        ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9))) << iter;
        EXPECT_EQ(out.Count(), 4 + 4 * holes + 2 * holes) << iter;
        EXPECT_NEAR(r.Area2(out) / 2, (acw ? 1 : -1) * (W * H - hole_area), 1e-9) << iter;
        std::vector<int> seen(r.store.PntsArray().Count(), 0);
        for (int i = 0; i < out.Count(); i++)
            seen[out.Get(i)]++;
        for (std::size_t p = 0; p < seen.size(); p++)
            EXPECT_GT(seen[p], 0) << iter << " point " << p;
    }
}

// The face of a wall beside a corner, crowded with windows and doors in a
// row from its end, 1 to 50 mm apart, in any order. From the face's far
// corners a tall door's circle stands nearer than a small window beside it,
// and a door's corners go to its taller neighbours: the window is still in
// reach of a corner whose first search went elsewhere. Every hole is joined.
TYPED_TEST(HoleBridging, HolesCrowdedInARowNearAnEndAllGetABridge)
{
    using T = TypeParam;
    std::mt19937 rng(2136);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int iter = 0; iter < 400; iter++) {
        const double W = 3 + 5 * unit(rng), H = 2.4 + 3.2 * unit(rng);
        Rings r;
        r.Outer({{0, 0}, {W, 0}, {W, H}, {0, H}});
        std::vector<std::vector<V2>> rings;
        double hole_area = 0;
        double x1 = W - 0.001 - 0.049 * unit(rng);
        const int count = 3 + int(rng() % 4);
        for (int k = 0; k < count; k++) {
            const double w = 0.3 + 0.6 * unit(rng);
            const bool door = unit(rng) < 0.4;
            const double y0 = door ? 0.15 + 0.15 * unit(rng) : 0.3 + (H - 2.8) * unit(rng);
            const double y1 = door ? std::min(H - 0.3, y0 + 1.6 + 0.7 * unit(rng)) : y0 + 0.5 + 1.5 * unit(rng);
            rings.push_back(CwRect(x1 - w, y0, x1, y1));
            hole_area += w * (y1 - y0);
            x1 -= w + 0.001 + 0.049 * unit(rng);
        }
        std::shuffle(rings.begin(), rings.end(), rng);
        for (const std::vector<V2>& ring : rings)
            r.Hole(ring);
        const Polygon2DHoles ctx = r.Ctx();
        DynamicArray<int> out;
        DynamicArray<HConnect<T>> bridges;
        // The cut's tolerance on a wall's face: a ten-thousandth of the wall.
        const T tol = T(1.2e-3);
        ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, tol)) << iter;
        EXPECT_EQ(out.Count(), 4 + 6 * count) << iter;
        EXPECT_NEAR(r.Area2(out) / 2, W * H - hole_area, 1e-4) << iter;
        for (int h = 0; h < count; h++) {
            const HConnect<T>& c = bridges.Get(h);
            const IhPntI s = c.Start(), e = c.End();
            EXPECT_FALSE(PolLoopOrder::IntersectConnect(ctx, bridges, Pol2::PolPnt(ctx, s.IhI(), s.PntI()),
                                                        Pol2::PolPnt(ctx, e.IhI(), e.PntI()),
                                                        Pol2::PntP(ctx, s.IhI(), s.PntI()),
                                                        Pol2::PntP(ctx, e.IhI(), e.PntI()), c.m_connect_dist, tol))
                << iter << " hole " << h;
        }
    }
}

// Walls of windows in rows, their sides and often their tops lined up, some
// left out, in any order: enough holes for the joining to look up edges and
// bridges near each bridge rather than scan them all. Every hole is joined,
// and no bridge crosses a ring edge or another bridge by the full scan.
TYPED_TEST(HoleBridging, RowsOfManyHolesGetBridgesThatCrossNothing)
{
    using T = TypeParam;
    std::mt19937 rng(160);
    for (int iter = 0; iter < 40; iter++) {
        const int rows = 2 + int(rng() % 7), cols = 3 + int(rng() % 10);
        const double W = cols + 0.4, H = rows * 1.2 + 0.4;
        Rings r;
        r.Outer({{0, 0}, {W, 0}, {W, H}, {0, H}});
        std::vector<std::pair<int, int>> cells;
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < cols; x++)
                if (rng() % 5 != 0)
                    cells.push_back({x, y});
        std::shuffle(cells.begin(), cells.end(), rng);
        double hole_area = 0;
        for (const auto& [x, y] : cells) {
            const double x0 = 0.4 + x, y0 = 0.4 + 1.2 * y;
            const double y1 = y0 + (rng() % 3 == 0 ? 0.6 : 0.8);
            r.Hole(CwRect(x0, y0, x0 + 0.6, y1));
            hole_area += 0.6 * (y1 - y0);
        }
        const int holes = int(cells.size());
        const Polygon2DHoles ctx = r.Ctx();
        DynamicArray<int> out;
        DynamicArray<HConnect<T>> bridges;
        ASSERT_TRUE(IhToObPolFnc(out, bridges, ctx, T(1e-9))) << iter;
        EXPECT_EQ(out.Count(), 4 + 6 * holes) << iter;
        EXPECT_NEAR(r.Area2(out) / 2, W * H - hole_area, 1e-9) << iter;
        for (int h = 0; h < holes; h++) {
            const HConnect<T>& c = bridges.Get(h);
            ASSERT_TRUE(c.IsConnected()) << iter << " hole " << h;
            const IhPntI s = c.Start(), e = c.End();
            EXPECT_FALSE(PolLoopOrder::IntersectConnect(ctx, bridges, Pol2::PolPnt(ctx, s.IhI(), s.PntI()),
                                                        Pol2::PolPnt(ctx, e.IhI(), e.PntI()),
                                                        Pol2::PntP(ctx, s.IhI(), s.PntI()),
                                                        Pol2::PntP(ctx, e.IhI(), e.PntI()), c.m_connect_dist, T(1e-9)))
                << iter << " hole " << h;
        }
    }
}

// Rows of windows (ties of distance everywhere), scattered rectangles of
// every size (a large hole meets many cells) and holes on a shared line:
// the joining through grids gives the bridges and the outline of the scan.
// The joining through grids, with the holes that others hide passed over,
// gives the bridges and the outline of a scan of all edges and holes.
template <class T>
void ExpectJoinedAsByScan(const Polygon2DHoles& ctx, double tol, int label)
{
    int& threshold = IhToObPolFncDetail::g_grid_corners;
    const int kept = threshold;
    DynamicArray<int> scan_out, grid_out;
    DynamicArray<HConnect<T>> scan_bridges, grid_bridges;
    threshold = std::numeric_limits<int>::max();
    const bool scanned = IhToObPolFnc(scan_out, scan_bridges, ctx, T(tol));
    threshold = 0;
    const bool gridded = IhToObPolFnc(grid_out, grid_bridges, ctx, T(tol));
    threshold = kept;
    ASSERT_EQ(scanned, gridded) << label << " tol " << tol;
    ASSERT_EQ(scan_out.Count(), grid_out.Count()) << label << " tol " << tol;
    for (int i = 0; i < scan_out.Count(); i++)
        ASSERT_EQ(scan_out.Get(i), grid_out.Get(i)) << label << " tol " << tol << " at " << i;
    for (int h = 0; h < scan_bridges.Count(); h++) {
        const HConnect<T>& a = scan_bridges.Get(h);
        const HConnect<T>& b = grid_bridges.Get(h);
        ASSERT_EQ(a.IsConnected(), b.IsConnected()) << label << " tol " << tol << " hole " << h;
        if (a.IsConnected()) {
            EXPECT_TRUE(a.Start() == b.Start() && a.End() == b.End()) << label << " tol " << tol << " hole " << h;
        }
    }
}

TYPED_TEST(HoleBridging, GridsAndScansJoinTheSameBridges)
{
    using T = TypeParam;
    std::mt19937 rng(48);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int iter = 0; iter < 120; iter++) {
        const double W = 4 + 16 * unit(rng), H = 3 + 8 * unit(rng);
        Rings r;
        r.Outer({{0, 0}, {W, 0}, {W, H}, {0, H}});
        std::vector<std::vector<V2>> rings;
        if (iter % 3 == 0) {
            const int cols = int(W) - 1, rows = int(H / 1.2);
            for (int y = 0; y < rows; y++)
                for (int x = 0; x < cols; x++)
                    if (rng() % 4 != 0)
                        rings.push_back(CwRect(0.4 + x, 0.4 + 1.2 * y, 1.0 + x, (rng() % 2 ? 1.2 : 1.0) + 1.2 * y));
        } else {
            // Non-overlapping by cells of a coarse grid, a few joined into one.
            const int cols = 2 + int(rng() % 6), rows = 2 + int(rng() % 4);
            const double cw = W / cols, ch = H / rows;
            for (int y = 0; y < rows; y++)
                for (int x = 0; x < cols; x++) {
                    if (rng() % 5 == 0)
                        continue;
                    const int span = x + 1 < cols && rng() % 6 == 0 ? 2 : 1;
                    const double x0 = cw * (x + 0.1 + 0.3 * unit(rng)), y0 = ch * (y + 0.1 + 0.3 * unit(rng));
                    const double x1 = cw * (x + span - 0.4 + 0.3 * unit(rng)), y1 = ch * (y + 0.6 + 0.3 * unit(rng));
                    rings.push_back(CwRect(x0, y0, x1, iter % 3 == 1 ? ch * (y + 0.8) : y1));
                    x += span - 1;
                }
        }
        std::shuffle(rings.begin(), rings.end(), rng);
        for (const std::vector<V2>& ring : rings)
            r.Hole(ring);
        const Polygon2DHoles ctx = r.Ctx();
        // A tolerance far below the rings' size, and one at which the search
        // passes over holes that others hide from its corner.
        for (const double tol : {1e-9, 1e-6})
            ExpectJoinedAsByScan<T>(ctx, tol, iter);
    }
}

// Full grids of windows as on a wall, up to eight rows of twenty: from most
// hole corners the holes not yet bridged lie behind bridged ones, and the
// search walks outward only where the nearer holes leave a way open.
TYPED_TEST(HoleBridging, WallGridsOfWindowsJoinAsTheScanDoes)
{
    struct Case {
        int cols, rows;
        double tol;
    };
    const Case cases[] = {{5, 2, 1e-6}, {10, 4, 1e-6}, {20, 8, 1e-6}, {20, 8, 1e-4}, {20, 8, 1e-9}, {7, 7, 1e-5}};
    for (const Case& c : cases) {
        Rings r;
        r.Outer({{0, 0}, {c.cols + 0.4, 0}, {c.cols + 0.4, c.rows * 1.2 + 0.4}, {0, c.rows * 1.2 + 0.4}});
        for (int y = 0; y < c.rows; y++)
            for (int x = 0; x < c.cols; x++)
                r.Hole(CwRect(0.4 + x, 0.4 + 1.2 * y, 1.0 + x, 1.2 + 1.2 * y));
        ExpectJoinedAsByScan<TypeParam>(r.Ctx(), c.tol, c.cols * 100 + c.rows);
    }
}

// Whether segments ab and cd cross at a point inside both, or overlap along a
// line, other than as the same segment walked back (a bridge's two ways).
bool Cross(const V2& a, const V2& b, const V2& c, const V2& d)
{
    auto orient = [](const V2& p, const V2& q, const V2& r) {
        const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    const bool same = (a == c && b == d) || (a == d && b == c);
    if (same)
        return false;
    const int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return true;
    // A corner of one strictly inside the other.
    auto inside = [&](const V2& p, const V2& q, const V2& r) {
        return orient(p, q, r) == 0 && !(r == p) && !(r == q) && std::min(p.x, q.x) <= r.x &&
               r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return inside(a, b, c) || inside(a, b, d) || inside(c, d, a) || inside(c, d, b);
}

// Whether the holes of r join into one loop that encloses area (within by),
// names every point and has no two edges crossing.
template <class T>
bool JoinsIntoOneSimpleLoop(Rings& r, T tol, double area, double by)
{
    const Polygon2DHoles ctx = r.Ctx();
    DynamicArray<int> out;
    DynamicArray<HConnect<T>> bridges;
    if (!IhToObPolFnc(out, bridges, ctx, tol) || !(std::fabs(std::fabs(r.Area2(out) / 2) - area) < by))
        return false;
    const auto& pnts = r.store.PntsArray();
    std::vector<int> seen(std::size_t(pnts.Count()), 0);
    for (int i = 0; i < out.Count(); i++)
        seen[std::size_t(out.Get(i))]++;
    if (std::count(seen.begin(), seen.end(), 0) > 0)
        return false;
    auto at = [&](int i) {
        const Vec3<double>& v = pnts.Get(out.Get(i % out.Count())).m_pos;
        return V2(v.x, v.y);
    };
    for (int i = 0; i < out.Count(); i++)
        for (int j = i + 1; j < out.Count(); j++)
            if (Cross(at(i), at(i + 1), at(j), at(j + 1)))
                return false;
    return true;
}

// Faces of a wall crowded by openings: columns of windows stacked a few
// millimetres apart, the outline notched from the top over some columns
// down to just above their highest window, as a slab's end notches a wall.
// A window between its neighbours above and below and a notch sees only
// corners its neighbours' bridges take. Every hole is joined, and the joined
// loop encloses the outline's area less the holes', names every hole corner
// and has no two edges crossing.
TYPED_TEST(HoleBridging, CrowdedHolesUnderNotchesJoinIntoOneSimpleLoop)
{
    using T = TypeParam;
    struct Case {
        unsigned seed;
        int faces;
        double gap_lo, gap_hi;  // between openings and to the notch
        double tol;
    };
    const Case cases[] = {{7, 1500, 0.005, 0.05, 1e-3}, {8, 1500, 0.001, 0.01, 1e-4}, {9, 1000, 0.01, 0.2, 1e-3}};
    for (const Case& cs : cases) {
        std::mt19937 rng(cs.seed);
        std::uniform_real_distribution<double> unit(0, 1);
        int failed = 0;
        for (int iter = 0; iter < cs.faces; iter++) {
            auto gap = [&]() { return cs.gap_lo + (cs.gap_hi - cs.gap_lo) * unit(rng); };
            // Rows at shared heights, each of its own windows along the wall.
            const int rows = 2 + int(rng() % 3);
            const double W = 2 + 6 * unit(rng);
            std::vector<double> levels = {gap()};
            for (int j = 0; j < rows; j++) {
                levels.push_back(levels.back() + 0.2 + 0.6 * unit(rng));
                levels.push_back(levels.back() + gap());
            }
            const double H = levels.back() + 0.3 * unit(rng);
            std::vector<std::vector<V2>> rings;
            std::vector<double> sides;  // of the top row's windows
            double hole_area = 0;
            for (int j = 0; j < rows; j++) {
                const double y0 = levels[std::size_t(2 * j)], y1 = levels[std::size_t(2 * j + 1)];
                for (double x = gap(); x < W - 0.3;) {
                    const double w = std::min(W - 0.1 - x, 0.3 + 1.5 * unit(rng));
                    rings.push_back(CwRect(x, y0, x + w, y1));
                    hole_area += w * (y1 - y0);
                    if (j + 1 == rows)
                        sides.push_back(x), sides.push_back(x + w);
                    x += w + gap();
                }
            }
            // A notch down to the gap above the top row, or between two of
            // its windows down past the row, its sides within the windows' or
            // in the gaps between them.
            const double top = levels[std::size_t(2 * rows - 1)];
            const std::size_t at = rng() % sides.size();
            const bool deep = at % 2 == 1 && at + 1 < sides.size() && rng() % 2 == 0;
            const double n0 = deep ? sides[at] + 0.5 * (sides[at + 1] - sides[at]) * unit(rng)
                                   : sides[at] + (rng() % 2 == 0 ? -0.4 : 0.4) * gap();
            const double n1 = deep ? n0 + 0.5 * (sides[at + 1] - n0) : std::min(W - 0.05, n0 + 0.2 + unit(rng));
            const double bottom = deep ? levels[std::size_t(2 * rows - 3)] + 0.5 * (top - levels[std::size_t(2 * rows - 3)])
                                       : top + 0.5 * (H - top);
            std::vector<V2> outer = {{0, 0}, {W, 0}, {W, H}};
            double outline_area = W * H;
            if (n1 > n0 + 0.01 && n0 > 0.01) {
                outer.insert(outer.end(), {{n1, H}, {n1, bottom}, {n0, bottom}, {n0, H}});
                outline_area -= (n1 - n0) * (H - bottom);
            }
            outer.push_back({0, H});
            std::shuffle(rings.begin(), rings.end(), rng);
            Rings r;
            r.Outer(outer);
            for (const std::vector<V2>& ring : rings)
                r.Hole(ring);
            const bool ok = JoinsIntoOneSimpleLoop<T>(r, T(cs.tol), outline_area - hole_area, 1e-5 * W * H);
            failed += ok ? 0 : 1;
        }
        EXPECT_EQ(failed, 0) << "seed " << cs.seed << " of " << cs.faces;
    }
}

// A wall's face under a notch where a slab meets it, its openings a
// centimetre or three apart in rows: the window between its neighbours
// above and below and the notch sees only corners that the bridges to its
// neighbours took.
struct NotchedWallFace {
    std::vector<V2> outer = {{-3.469999999999999, -3.2254703563783944}, {4.93, -3.2254703563783944}, {4.93, 1.5018089751045842}, {2.6899999999999995, 1.5018089751045842}, {2.6899999999999995, 0.9498126809472673}, {1.4599999999999995, 0.9498126809472673}, {1.459999999999999, 1.5018089751045842}, {-3.469999999999999, 1.5018089751045842}};
    std::vector<std::vector<V2>> holes = {
        {{0.0, 0.0}, {1.2799999999999994, 0.0}, {1.2799999999999994, -0.41000000000000014}, {-0.0, -0.41000000000000014}},
        {{1.4599999999999995, -0.0701873190527329}, {1.4599999999999995, 0.46981268094726714}, {2.6899999999999995, 0.46981268094726714}, {2.6899999999999995, -0.0701873190527329}},
        {{3.1199999999999997, 0.5283763457186236}, {3.1199999999999997, 1.0083763457186232}, {4.039999999999999, 1.0083763457186232}, {4.039999999999999, 0.5283763457186236}},
        {{2.7299999999999995, 1.0427869821457523}, {2.7299999999999995, 1.3527869821457528}, {4.63, 1.3527869821457528}, {4.63, 1.0427869821457523}},
        {{2.6999999999999997, 0.0307991180121987}, {2.6999999999999997, 0.5007991180121985}, {4.63, 0.5007991180121985}, {4.63, 0.0307991180121987}},
        {{2.9699999999999998, 0.0}, {4.1899999999999995, 0.0}, {4.1899999999999995, -0.41000000000000014}, {2.9699999999999998, -0.41000000000000014}},
        {{-0.09000000000000075, 0.0307991180121987}, {-0.09000000000000075, 0.5007991180121985}, {1.1399999999999997, 0.5007991180121985}, {1.1399999999999997, 0.0307991180121987}},
        {{-1.6600000000000001, 0.0}, {-1.6600000000000001, -0.41000000000000014}, {-2.76, -0.41000000000000014}, {-2.76, 0.0}},
        {{-1.6400000000000006, 0.0307991180121987}, {-2.83, 0.0307991180121987}, {-2.83, 0.5007991180121985}, {-1.6400000000000006, 0.5007991180121985}},
        {{-1.4900000000000002, 0.5283763457186236}, {-2.450000000000001, 0.5283763457186236}, {-2.450000000000001, 1.0083763457186232}, {-1.4900000000000002, 1.0083763457186232}},
        {{-1.4700000000000006, 1.0427869821457523}, {-2.4800000000000004, 1.0427869821457523}, {-2.4800000000000004, 1.3527869821457528}, {-1.4700000000000006, 1.3527869821457528}},
        {{1.2899999999999991, 0.5283763457186236}, {0.1999999999999993, 0.5283763457186236}, {0.1999999999999993, 1.0083763457186232}, {1.2899999999999991, 1.0083763457186232}},
        {{1.4299999999999997, 1.0427869821457523}, {0.41999999999999993, 1.0427869821457523}, {0.41999999999999993, 1.3527869821457528}, {1.4299999999999997, 1.3527869821457528}}};
    static constexpr double kTol = 0.0013557322268073332;

    // Each hole and the notch's sides and bottom moved by up to shift, the
    // first face as it is; its area by the boxes.
    double Build(Rings& r, std::mt19937& rng, double shift, bool first) const
    {
        std::uniform_real_distribution<double> by(-shift, shift);
        auto d = [&]() { return first ? 0.0 : by(rng); };
        std::vector<V2> o = outer;
        const double n0 = d(), n1 = d(), nb = d();
        o[3].x += n1, o[4].x += n1, o[4].y += nb, o[5].y += nb, o[5].x += n0, o[6].x += n0;
        r.Outer(o);
        double area = (o[1].x - o[0].x) * (o[2].y - o[1].y) - (o[3].x - o[5].x) * (o[3].y - o[4].y);
        for (std::vector<V2> h : holes) {
            const V2 m(d(), d());
            for (V2& q : h)
                q = q + m;
            r.Hole(h);
            area -= std::fabs((h[2].x - h[0].x) * (h[2].y - h[0].y));
        }
        return area;
    }
};

// The face as the cut gave it, then moved by up to 4 mm: every hole is
// joined into one loop of the face's area that crosses itself nowhere.
TYPED_TEST(HoleBridging, HoleWhoseCornersInSightAreTakenIsJoined)
{
    using T = TypeParam;
    const NotchedWallFace face;
    std::mt19937 rng(22075);
    int failed = 0, first_failed = 0;
    for (int iter = 0; iter < 3000; iter++) {
        Rings r;
        const double area = face.Build(r, rng, 0.004, iter == 0);
        const bool ok = JoinsIntoOneSimpleLoop<T>(r, T(face.kTol), area, 1e-6);
        failed += ok ? 0 : 1;
        first_failed += ok || iter > 0 ? 0 : 1;
    }
    EXPECT_EQ(first_failed, 0);
    EXPECT_EQ(failed, 0);
}

// An outer ring that has a hole joined into it already visits the bridge's
// ends twice, each visit open to the face on one side of the bridge: a hole
// beside that point is bridged from the visit on its own side, or the loop
// would cross itself there.
TYPED_TEST(HoleBridging, OuterRingThatVisitsAPointTwiceBridgesFromTheVisitFacingTheHole)
{
    using T = TypeParam;
    struct Case {
        const char* what;
        std::vector<V2> hole;
        int from;  // the outer corner at (1, 1)
    };
    const Case cases[] = {{"above the bridge", CwRect(0.5, 1.1, 0.8, 1.4), 5},
                          {"below the bridge", CwRect(1.2, 0.5, 1.5, 0.8), 9}};
    for (const Case& c : cases) {
        Rings r;
        // kSquare4 with [1, 2]^2 joined from (0, 0) to (1, 1).
        r.Outer({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}).Hole(c.hole);
        ASSERT_TRUE(JoinsIntoOneSimpleLoop<T>(r, T(1e-9), 16 - 1 - 0.09, 1e-5)) << c.what;
        DynamicArray<int> out;
        DynamicArray<HConnect<T>> bridges;
        ASSERT_TRUE(IhToObPolFnc(out, bridges, r.Ctx(), T(1e-9))) << c.what;
        EXPECT_EQ(bridges.Get(0).Start(), IhPntI(0, c.from)) << c.what;
    }
}

// Whether the loop's visits to a point it passes more than once open to the
// face over wedges that do not overlap, the face left of a loop that turns
// anticlockwise: a loop through a point in the wrong order lies across
// itself there, though no two of its edges cross.
bool VisitsKeepApart(const Rings& r, const DynamicArray<int>& out)
{
    const auto& pnts = r.store.PntsArray();
    const int n = out.Count();
    const bool ccw = r.Area2(out) > 0;
    auto at = [&](int i) {
        const Vec3<double>& v = pnts.Get(out.Get((i % n + n) % n)).m_pos;
        return V2(v.x, v.y);
    };
    const double turn = 2 * M_PI;
    auto wedge = [&](int i) {
        const V2 p = at(i), a = at(i - 1) - p, b = at(i + 1) - p;
        const double in = std::atan2(a.y, a.x), outward = std::atan2(b.y, b.x);
        const double from = ccw ? outward : in, to = ccw ? in : outward;
        return std::pair<double, double>(from, std::fmod(to - from + 2 * turn, turn));
    };
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++) {
            if (out.Get(i) != out.Get(j))
                continue;
            const auto [a0, la] = wedge(i);
            const auto [b0, lb] = wedge(j);
            if (std::fmod(b0 - a0 + 2 * turn, turn) < la - 1e-12 || std::fmod(a0 - b0 + 2 * turn, turn) < lb - 1e-12)
                return false;
        }
    return true;
}

// A hole with a slit out into the face visits the slit's root twice, each
// visit open to the face on one side of the slit, as a window's hole cut to a
// sliver's edge is: a second hole beside the root, on either side, is
// bridged from the visit on its own side, or the joined loop lies across
// itself at the root and the face's triangles overlap. Seeded roots, slits
// and holes.
TYPED_TEST(HoleBridging, HoleThatVisitsAPointTwiceBridgesFromTheVisitFacingTheNext)
{
    using T = TypeParam;
    std::mt19937 rng(24062);
    std::uniform_real_distribution<double> u(0, 1);
    int failed = 0;
    for (int round = 0; round < 200; round++) {
        const double y0 = 1.2 + 0.6 * u(rng), len = 0.1 + 0.4 * u(rng);
        const double side = round % 2 == 0 ? 1 : -1;
        const double gx = 0.02 + 0.06 * u(rng), gy = 0.02 + 0.06 * u(rng);
        const double w = 0.05 + 0.05 * u(rng), h = 0.05 + 0.05 * u(rng);
        Rings r;
        // [1, 2]^2 clockwise, the slit out from its left side at y0.
        const double x1 = 1 - gx, y1 = y0 + side * gy, y2 = y1 + side * h;
        r.Outer(kSquare4)
            .Hole({{2, 2}, {2, 1}, {1, 1}, {1, y0}, {1 - len, y0}, {1, y0}, {1, 2}})
            .Hole(CwRect(x1 - w, std::min(y1, y2), x1, std::max(y1, y2)));
        DynamicArray<int> out;
        DynamicArray<HConnect<T>> bridges;
        const bool joined = IhToObPolFnc(out, bridges, r.Ctx(), T(1e-9));
        const bool ok = joined && std::fabs(std::fabs(r.Area2(out) / 2) - (16 - 1 - w * h)) < 1e-5 &&
                        VisitsKeepApart(r, out);
        if (!ok && failed++ < 3)
            ADD_FAILURE() << "round " << round << " root " << y0 << " slit " << len << " side " << side;
    }
    EXPECT_EQ(failed, 0);
}

// Bridges on the outer ring of kSquare4 for the walk's choice of the next one.
struct NextFixture {
    Rings r;
    DynamicArray<HConnect<double>> bridges;

    NextFixture()
    {
        r.Outer(kSquare4).Hole(CwRect(1, 1, 1.5, 1.5)).Hole(CwRect(2.5, 2.5, 3, 3)).Hole(CwRect(2.5, 1, 3, 1.5));
        bridges.ReAllocArray(3);
        for (int i = 0; i < 3; i++)
            bridges.GetM(i).Reset();
    }
    void Bridge(int h, IhPntI start, IhPntI end, int flags = 0)
    {
        HConnect<double>& c = bridges.GetM(h);
        c.m_start = start;
        c.m_end = end;
        c.m_connect_dist = 1;
        c.m_flags = flags;
    }
};

TEST(HoleBridgingNext, TakesTheRingsBridgesInRingOrderWithTheCurrentCornerLast)
{
    NextFixture f;
    const Polygon2DHoles ctx = f.r.Ctx();
    EXPECT_EQ(FindNext(f.bridges, IhPntI(0, 0), ctx), -1);
    EXPECT_EQ(FindNext(f.bridges, IhPntI(), ctx), -1);
    f.Bridge(0, IhPntI(0, 0), IhPntI(1, 2));
    f.Bridge(1, IhPntI(0, 2), IhPntI(2, 0));
    f.Bridge(2, IhPntI(1, 1), IhPntI(3, 3));
    struct Case {
        IhPntI cur;
        int next;
    };
    const Case cases[] = {
        {IhPntI(0, 0), 1},  // corner 2 comes before corner 0 itself
        {IhPntI(0, 1), 1},
        {IhPntI(0, 2), 0},  // the bridge from the current corner comes last
        {IhPntI(0, 3), 0},
        {IhPntI(1, 0), 2},
        {IhPntI(2, 0), -1},  // bridge 1 has not been passed in
        {IhPntI(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNext(f.bridges, c.cur, ctx), c.next) << c.cur.m_ih << ", " << c.cur.m_pntI;

    // Passed in: the way back leaves at the end; passed out: done.
    f.bridges.GetM(1).m_flags = HConnect<double>::kPassedIn;
    EXPECT_EQ(FindNext(f.bridges, IhPntI(2, 3), ctx), 1);
    f.bridges.GetM(1).m_flags = HConnect<double>::kPassedIn | HConnect<double>::kPassedOut;
    f.bridges.GetM(0).m_flags = HConnect<double>::kPassedIn | HConnect<double>::kPassedOut;
    EXPECT_EQ(FindNext(f.bridges, IhPntI(0, 3), ctx), -1);
    EXPECT_EQ(FindNext(f.bridges, IhPntI(), ctx), 2);
    // Two bridges from one corner: the first wins.
    f.Bridge(0, IhPntI(1, 1), IhPntI(3, 3));
    EXPECT_EQ(FindNext(f.bridges, IhPntI(1, 0), ctx), 0);

    f.bridges.GetM(0).m_flags = HConnect<double>::kPassedOut;
    EXPECT_ASRT(FindNext(f.bridges, IhPntI(1, 0), ctx), "FindNext", "connect[h].IsPassedIn()");
    f.bridges.GetM(0).m_flags = 0;
    f.bridges.GetM(0).m_start = IhPntI(-1, 1);
    EXPECT_ASRT(FindNext(f.bridges, IhPntI(1, 0), ctx), "IhI", "m_ih>=0");
}

TEST(HoleBridgingNext, BridgeRecordsAnswerTheirPolygonPoints)
{
    NextFixture f;
    const Polygon2DHoles ctx = f.r.Ctx();
    // Records without a length are not looked at, whatever their ends say.
    f.bridges.GetM(0).m_start = IhPntI(0, 1);
    f.bridges.GetM(0).m_end = IhPntI(1, 0);
    EXPECT_FALSE(HConnect<double>::FindPolPnt(f.bridges, 1, ctx));
    f.Bridge(0, IhPntI(0, 1), IhPntI(1, 0));
    const int hole_pnt = Pol2::PolPnt(ctx, 1, 0);
    EXPECT_TRUE(HConnect<double>::FindPolPnt(f.bridges, 1, ctx));
    EXPECT_TRUE(HConnect<double>::FindPolPnt(f.bridges, hole_pnt, ctx));
    EXPECT_FALSE(HConnect<double>::FindPolPnt(f.bridges, 0, ctx));
    EXPECT_FALSE(f.bridges.Get(0).IsSamePolPnt(ctx));
    EXPECT_ASRT(f.bridges.GetM(0).Connect(IhPntI(0, 1), IhPntI(1, 1), 2), "Connect", "dist<m_connect_dist");

    // A connected record with an unset end is broken.
    f.bridges.GetM(1).m_connect_dist = 0.5;
    EXPECT_ASRT(HConnect<double>::FindPolPnt(f.bridges, 0, ctx), "IhI", "m_ih>=0");
    f.bridges.GetM(1).m_start = IhPntI(0, -1);
    EXPECT_ASRT(HConnect<double>::FindPolPnt(f.bridges, 0, ctx), "PntI", "m_pntI>=0");
}

TEST(HoleBridgingAlign, NewellNormalDecidesTheWinding)
{
    Rings r;
    // The L of the reflex first corner, points 0..5, anticlockwise.
    DynamicArray<int>& l = r.List({{1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}});
    const double d = std::acos(-1.0) / 180;
    struct Case {
        double deg;  // the normal's tilt from +z
        bool reversed;
    };
    const Case cases[] = {{0, false}, {44.9, false}, {45.1, true}, {135, true}, {180, true}};
    for (const Case& c : cases) {
        DynamicArray<int> list(l);
        AlignIndexPolNorm(r.store, list, Vec3<double>(std::sin(c.deg * d), 0, std::cos(c.deg * d)));
        EXPECT_EQ(Vals(list), c.reversed ? (Ints{0, 5, 4, 3, 2, 1}) : (Ints{0, 1, 2, 3, 4, 5})) << c.deg;
    }
    // A straight first corner needs no rotation: the list keeps its start.
    DynamicArray<int>& straight = r.List({{2, 0.5}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}});
    const Ints before = Vals(straight);
    AlignIndexPolNorm(r.store, straight, Vec3<double>(0, 0, 1));
    EXPECT_EQ(Vals(straight), before);
    // Points on a line, or no normal given: no turn.
    DynamicArray<int>& line = r.List({{0, 0}, {1, 0}, {2, 0}});
    const Ints line_before = Vals(line);
    AlignIndexPolNorm(r.store, line, Vec3<double>(0, 0, -1));
    EXPECT_EQ(Vals(line), line_before);
    DynamicArray<int> still(l);
    AlignIndexPolNorm(r.store, still, Vec3<double>(0, 0, 0));
    EXPECT_EQ(Vals(still), (Ints{0, 1, 2, 3, 4, 5}));
    DynamicArray<int>& one = r.List({{0, 0}});
    EXPECT_ASRT(AlignIndexPolNorm(r.store, one, Vec3<double>(0, 0, 1)), "AlignIndexPolNorm", "list.Count()!=1");

    // The float store.
    Points<float> fs;
    for (const Vec3<float>& p : {Vec3<float>(0, 0, 0), Vec3<float>(0, 1, 0), Vec3<float>(1, 1, 0)})
        fs.AddPnt(p);
    DynamicArray<int> cw;
    for (int i : {0, 1, 2})
        cw.AddItemToArray(i, 4);
    AlignIndexPolNorm(fs, cw, Vec3<float>(0, 0, 1));
    EXPECT_EQ(Vals(cw), (Ints{0, 2, 1}));
}

} // namespace

}  // namespace IhToObPolFnc_test

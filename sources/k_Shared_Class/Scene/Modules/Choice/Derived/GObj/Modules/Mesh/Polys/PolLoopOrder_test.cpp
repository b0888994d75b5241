#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "testing/IndexListTesting.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/BridgeGrid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/IhToObPolFnc.h"
#include "_KTL_/Geometry/Polygon2D.h"

namespace PolLoopOrder_test {

namespace {

using orbak_testing::IndexList;
using orbak_testing::IndexVals;

TEST(PolLoopOrder, OrientToDirTurnsAClockwiseSquareForUp)
{
    Points<double> store;
    for (const Vec3<double>& p :
         {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0), Vec3<double>(0, 1, 0)})
        store.AddPnt(p);
    DynamicArray<int> cw = IndexList({0, 3, 2, 1});
    int rot = 9;
    EXPECT_TRUE(PolLoopOrder::OrientToDir(rot, store, cw, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(rot, 0);
    EXPECT_EQ(IndexVals(cw), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(PolLoopOrder::OrientToDir(rot, store, cw, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(IndexVals(cw), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(PolLoopOrder::OrientToDir(rot, store, cw, Vec3<double>(0, 0, 0)));
    // The first corner is straight: one rotation brings a valid one.
    store.AddPnt(Vec3<double>(0.5, 0, 0));
    DynamicArray<int> mid = IndexList({4, 1, 2, 3, 0});
    EXPECT_FALSE(PolLoopOrder::OrientToDir(rot, store, mid, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(rot, 1);
    EXPECT_EQ(IndexVals(mid), (std::vector<int>{0, 4, 1, 2, 3}));
    // All on one line: no rotation gives a normal; the list comes back as it was.
    DynamicArray<int> line = IndexList({0, 4, 1});
    EXPECT_FALSE(PolLoopOrder::OrientToDir(rot, store, line, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(rot, -1);
    EXPECT_EQ(IndexVals(line), (std::vector<int>{0, 4, 1}));
}

// An L facing +z whose loop starts at its reflex corner: its corner normal
// points down, yet the loop already faces up.
TEST(PolLoopOrder, OrientToDirReadsTheFacingOfALoopStartingAtAReflexCorner)
{
    Points<double> store;
    for (const Vec3<double>& p : {Vec3<double>(1, 1, 0), Vec3<double>(1, 2, 0), Vec3<double>(0, 2, 0),
                                  Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0), Vec3<double>(2, 1, 0)})
        store.AddPnt(p);
    DynamicArray<int> l = IndexList({0, 1, 2, 3, 4, 5});
    int rot = 9;
    EXPECT_FALSE(PolLoopOrder::OrientToDir(rot, store, l, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(rot, 0);
    EXPECT_EQ(IndexVals(l), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(PolLoopOrder::OrientToDir(rot, store, l, Vec3<double>(0, 0, -1)));
    EXPECT_EQ(IndexVals(l), (std::vector<int>{0, 5, 4, 3, 2, 1}));
}

TEST(PolLoopOrder, ReverseKeepFirst)
{
    const std::vector<std::vector<int>> in = {{}, {5}, {5, 6}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}};
    const std::vector<std::vector<int>> out = {{}, {5}, {5, 6}, {1, 3, 2}, {1, 4, 3, 2}, {1, 5, 4, 3, 2}};
    for (std::size_t i = 0; i < in.size(); i++) {
        DynamicArray<int> a = IndexList(in[i]);
        PolLoopOrder::ReverseKeepFirst(a);
        EXPECT_EQ(IndexVals(a), out[i]);
    }
}


// The square (0, 0) .. (4, 4), points 0..3, with the clockwise hole
// [1.5, 2.5]^2, points 4..7 from (2.5, 2.5); one bridge record from o1 to
// hole corner 1, (2.5, 1.5), not yet connected.
template <class T>
struct BridgeRings {
    using Pol2 = Polygon2D<Points<double>, double>;
    Points<double> store;
    DynamicArray<int> outer_idx = IndexList({0, 1, 2, 3});
    DynamicArray<int> hole_idx = IndexList({4, 5, 6, 7});
    CSys<double> cs;
    std::unique_ptr<Pol2> outer;
    Container<Pol2> holes;
    DynamicArray<HConnect<T>> bridges;

    BridgeRings()
    {
        for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 4, 0),
                                      Vec3<double>(0, 4, 0), Vec3<double>(2.5, 2.5, 0), Vec3<double>(2.5, 1.5, 0),
                                      Vec3<double>(1.5, 1.5, 0), Vec3<double>(1.5, 2.5, 0)})
            store.AddPnt(p);
        cs.SetIdentity();
        outer = std::make_unique<Pol2>(store, outer_idx, false, false, false, &cs);
        Pol2* h = new Pol2(store, hole_idx, false, false, false, &cs);
        holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, h, 1);
        bridges.ReAllocArray(1);
        bridges.GetM(0).Reset();
        bridges.GetM(0).m_start = IhPntI(0, 1);
        bridges.GetM(0).m_end = IhPntI(1, 1);
    }
    Polygon2DHoles Ctx() { return Polygon2DHoles{&store, outer.get(), &holes, Vec3<double>(0, 0, 1)}; }
};

template <class T>
class PolBridge : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(PolBridge, Reals);

TYPED_TEST(PolBridge, IntersectConnectMeetsEdgesAndBridges)
{
    using T = TypeParam;
    BridgeRings<T> f;
    const Polygon2DHoles ctx = f.Ctx();
    struct Case {
        const char* what;
        int key, key2;
        Vec2<double> a, b;
        double limit, tol;
        bool connected;
        bool meets;
    };
    const Case cases[] = {
        {"through the hole", -1, -1, {0.5, 2}, {3.5, 2.2}, 10, 1e-9, false, true},
        {"hole edges beyond the limit", -1, -1, {0.5, 2}, {3.5, 2.2}, 0.1, 1e-9, false, false},
        {"ending on an outer and a hole edge", -1, -1, {0, 2}, {1.5, 2}, 10, 1e-9, false, true},
        {"edges at its own points skipped", 3, 6, {0, 2}, {1.5, 2}, 10, 1e-9, false, false},
        {"the same by the other ends", 0, 7, {0, 2}, {1.5, 2}, 10, 1e-9, false, false},
        {"0.15 short of the hole, tolerance 0.2", -1, -1, {0.5, 3}, {1.4, 2}, 10, 0.2, false, true},
        {"0.15 short of the hole, tolerance 0.1", -1, -1, {0.5, 3}, {1.4, 2}, 10, 0.1, false, false},
        {"across a connected bridge", -1, -1, {4, 1}, {3, 0}, 0.1, 1e-9, true, true},
        {"across a bridge not connected", -1, -1, {4, 1}, {3, 0}, 0.1, 1e-9, false, false},
    };
    // The same through a grid of the rings that lists the bridge.
    BridgeGrid grid;
    ASSERT_TRUE(grid.Build(ctx, 1));
    using Pol2 = Polygon2D<Points<double>, double>;
    grid.AddBridge(0, Pol2::PntP(ctx, 0, 1), Pol2::PntP(ctx, 1, 1));
    for (const Case& c : cases) {
        f.bridges.GetM(0).m_connect_dist = c.connected ? T(std::sqrt(4.5)) : std::numeric_limits<T>::max();
        EXPECT_EQ(PolLoopOrder::IntersectConnect(ctx, f.bridges, c.key, c.key2, c.a, c.b, T(c.limit), T(c.tol)),
                  c.meets)
            << c.what;
        EXPECT_EQ(
            PolLoopOrder::IntersectConnect(ctx, f.bridges, c.key, c.key2, c.a, c.b, T(c.limit), T(c.tol), &grid),
            c.meets)
            << c.what << " (grid)";
    }
}

// Rows of rectangular holes in a wall, lined up as windows are (edges along
// one line, corners on a cell's side), with bridges among them, some made
// again elsewhere: the grid answers every segment as the scan of all edges
// and bridges does, long ones across many cells, tolerances up to a cell,
// whether or not it asks first what it met last.
TEST(PolBridgeGrid, AnswersAsTheScanOfAllEdgesAndBridges)
{
    using Pol2 = Polygon2D<Points<double>, double>;
    std::mt19937 rng(122);
    std::uniform_real_distribution<double> unit(0, 1);
    int met = 0, total = 0;
    for (int layout = 0; layout < 40; layout++) {
        const int rows = 1 + int(rng() % 5), cols = 1 + int(rng() % 9);
        Points<double> store;
        CSys<double> cs;
        cs.SetIdentity();
        std::vector<std::unique_ptr<DynamicArray<int>>> lists;
        auto ring = [&](const std::vector<Vec2<double>>& pts) {
            lists.push_back(std::make_unique<DynamicArray<int>>());
            for (const Vec2<double>& v : pts)
                lists.back()->AddItemToArray(store.AddPnt(Vec3<double>(v.x, v.y, 0)), 4);
            return std::make_unique<Pol2>(store, *lists.back(), false, false, false, &cs);
        };
        const double w = cols + 0.4, ht = rows * 1.2 + 0.4;
        std::unique_ptr<Pol2> outer = ring({{0, 0}, {w, 0}, {w, ht}, {0, ht}});
        Container<Pol2> holes;
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++) {
                const double x = 0.4 + c, y = 0.4 + 1.2 * r, top = y + (rng() % 3 == 0 ? 0.5 : 0.8);
                Pol2* h = ring({{x + 0.6, top}, {x + 0.6, y}, {x, y}, {x, top}}).release();
                holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, h, 4);
            }
        const Polygon2DHoles ctx{&store, outer.get(), &holes, Vec3<double>(0, 0, 1)};
        const int n = holes.Count();
        auto corner = [&]() {
            const int ih = int(rng() % unsigned(n + 1));
            const int k = int(rng() % 4);
            return IhPntI(ih, k);
        };
        DynamicArray<HConnect<double>> bridges;
        bridges.ReAllocArray(n);
        BridgeGrid grid;
        ASSERT_TRUE(grid.Build(ctx, n));
        for (int i = 0; i < n; i++) {
            bridges.GetM(i).Reset();
            for (int again = 0; again < 2 && rng() % 2 == 0; again++) {
                const IhPntI s = corner(), e(i + 1, int(rng() % 4));
                HConnect<double>& b = bridges.GetM(i);
                b.m_start = s;
                b.m_end = e;
                b.m_connect_dist = 1e3 - again;
                grid.AddBridge(i, Pol2::PntP(ctx, s.IhI(), s.PntI()), Pol2::PntP(ctx, e.IhI(), e.PntI()));
            }
        }
        BridgeGridHit last;
        for (int q = 0; q < 300; q++) {
            const IhPntI s = corner(), e = corner();
            const bool free_end = rng() % 4 == 0;
            const Vec2<double> a = Pol2::PntP(ctx, s.IhI(), s.PntI());
            const Vec2<double> b =
                free_end ? Vec2<double>(w * unit(rng), ht * unit(rng)) : Pol2::PntP(ctx, e.IhI(), e.PntI());
            const int key = Pol2::PolPnt(ctx, s.IhI(), s.PntI());
            const int key2 = free_end ? -1 : Pol2::PolPnt(ctx, e.IhI(), e.PntI());
            const double tol = q % 3 == 0 ? 0.5 * unit(rng) : 1e-9;
            const double limit = q % 5 == 0 ? 2 * unit(rng) : 1e9;
            const bool scan = PolLoopOrder::IntersectConnect(ctx, bridges, key, key2, a, b, limit, tol);
            EXPECT_EQ(PolLoopOrder::IntersectConnect(ctx, bridges, key, key2, a, b, limit, tol, &grid), scan)
                << layout << " " << q;
            // The edge or bridge met last, asked first, changes no answer.
            EXPECT_EQ(PolLoopOrder::IntersectConnect(ctx, bridges, key, key2, a, b, limit, tol, &grid, &last), scan)
                << layout << " " << q << " after the last met";
            met += scan ? 1 : 0;
            total++;
        }
    }
    // Both answers occur often enough to tell.
    EXPECT_GT(met, total / 10);
    EXPECT_LT(met, total - total / 10);
}

} // namespace

}  // namespace PolLoopOrder_test

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/PolTopo.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/IndexListTesting.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "testing/AsrtDeath.h"

namespace PolTopo_test {

namespace {

using orbak_testing::IndexVals;

// Points 0..3 of the unit square, polygons given as index lists; a slot
// of -1 entries stays empty.
struct Mesh {
    Points<double> store;
    Container<Pol> pols;
    PolTopo<double, Pol> topo{pols, store};

    explicit Mesh(std::vector<std::vector<int>> loops, int extra_pnts = 0)
    {
        for (const Vec3<double>& p :
             {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0), Vec3<double>(0, 1, 0)})
            store.AddPnt(p);
        for (int i = 0; i < extra_pnts; i++)
            store.AddPnt(Vec3<double>(2 + i, 0, 0));
        for (const std::vector<int>& l : loops) {
            Pol* p = nullptr;
            if (!l.empty()) {
                p = new Pol(store);
                EXPECT_TRUE(p->AllocPol(l.data(), int(l.size())));
            }
            pols.m_array = MoveItemToCont(pols.m_array, pols.m_count, pols.m_count_mem, p, 4);
        }
    }
};

std::vector<int> Rec(const SIEP& r)
{
    return {r.m_surfI, r.m_surfIh, r.m_surfEdg, r.m_surfEdgPntI};
}

TEST(PolTopo, TwoPntIncidPolysNamesTheEdgeAndItsDirection)
{
    // Triangle 0: 0 1 2; triangle 1: 0 2 3, sharing the edge 2-0 / 0-2.
    Mesh m({{0, 1, 2}, {0, 2, 3}});
    m.topo.AllocPntPolI();
    ASSERT_TRUE(m.topo.IsTopoPntPolI());
    DynamicArray<SIEP> out;
    m.topo.TwoPntIncidPolys(2, 0, out, false);
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(Rec(out.Get(0)), (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(Rec(out.Get(1)), (std::vector<int>{1, 0, 0, 1}));
    DynamicArray<SIEP> swapped;
    m.topo.TwoPntIncidPolys(0, 2, swapped, false);
    EXPECT_EQ(Rec(swapped.Get(0)), (std::vector<int>{0, 0, 2, 1}));
    // Not neighbours in any polygon.
    Mesh q({{0, 1, 2, 3}});
    q.topo.AllocPntPolI();
    DynamicArray<SIEP> none;
    q.topo.TwoPntIncidPolys(0, 2, none, false);
    EXPECT_EQ(none.Count(), 0);
    // With toggle a record left from an earlier call is cancelled.
    m.topo.TwoPntIncidPolys(1, 2, out, true);
    EXPECT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Get(0).m_surfI, 1);
}

// Every ordered pair of points against the corner rule written out: corners
// i, j of a polygon of n make edge i when j = (i + 1) mod n, else edge j
// backwards when i = (j + 1) mod n. Polygons of one to five corners (the
// one-corner polygon is what is left of a point given twice), the wrap-round
// edges, a two-point polygon (both rules hold: the first wins) and a polygon
// through a point twice.
TEST(PolTopo, TwoPntIncidPolysFollowsTheCornerRuleAtEveryPair)
{
    const std::vector<std::vector<int>> loops = {{0, 0}, {0, 1}, {1, 2, 3}, {3, 2, 1, 0}, {0, 1, 4, 2, 3},
                                                 {2, 4, 5}, {0, 4, 1, 4, 3}};
    Mesh m(loops, 2);
    m.topo.AllocPntPolI();
    for (int a = 0; a < m.store.Count(); a++)
        for (int b = 0; b < m.store.Count(); b++) {
            SCOPED_TRACE(testing::Message() << a << " " << b);
            std::vector<std::vector<int>> expected;
            for (int ia = 0; ia < m.topo.PntPolI(a).Count(); ia++)
                for (int ib = 0; ib < m.topo.PntPolI(b).Count(); ib++) {
                    const PPI pa = m.topo.PntPolI(a).Get(ia);
                    const PPI pb = m.topo.PntPolI(b).Get(ib);
                    if (pa.m_polI != pb.m_polI)
                        continue;
                    const int n = m.pols.Get(pa.m_polI).Count();
                    if (pb.m_pntI == (pa.m_pntI + 1) % n)
                        expected.push_back({pa.m_polI, 0, pa.m_pntI, 0});
                    else if (pa.m_pntI == (pb.m_pntI + 1) % n)
                        expected.push_back({pa.m_polI, 0, pb.m_pntI, 1});
                }
            DynamicArray<SIEP> out;
            m.topo.TwoPntIncidPolys(a, b, out, false);
            std::vector<std::vector<int>> got;
            for (int r = 0; r < out.Count(); r++)
                got.push_back(Rec(out.Get(r)));
            EXPECT_EQ(got, expected);
        }
}

TEST(PolTopo, ABridgeEdgeCancelsWithToggle)
{
    // The square (0, 0) .. (4, 4) with the hole [1, 3]^2 joined in; a second
    // polygon beside it shares the outline's edge 1-2.
    Points<double> store;
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 4, 0),
                                  Vec3<double>(0, 4, 0), Vec3<double>(1, 1, 0), Vec3<double>(3, 1, 0),
                                  Vec3<double>(3, 3, 0), Vec3<double>(1, 3, 0), Vec3<double>(6, 2, 0)})
        store.AddPnt(p);
    Container<DynamicArray<int>> loops;
    DynamicArray<int>& o = loops.AddNew(2);
    DynamicArray<int>& h = loops.AddNew(2);
    for (int i = 0; i < 4; i++) {
        o.AddItemToArray(i, 4);
        h.AddItemToArray(4 + i, 4);
    }
    Container<Pol> pols;
    Pol* holed_p = new Pol(store);
    pols.m_array = MoveItemToCont(pols.m_array, pols.m_count, pols.m_count_mem, holed_p, 2);
    Pol& holed = *holed_p;
    ASSERT_TRUE(holed.AllocPol(loops, 1e-10));
    Pol* side = new Pol(store);
    const int side_pnts[] = {1, 8, 2};
    ASSERT_TRUE(side->AllocPol(side_pnts, 3));
    pols.m_array = MoveItemToCont(pols.m_array, pols.m_count, pols.m_count_mem, side, 2);
    PolTopo<double, Pol> topo(pols, store);
    topo.AllocPntPolI();
    // The bridge: an edge with a twin.
    int bridge = -1;
    for (int k = 0; k < holed.Count() && bridge < 0; k++)
        for (int j = 0; j < holed.Count(); j++)
            if (j != k && holed.IsEdgTwin(k, j))
                bridge = k;
    ASSERT_GE(bridge, 0);
    const int a = holed.PntI(bridge);
    const int b = holed.PntI((bridge + 1) % holed.Count());
    DynamicArray<SIEP> both;
    topo.TwoPntIncidPolys(a, b, both, false);
    EXPECT_EQ(both.Count(), 2);
    DynamicArray<SIEP> cancelled;
    topo.TwoPntIncidPolys(a, b, cancelled, true);
    EXPECT_EQ(cancelled.Count(), 0);
    DynamicArray<int> on_edge;
    on_edge.AddItemToArray(42, 1);
    topo.EdgIncidPolys(PPI{0, bridge}, on_edge);
    EXPECT_EQ(IndexVals(on_edge), (std::vector<int>{42}));
    // The outline's edge 1-2 borders both polygons once.
    DynamicArray<SIEP> outline;
    topo.TwoPntIncidPolys(1, 2, outline, true);
    ASSERT_EQ(outline.Count(), 2);
    EXPECT_EQ(outline.Get(1).m_surfI, 1);
    EXPECT_EQ(outline.Get(1).m_surfEdgPntI, 1);
}

TEST(PolTopo, PointQueries)
{
    // Two triangles on the diagonal 0-2 and a quad 1 4 5 2 beside them.
    Mesh m({{0, 1, 2}, {0, 2, 3}, {}, {1, 4, 5, 2}}, 2);
    m.topo.AllocPntPolI();
    EXPECT_EQ(m.topo.PntPolCount(2), 3);
    EXPECT_EQ(m.topo.PntPolCount(4), 1);
    DynamicArray<int> pnts;
    m.topo.PntIncidPnts(2, pnts);
    EXPECT_EQ(IndexVals(pnts), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_ASRT(m.topo.PntIncidPnts(2, pnts), "PntIncidPnts", "out.m_count==0 && out.m_count_mem==0");
    DynamicArray<int> polys;
    polys.AddItemToArray(3, 1);
    m.topo.PntIncidPolys(2, polys);
    EXPECT_EQ(IndexVals(polys), (std::vector<int>{3, 0, 1}));
    DynamicArray<PPI> ppis;
    m.topo.PntIncidPolys(1, ppis);
    ASSERT_EQ(ppis.Count(), 2);
    EXPECT_EQ(ppis.Get(1).m_polI, 3);
    EXPECT_EQ(ppis.Get(1).m_pntI, 0);
    DynamicArray<int> on_edge;
    m.topo.EdgIncidPolys(PPI{0, 2}, on_edge);
    EXPECT_EQ(IndexVals(on_edge), (std::vector<int>{0, 1}));

    EXPECT_TRUE(m.topo.IsPntInPol(4, 3));
    EXPECT_FALSE(m.topo.IsPntInPol(4, 0));
    EXPECT_FALSE(m.topo.IsPntInPol(3, 2));
    DynamicArray<int> none;
    EXPECT_EQ(FindPolWithPnts(m.topo, none), -1);
    DynamicArray<int> diag;
    diag.AddItemToArray(0, 2);
    diag.AddItemToArray(2, 2);
    const int found = FindPolWithPnts(m.topo, diag);
    EXPECT_TRUE(found == 0 || found == 1);
    diag.AddItemToArray(3, 2);
    EXPECT_EQ(FindPolWithPnts(m.topo, diag), 1);
    diag.AddItemToArray(4, 2);
    EXPECT_EQ(FindPolWithPnts(m.topo, diag), -1);

    m.topo.RemovePol(0);
    EXPECT_EQ(m.topo.PntPolCount(2), 2);
    EXPECT_EQ(m.topo.PntPolCount(0), 1);
    EXPECT_ASRT(m.topo.RemovePol(2), "RemovePol", "!ex_polys.IsEmpty(polI)");
    EXPECT_ASRT(m.topo.AllocPntPolI(), "AllocPntPolI", "pntpolI.Count()==0");
    m.topo.FreePntPolI();
    EXPECT_ASRT(m.topo.PntPolCount(0), "PntPolCount", "IsTopoPntPolI()");
    // Only the listed polygons.
    DynamicArray<int> list;
    list.AddItemToArray(3, 2);
    list.AddItemToArray(2, 2);
    m.topo.AllocPntPolI(list);
    EXPECT_EQ(m.topo.PntPolCount(2), 1);
    EXPECT_EQ(m.topo.PntPolCount(0), 0);
}

TEST(PolTopo, AnEmptyStoreBuildsNothing)
{
    Points<double> store;
    Container<Pol> pols;
    PolTopo<double, Pol> topo(pols, store);
    topo.AllocPntPolI();
    topo.AllocPntPolI();
    EXPECT_TRUE(topo.IsTopoPntPolI());
    EXPECT_EQ(topo.PolCount(), 0);
}

} // namespace

}  // namespace PolTopo_test

#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace PolysConnect_test {

namespace {

using orbak_testing::NewLine;

// The unit cube: faces bottom, top, front, back, left, right, so that faces
// 2k and 2k + 1 are opposite.
struct Cube {
    Polys mesh{nullptr};
    Cube()
    {
        for (int i = 0; i < 8; i++)
            mesh.m_pnts.AddPnt(Vec3<double>(i & 1, (i >> 1) & 1, (i >> 2) & 1));
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces)
            mesh.AddPolFromIndexArray(f, 4, 6);
        mesh.poltop.AllocPntPolI();
    }
};

// A flat surface whose one ring is a closed chain of lines through mesh points.
Surf* RingSurf(Points<double>& pnts, std::initializer_list<int> ring)
{
    const std::vector<int> r(ring);
    Container<BaseSegment<double>> chain;
    for (std::size_t k = 0; k < r.size(); k++) {
        BaseSegment<double>* seg = NewLine(pnts, r[k], r[(k + 1) % r.size()]);
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
    }
    return new FSurf(pnts, chain);
}

// Surfaces 0: the triangle 0 1 2; 1: shares the side 1-2; 2: meets 0 at
// point 0 only; 3: far away; 4: the one point 3 (every segment singular).
struct Surfaces {
    Polys mesh{nullptr};
    Surfaces()
    {
        for (int i = 0; i < 9; i++)
            mesh.m_pnts.AddPnt(Vec3<double>(i, i % 2, 0));
        for (std::initializer_list<int> ring : {std::initializer_list<int>{0, 1, 2}, {2, 1, 3}, {0, 4, 5}, {6, 7, 8}, {3, 3}})
            mesh.m_surfs.m_array = MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count,
                                                  mesh.m_surfs.m_count_mem, RingSurf(mesh.m_pnts, ring), 5);
        mesh.surftop.AllocPntSurfI();
    }
    std::vector<int> Connected(int surfI) const
    {
        DynamicArray<SIEP> list;
        mesh.CalculateConnectedSurf(list, surfI);
        std::vector<int> out;
        for (int i = 0; i < list.Count(); i++)
            out.push_back(list.Get(i).m_surfI);
        return out;
    }
};

PNTEDGPARAMPARAM Cut(int pnt, int corner, int edg, Vec3<double> pos)
{
    return PNTEDGPARAMPARAM{pnt, corner, pos, edg, -1, -1};
}

}  // namespace

TEST(PolysConnect, EachFaceOfACubeHasItsFourSideNeighbours)
{
    Cube c;
    for (int f = 0; f < 6; f++) {
        SCOPED_TRACE(f);
        DynamicArray<PPI> list;
        c.mesh.CalculateConnectedPol(list, f);
        std::set<int> got;
        for (int i = 0; i < list.Count(); i++) {
            got.insert(list.Get(i).m_polI);
            // The entry names a corner of that face at a point of f.
            const int p = c.mesh.m_pols.Get(list.Get(i).m_polI).PntI(list.Get(i).m_pntI);
            EXPECT_TRUE(c.mesh.poltop.IsPntInPol(p, f));
        }
        EXPECT_EQ(list.Count(), 4);
        std::set<int> sides;
        for (int g = 0; g < 6; g++)
            if (g != f && g != (f ^ 1))
                sides.insert(g);
        EXPECT_EQ(got, sides);
    }
}

// Surfaces met at the first point of each real segment, each once, the
// surface itself taken out by the last entry taking its place.
TEST(PolysConnect, SurfacesMeetingAtSegmentStarts)
{
    const Surfaces s;
    EXPECT_EQ(s.Connected(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(s.Connected(1), (std::vector<int>{0}));
    EXPECT_EQ(s.Connected(2), (std::vector<int>{0}));
    EXPECT_TRUE(s.Connected(3).empty());
    EXPECT_TRUE(s.Connected(4).empty());

    // Point 2 lies on surfaces 0 and 1: one entry each, the list's own kept.
    DynamicArray<SIEP> list;
    list.AddItemToArray(SIEP{1, 0, 0, 0}, 2);
    PntIncidUniqueNurbs(s.mesh.surftop, 2, list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0).m_surfI, 1);
    EXPECT_EQ(list.Get(1).m_surfI, 0);
    EXPECT_EQ(list.Get(1).m_surfEdg, 2);
}

TEST(PolysConnectDeathTest, ListsMustBeEmptyAndTopologyBuilt)
{
    Cube c;
    DynamicArray<PPI> full;
    full.AddItemToArray(PPI{0, 0}, 1);
    EXPECT_ASRT(c.mesh.CalculateConnectedPol(full, 0), "CalculateConnectedPol", "incidPol.Count()==0");
    Surfaces s;
    DynamicArray<SIEP> some;
    some.AddItemToArray(SIEP{}, 1);
    EXPECT_ASRT(s.mesh.CalculateConnectedSurf(some, 0), "CalculateConnectedSurf", "incidSurf.Count()==0");
    s.mesh.surftop.FreePntSurfI();
    DynamicArray<SIEP> list;
    EXPECT_ASRT(PntIncidUniqueNurbs(s.mesh.surftop, 0, list), "PntIncidUniqueNurbs", "IsPntSurfI()");
}

// The square (0, 0) .. (4, 4) with the hole [1, 3]^2 joined by a bridge from
// point 0 to point 4: the loop visits point 0 at corners 0 and 4, opening
// below the bridge at corner 0 and above it at corner 4.
TEST(PolysConnect, CutEdgeFromAMeshPointTriesEachCornerAtIt)
{
    Polys mesh(nullptr);
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 4, 0),
                                  Vec3<double>(0, 4, 0), Vec3<double>(1, 1, 0), Vec3<double>(3, 1, 0),
                                  Vec3<double>(3, 3, 0), Vec3<double>(1, 3, 0), Vec3<double>(9, 9, 0)})
        mesh.m_pnts.AddPnt(p);
    const int loop[10] = {0, 1, 2, 3, 0, 4, 7, 6, 5, 4};
    ASSERT_TRUE(mesh.AddPolFromIndexArray(loop, 10, 1));
    Pol& pol = mesh.m_pols.GetM(0);
    ASSERT_EQ(pol.Count(), 10);
    pol.Alloc2d();
    mesh.poltop.AllocPntPolI();
    const PNTEDGPARAMPARAM at = Cut(0, -1, -1, Vec3<double>(0, 0, 0));
    const struct {
        Vec3<double> to;
        bool at_corner0, at_corner4;
    } cases[] = {
        {{2, 0.5, 0}, true, false},
        {{0.5, 2, 0}, false, true},
        {{-1, -1, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.y);
        const PNTEDGPARAMPARAM b = Cut(-1, -1, -1, c.to);
        EXPECT_EQ(pol.IsCutEdgInsidePolygon(Cut(0, 0, -1, at.pos), b, 1e-10), c.at_corner0);
        EXPECT_EQ(pol.IsCutEdgInsidePolygon(Cut(0, 4, -1, at.pos), b, 1e-10), c.at_corner4);
        EXPECT_EQ(mesh.IsCutEdgInsidePol(0, at, b, 1e-10), c.at_corner0 || c.at_corner4);
    }

    // A point the polygon does not visit has no corner to start from.
    EXPECT_FALSE(mesh.IsCutEdgInsidePol(0, Cut(8, -1, -1, Vec3<double>(9, 9, 0)),
                                        Cut(-1, -1, -1, Vec3<double>(2, 0.5, 0)), 1e-10));
    // Neither a point nor a corner: the polygon's own test, from edge 1.
    const PNTEDGPARAMPARAM on_edge = Cut(-1, -1, 1, Vec3<double>(4, 2, 0));
    EXPECT_TRUE(mesh.IsCutEdgInsidePol(0, on_edge, Cut(-1, -1, -1, Vec3<double>(3.5, 2, 0)), 1e-10));
    EXPECT_FALSE(mesh.IsCutEdgInsidePol(0, on_edge, Cut(-1, -1, -1, Vec3<double>(5, 2, 0)), 1e-10));
}

TEST(PolysConnect, UnifyCloseRingPntsIsStrictAndKeepsTheEarlierIndex)
{
    Points<double> pnts;
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(0.01, 0, 0), Vec3<double>(0, 0.005, 0),
                                  Vec3<double>(0.009, 0.009, 0.009), Vec3<double>(0.018, 0, 0)})
        pnts.AddPnt(p);
    const struct {
        std::vector<int> ring;
        bool changed;
        std::vector<int> after;
    } cases[] = {
        {{0, 1}, false, {0, 1}},            // 0.01 apart on one axis
        {{1, 0, 2}, true, {1, 0, 0}},       // the later index takes the earlier
        {{2, 0}, true, {2, 2}},
        {{0, 3}, true, {0, 0}},             // within on every axis
        {{0, 0}, false, {0, 0}},            // the same index is no change
        {{0}, false, {0}},
        {{}, false, {}},
        // Compared with the index a position holds by then: 4 is close to 3
        // but not to 0, which 3 became.
        {{0, 3, 4}, true, {0, 0, 4}},
    };
    for (const auto& c : cases) {
        DynamicArray<int> ring;
        for (int i : c.ring)
            ring.AddItemToArray(i, 4);
        EXPECT_EQ(UnifyCloseRingPnts(pnts, ring, 0.01), c.changed);
        std::vector<int> after;
        for (int i = 0; i < ring.Count(); i++)
            after.push_back(ring.Get(i));
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace PolysConnect_test

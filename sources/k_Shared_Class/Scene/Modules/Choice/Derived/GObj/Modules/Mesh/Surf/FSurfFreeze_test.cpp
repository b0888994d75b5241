#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/SurfMeshTesting.h"

namespace FSurfFreeze_test {

namespace {

using orbak_testing::SurfMesh;

std::vector<int> Corners(const Pol& pol)
{
    std::vector<int> r;
    for (int k = 0; k < pol.Count(); k++)
        r.push_back(pol.PntI(k));
    return r;
}

// The corners strictly between from and to, walking the ring from from.
std::vector<int> Between(const Pol& pol, int from, int to)
{
    std::vector<int> ring = Corners(pol);
    const auto start = std::find(ring.begin(), ring.end(), from);
    EXPECT_NE(start, ring.end());
    std::rotate(ring.begin(), start, ring.end());
    std::vector<int> r;
    for (size_t k = 1; k < ring.size() && ring[k] != to; k++)
        r.push_back(ring[k]);
    return r;
}

struct Frozen {
    SurfMesh m;
    Container<Pol> pols;
    Container<DynamicArray<int>> edgpnts;

    Frozen(bool curved, int div)
    {
        m.AddSquares(curved);
        m.mesh.AllocTopo();
        for (int s = 0; s < 2; s++)
            m.mesh.m_surfs.GetM(s).Freeze(pols, m.mesh.m_pnts, edgpnts, m.mesh.surftop, div);
    }
    int NewPnts() const { return m.mesh.m_pnts.Count() - 8; }
};

} // namespace

TEST(FSurfFreeze, NeighboursShareTheirCurvedSidesPointsInOppositeOrder)
{
    Frozen f(true, 2);
    ASSERT_EQ(f.pols.Count(), 2);
    ASSERT_EQ(f.edgpnts.Count(), f.m.mesh.surftop.EdgCount());
    const std::vector<int> left = Between(f.pols.Get(0), 1, 2);
    std::vector<int> right = Between(f.pols.Get(1), 2, 1);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(int(left.size()), f.NewPnts()) << "the side's points are made once";
    std::reverse(right.begin(), right.end());
    EXPECT_EQ(left, right);
    for (int p : left)
        EXPECT_GE(p, 8);
    // The samples lie on the bulge, beyond the straight side.
    EXPECT_GT(f.m.mesh.m_pnts.PntsArray().Get(left[left.size() / 2]).m_pos.x, 1.1);
}

TEST(FSurfFreeze, StraightSidesAddNoPointsAndThePolygonTakesTheAttributes)
{
    SurfMesh m;
    m.AddSquares(false);
    m.mesh.m_surfs.GetM(0).SetAttrs(4, 5, 6);
    m.mesh.AllocTopo();
    Container<Pol> pols;
    Container<DynamicArray<int>> edgpnts;
    for (int s = 0; s < 2; s++)
        m.mesh.m_surfs.GetM(s).Freeze(pols, m.mesh.m_pnts, edgpnts, m.mesh.surftop, 4);
    EXPECT_EQ(m.mesh.m_pnts.Count(), 8);
    ASSERT_EQ(pols.Count(), 2);
    std::vector<int> left = Corners(pols.Get(0));
    std::vector<int> right = Corners(pols.Get(1));
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    EXPECT_EQ(left, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(right, (std::vector<int>{1, 2, 4, 5}));
    const Pol& p = pols.Get(0);
    EXPECT_EQ(std::vector<int>({p.Attr1, p.Attr2, p.Attr3, p.Attr4}), std::vector<int>({4, 5, 6, 0}));
}

TEST(FSurfFreeze, DivisionsBelowTwoCountAsTwo)
{
    const int two = Frozen(true, 2).NewPnts();
    EXPECT_EQ(Frozen(true, 0).NewPnts(), two);
    EXPECT_EQ(Frozen(true, 1).NewPnts(), two);
    EXPECT_GT(Frozen(true, 3).NewPnts(), two);
}

TEST(FSurfFreeze, SidesWithoutTopologyEdgesAreLeftOutAndAnEmptyPolygonIsNotAppended)
{
    SurfMesh m;
    m.mesh.AllocTopo();
    // A surface the topology does not know: every side is left out.
    FSurf& s = m.Add({m.Line(0, 1), m.Line(1, 2), m.Line(2, 3), m.Line(3, 0)});
    Container<Pol> pols;
    Container<DynamicArray<int>> edgpnts;
    s.Freeze(pols, m.mesh.m_pnts, edgpnts, m.mesh.surftop, 2);
    EXPECT_EQ(pols.Count(), 0);

    FSurf none(m.mesh.m_pnts);
    none.Freeze(pols, m.mesh.m_pnts, edgpnts, m.mesh.surftop, 2);
    EXPECT_EQ(pols.Count(), 0);
}

// The loops' lists serve one surface after another: a surface frozen again
// after another of fewer loops gives the polygon it gave the first time.
TEST(FSurfFreeze, ASurfaceFrozenAgainAfterAnotherGivesTheSamePolygon)
{
    SurfMesh m;
    for (const Vec3<double>& p : {Vec3<double>(0.25, 0.25, 0), Vec3<double>(0.75, 0.25, 0),
                                  Vec3<double>(0.75, 0.75, 0), Vec3<double>(0.25, 0.75, 0)})
        m.mesh.m_pnts.AddPnt(p);
    FSurf& holed = m.Add({m.Line(0, 1), m.Line(1, 2), m.Line(2, 3), m.Line(3, 0)});
    Container<BaseSegment<double>> hole;
    for (const auto& [a, b] : {std::pair{11, 10}, std::pair{10, 9}, std::pair{9, 8}, std::pair{8, 11}})
        hole.m_array = MoveItemToCont(hole.m_array, hole.m_count, hole.m_count_mem, m.Line(a, b), 4);
    FSurf::AddHoleSegs(holed, hole, 1);
    m.Add({m.Line(1, 4), m.Line(4, 5), m.Line(5, 2), m.Line(2, 1)});
    m.mesh.AllocTopo();
    Container<Pol> pols;
    Container<DynamicArray<int>> edgpnts;
    for (int s : {0, 1, 0})
        m.mesh.m_surfs.GetM(s).Freeze(pols, m.mesh.m_pnts, edgpnts, m.mesh.surftop, 2);
    ASSERT_EQ(pols.Count(), 3);
    EXPECT_EQ(pols.Get(0).Count(), 10) << "the outline and the hole, joined";
    EXPECT_EQ(Corners(pols.Get(2)), Corners(pols.Get(0)));
    EXPECT_EQ(Corners(pols.Get(1)), (std::vector<int>{1, 4, 5, 2}));
}

TEST(FSurfAllocPolygon, EdgesAreTheTopologysTwoPointEdgesElseNewLines)
{
    SurfMesh m;
    m.Add({m.Line(1, 4), m.Line(4, 5), m.Line(5, 2), m.Line(2, 1)});
    m.mesh.AllocTopo();
    Pol pol(m.mesh.m_pnts);
    ASSERT_TRUE(pol.AllocPol(std::vector<int>{0, 1, 2, 3}.data(), 4));
    pol.Alloc2d();
    FSurf s(m.mesh.m_pnts);
    FSurf::AllocPolygon(s, pol, m.mesh.surftop);
    ASSERT_EQ(s.IhCount(), 1);
    ASSERT_EQ(s.EdgCount(0), 4);
    for (int i = 0; i < 4; i++) {
        const BaseSegment<double>& e = s.Edgs(0).Get(i);
        EXPECT_EQ(e.Count(), 2);
        EXPECT_EQ(e.FirstPnt(), i);
        EXPECT_EQ(e.LastPnt(), (i + 1) % 4);
    }
    // Side 1 -> 2 is the neighbour's edge, a copy of its segment run from 1.
    EXPECT_NE(&s.Edgs(0).Get(1), &m.Edg(0, 3));
    EXPECT_TRUE(s.ih3D.Get(0).IsClosedLocked());
}

TEST(FSurfAllocPolygon, AHoleBecomesASecondLoop)
{
    SurfMesh m;
    for (const Vec3<double>& p : {Vec3<double>(0.25, 0.25, 0), Vec3<double>(0.75, 0.25, 0),
                                  Vec3<double>(0.75, 0.75, 0), Vec3<double>(0.25, 0.75, 0)})
        m.mesh.m_pnts.AddPnt(p);
    m.mesh.AllocTopo();
    Container<DynamicArray<int>> loops;
    loops.ReAllocNew(2);
    for (int v : {0, 1, 2, 3})
        loops.GetM(0).AddItemToArray(v, 4);
    for (int v : {11, 10, 9, 8})
        loops.GetM(1).AddItemToArray(v, 4);
    Pol pol(m.mesh.m_pnts);
    ASSERT_TRUE(pol.AllocPol(loops, 1e-10));
    // The joined loop splits by its projection, as in the mesh.
    pol.Alloc2d();
    FSurf s(m.mesh.m_pnts);
    FSurf::AllocPolygon(s, pol, m.mesh.surftop);
    ASSERT_EQ(s.IhCount(), 2);
    EXPECT_EQ(s.EdgCount(0), 4);
    EXPECT_EQ(s.EdgCount(1), 4);
    EXPECT_LT(s.Edgs(0).Get(0).FirstPnt(), 4) << "the outline first";
    EXPECT_GE(s.Edgs(1).Get(0).FirstPnt(), 8);
}

TEST(FSurfAllocPolygon, NeedsEdgeListsOverTheStore)
{
    SurfMesh m;
    Pol pol(m.mesh.m_pnts);
    ASSERT_TRUE(pol.AllocPol(std::vector<int>{0, 1, 2}.data(), 3));
    FSurf s(m.mesh.m_pnts);
    EXPECT_ASRT(FSurf::AllocPolygon(s, pol, m.mesh.surftop), "AllocPolygon", "surftop.IsPntEdg()");
}

} // namespace FSurfFreeze_test

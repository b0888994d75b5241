#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SEdg.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/SurfMeshTesting.h"

namespace SEdg_test {

namespace {

using orbak_testing::SurfMesh;

std::vector<std::vector<int>> Shared(const SurfMesh& m, const BaseSegment<double>& seg)
{
    DynamicArray<SIEO> out;
    SEdg::FindSharedEdges(m.mesh.surftop, out, seg);
    std::vector<std::vector<int>> r;
    for (int i = 0; i < out.Count(); i++)
        r.push_back({out.Get(i).m_surfI, out.Get(i).m_ih, out.Get(i).m_edgI, out.Get(i).m_orient});
    return r;
}

int FirstPnt(const SObject<BaseSegment<double>>& s) { return s.Obj().FirstPnt(); }

} // namespace

TEST(SurfTopoEdges, ASideSharedEitherWayIsOneEdgeFoundWithItsDirection)
{
    for (bool curved : {false, true}) {
        SCOPED_TRACE(curved ? "curved side" : "straight side");
        SurfMesh m;
        m.AddSquares(curved);
        m.mesh.AllocTopo();
        const SurfTopo& t = m.mesh.surftop;
        ASSERT_TRUE(t.IsPntEdg());
        EXPECT_EQ(t.EdgCount(), 7) << "four sides each, the common one once";
        EXPECT_EQ(&t.EdgSeg(1), &m.Edg(0, 1)) << "an edge keeps the first surface's segment";

        const TopoEdg own = t.FindEdg(m.Edg(0, 1));
        EXPECT_EQ(int(own.Idx()), 1);
        EXPECT_EQ(own.Orient(), 0);
        const TopoEdg other = t.FindEdg(m.Edg(1, 3));
        EXPECT_EQ(int(other.Idx()), 1);
        EXPECT_EQ(other.Orient(), 1);

        // The copy runs the way the record was found: from the edge's last point.
        SObject<BaseSegment<double>> along, against;
        t.ExportEdgNSeg(own, along);
        t.ExportEdgNSeg(other, against);
        EXPECT_EQ(FirstPnt(along), 1);
        EXPECT_EQ(FirstPnt(against), 2);
        EXPECT_EQ(against.Obj().LastPnt(), 1);
        EXPECT_EQ(against.Obj().Count(), curved ? 3 : 2);
    }
}

TEST(SurfTopoEdges, EqualEndsWithOtherInnerPointsOrCountsAreOtherEdges)
{
    SurfMesh m;
    m.Add({m.Line(0, 1), m.Arc(1, 6, 2), m.Line(2, 3), m.Line(3, 0)});
    m.Add({m.Line(1, 4), m.Line(4, 5), m.Line(5, 2), m.Arc(2, 7, 1)});
    m.mesh.AllocTopo();
    const SurfTopo& t = m.mesh.surftop;
    EXPECT_EQ(t.EdgCount(), 8);
    const TopoEdg e = t.FindEdg(m.Edg(1, 3));
    EXPECT_EQ(int(e.Idx()), 7);
    EXPECT_EQ(e.Orient(), 0);

    std::unique_ptr<BaseSegment<double>> straight(m.Line(2, 1));
    const TopoEdg none = t.FindEdg(*straight);
    EXPECT_FALSE(none.Idx().Is());
    EXPECT_EQ(none.Orient(), -1);
}

TEST(SurfTopoEdges, ASingularSideIsNoEdgeAndIsNeverAskedFor)
{
    SurfMesh m;
    m.Add({m.Line(0, 1), m.Line(1, 1), m.Line(1, 2), m.Line(2, 0)});
    m.mesh.AllocTopo();
    EXPECT_EQ(m.mesh.surftop.EdgCount(), 3);
    EXPECT_EQ(m.mesh.surftop.PntEdg(1).Count(), 2);
    EXPECT_ASRT(m.mesh.surftop.FindEdg(m.Edg(0, 1)), "FindEdg", "!seg.IsSingularPnt()");
}

TEST(SurfTopoEdges, AnEmptyStoreBuildsNothingAndARebuildOnTablesStops)
{
    Polys empty(nullptr);
    empty.AllocTopo();
    empty.AllocTopo();
    EXPECT_EQ(empty.surftop.EdgCount(), 0);
    EXPECT_EQ(empty.surftop.pntsurfI.Count(), 0);

    SurfMesh m;
    m.AddSquares(false);
    m.mesh.AllocTopo();
    EXPECT_EQ(m.mesh.surftop.pntsurfI.Count(), 8);
    EXPECT_EQ(m.mesh.poltop.pntpolI.Count(), 8);
    EXPECT_ASRT(m.mesh.surftop.AllocEdges(), "AllocEdges", "m_edgseg.Count()==0 && m_pntedg.Count()==0");
    ClearPolygonSet(m.mesh);
    EXPECT_EQ(m.mesh.surftop.EdgCount(), 0);
    EXPECT_EQ(m.mesh.surftop.m_pntedg.Count(), 0);
}

TEST(SEdgFindSharedEdges, ListsTheSurfaceEdgesThroughTheSamePoints)
{
    SurfMesh m;
    m.AddSquares(true);
    m.mesh.AllocTopo();
    using V = std::vector<std::vector<int>>;
    EXPECT_EQ(Shared(m, m.Edg(0, 0)), (V{{0, 0, 0, 0}})) << "a lone edge: its own";
    EXPECT_EQ(Shared(m, m.Edg(0, 1)), (V{{0, 0, 1, 0}, {1, 0, 3, 1}})) << "shared the other way";
    EXPECT_EQ(Shared(m, m.Edg(1, 3)), (V{{1, 0, 3, 0}, {0, 0, 1, 1}}));

    std::unique_ptr<BaseSegment<double>> other_middle(m.Arc(1, 7, 2));
    std::unique_ptr<BaseSegment<double>> straight(m.Line(1, 2));
    EXPECT_TRUE(Shared(m, *other_middle).empty());
    EXPECT_TRUE(Shared(m, *straight).empty());

    DynamicArray<SIEO> full;
    full.AddItemToArray(SIEO{}, 1);
    SEdg::FindSharedEdges(m.mesh.surftop, full, m.Edg(0, 1));
    EXPECT_EQ(full.Count(), 1) << "an output that holds records";
    m.mesh.m_pnts.AddPnt(Vec3<double>(9, 9, 9));
    EXPECT_TRUE(Shared(m, m.Edg(0, 1)).empty()) << "a topology behind its store";
}

TEST(SEdgFindSharedEdges, ASegmentEndingWhereItStartsIsSearchedForwardsOnly)
{
    SurfMesh m;
    // One closed segment 0 1 0 whose reading backwards is itself.
    m.Add({orbak_testing::NewNurbs(m.mesh.m_pnts, {0, 1, 0}, 2, {0, 0, 0, 1, 1, 1})});
    m.mesh.AllocTopo();
    EXPECT_EQ(Shared(m, m.Edg(0, 0)).size(), 1u);
}

TEST(SEdgIsShort, FewerThanTwoSurfaceEdgesOnTheSegment)
{
    SurfMesh m;
    m.AddSquares(true);
    m.mesh.AllocTopo();
    std::unique_ptr<BaseSegment<double>> diagonal(m.Line(0, 2));
    struct Case {
        const char* name;
        const BaseSegment<double>& seg;
        bool shortness;
    } const cases[] = {
        {"no surface edge", *diagonal, true},
        {"one", m.Edg(0, 0), true},
        {"two", m.Edg(0, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsShort(m.mesh.surftop, c.seg), c.shortness) << c.name;
}

} // namespace SEdg_test

#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/PolysTesting.h"
#include "testing/SurfMeshTesting.h"

namespace PolysOpenEdges_test {

namespace {

using orbak_testing::AddPol;
using orbak_testing::NewNurbs;
using orbak_testing::SurfMesh;
constexpr double NoT = GeomPick<double>::NoT;

// What a new pick addresses and where along its edge.
struct PickAt {
    bool pol;
    int elem;
    int ih;
    int edg;
    double t;
    bool operator==(const PickAt&) const = default;
};

std::vector<PickAt> Read(const Container<GeomPick<double>>& picks)
{
    std::vector<PickAt> out;
    for (int i = 0; i < picks.Count(); i++) {
        const GeomPick<double>& p = picks.Get(i);
        EXPECT_EQ(p.IsEdgPntI(), false);
        out.push_back({p.IsPolPick(), p.ElemI(), p.Ih(), p.EdgI(), p.IsEdgT() ? p.EdgT() : NoT});
    }
    return out;
}

// The left square 0 1 2 3 and the right one 1 4 5 2 as polygons; they run
// their common side 1 - 2 the opposite ways (edge 1 of the left, 3 of the
// right).
struct TwoQuads : SurfMesh {
    TwoQuads()
    {
        AddPol(mesh, {0, 1, 2, 3});
        AddPol(mesh, {1, 4, 5, 2});
        mesh.AllocTopo();
    }
};

TEST(PolysOpenEdges, TwoQuadsSharingAnEdgeLeaveTheOtherSixOpen)
{
    TwoQuads q;
    std::vector<std::vector<int>> open(2);
    for (int p = 0; p < 2; p++)
        for (int e = 0; e < 4; e++)
            if (q.mesh.IsPolEdgOpen(p, e, true))
                open[p].push_back(e);
    EXPECT_EQ(open, (std::vector<std::vector<int>>{{0, 2, 3}, {0, 1, 2}}));
}

// The right square as a polygon, the left one as a flat surface with a
// singular joint at point 3 (its segments: 0-1, 1-2, 2-3, 3-3, 3-0).
TEST(PolysOpenEdges, EdgesSharedBetweenAPolygonAndASurfaceAreOpenOnlyWhenTheOtherKindIsLeftOut)
{
    SurfMesh s;
    s.Add({s.Line(0, 1), s.Line(1, 2), s.Line(2, 3), s.Line(3, 3), s.Line(3, 0)});
    AddPol(s.mesh, {1, 4, 5, 2});
    s.mesh.AllocTopo();

    EXPECT_TRUE(s.mesh.IsPolEdgOpen(0, 3, false));
    EXPECT_FALSE(s.mesh.IsPolEdgOpen(0, 3, true));
    EXPECT_TRUE(s.mesh.IsPolEdgOpen(0, 0, true));

    EXPECT_TRUE(s.mesh.IsSurfEdgOpen(0, 0, 1, false));
    EXPECT_FALSE(s.mesh.IsSurfEdgOpen(0, 0, 1, true));
    EXPECT_TRUE(s.mesh.IsSurfEdgOpen(0, 0, 0, true));
    // A segment on one point is no edge at all.
    EXPECT_FALSE(s.mesh.IsSurfEdgOpen(0, 0, 3, false));
}

TEST(PolysOpenEdges, TwoSurfacesSharingACurvedEdgeCloseIt)
{
    SurfMesh s;
    s.AddSquares(true);
    s.mesh.AllocTopo();
    EXPECT_FALSE(s.mesh.IsSurfEdgOpen(0, 0, 1, true));
    EXPECT_FALSE(s.mesh.IsSurfEdgOpen(1, 0, 3, false));
    EXPECT_TRUE(s.mesh.IsSurfEdgOpen(1, 0, 1, false));
}

// The common side as quadratics over parameter ranges [0, 2] on the left and
// [1, 5] on the right, run the opposite ways.
TEST(PolysOpenEdges, APickOnASharedSurfaceEdgeReachesBothAtTheSamePlace)
{
    SurfMesh s;
    s.Add({s.Line(0, 1), NewNurbs(s.mesh.m_pnts, {1, 6, 2}, 2, {0, 0, 0, 2, 2, 2}), s.Line(2, 3), s.Line(3, 0)});
    s.Add({s.Line(1, 4), s.Line(4, 5), s.Line(5, 2), NewNurbs(s.mesh.m_pnts, {2, 6, 1}, 2, {1, 1, 1, 5, 5, 5})});
    s.mesh.AllocTopo();

    Container<GeomPick<double>> picks;
    s.mesh.PickPolSurf(picks, ESurPick<double>(0, 0, 1, -1, 0.5), 1);
    EXPECT_EQ(Read(picks), (std::vector<PickAt>{{false, 0, 0, 1, 0.5}, {false, 1, 0, 3, 4}}));

    Container<GeomPick<double>> unset;
    s.mesh.PickPolSurf(unset, ESurPick<double>(1, 0, 3, -1, NoT), 1);
    EXPECT_EQ(Read(unset), (std::vector<PickAt>{{false, 1, 0, 3, NoT}, {false, 0, 0, 1, NoT}}));

    // A pick of the whole surface is on no edge.
    Container<GeomPick<double>> none;
    s.mesh.PickPolSurf(none, ESurPick<double>(0, -1, -1, -1, NoT), 1);
    EXPECT_EQ(none.Count(), 0);
}

TEST(PolysOpenEdges, APickOnASharedPolygonEdgeReachesBothInModeZeroOnly)
{
    TwoQuads q;
    Container<GeomPick<double>> picks;
    q.mesh.PickPolSurf(picks, PolPick<double>(0, 0, 1, -1, 0.25), 0);
    EXPECT_EQ(Read(picks), (std::vector<PickAt>{{true, 0, 0, 1, 0.25}, {true, 1, 0, 3, 0.75}}));

    Container<GeomPick<double>> none;
    q.mesh.PickPolSurf(none, PolPick<double>(0, 0, 1, -1, 0.25), 1);
    q.mesh.PickPolSurf(none, PolPick<double>(0, -1, -1, -1, NoT), 0);
    EXPECT_EQ(none.Count(), 0);
}

TEST(PolysOpenEdges, QueriesStopWithoutTheirCaches)
{
    SurfMesh s;
    s.AddSquares(false);
    AddPol(s.mesh, {0, 1, 2, 3});
    EXPECT_ASRT(s.mesh.IsPolEdgOpen(0, 0, false), "IsPolEdgOpen", "poltop.IsTopoPntPolI()");
    EXPECT_ASRT(s.mesh.IsSurfEdgOpen(0, 0, 0, false), "IsSurfEdgOpen", "IsPntSurfI()");
    s.mesh.poltop.AllocPntPolI();
    EXPECT_ASRT(s.mesh.IsPolEdgOpen(0, 4, false), "IsPolEdgOpen", "edgI>=0 && edgI<n");
}

}  // namespace

}  // namespace PolysOpenEdges_test

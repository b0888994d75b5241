#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CutEdg.h"

namespace CutEdg_test {

namespace {

constexpr double kTol = 1e-6;

using Faces = std::vector<std::vector<int>>;

void Fill(Polys& mesh, const std::vector<Vec3<double>>& pts, const Faces& faces)
{
    for (const Vec3<double>& p : pts)
        mesh.m_pnts.AddPnt(p);
    for (const std::vector<int>& f : faces)
        mesh.AddPolFromIndexArray(f.data(), static_cast<int>(f.size()), 4);
}

PNTEDGPARAMPARAM Rec(int pnt, const Vec3<double>& pos, int edg = -1, double param = -1)
{
    return PNTEDGPARAMPARAM{pnt, -1, pos, edg, param, -1};
}

std::vector<int> Row(const DynamicArray2D<int, 1, 16>& rows, int r)
{
    std::vector<int> out;
    for (int k = 0; r < rows.count_mem && k < rows.countII[r]; k++)
        out.push_back(*rows.GetItemP(r, k));
    return out;
}

std::vector<st_POLEDGPARAM> Places(const CutEdg& c, int p)
{
    std::vector<st_POLEDGPARAM> out;
    for (int k = 0; p < c.pntpos.count_mem && k < c.pntpos.countII[p]; k++)
        out.push_back(*c.pntpos.GetItemP(p, k));
    return out;
}

std::set<int> Corners(const Pol& pol)
{
    std::set<int> out;
    for (int k = 0; k < pol.Count(); k++)
        out.insert(pol.PntI(k));
    return out;
}

// Two unit squares side by side sharing the edge from (1, 0) to (1, 1),
// which they run in opposite directions.
struct TwoSquares {
    Polys src{nullptr};
    TwoSquares()
    {
        Fill(src, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}}, {{0, 1, 2, 3}, {1, 4, 5, 2}});
    }
};

}  // namespace

TEST(CutEdgTables, ResetGivesMeshPointsAndNoCut)
{
    TwoSquares s;
    CutEdg c(s.src, false, nullptr);
    EXPECT_EQ(c.cutpnt.Count(), 6);
    EXPECT_EQ(c.CutEdgCount(), 0);
    ASSERT_EQ(c.polcut.Count(), 2);
    EXPECT_FALSE(c.polcut.Get(0) || c.polcut.Get(1));
    EXPECT_TRUE(c.poltop.IsTopoPntPolI());
    EXPECT_TRUE(c.m_pols.Get(0).m_pol2D.IsObj());
    // A cut, then a reset: the tables are empty again.
    PNTEDGPARAMPARAM r0 = Rec(0, c.cutpnt.Get(0));
    PNTEDGPARAMPARAM r1 = Rec(-1, Vec3<double>(0.5, 0.5, 0));
    r1.edg = -1;
    c.AddCutEdg(0, r0, r1);
    c.ResetTables();
    EXPECT_EQ(c.cutpnt.Count(), 6);
    EXPECT_EQ(c.CutEdgCount(), 0);
    EXPECT_TRUE(Row(c.polinpnt, 0).empty());
    EXPECT_FALSE(c.HasCutEdg(0, 6));
    EXPECT_FALSE(c.polcut.Get(0));
}

TEST(CutEdgTables, PointOnSharedEdgeLiesOnBothPolygons)
{
    TwoSquares s;
    CutEdg c(s.src, false, nullptr);
    // Edge 1 of square 0 runs from point 1 to 2; square 1 runs it from 2 to 1.
    PNTEDGPARAMPARAM r0 = Rec(-1, Vec3<double>(1, 0.25, 0), 1, 0.25);
    PNTEDGPARAMPARAM r1 = Rec(3, c.cutpnt.Get(3));
    EXPECT_EQ(c.AddCutEdg(0, r0, r1), 0);
    ASSERT_EQ(r0.pnt, 6);
    EXPECT_EQ(c.cutpnt.Count(), 7);
    EXPECT_EQ(Row(c.poledgpnt, 0), std::vector<int>{6});
    EXPECT_EQ(Row(c.poledgpnt, 1), std::vector<int>{6});
    const std::vector<st_POLEDGPARAM> at = Places(c, 6);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NE(at[0].pol, at[1].pol);
    EXPECT_DOUBLE_EQ(at[0].param + at[1].param, 1.0);
    EXPECT_TRUE(c.polcut.Get(0) && c.polcut.Get(1));
    EXPECT_TRUE(c.HasCutEdg(6, 3));
    EXPECT_TRUE(c.HasCutEdg(3, 6));
    EXPECT_FALSE(c.HasCutEdg(6, 2));
    EXPECT_FALSE(c.HasCutEdg(-1, 6));

    // Both ends at mesh points: no new position, every polygon at them marked.
    c.ResetTables();
    PNTEDGPARAMPARAM m0 = Rec(0, c.cutpnt.Get(0));
    PNTEDGPARAMPARAM m1 = Rec(4, c.cutpnt.Get(4));
    c.AddCutEdg(0, m0, m1);
    EXPECT_EQ(c.cutpnt.Count(), 6);
    EXPECT_TRUE(c.polcut.Get(0) && c.polcut.Get(1));

    // A mesh point is never replaced.
    c.ReplacePnt(0, 5, nullptr);
    EXPECT_EQ(c.edgpnt0.Get(0), 0);
}

TEST(CutEdgTables, ReplaceMovesEdgeEndsAndReregisters)
{
    TwoSquares s;
    CutEdg c(s.src, false, nullptr);
    PNTEDGPARAMPARAM a = Rec(-1, Vec3<double>(0.5, 0.5, 0));
    PNTEDGPARAMPARAM b = Rec(-1, Vec3<double>(0.5, 0.25, 0));
    c.AddCutEdg(0, a, b);
    PNTEDGPARAMPARAM d = Rec(b.pnt, c.cutpnt.Get(b.pnt));
    PNTEDGPARAMPARAM e = Rec(0, c.cutpnt.Get(0));
    c.AddCutEdg(0, d, e);
    // b's ends go to a: edge 0 joins a to a, edge 1 a to 0.
    c.ReplacePnt(b.pnt, a.pnt, nullptr);
    EXPECT_EQ(c.edgpnt1.Get(0), a.pnt);
    EXPECT_EQ(c.edgpnt0.Get(1), a.pnt);
    EXPECT_EQ(Row(c.polinpnt, 0), std::vector<int>{a.pnt});
    EXPECT_EQ(c.PntEdgCount(b.pnt), 0);
    EXPECT_EQ(c.PntEdgCount(a.pnt), 3);
    // Registered again on an edge instead of inside.
    const st_POLEDGPARAM on{0, 0, 0.5};
    c.ReplacePnt(a.pnt, -1, &on);
    EXPECT_TRUE(Row(c.polinpnt, 0).empty());
    EXPECT_EQ(Row(c.poledgpnt, 0), std::vector<int>{a.pnt});
}

TEST(CutEdgTables, FindersTestABoxAndCorrespondingPointFollowsTheEdge)
{
    TwoSquares s;
    CutEdg c(s.src, false, nullptr);
    PNTEDGPARAMPARAM a = Rec(-1, Vec3<double>(0.5, 0.5, 0));
    PNTEDGPARAMPARAM b = Rec(-1, Vec3<double>(0.5, 0, 0), 0, 0.5);
    c.AddCutEdg(0, a, b);
    EXPECT_EQ(c.FindInnerPnt(0, Vec3<double>(0.5 + 0.125, 0.5, 0), 0.125), a.pnt);
    EXPECT_EQ(c.FindInnerPnt(0, Vec3<double>(0.5 + 0.126, 0.5, 0), 0.125), -1);
    // A box, not a ball: 0.1 off in two coordinates is inside 0.1.
    EXPECT_EQ(c.FindInnerPnt(0, Vec3<double>(0.6, 0.6, 0), 0.1), a.pnt);
    EXPECT_EQ(c.FindInnerPnt(1, Vec3<double>(0.5, 0.5, 0), 0.1), -1);
    EXPECT_EQ(c.FindEdgPnt(0, 3, Vec3<double>(0.5, 0, 0), 1e-9), b.pnt);
    EXPECT_EQ(c.FindEdgPnt(0, 0, Vec3<double>(0.5, 0.5, 0), 1e-9), -1);

    CutEdg o(s.src, false, nullptr);
    PNTEDGPARAMPARAM x = Rec(0, o.cutpnt.Get(0));
    PNTEDGPARAMPARAM y = Rec(2, o.cutpnt.Get(2));
    o.AddCutEdg(0, x, y);
    EXPECT_EQ(c.CorrespondingPnt(o, 0), a.pnt);
    EXPECT_EQ(c.CorrespondingPnt(o, 2), b.pnt);
    EXPECT_EQ(o.CorrespondingPnt(c, b.pnt), 2);
    EXPECT_EQ(c.CorrespondingPnt(o, 1), -1);
    EXPECT_EQ(c.CorrespondingPnt(o, -1), -1);
}

// A square whose loop runs out to point 4 and back, so that it holds the edge
// 1-4 twice: a point on that edge has two records for the square and one
// row entry.
TEST(CutEdgTables, UnlinkOfPointOnEdgeHeldTwiceKeepsRowsConsistent)
{
    Polys src(nullptr);
    Fill(src, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}, {{0, 1, 4, 1, 2, 3}});
    CutEdg c(src, false, nullptr);
    PNTEDGPARAMPARAM a = Rec(-1, Vec3<double>(1.5, 0.5, 0), 1, 0.5);
    PNTEDGPARAMPARAM b = Rec(-1, Vec3<double>(1, 2, 0), 4, 0.5);
    c.AddCutEdg(0, a, b);
    ASSERT_EQ(Places(c, a.pnt).size(), 2u);
    ASSERT_EQ(Row(c.poledgpnt, 0), (std::vector<int>{a.pnt, b.pnt}));
    c.UnlinkPnt(a.pnt);
    EXPECT_EQ(Row(c.poledgpnt, 0), std::vector<int>{b.pnt});
    EXPECT_TRUE(Places(c, a.pnt).empty());
    c.UnlinkPnt(b.pnt);
    EXPECT_TRUE(Row(c.poledgpnt, 0).empty());
}

namespace {

// A square of side 2 in z = 0 centred on the origin (A), cut by the given
// mesh (B) through B's box tree.
struct Marked {
    Polys a{nullptr};
    Polys b{nullptr};
    Marked(const std::vector<Vec3<double>>& pts, const Faces& faces)
    {
        Fill(a, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 1, 2, 3}});
        Fill(b, pts, faces);
        A = std::make_unique<CutEdg>(a, false, nullptr);
        B = std::make_unique<CutEdg>(b, false, nullptr);
        tree.AddPols(B->m_pols);
        A->MarkCutPols(*B, tree, kTol);
    }
    std::unique_ptr<CutEdg> A;
    std::unique_ptr<CutEdg> B;
    BBtree<Pol> tree;
};

}  // namespace

// A square of side 2 in z = 0 and a square of side 1 in x = 0, both centred
// on the origin: one cut edge, inside A and across B.
TEST(CutEdgRegister, CrossingSquaresShareCutEdgeZero)
{
    Marked m({{0, -0.5, -0.5}, {0, 0.5, -0.5}, {0, 0.5, 0.5}, {0, -0.5, 0.5}}, {{0, 1, 2, 3}});
    CutEdg& A = *m.A;
    CutEdg& B = *m.B;
    ASSERT_EQ(A.CutEdgCount(), 1);
    ASSERT_EQ(B.CutEdgCount(), 1);
    const int a0 = A.edgpnt0.Get(0);
    const int a1 = A.edgpnt1.Get(0);
    EXPECT_GE(a0, 4);
    EXPECT_GE(a1, 4);
    EXPECT_EQ(Row(A.polinpnt, 0).size(), 2u);
    EXPECT_TRUE(Row(A.poledgpnt, 0).empty());
    const int b0 = B.edgpnt0.Get(0);
    const int b1 = B.edgpnt1.Get(0);
    EXPECT_GE(b0, 4);
    EXPECT_GE(b1, 4);
    EXPECT_EQ(Row(B.poledgpnt, 0).size(), 2u);
    for (int p : {b0, b1}) {
        const std::vector<st_POLEDGPARAM> at = Places(B, p);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NE(at[0].edg, -1);
    }
    // The same segment in both tables, from y = -0.5 to 0.5 on the z = 0 line.
    for (const auto& [pa, pb] : {std::pair{a0, b0}, std::pair{a1, b1}}) {
        EXPECT_NEAR((A.cutpnt.Get(pa) - B.cutpnt.Get(pb)).Length(), 0, 1e-12);
        EXPECT_NEAR(A.cutpnt.Get(pa).x, 0, 1e-12);
        EXPECT_NEAR(std::abs(A.cutpnt.Get(pa).y), 0.5, 1e-12);
    }
    EXPECT_TRUE(A.polcut.Get(0) && B.polcut.Get(0));

    // Coplanar polygons are never cut against each other.
    Polys c(nullptr);
    Fill(c, {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}}, {{0, 1, 2, 3}});
    CutEdg C(c, false, nullptr);
    BBtree<Pol> ctree;
    ctree.AddPols(C.m_pols);
    A.ResetTables();
    A.MarkCutPols(C, ctree, kTol);
    EXPECT_EQ(A.CutEdgCount(), 0);
    EXPECT_EQ(C.CutEdgCount(), 0);
}

// A curve piece through a corner of the square: the corner is one crossing
// (counted once), so one cut edge runs from the corner's point inwards.
// B's polygons meet A's square (side 2 in z = 0) at a vertex of B lying in
// the plane, and along an edge that two polygons of B share.
TEST(CutEdgRegister, VertexInPlaneAndSharedEdgeReuseTheirPoints)
{
    Marked m({{0, 0, -0.5}, {0, 0, 0.5}, {0, 0.5, 0}, {0.5, 0, 0}}, {{0, 1, 2}, {1, 0, 3}});
    CutEdg& A = *m.A;
    CutEdg& B = *m.B;
    ASSERT_EQ(A.CutEdgCount(), 2);
    ASSERT_EQ(B.CutEdgCount(), 2);
    // One new point in B (the origin, on the shared edge); its vertices 2
    // and 3 end the cut edges themselves.
    EXPECT_EQ(B.cutpnt.Count(), 5);
    const std::set<int> bends{B.edgpnt0.Get(0), B.edgpnt1.Get(0), B.edgpnt0.Get(1), B.edgpnt1.Get(1)};
    EXPECT_EQ(bends, (std::set<int>{2, 3, 4}));
    ASSERT_EQ(Places(B, 4).size(), 2u);
    // In A the origin is one point too.
    EXPECT_EQ(A.cutpnt.Count(), 7);
    for (int e = 0; e < 2; e++)
        for (const auto& [pa, pb] : {std::pair{A.edgpnt0.Get(e), B.edgpnt0.Get(e)}, std::pair{A.edgpnt1.Get(e), B.edgpnt1.Get(e)}})
            EXPECT_NEAR((A.cutpnt.Get(pa) - B.cutpnt.Get(pb)).Length(), 0, 1e-12);
}

TEST(CutEdgRegister, CurveSegmentThroughCornerCrossesOnce)
{
    Polys src(nullptr);
    Fill(src, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {{0, 1, 2, 3}});
    CutEdg c(src, false, nullptr);
    PNTEDGPARAMPARAM p0 = Rec(-1, Vec3<double>(-1, -1, 0));
    PNTEDGPARAMPARAM p1 = Rec(-1, Vec3<double>(1, 1, 0));
    c.BuildBasePols(0, c, -1, p0, p1, kTol);
    ASSERT_EQ(c.CutEdgCount(), 1);
    const int e0 = c.edgpnt0.Get(0);
    const int e1 = c.edgpnt1.Get(0);
    EXPECT_EQ(std::min(e0, e1), 0);
    EXPECT_EQ(std::max(e0, e1), 4);
    EXPECT_EQ(c.cutpnt.Get(4), Vec3<double>(1, 1, 0));
    // A second piece from the same inner end reuses its point.
    PNTEDGPARAMPARAM q0 = Rec(-1, Vec3<double>(1, 1, 0));
    PNTEDGPARAMPARAM q1 = Rec(-1, Vec3<double>(1.5, 0.5, 0));
    c.BuildBasePols(0, c, -1, q0, q1, kTol);
    ASSERT_EQ(c.CutEdgCount(), 2);
    EXPECT_EQ(c.edgpnt0.Get(1), 4);
    EXPECT_EQ(c.cutpnt.Count(), 6);
}

TEST(CutEdgRegister, EdgeHelpers)
{
    Polys src(nullptr);
    Fill(src, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}, {{0, 1, 4, 1, 2, 3}});
    CutEdg c(src, false, nullptr);
    EXPECT_DOUBLE_EQ(c.EdgParam(0, 0, Vec3<double>(0.5, 3, 0)), 0.25);
    EXPECT_DOUBLE_EQ(c.EdgParam(0, 0, Vec3<double>(-1, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(c.EdgParam(0, 0, Vec3<double>(5, 0, 0)), 1.0);
    DynamicArray<int> same;
    c.SameEdges(0, same, 1);
    ASSERT_EQ(same.Count(), 2);
    EXPECT_EQ(same.Get(0), 1);
    EXPECT_EQ(same.Get(1), 2);
}

namespace {

// The unit square with attributes 7, 8, 9, 1, a UV map equal to its corner
// positions and a second map without coordinates for it.
struct UVSquare {
    Polys src{nullptr};
    UVSquare()
    {
        Fill(src, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
        src.m_pols.GetM(0).SetAttrs(7, 8, 9, 1);
        MeshUVMap& map = src.m_uvmaps.GetM(UVMaps::AddUVMap(src.m_uvmaps, "UV", 1));
        for (int k = 0; k < 4; k++) {
            const Vec3<double>& p = src.m_pnts.PntsArray().Get(k).m_pos;
            map.m_uv.AddItemToArray(Vec2<double>(p.x, p.y), 4);
            map.m_pols.GetM(0).AddItemToArray(k, 4);
        }
        UVMaps::AddUVMap(src.m_uvmaps, "Bare", 1);
    }
};

Vec2<double> UVAt(const Polys& mesh, int polI, int pnt)
{
    const Pol& pol = mesh.m_pols.Get(polI);
    for (int k = 0; k < pol.Count(); k++)
        if (pol.PntI(k) == pnt)
            return mesh.m_uvmaps.Get(0).m_uv.Get(mesh.m_uvmaps.Get(0).m_pols.Get(polI).Get(k));
    ADD_FAILURE() << "no corner at " << pnt;
    return Vec2<double>(-1, -1);
}

}  // namespace

TEST(CutEdgCut, SquareCutBetweenEdgeMidpointsGivesTwoRectangles)
{
    for (bool orient : {false, true}) {
        SCOPED_TRACE(orient);
        UVSquare s;
        CutEdg c(s.src, false, nullptr);
        PNTEDGPARAMPARAM r0 = Rec(-1, Vec3<double>(0.5, 0, 0), 0, 0.5);
        PNTEDGPARAMPARAM r1 = Rec(-1, Vec3<double>(0.5, 1, 0), 2, 0.5);
        c.AddCutEdg(0, r0, r1);
        Polys out(nullptr);
        DynamicArray<int> list;
        c.CutPolsByEdges(out, list, orient, kTol);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Get(0), 0);
        EXPECT_EQ(out.m_pnts.Count(), 6);
        EXPECT_TRUE(out.m_pnts.PntsArray().Get(4).IsNew());
        ASSERT_EQ(out.m_pols.Count(), 2);
        std::set<std::set<int>> got;
        for (int p = 0; p < 2; p++) {
            const Pol& pol = out.m_pols.Get(p);
            EXPECT_EQ(pol.Count(), 4);
            EXPECT_EQ(pol.Attr1, 7);
            EXPECT_EQ(pol.Attr2, 8);
            EXPECT_EQ(pol.Attr3, 9);
            EXPECT_EQ(pol.Attr4, 1);
            got.insert(Corners(pol));
            const Vec2<double> uv = UVAt(out, p, r0.pnt);
            EXPECT_NEAR(uv.x, 0.5, 1e-7);
            EXPECT_NEAR(uv.y, 0.0, 1e-12);
            EXPECT_NEAR(UVAt(out, p, r1.pnt).y, 1.0, 1e-12);
            EXPECT_EQ(out.m_uvmaps.Get(1).m_pols.Get(p).Count(), 0);
            Vec3<double> n;
            ASSERT_TRUE(out.m_pnts.CalcIndexedPolygonNormal(pol.m_polpnt, n));
            EXPECT_GT(n.z, 0.99);
        }
        EXPECT_EQ(got, (std::set<std::set<int>>{{0, 4, 5, 3}, {4, 1, 2, 5}}));

        // The two halves are two pieces, each bounded by cut edge 0 once; the
        // cut edge's ends are nobody's free points.
        out.poltop.AllocPntPolI();
        Container<Polys> pieces;
        DynamicArray2D<int, 1, 1> free;
        Container<DynamicArray<int>> edges;
        c.SplitPieces(pieces, free, edges, out);
        ASSERT_EQ(pieces.Count(), 2);
        ASSERT_EQ(edges.Count(), 2);
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(pieces.Get(k).m_pols.Count(), 1);
            EXPECT_EQ(pieces.Get(k).m_pnts.Count(), 6);
            ASSERT_EQ(edges.Get(k).Count(), 1);
            EXPECT_EQ(edges.Get(k).Get(0), 0);
            ASSERT_LT(k, free.count);
            for (int i = 0; i < free.countII[k]; i++)
                EXPECT_LT(*free.GetItemP(k, i), 4);
            // The piece carries its polygon's coordinates, and none in the
            // map that had none.
            ASSERT_EQ(pieces.Get(k).m_uvmaps.Count(), 2);
            EXPECT_EQ(pieces.Get(k).m_uvmaps.Get(0).m_pols.Get(0).Count(), 4);
            EXPECT_EQ(pieces.Get(k).m_uvmaps.Get(1).m_pols.Get(0).Count(), 0);
        }
    }
}

TEST(CutEdgCut, ClosedLoopInsideGivesQuadAndSquareWithHole)
{
    Polys src(nullptr);
    Fill(src, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {{0, 1, 2, 3}});
    CutEdg c(src, false, nullptr);
    const Vec3<double> q[4] = {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}};
    int pnt[4] = {-1, -1, -1, -1};
    for (int k = 0; k < 4; k++) {
        PNTEDGPARAMPARAM r0 = Rec(pnt[k], q[k]);
        PNTEDGPARAMPARAM r1 = Rec(pnt[(k + 1) % 4], q[(k + 1) % 4]);
        c.AddCutEdg(0, r0, r1);
        pnt[k] = r0.pnt;
        pnt[(k + 1) % 4] = r1.pnt;
    }
    EXPECT_EQ(c.cutpnt.Count(), 8);
    Polys out(nullptr);
    DynamicArray<int> list;
    c.CutPolsByEdges(out, list, false, kTol);
    ASSERT_EQ(out.m_pols.Count(), 2);
    int quad = -1;
    int holed = -1;
    for (int p = 0; p < 2; p++)
        (Corners(out.m_pols.Get(p)) == std::set<int>{4, 5, 6, 7} ? quad : holed) = p;
    ASSERT_NE(quad, -1);
    ASSERT_NE(holed, -1);
    EXPECT_EQ(out.m_pols.Get(quad).Count(), 4);
    EXPECT_EQ(Corners(out.m_pols.Get(holed)), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    Container<DynamicArray<int>> rings;
    out.m_pols.GetM(holed).Alloc2d();
    out.m_pols.Get(holed).ExtractLoops(rings, false, false);
    ASSERT_EQ(rings.Count(), 2);
    EXPECT_EQ(rings.Get(0).Count(), 4);
    EXPECT_EQ(rings.Get(1).Count(), 4);
}

// A cut edge along the boundary, from a corner to a cut point of its
// following edge, divides nothing: the square comes back with the point.
TEST(CutEdgCut, CutEdgeAlongBoundaryAddsNoGraphEdge)
{
    Polys src(nullptr);
    Fill(src, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
    CutEdg c(src, false, nullptr);
    PNTEDGPARAMPARAM r0 = Rec(0, c.cutpnt.Get(0));
    PNTEDGPARAMPARAM r1 = Rec(-1, Vec3<double>(0.5, 0, 0), 0, 0.5);
    c.AddCutEdg(0, r0, r1);
    Polys out(nullptr);
    DynamicArray<int> list;
    c.CutPolsByEdges(out, list, false, kTol);
    ASSERT_EQ(out.m_pols.Count(), 1);
    EXPECT_EQ(out.m_pols.Get(0).Count(), 5);
    EXPECT_EQ(Corners(out.m_pols.Get(0)), (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(CutEdgCut, OnlyTouchedPolygonsAreReplaced)
{
    TwoSquares s;
    CutEdg c(s.src, false, nullptr);
    PNTEDGPARAMPARAM r0 = Rec(0, c.cutpnt.Get(0));
    PNTEDGPARAMPARAM r1 = Rec(2, c.cutpnt.Get(2));
    c.AddCutEdg(0, r0, r1);
    // The diagonal's ends are at mesh points, so both squares are marked;
    // the second has the cut edge only at one corner and stays whole.
    Polys out(nullptr);
    DynamicArray<int> list;
    c.CutPolsByEdges(out, list, false, kTol);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(out.m_pols.Count(), 3);
    EXPECT_EQ(out.m_pnts.Count(), 6);
}

namespace {

// The unit cube, faces facing outwards.
struct Cube {
    Polys mesh{nullptr};
    Cube()
    {
        std::vector<Vec3<double>> pts;
        for (int i = 0; i < 8; i++)
            pts.push_back(Vec3<double>(i & 1, (i >> 1) & 1, (i >> 2) & 1));
        Fill(mesh, pts, {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}});
    }
};

}  // namespace

// A quad piece along the cube's edge from (0, 0, 0) to (1, 0, 0), leaning
// towards v, classified against the cube.
TEST(CutEdgSplit, QuadAlongEdgeAgainstClosedBox)
{
    struct Case {
        const char* name;
        Vec3<double> v;
        bool reversed;
        int answer;
    };
    const Case cases[] = {
        {"inside", {0, 0.5, 0.5}, false, 2},
        {"inside reversed", {0, 0.5, 0.5}, true, 2},
        {"outside", {0, -0.5, -0.5}, false, 4},
        {"outside below", {0, 0.5, -0.5}, false, 4},
        {"on the bottom, same way", {0, 0.5, 0}, true, 3},
        {"on the bottom, other way", {0, 0.5, 0}, false, 5},
        {"on the front, same way", {0, 0, 0.5}, false, 3},
        {"on the front, other way", {0, 0, 0.5}, true, 5},
    };
    Cube cube;
    CutEdg Y(cube.mesh, false, nullptr);
    PNTEDGPARAMPARAM y0 = Rec(0, Y.cutpnt.Get(0));
    PNTEDGPARAMPARAM y1 = Rec(1, Y.cutpnt.Get(1));
    Y.AddCutEdg(0, y0, y1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polys piece(nullptr);
        const Vec3<double> e0(0, 0, 0);
        const Vec3<double> e1(1, 0, 0);
        Fill(piece, {e0, e1, e1 + c.v, e0 + c.v}, {c.reversed ? std::vector<int>{0, 3, 2, 1} : std::vector<int>{0, 1, 2, 3}});
        CutEdg X(piece, false, nullptr);
        PNTEDGPARAMPARAM x0 = Rec(0, X.cutpnt.Get(0));
        PNTEDGPARAMPARAM x1 = Rec(1, X.cutpnt.Get(1));
        X.AddCutEdg(0, x0, x1);
        DynamicArray<int> list;
        list.AddItemToArray(-1, 2);
        list.AddItemToArray(0, 2);
        EXPECT_EQ(booleanAB(X, Y, list, X, Y), c.answer);
        EXPECT_EQ(booleanAB(X, Y, DynamicArray<int>(), X, Y), 4);
    }
}

TEST(CutEdgSplit, WeldPutsBsCutPointsOntoAs)
{
    Polys a(nullptr);
    Fill(a, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}, {{0, 1, 2, 3, 4}});
    std::vector<Vec3<double>> ring;
    for (int i = 0; i < 10; i++)
        ring.push_back(Vec3<double>(std::cos(i * 0.6), std::sin(i * 0.6), 5));
    Polys b(nullptr);
    Fill(b, ring, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}});
    CutEdg A(a, false, nullptr);
    CutEdg B(b, false, nullptr);
    PNTEDGPARAMPARAM a0 = Rec(3, A.cutpnt.Get(3));
    PNTEDGPARAMPARAM a1 = Rec(4, A.cutpnt.Get(4));
    A.AddCutEdg(0, a0, a1);
    PNTEDGPARAMPARAM b0 = Rec(7, B.cutpnt.Get(7));
    PNTEDGPARAMPARAM b1 = Rec(8, B.cutpnt.Get(8));
    B.AddCutEdg(0, b0, b1);
    Polys R(nullptr);
    Fill(R, ring, {{6, 7, 8, 9}, {0, 1, 2}});
    A.UnifyPointsAobj_withBobj(B, R);
    ASSERT_EQ(A.m_pnts.Count(), 13);
    const int kept[8] = {0, 1, 2, 3, 4, 5, 6, 9};
    for (int k = 0; k < 8; k++)
        EXPECT_EQ(A.m_pnts.PntsArray().Get(5 + k).m_pos, ring[kept[k]]);
    EXPECT_EQ(R.m_pols.Get(0).m_polpnt.Get(0), 11);
    EXPECT_EQ(R.m_pols.Get(0).m_polpnt.Get(1), 3);
    EXPECT_EQ(R.m_pols.Get(0).m_polpnt.Get(2), 4);
    EXPECT_EQ(R.m_pols.Get(0).m_polpnt.Get(3), 12);
    EXPECT_EQ(Corners(R.m_pols.Get(1)), (std::set<int>{5, 6, 7}));
}

TEST(CutEdgSplit, FloodStopsAtFlaggedPolygons)
{
    Polys strip(nullptr);
    Fill(strip, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}},
         {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}});
    CutEdg c(strip, false, nullptr);
    DynamicArray<int> out;
    const int seeds[2] = {0, 2};
    c.FloodUncutPols(out, seeds, 0);
    EXPECT_EQ(out.Count(), 0);
    c.polcut.GetM(1) = true;
    c.FloodUncutPols(out, seeds, 1);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Get(0), 0);
    // Again from the same point: already flagged, nothing new.
    c.FloodUncutPols(out, seeds, 1);
    EXPECT_EQ(out.Count(), 1);
    c.ResetTables();
    c.FloodUncutPols(out, seeds + 1, 1);
    ASSERT_EQ(out.Count(), 4);
    EXPECT_EQ((std::set<int>{out.Get(1), out.Get(2), out.Get(3)}), (std::set<int>{0, 1, 2}));
}

// Two unit cubes overlapping in a corner cube of side 0.5: registered, cut
// and split, each falls into the part inside the other and the part outside.
TEST(CutEdgSplit, OverlappingCubesSplitIntoInsideAndOutside)
{
    Cube a;
    Cube b;
    b.mesh.Move(Vec3<double>(0.5, 0.5, 0.5));
    CutEdg A(a.mesh, false, nullptr);
    CutEdg B(b.mesh, false, nullptr);
    BBtree<Pol> tree;
    tree.AddPols(B.m_pols);
    A.MarkCutPols(B, tree, kTol);
    ASSERT_EQ(A.CutEdgCount(), B.CutEdgCount());
    // Three faces of each cube are crossed by two faces of the other.
    EXPECT_EQ(A.CutEdgCount(), 6);
    Polys RA(nullptr);
    Polys RB(nullptr);
    DynamicArray<int> cutA;
    DynamicArray<int> cutB;
    A.CutPolsByEdges(RA, cutA, true, kTol);
    B.CutPolsByEdges(RB, cutB, true, kTol);
    EXPECT_EQ(cutA.Count(), 3);
    EXPECT_EQ(RA.m_pols.Count(), 6);
    RA.poltop.AllocPntPolI();
    RB.poltop.AllocPntPolI();
    for (int side = 0; side < 2; side++) {
        SCOPED_TRACE(side);
        CutEdg& X = side == 0 ? A : B;
        CutEdg& Y = side == 0 ? B : A;
        Polys& RX = side == 0 ? RA : RB;
        Polys& RY = side == 0 ? RB : RA;
        Container<Polys> pieces;
        DynamicArray2D<int, 1, 1> free;
        Container<DynamicArray<int>> edges;
        X.SplitPieces(pieces, free, edges, RX);
        ASSERT_EQ(pieces.Count(), 2);
        std::multiset<int> answers;
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(pieces.Get(k).m_pols.Count(), 3);
            EXPECT_EQ(edges.Get(k).Count(), 6);
            pieces.GetM(k).poltop.AllocPntPolI();
            answers.insert(booleanAB(pieces.GetM(k), RY, edges.Get(k), X, Y));
        }
        EXPECT_EQ(answers, (std::multiset<int>{2, 4}));
    }
}

}  // namespace CutEdg_test

#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PNTEDGPARAMPARAM.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "testing/AsrtDeath.h"

namespace PolIntersect_test {

namespace {

// The anticlockwise square (0, 0) .. (4, 4) in z = 0, points 0..3, with the
// hole [1, 3]^2 (points 4..7) joined in when asked, projected.
struct Square {
    Points<double> store;
    Pol pol{store};
    explicit Square(bool with_hole)
    {
        for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 4, 0),
                                      Vec3<double>(0, 4, 0), Vec3<double>(1, 1, 0), Vec3<double>(3, 1, 0),
                                      Vec3<double>(3, 3, 0), Vec3<double>(1, 3, 0)})
            store.AddPnt(p);
        Container<DynamicArray<int>> loops;
        DynamicArray<int>& o = loops.AddNew(2);
        for (int i = 0; i < 4; i++)
            o.AddItemToArray(i, 4);
        if (with_hole) {
            DynamicArray<int>& h = loops.AddNew(2);
            for (int i = 4; i < 8; i++)
                h.AddItemToArray(i, 4);
        }
        EXPECT_TRUE(pol.AllocPol(loops, 1e-10));
        if (pol.m_pol2D.IsEmpty())
            pol.Alloc2d();
    }
};

PNTEDGPARAMPARAM Cut(int pnt, int corner, int edg, Vec3<double> pos)
{
    PNTEDGPARAMPARAM c;
    c.pnt = pnt;
    c.polpnt = corner;
    c.pos = pos;
    c.edg = edg;
    c.param = 0;
    c.segparam = 0;
    return c;
}

TEST(PolIntersect, IsPntInsidePolygonWithAJoinedHole)
{
    Square s(true);
    EXPECT_TRUE(s.pol.IsPntInsidePolygon(Vec3<double>(0.5, 2, 0), 1e-10));
    EXPECT_TRUE(s.pol.IsPntInsidePolygon(Vec3<double>(2, 3.5, 7), 1e-10));
    EXPECT_FALSE(s.pol.IsPntInsidePolygon(Vec3<double>(2, 2, 0), 1e-10));
    EXPECT_FALSE(s.pol.IsPntInsidePolygon(Vec3<double>(5, 2, 0), 1e-10));
    // Exactly on a projected corner counts as outside.
    EXPECT_FALSE(s.pol.IsPntInsidePolygon(Vec3<double>(1, 1, 0), 1e-10));
    Square plain(false);
    plain.pol.Free2d();
    EXPECT_ASRT(plain.pol.IsPntInsidePolygon(Vec3<double>(1, 1, 0), 1e-10), "IsPntInsidePolygon",
                "m_pol2D.IsObj()");
}

TEST(PolIntersect, AbscissaMeetsThePlaneAfterTheStart)
{
    Square s(false);
    Vec3<double> out;
    EXPECT_TRUE(s.pol.intersectPolygonAbscissa(out, Vec3<double>(1, 1, 2), Vec3<double>(1, 1, 0), 1e-10));
    EXPECT_EQ(out, Vec3<double>(1, 1, 0));
    EXPECT_FALSE(s.pol.intersectPolygonAbscissa(out, Vec3<double>(1, 1, 0), Vec3<double>(1, 1, 2), 1e-10));
    EXPECT_TRUE(s.pol.intersectPolygonAbscissa(out, Vec3<double>(1, 2, 1), Vec3<double>(3, 2, -1), 1e-10));
    EXPECT_EQ(out, Vec3<double>(2, 2, 0));
    // Outside the square, and tilted 0.0005 rad from the plane.
    EXPECT_FALSE(s.pol.intersectPolygonAbscissa(out, Vec3<double>(5, 5, 1), Vec3<double>(5, 5, -1), 1e-10));
    EXPECT_FALSE(s.pol.intersectPolygonAbscissa(out, Vec3<double>(-1, 2, 0.0005), Vec3<double>(1, 2, -0.0005),
                                                1e-10));
}

TEST(PolIntersect, EdgeCutsAlongAnEdgeAndThroughACorner)
{
    Square s(false);
    DynamicArray<PNTEDGPARAMPARAM> out;
    // Along edge 0 and beyond both its ends: its two corner cuts.
    ASSERT_TRUE(s.pol.intersectPolygonEdge(out, Vec3<double>(-1, 0, 0), Vec3<double>(5, 0, 0), 1e-10));
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out.Get(0).polpnt, 0);
    EXPECT_EQ(out.Get(1).polpnt, 1);
    EXPECT_EQ(out.Get(1).pnt, 1);
    EXPECT_DOUBLE_EQ(out.Get(1).segparam, 5.0 / 6.0);
    // Through corner 2: one cut, at that corner.
    ASSERT_TRUE(s.pol.intersectPolygonEdge(out, Vec3<double>(3, 5, 0), Vec3<double>(5, 3, 0), 1e-10));
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Get(0).polpnt, 2);
    EXPECT_EQ(out.Get(0).pos, Vec3<double>(4, 4, 0));
    // Across edge 1 at its middle.
    ASSERT_TRUE(s.pol.intersectPolygonEdge(out, Vec3<double>(3, 2, 0), Vec3<double>(5, 2, 0), 1e-10));
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Get(0).polpnt, -1);
    EXPECT_EQ(out.Get(0).edg, 1);
    EXPECT_DOUBLE_EQ(out.Get(0).param, 0.5);
    EXPECT_DOUBLE_EQ(out.Get(0).segparam, 0.5);
    EXPECT_EQ(out.Get(0).pos, Vec3<double>(4, 2, 0));
    EXPECT_FALSE(s.pol.intersectPolygonEdge(out, Vec3<double>(1, 1, 0), Vec3<double>(2, 2, 0), 1e-10));
    EXPECT_EQ(out.Count(), 0);
}

TEST(PolIntersect, PlaneCutsAtCornersAndEdges)
{
    Square s(false);
    DynamicArray<PNTEDGPARAMPARAM> out;
    CSys<double> diag;
    diag.SetIdentity();
    diag.m_k = Vec3<double>(1, -1, 0);
    ASSERT_TRUE(s.pol.intersectPolygonPlanePrecise(out, diag, 1e-10));
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out.Get(0).polpnt, 0);
    EXPECT_EQ(out.Get(1).polpnt, 2);
    EXPECT_DOUBLE_EQ(std::fabs(out.Get(1).segparam), std::sqrt(32.0));
    CSys<double> x2;
    x2.SetIdentity();
    x2.m_k = Vec3<double>(1, 0, 0);
    x2.m_o = Vec3<double>(2, 0, 0);
    ASSERT_TRUE(s.pol.intersectPolygonPlanePrecise(out, x2, 1e-10));
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out.Get(0).edg, 0);
    EXPECT_EQ(out.Get(0).pos, Vec3<double>(2, 0, 0));
    EXPECT_DOUBLE_EQ(out.Get(1).param, 0.5);
    EXPECT_DOUBLE_EQ(std::fabs(out.Get(1).segparam), 4);
    CSys<double> above;
    above.SetIdentity();
    above.m_o = Vec3<double>(0, 0, 1);
    EXPECT_FALSE(s.pol.intersectPolygonPlanePrecise(out, above, 1e-10));
}

TEST(PolIntersect, CutEdgeInsideAtAConvexCornerAndOnABridge)
{
    Square s(false);
    const PNTEDGPARAMPARAM corner = Cut(0, 0, 0, Vec3<double>(0, 0, 0));
    const PNTEDGPARAMPARAM in = Cut(-1, -1, -1, Vec3<double>(1, 1, 0));
    const PNTEDGPARAMPARAM out = Cut(-1, -1, -1, Vec3<double>(-1, -1, 0));
    EXPECT_TRUE(s.pol.IsCutEdgInsidePolygon(corner, in, 1e-10));
    EXPECT_TRUE(s.pol.IsCutEdgInsidePolygon(in, corner, 1e-10));
    EXPECT_FALSE(s.pol.IsCutEdgInsidePolygon(corner, out, 1e-10));
    const PNTEDGPARAMPARAM mid = Cut(-1, -1, 1, Vec3<double>(4, 2, 0));
    EXPECT_TRUE(s.pol.IsCutEdgInsidePolygon(mid, in, 1e-10));
    EXPECT_FALSE(s.pol.IsCutEdgInsidePolygon(mid, Cut(-1, -1, -1, Vec3<double>(5, 2, 0)), 1e-10));
    EXPECT_ASRT(s.pol.IsCutEdgInsidePolygon(in, out, 1e-10), "IsCutEdgInsidePolygon",
                "is_edgpnt0_cut || is_edgpnt1_cut");
    // A free end and the other on a bridge edge: inside.
    Square h(true);
    int bridge = -1;
    for (int e = 0; e < h.pol.Count() && bridge < 0; e++)
        for (int f = 0; f < h.pol.Count(); f++)
            if (f != e && h.pol.IsEdgTwin(e, f))
                bridge = e;
    ASSERT_GE(bridge, 0);
    EXPECT_FALSE(h.pol.IsEdgTwin(bridge, -1));
    EXPECT_TRUE(h.pol.IsCutEdgInsidePolygon(Cut(-1, -1, bridge, Vec3<double>(9, 9, 0)), in, 1e-10));
}

} // namespace

}  // namespace PolIntersect_test

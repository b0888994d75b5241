#include <vector>

#include <gtest/gtest.h>

#include "testing/IndexListTesting.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "testing/AsrtDeath.h"

namespace PolQueries_test {

namespace {

using orbak_testing::IndexList;
using orbak_testing::IndexVals;

// The anticlockwise unit square in z = 0, points 0..3, and further points.
struct Unit {
    Points<double> store;
    Pol pol{store};
    Unit()
    {
        for (const Vec3<double>& p :
             {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0), Vec3<double>(0, 1, 0)})
            store.AddPnt(p);
        EXPECT_TRUE(pol.AllocPol(IndexList({0, 1, 2, 3})));
    }
};

TEST(PolQueries, CentreNearestEdgeAndEdgeAtAPoint)
{
    Unit u;
    Vec3<double> c;
    u.pol.CalcCenter(c);
    EXPECT_EQ(c, Vec3<double>(0.5, 0.5, 0));
    EXPECT_EQ(u.pol.NearestEdg(Vec3<double>(0.5, 1.1, 0)), 2);
    EXPECT_EQ(u.pol.NearestEdg(Vec3<double>(-0.2, 0.4, 3)), 3);
    int e = 7;
    double t = 7;
    EXPECT_TRUE(u.pol.FindEdgAtPnt(Vec3<double>(1, 0, 0), e, t, 1e-6));
    EXPECT_EQ(e, 0);
    EXPECT_EQ(t, 1);
    EXPECT_TRUE(u.pol.FindEdgAtPnt(Vec3<double>(1, 0.25, 1e-7), e, t, 1e-6));
    EXPECT_EQ(e, 1);
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_FALSE(u.pol.FindEdgAtPnt(Vec3<double>(0.5, 0.5, 0), e, t, 1e-6));
    EXPECT_EQ(e, -1);
    EXPECT_EQ(t, -1);
    Pol empty(u.store);
    EXPECT_ASRT(empty.CalcCenter(c), "CalcCenter", "n>0");
}

TEST(PolQueries, PlaneAndOutwardEdgeRay)
{
    Unit u;
    EXPECT_ASRT(u.pol.IsPntOnPlane(Vec3<double>(0, 0, 0), 1e-6), "IsPntOnPlane", "m_pol2D.IsObj()");
    u.pol.Alloc2d();
    EXPECT_TRUE(u.pol.IsPntOnPlane(Vec3<double>(5, 5, 1e-7), 1e-6));
    EXPECT_FALSE(u.pol.IsPntOnPlane(Vec3<double>(0, 0, 1e-5), 1e-6));
    BRay<double> ray;
    EXPECT_EQ(u.pol.EdgOutRay(ray, 0, 0.5), 0.5);
    EXPECT_EQ(ray.m_pnt, Vec3<double>(0.5, 0, 0));
    EXPECT_EQ(ray.m_norm, Vec3<double>(0, -1, 0));
    EXPECT_EQ(u.pol.EdgOutRay(ray, 3, 0.25), 0.25);
    EXPECT_EQ(ray.m_norm, Vec3<double>(-1, 0, 0));
    // Clockwise, the ray still points out.
    Pol cw(u.store);
    ASSERT_TRUE(cw.AllocPol(IndexList({0, 3, 2, 1})));
    CSys<double> up;
    up.SetIdentity();
    cw.m_pol2D.MoveObj(new Pol::Pol2D(u.store, cw.m_polpnt, true, true, false, &up));
    ASSERT_FALSE(cw.PolOrientation());
    cw.EdgOutRay(ray, 0, 0.5);
    EXPECT_EQ(ray.m_pnt, Vec3<double>(0, 0.5, 0));
    EXPECT_EQ(ray.m_norm, Vec3<double>(-1, 0, 0));
}

TEST(PolQueries, SnapToPntsTakesNearCandidates)
{
    Unit u;
    const double tol = 0.01;
    const int near0 = u.store.AddPnt(Vec3<double>(0.005, -0.005, 0.005));
    const int far_z = u.store.AddPnt(Vec3<double>(1.005, 1.005, 0.02));
    BBox<double> box;
    box.Set2Pnt(Vec3<double>(0, -0.005, 0), Vec3<double>(1.005, 1.005, 0.02));
    EXPECT_TRUE(u.pol.SnapToPnts(box, IndexList({far_z, near0, 1}), tol));
    EXPECT_EQ(IndexVals(u.pol.m_polpnt), (std::vector<int>{near0, 1, 2, 3}));
    // Nothing left to change; a box apart by more than tol changes nothing.
    EXPECT_FALSE(u.pol.SnapToPnts(box, IndexList({far_z, near0}), tol));
    BBox<double> apart;
    apart.Set2Pnt(Vec3<double>(2, 2, 2), Vec3<double>(3, 3, 3));
    EXPECT_FALSE(u.pol.SnapToPnts(apart, IndexList({0}), tol));
    EXPECT_EQ(u.pol.m_polpnt.Get(0), near0);
    Pol empty(u.store);
    EXPECT_ASRT(empty.SnapToPnts(box, IndexList({0}), tol), "SnapToPnts", "m_box.m_active");
}

TEST(PolQueries, EdgeSegmentsMatchAndLines)
{
    Unit u;
    Container<BaseSegment<double>> segs;
    u.pol.AllocEdgSegs(segs, false);
    ASSERT_EQ(segs.Count(), 4);
    EXPECT_EQ(segs.Get(3).FirstPnt(), 3);
    EXPECT_EQ(segs.Get(3).LastPnt(), 0);
    Container<BaseSegment<double>> copies;
    u.pol.AllocEdgSegs(copies, true);
    ASSERT_EQ(copies.Count(), 4);
    EXPECT_EQ(copies.Get(1).FirstPnt(), -1);
    EXPECT_EQ(copies.Get(1).Box().m_max, Vec3<double>(1, 1, 0));

    Pol same(u.store);
    ASSERT_TRUE(same.AllocPol(IndexList({2, 3, 0, 1})));
    EXPECT_TRUE(u.pol.MatchEdg(same, 0, 2));
    EXPECT_FALSE(u.pol.MatchEdg(same, 0, 1));
    Pol rev(u.store);
    ASSERT_TRUE(rev.AllocPol(IndexList({0, 3, 2, 1})));
    // Backwards the same points, but the normals are opposite.
    EXPECT_FALSE(u.pol.MatchEdg(rev, 0, 0));
    EXPECT_TRUE(u.pol.MatchEdg(u.pol, 1, 1));
    Pol tri(u.store);
    ASSERT_TRUE(tri.AllocPol(IndexList({0, 1, 2})));
    EXPECT_FALSE(u.pol.MatchEdg(tri, 0, 0));

    EXPECT_TRUE(u.pol.IsEdgOnLine(2, Vec3<double>(5, 1, 0), Vec3<double>(6, 1, 0), 1e-9));
    EXPECT_FALSE(u.pol.IsEdgOnLine(1, Vec3<double>(5, 1, 0), Vec3<double>(6, 1, 0), 1e-9));
    Vec3<double> a;
    Vec3<double> b;
    u.pol.EdgPnts(a, b, 3);
    EXPECT_EQ(a, Vec3<double>(0, 1, 0));
    EXPECT_EQ(b, Vec3<double>(0, 0, 0));
}

} // namespace

}  // namespace PolQueries_test

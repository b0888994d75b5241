#include <array>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolyPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "testing/AsrtDeath.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace PolyPick_test {

namespace {

using orbak_testing::FakeCameraEvent;
using orbak_testing::NewIsland;
using orbak_testing::NewQuad;
using orbak_testing::NewTriangle;
using orbak_testing::RecordingViewport;

constexpr int kElem = 4;
constexpr int kAll = 0xF000;

template <class T>
class PolyPickT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(PolyPickT, Reals);

// A 4 x 4 square in z = 0 (points 0..3), a hole 1..2 x 1..2 in it (points
// 4..7), seen from above (axis 2) unless a case says otherwise.
template <class T>
struct Scene {
    Scene()
    {
        for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(4, 0, 0), Vec3<T>(4, 4, 0), Vec3<T>(0, 4, 0),
                              Vec3<T>(1, 1, 0), Vec3<T>(1, 2, 0), Vec3<T>(2, 2, 0), Vec3<T>(2, 1, 0)})
            store.AddPnt(p);
        vp.SetProj(e_PAxis(2));
    }
    Container<GeomEventPick<T>>& Pick(const Element<T>& s, const Vec3<double>& at, int flags, T dist)
    {
        ev.AimAt(at);
        s.CalcEventPicks(picks, ev, flags, kElem, dist);
        return picks;
    }

    Points<T> store;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 10)};
    Container<GeomEventPick<T>> picks;
};

template <class T>
const PolPick<T>& PickOf(const Container<GeomEventPick<T>>& picks, int i)
{
    return static_cast<const PolPick<T>&>(picks.Get(i).Pick());
}

// Near corner 2 (also within reach of edges 1 and 2), only the corner.
TYPED_TEST(PolyPickT, NearAQuadCornerOnlyCornerPicks)
{
    using T = TypeParam;
    Scene<T> f;
    std::unique_ptr<Quad<T>> q(NewQuad(f.store, 0, 1, 2, 3));
    const auto& picks = f.Pick(*q, Vec3<double>(3.95, 3.97, 0), kAll, T(0.1));
    ASSERT_EQ(picks.Count(), 1);
    const PolPick<T>& p = PickOf(picks, 0);
    EXPECT_EQ(p.ElemI(), kElem);
    EXPECT_EQ(p.Ih(), 0);
    EXPECT_EQ(p.EdgI(), 2);
    EXPECT_TRUE(p.IsPolEdgPntI());
    EXPECT_FALSE(p.IsPolEdgT());
    EXPECT_EQ(picks.Get(0).m_pnt, Vec3<T>(4, 4, 0));
    EXPECT_EQ(picks.Get(0).m_dir, Vec3<T>(0, 0, 1));
    EXPECT_EQ(picks.Get(0).m_flags, kAll);
    EXPECT_NEAR(picks.Get(0).m_pix_dist, std::hypot(0.05, 0.03), 1e-5);
}

TYPED_TEST(PolyPickT, OverATriangleEdgeMiddleOneEdgePick)
{
    using T = TypeParam;
    for (int axis : {2, 6}) {
        Scene<T> f;
        f.vp.SetProj(e_PAxis(axis));
        std::unique_ptr<Triangle<T>> t(NewTriangle(f.store, 0, 1, 2));
        const auto& picks = f.Pick(*t, Vec3<double>(3.98, 2.03, 0), 0xC000, T(0.1));
        ASSERT_EQ(picks.Count(), 1) << axis;
        const PolPick<T>& p = PickOf(picks, 0);
        EXPECT_EQ(p.EdgI(), 1);
        EXPECT_FALSE(p.IsPolEdgPntI());
        EXPECT_NEAR(double(p.EdgT()), 0.5, 0.02) << axis;
        EXPECT_NEAR(double(picks.Get(0).m_pnt.x), 4, 1e-5);
    }
}

// Inside a quad but within the distance of edge 0: no inside pick, and no
// edge pick with the edge flag clear; farther in, the inside on the plane.
TYPED_TEST(PolyPickT, QuadInsideKeepsClearOfItsEdges)
{
    using T = TypeParam;
    Scene<T> f;
    std::unique_ptr<Quad<T>> q(NewQuad(f.store, 0, 1, 2, 3));
    EXPECT_EQ(f.Pick(*q, Vec3<double>(2, 0.05, 0), 0xA000, T(0.1)).Count(), 0);
    for (int flag : {0x1000, 0x2000}) {
        Scene<T> g;
        std::unique_ptr<Quad<T>> q2(NewQuad(g.store, 0, 1, 2, 3));
        const auto& picks = g.Pick(*q2, Vec3<double>(2, 0.5, 0), flag, T(0.1));
        ASSERT_EQ(picks.Count(), 1) << flag;
        const PolPick<T>& p = PickOf(picks, 0);
        EXPECT_FALSE(p.IsPolEdgI());
        EXPECT_EQ(p.m_pnt, Vec3<T>(2, T(0.5), 0));
        EXPECT_EQ(picks.Get(0).m_pnt, Vec3<T>(2, T(0.5), 0));
    }
}

TYPED_TEST(PolyPickT, IslandInsideIsTheRingNotTheHole)
{
    using T = TypeParam;
    Scene<T> f;
    std::unique_ptr<PolygonIsland<T>> s(NewIsland(f.store, {{0, 1, 2, 3}, {4, 5, 6, 7}}));
    EXPECT_EQ(f.Pick(*s, Vec3<double>(1.5, 1.5, 0), 0x1000, T(0.1)).Count(), 0);
    const auto& picks = f.Pick(*s, Vec3<double>(3, 3, 0), 0x1000, T(0.1));
    ASSERT_EQ(picks.Count(), 1);
    EXPECT_EQ(PickOf(picks, 0).m_pnt, Vec3<T>(3, 3, 0));
    EXPECT_EQ(PickOf(picks, 0).ElemI(), kElem);
}

// Corner 1 of loop 1 is the hole's second point, (1, 2).
TYPED_TEST(PolyPickT, IslandCornerPicksNameTheirLoop)
{
    using T = TypeParam;
    Scene<T> f;
    std::unique_ptr<PolygonIsland<T>> s(NewIsland(f.store, {{0, 1, 2, 3}, {4, 5, 6, 7}}));
    const auto& picks = f.Pick(*s, Vec3<double>(1.02, 2.01, 0), kAll, T(0.1));
    ASSERT_EQ(picks.Count(), 1);
    EXPECT_EQ(PickOf(picks, 0).Ih(), 1);
    EXPECT_EQ(PickOf(picks, 0).EdgI(), 1);
    EXPECT_EQ(picks.Get(0).m_pnt, Vec3<T>(1, 2, 0));
    // Along the hole's edge 2, (2, 2) - (2, 1).
    Scene<T> g;
    std::unique_ptr<PolygonIsland<T>> s2(NewIsland(g.store, {{0, 1, 2, 3}, {4, 5, 6, 7}}));
    const auto& edge = g.Pick(*s2, Vec3<double>(2.03, 1.25, 0), kAll, T(0.1));
    ASSERT_EQ(edge.Count(), 1);
    EXPECT_EQ(PickOf(edge, 0).Ih(), 1);
    EXPECT_EQ(PickOf(edge, 0).EdgI(), 2);
    EXPECT_NEAR(double(PickOf(edge, 0).EdgT()), 0.75, 1e-5);
}

// The event's point lies over the face, its ray along the face's plane.
TYPED_TEST(PolyPickT, ViewRayAlongTheFaceGivesNoInsidePick)
{
    using T = TypeParam;
    Scene<T> f;
    f.vp.SetProj(e_PAxis(6));
    std::unique_ptr<Quad<T>> q(NewQuad(f.store, 0, 1, 2, 3));
    std::unique_ptr<Triangle<T>> t(NewTriangle(f.store, 0, 1, 2));
    for (const Element<T>* s : {static_cast<const Element<T>*>(q.get()), static_cast<const Element<T>*>(t.get())}) {
        Container<GeomEventPick<T>> picks;
        f.ev.SetRay(BRay<double>(Vec3<double>(3, 1, 0), Vec3<double>(1, 0, 0)));
        s->CalcEventPicks(picks, f.ev, 0x3000, kElem, T(0.1));
        EXPECT_EQ(picks.Count(), 0);
        f.ev.SetRay(BRay<double>(Vec3<double>(3, 1, 0), Vec3<double>(1, 0, -1)));
        s->CalcEventPicks(picks, f.ev, 0x3000, kElem, T(0.1));
        EXPECT_EQ(picks.Count(), 1);
    }
}

template <class T>
bool RayDist(const Element<T>& e, SurFoot<T>& foot, const BRay<T>& ray, T tol)
{
    Surface<T>& s = const_cast<Surface<T>&>(static_cast<const Surface<T>&>(e));
    s.CalcBubble(e_PAxis(6));
    return s.CalcRayDist(foot, ray, tol);
}

TYPED_TEST(PolyPickT, QuadRayHitsThePlaneOrTheNearEdgeLine)
{
    using T = TypeParam;
    Scene<T> f;
    std::unique_ptr<Quad<T>> q(NewQuad(f.store, 0, 1, 2, 3));
    SurFoot<T> foot;
    ASSERT_TRUE(RayDist<T>(*q, foot, BRay<T>(Vec3<T>(1, 3, 5), Vec3<T>(0, 0, -1)), T(0.1)));
    EXPECT_EQ(foot.m_pnt, Vec3<T>(1, 3, 0));
    EXPECT_EQ(foot.m_dist, T(5));
    EXPECT_EQ(foot.m_u, SurFoot<T>::NoT);
    // Near corner 2, 0.05 above the plane: the point of edge 2's line
    // nearest the ray, beyond the corner.
    ASSERT_TRUE(RayDist<T>(*q, foot, BRay<T>(Vec3<T>(T(4.03), T(4.02), 5), Vec3<T>(0, 0, -1)), T(0.1)));
    EXPECT_NEAR(double(foot.m_pnt.x), 4.03, 1e-5);
    EXPECT_NEAR(double(foot.m_pnt.y), 4, 1e-5);
    EXPECT_NEAR(double(foot.m_dist), std::sqrt(25 + 0.0004), 1e-4);
    // Beside the quad, and past its bubble.
    EXPECT_FALSE(RayDist<T>(*q, foot, BRay<T>(Vec3<T>(T(4.5), 2, 5), Vec3<T>(0, 0, -1)), T(0.1)));
    EXPECT_FALSE(RayDist<T>(*q, foot, BRay<T>(Vec3<T>(20, 2, 5), Vec3<T>(0, 0, -1)), T(0.1)));
}

// Through the triangle's inside, away from its edges, the plane hit; the
// island never reports one.
TYPED_TEST(PolyPickT, TriangleRayHitsItsPlaneAndTheIslandNone)
{
    using T = TypeParam;
    Scene<T> f;
    std::unique_ptr<Triangle<T>> t(NewTriangle(f.store, 0, 1, 2));
    SurFoot<T> foot;
    ASSERT_TRUE(RayDist<T>(*t, foot, BRay<T>(Vec3<T>(3, 1, 2), Vec3<T>(0, 0, -1)), T(0.1)));
    EXPECT_EQ(foot.m_pnt, Vec3<T>(3, 1, 0));
    EXPECT_EQ(foot.m_dist, T(2));
    ASSERT_TRUE(RayDist<T>(*t, foot, BRay<T>(Vec3<T>(T(3.97), 1, 2), Vec3<T>(0, 0, -1)), T(0.1)));
    EXPECT_NEAR(double(foot.m_pnt.x), 4, 1e-5);
    EXPECT_FALSE(RayDist<T>(*t, foot, BRay<T>(Vec3<T>(1, 3, 2), Vec3<T>(0, 0, -1)), T(0.1)));

    std::unique_ptr<PolygonIsland<T>> s(NewIsland(f.store, {{0, 1, 2, 3}}));
    EXPECT_FALSE(s->CalcRayDist(foot, BRay<T>(Vec3<T>(2, 2, 2), Vec3<T>(0, 0, -1)), T(0.1)));
    std::unique_ptr<Quad<T>> q(NewQuad(f.store, 0, 1, 2, 3));
    q->CalcBubble(e_PAxis(2));
    EXPECT_ASRT(q->CalcRayDist(foot, BRay<T>(Vec3<T>(2, 2, 2), Vec3<T>(0, 0, -1)), T(0.1)), "CalcRayDist",
                "m_bubble.PAxis().IsPersp()");
}

TYPED_TEST(PolyPickT, QuadPointTestCountsAVertexAtItsHeightOnce)
{
    using T = TypeParam;
    const Vec2<T> diamond[4] = {Vec2<T>(0, -1), Vec2<T>(1, 0), Vec2<T>(0, 1), Vec2<T>(-1, 0)};
    const struct {
        T x, y;
        int want;
    } cases[] = {
        {0, 0, 0}, {T(0.5), T(0.49), 2}, {T(0.96), 0, 2}, {T(0.9), 0, 0}, {T(1.5), 0, 1}, {T(-1.5), 0, 1}, {0, T(0.7), 0},
        {T(0.6), T(0.6), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPntInQuad2D(Vec2<T>(c.x, c.y), diamond, T(0.05)), c.want) << c.x << " " << c.y;
}

TYPED_TEST(PolyPickT, OriginLocatedByCornerBeforeEdgeThenInside)
{
    using T = TypeParam;
    const auto at = [](T x, T y) {
        return std::array<Vec2<T>, 4>{Vec2<T>(-x, -y), Vec2<T>(1 - x, -y), Vec2<T>(1 - x, 1 - y),
                                      Vec2<T>(-x, 1 - y)};
    };
    const struct {
        T x, y;
        bool found;
        int k;
    } cases[] = {
        {T(0.01), T(0.01), true, 0},  {T(0.99), T(0.02), true, 1}, {T(0.5), T(0.01), true, 0},
        {T(0.98), T(0.99), true, 2},  {T(0.99), T(0.5), true, 1},  {T(0.01), T(0.99), true, 3},
        {T(0.5), T(0.99), true, 2},   {T(0.01), T(0.5), true, 3},  {T(0.5), T(0.5), true, -1},
        {T(0.3), T(0.7), true, -1},   {T(1.5), T(0.5), false, 0},  {T(-0.5), T(0.5), false, 0},
    };
    for (const auto& c : cases) {
        const auto q = at(c.x, c.y);
        int k = 7;
        EXPECT_EQ(LocateOriginInQuad2D(k, q.data(), T(0.05 * 0.05)), c.found) << c.x << " " << c.y;
        if (c.found) {
            EXPECT_EQ(k, c.k) << c.x << " " << c.y;
        }
    }
    // A corner just beside the half-axis counts as on it, once.
    const Vec2<T> kite[4] = {Vec2<T>(-1, -1), Vec2<T>(2, T(0.01)), Vec2<T>(-1, 1), Vec2<T>(-2, 0)};
    int k = 7;
    EXPECT_TRUE(LocateOriginInQuad2D(k, kite, T(0.0025)));
    EXPECT_EQ(k, -1);
}

TYPED_TEST(PolyPickT, TriangleWindingBySignedTurns)
{
    using T = TypeParam;
    const struct {
        Vec2<T> a, b, c;
        bool ccw;
    } cases[] = {
        {Vec2<T>(0, 0), Vec2<T>(1, 0), Vec2<T>(0, 1), true},
        {Vec2<T>(0, 0), Vec2<T>(0, 1), Vec2<T>(1, 0), false},
        {Vec2<T>(0, 0), Vec2<T>(1, 1), Vec2<T>(2, 2), false},
        {Vec2<T>(0, 0), Vec2<T>(0, 0), Vec2<T>(0, 1), false},
        {Vec2<T>(5, 5), Vec2<T>(4, 6), Vec2<T>(3, 3), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCcwTriangle2D(c.a, c.b, c.c), c.ccw) << c.b.x << " " << c.b.y;
}

} // namespace

}  // namespace PolyPick_test

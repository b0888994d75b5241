#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"

namespace BEvent_test {

namespace {

using orbak_testing::FakeCameraEvent;
using orbak_testing::RecordingViewport;

double Dist(const Vec2<double>& a, const Vec2<double>& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vec2<double> Project(const BEvent& ev, const Vec3<double>& p)
{
    Vec2<double> out;
    ev.IntersectCSys(out, p);
    return out;
}

TEST(BEvent, WithoutViewportIsPerspective)
{
    FakeCameraEvent ev(nullptr, Vec3<double>(0, 0, 10));
    EXPECT_EQ(ev.PAxis().e, 6);
    RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    EXPECT_EQ(FakeCameraEvent(&vp, Vec3<double>()).PAxis().e, 2);
}

// Axis views measure by the axis table from the view origin: the depth along
// the view does not count, the two visible coordinates do.
TEST(BEvent, AxisViewsUseTheViewPlaneCoordinates)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(0));
    // Looking along x: view x is world z, view y is world y.
    vp.SetViewCs(CSys<double>(Vec3<double>(0, 0, 1), Vec3<double>(0, 1, 0), Vec3<double>(-1, 0, 0),
                              Vec3<double>(5, 1, 1)));
    FakeCameraEvent ev(&vp, Vec3<double>(-50, 0, 0));
    const Vec2<double> q = Project(ev, Vec3<double>(-3, 4, 6));
    EXPECT_DOUBLE_EQ(q.x, 5);
    EXPECT_DOUBLE_EQ(q.y, 3);
    ev.AimAt(Vec3<double>(-7, 4, 6));
    EXPECT_NEAR(Dist(ev.PixPnt(), q), 0, 1e-12);
    EXPECT_NEAR(Dist(ev.PixPnt(), Project(ev, Vec3<double>(9, 4, 7))), 1, 1e-12);
}

// In perspective an offset across the view shrinks with the distance from the
// camera: measured on the view plane, where the fake camera puts the ray origin.
TEST(BEvent, PerspectiveMeasuresOnThePlaneThroughTheRayOrigin)
{
    RecordingViewport vp; // perspective, the world frame: plane z = 0
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    ev.AimAt(Vec3<double>(1, 0, 0));
    EXPECT_NEAR(Dist(ev.PixPnt(), Vec2<double>(1, 0)), 0, 1e-12);
    // Twice as far from the camera as the plane: half the offset.
    EXPECT_NEAR(Dist(ev.PixPnt(), Project(ev, Vec3<double>(2, 2, -10))), 1, 1e-12);
    // On the line from the camera through the ray origin: no offset.
    EXPECT_NEAR(Dist(ev.PixPnt(), Project(ev, Vec3<double>(3, 0, -20))), 0, 1e-12);

    // Without a viewport the plane lies across the ray.
    FakeCameraEvent free(nullptr, Vec3<double>(0, 0, 10));
    free.SetRay(BRay<double>(Vec3<double>(0, 0, 5), Vec3<double>(0, 0, -1)));
    EXPECT_NEAR(Dist(free.PixPnt(), Project(free, Vec3<double>(0, 2, 0))), 1, 1e-12);
    EXPECT_NEAR(Dist(free.PixPnt(), Project(free, Vec3<double>(0, 0, -3))), 0, 1e-12);
}

TEST(BEvent, PixSizeIsTheViewportsOrADefaultViews)
{
    FakeCameraEvent free(nullptr, Vec3<double>(0, 0, 10));
    EXPECT_DOUBLE_EQ(free.PixSize(), 0.00015873015873015873);
    RecordingViewport vp;
    vp.SetPixSize(0.25);
    EXPECT_EQ(FakeCameraEvent(&vp, Vec3<double>()).PixSize(), 0.25);
    EXPECT_EQ(free.Kind(), -1);
}

BBubble<double> Sphere(const Vec3<double>& c, double r)
{
    BBubble<double> b;
    b.m_axis = e_PAxis(6);
    b.m_center = c;
    b.m_radius = r;
    b.m_radius2 = r * r;
    return b;
}

// The camera at (0, 0, 10) looks down at the origin, the ray origin on the
// plane z = 0: a bubble edge's offset on that plane is its offset scaled by
// the depth.
TEST(BEvent, BubbleMeetsTheRayOrLiesWithinTheToleranceOnScreen)
{
    RecordingViewport vp;
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    ev.AimAt(Vec3<double>(0, 0, 0));
    struct Case {
        Vec3<double> centre;
        double radius, tol2;
        bool hit;
    } const cases[] = {
        {{0, 0, -50}, 0.1, 0, true},     // the ray passes through, whatever the depth
        {{1, 0, 0}, 1, 0, true},         // the ray touches its edge
        {{3, 0, 0}, 1, 0, false},        // no tolerance: the ray must pass through
        {{3, 0, 0}, 1, 4, true},         // edge at 2 on screen, tolerance 2
        {{3, 0, 0}, 1, 3.99, false},
        {{3, 0, -10}, 1, 1, true},       // edge at 2 twice as deep: 1 on screen
        {{3, 0, -10}, 1, 0.99, false},
        {{3, 0, 0}, 0, 100, false},      // a point bubble needs the ray itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(ev.IsIntersectBubble(Sphere(c.centre, c.radius), c.tol2), c.hit)
            << c.centre.x << " " << c.centre.z << " " << c.radius << " " << c.tol2;
    EXPECT_ASRT(ev.IsIntersectBubble(BBubble<double>(), 1), "Center", "m_axis.Is()");
}

// The bubble test as one event answers it bubble by bubble, written out from
// its steps: the ray's nearest point, then the edge carried onto the view
// plane from the camera (along the ray in the free parallel view). The
// squared distance there from the cursor point goes to dist2 (-1 when the
// ray meets the bubble).
bool BubbleByItself(const FakeCameraEvent& ev, const BBubble<double>& bubble, double tol2, double& dist2)
{
    dist2 = -1;
    const Vec3<double>& c = bubble.Center();
    const Vec3<double>& o = ev.Ray().m_pnt;
    const Vec3<double>& d = ev.Ray().m_norm;
    const double dd = d.Dot(d);
    const double t = dd != 0 ? (c - o).Dot(d) / dd : 0;
    const Vec3<double> w = o + d * t - c;
    const double w2 = w.Dot(w);
    if (ev.IsFreeParallel()) {
        // The free parallel view: the edge seen along the ray.
        if (w2 <= bubble.m_radius2)
            return true;
        const double gap = std::sqrt(w2) - bubble.m_radius;
        dist2 = gap * gap;
        return tol2 > 0 && bubble.m_radius > 0 && dist2 <= tol2;
    }
    if (w2 <= bubble.m_radius2)
        return true;
    if (!(tol2 > 0 && bubble.m_radius > 0))
        return false;
    const Vec3<double> p = c + w * (bubble.m_radius / std::sqrt(w2));
    const CSys<double>& cs = ev.ViewportP()->ViewCs();
    const Vec3<double> cam = ev.CameraPos();
    const Vec3<double> e = p - cam;
    const Vec3<double> v = cam + e * (cs.m_k.Dot(cs.m_o - cam) / cs.m_k.Dot(e)) - cs.m_o;
    const double x = cs.m_i.Dot(v) - ev.PixPnt().x;
    const double y = cs.m_j.Dot(v) - ev.PixPnt().y;
    dist2 = x * x + y * y;
    return dist2 <= tol2;
}

// Random events of every kind of view, each with random bubbles around its
// ray, tested in runs of every length: each answer is the one-bubble answer,
// with many bubbles in and out. Every other run puts one bubble's edge exactly
// at the tolerance, so that a step computed in another order shows.
TEST(BEvent, PreparedBubbleRunsAnswerAsEachBubbleByItself)
{
    std::mt19937 rng(1931);
    std::uniform_real_distribution<double> u(-1, 1), size(0, 2);
    auto vec = [&](double s) { return Vec3<double>(u(rng), u(rng), u(rng)) * s; };
    constexpr int kRun = BEvent::BubbleWalk::kRun;
    int in = 0, out = 0;
    for (int round = 0; round < 64; round++) {
        RecordingViewport vp;
        vp.SetProj(e_PAxis(round % 8));
        Vec3<double> i = vec(1), j = vec(1);
        i.Normalize();
        Vec3<double> k = i.Cross(j);
        k.Normalize();
        vp.SetViewCs(CSys<double>(i, k.Cross(i), k, vec(5)));
        FakeCameraEvent ev(&vp, vp.ViewCs().m_o + k * (20 + 10 * size(rng)) + vec(1));
        ev.AimAt(vec(3));
        double tol2 = round % 5 == 0 ? 0 : size(rng);
        BBubble<double> bubbles[kRun];
        for (BBubble<double>& b : bubbles) {
            BBox<double> box;
            const Vec3<double> c = ev.Ray().m_pnt + ev.Ray().m_norm * (20 * u(rng)) + vec(2.5);
            const Vec3<double> half = vec(size(rng));
            box.Set2Pnt(c - half, c + half);
            b.SetBoxPersp(box);
        }
        // Edges: a point bubble and a centre on the ray origin.
        bubbles[3].m_radius = bubbles[3].m_radius2 = 0;
        bubbles[5].m_center = ev.Ray().m_pnt;
        double dist2;
        BubbleByItself(ev, bubbles[0], 1, dist2);
        if (round % 2 == 1 && dist2 > 0)
            tol2 = dist2;
        const BEvent::BubbleWalk walk(ev);
        const int n = 1 + round % kRun;
        bool hit[kRun];
        walk.IsIntersectRun(bubbles, n, tol2, hit);
        for (int m = 0; m < n; m++) {
            const bool expected = BubbleByItself(ev, bubbles[m], tol2, dist2);
            ASSERT_EQ(hit[m], expected) << round << " " << m;
            ASSERT_EQ(walk.IsIntersect(bubbles[m], tol2), expected) << round << " " << m;
            ASSERT_EQ(ev.IsIntersectBubble(bubbles[m], tol2), expected) << round << " " << m;
            (expected ? in : out)++;
        }
    }
    EXPECT_GT(in, 300) << out;
    EXPECT_GT(out, 200);

    RecordingViewport vp;
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    const BEvent::BubbleWalk walk(ev);
    BBubble<double> bubbles[kRun + 1];
    bool hit[kRun + 1];
    EXPECT_ASRT(walk.IsIntersectRun(bubbles, 0, 1, hit), "IsIntersectRun", "n>=1 && n<=kRun");
    EXPECT_ASRT(walk.IsIntersectRun(bubbles, kRun + 1, 1, hit), "IsIntersectRun", "n>=1 && n<=kRun");
}

// Only the two visible axes count: a box far behind or in front of the view
// plane is met as one at the plane.
TEST(BEvent, BoxTestInAxisViewsIgnoresTheDepth)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(2)); // along z: x and y visible
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 50));
    ev.SetRay(BRay<double>(Vec3<double>(1, 2, 0), Vec3<double>(0, 0, -1)));
    BBox<double> box;
    box.Set2Pnt(Vec3<double>(0, 0, -100), Vec3<double>(1, 1, -90));
    struct Case {
        double tol;
        bool hit;
    } const cases[] = {{0, false}, {0.999, false}, {1, true}, {2, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ev.IsIntersectBox(box, c.tol), c.hit) << c.tol;
    box.Set2Pnt(Vec3<double>(1, 2, 5), Vec3<double>(3, 3, 6));
    EXPECT_TRUE(ev.IsIntersectBox(box, 0));
    ev.SetRay(BRay<double>(Vec3<double>(1, -40, 5.5), Vec3<double>(0, 1, 0)));
    vp.SetProj(e_PAxis(1)); // along y: x and z visible, y is depth
    EXPECT_TRUE(ev.IsIntersectBox(box, 0));

    EXPECT_ASRT(ev.IsIntersectBox(BBox<double>(), 0), "IsIntersectBox", "box.IsActive()");
    vp.SetProj(e_PAxis(6));
    EXPECT_ASRT(ev.IsIntersectBox(box, 0), "IsIntersectBox", "IsOrtho()");
}

template <class T>
class EventT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(EventT, Reals);

TYPED_TEST(EventT, SceneThresholdScalesWithTheDepth)
{
    using T = TypeParam;
    RecordingViewport vp;
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    ev.AimAt(Vec3<double>(0, 0, 0));
    const Event<T> e(ev);
    EXPECT_NEAR(double(e.CalcScenePointThresh(Vec3<T>(0, 0, -10), T(0.5))), 1.0, 1e-6);
    EXPECT_NEAR(double(e.CalcScenePointThresh(Vec3<T>(6, 0, 2), T(0.5))), 0.5, 1e-6);
    vp.SetProj(e_PAxis(7));
    EXPECT_NEAR(double(e.CalcScenePointThresh(Vec3<T>(0, 0, -10), T(0.5))), 1.0, 1e-6);

    // The camera ten from the point and one from the ray's origin: ten times.
    FakeCameraEvent near_origin(nullptr, Vec3<double>(0, 0, 10));
    near_origin.SetRay(BRay<double>(Vec3<double>(0, 0, 9), Vec3<double>(0, 0, -1)));
    EXPECT_EQ(Event<T>(near_origin).CalcScenePointThresh(Vec3<T>(0, 0, 0), T(2)), T(20));

    vp.SetProj(e_PAxis(2));
    EXPECT_ASRT(e.CalcScenePointThresh(Vec3<T>(), T(1)), "CalcScenePointThresh", "PAxis().IsPerspIso()");
    vp.SetProj(e_PAxis());
    EXPECT_ASRT(e.CalcScenePointThresh(Vec3<T>(), T(1)), "IsPerspIso", "e!=err");
}

// The host's ray completed from its view: an axis view puts its origin on
// the plane through the world origin, the other parallel view at the foot of
// the camera, perspective leaves it; the cursor point is the origin's.
TEST(BEventSetup, RayOriginByProjectionKind)
{
    struct Case {
        int kind;
        Vec3<double> origin;
    } const cases[] = {{5, Vec3<double>(1, 2, 0)}, {7, Vec3<double>(1, 2, 10)}, {6, Vec3<double>(1, 2, 3)}};
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetProj(e_PAxis(c.kind));
        vp.SetCameraRay(BRay<double>(Vec3<double>(0, 0, 10), Vec3<double>(0, 0, 1)));
        FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
        ev.SetRay(BRay<double>(Vec3<double>(1, 2, 3), Vec3<double>(0, 0, -1)));
        ev.SetKind(3);
        ev.SetupFromViewport();
        EXPECT_EQ(ev.Ray().m_pnt, c.origin) << c.kind;
        if (c.kind != 6) {
            EXPECT_EQ(ev.PixPnt(), Vec2<double>(1, 2)) << c.kind;
        }
    }
}

// The 2D box holds the first visible axis as x, the second as y: in the
// view along X those are Z and Y.
TEST(BEvent, Box2DTestReadsTheAxisTable)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(0));
    FakeCameraEvent ev(&vp, Vec3<double>(10, 0, 0));
    ev.SetRay(BRay<double>(Vec3<double>(0, 2, 5), Vec3<double>(-1, 0, 0)));
    BBox2D<double> box;
    box.min = Vec2<double>(4, 1);
    box.max = Vec2<double>(6, 3);
    box.active = true;
    EXPECT_TRUE(ev.IsIntersectBox2D(box, 0));
    box.min = Vec2<double>(1, 4);
    box.max = Vec2<double>(3, 6);
    EXPECT_FALSE(ev.IsIntersectBox2D(box, 0));
    EXPECT_TRUE(ev.IsIntersectBox2D(box, 3));
    vp.SetProj(e_PAxis(6));
    EXPECT_ASRT(ev.IsIntersectBox2D(box, 0), "IsIntersectBox2D", "IsOrtho()");
}

} // namespace

} // namespace BEvent_test

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

#include <cmath>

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

// Axis views measure in the view frame's plane: the depth along the view does
// not count, the two in-plane coordinates do.
TEST(BEvent, AxisViewsUseTheViewPlaneCoordinates)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(0));
    // Looking along x: screen x is world y, screen y is world z.
    vp.SetViewCs(CSys<double>(Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 0),
                              Vec3<double>(5, 1, 1)));
    FakeCameraEvent ev(&vp, Vec3<double>(50, 0, 0));
    const Vec2<double> q = Project(ev, Vec3<double>(-3, 4, 6));
    EXPECT_DOUBLE_EQ(q.x, 3);
    EXPECT_DOUBLE_EQ(q.y, 5);
    ev.AimAt(Vec3<double>(-7, 4, 6));
    EXPECT_NEAR(Dist(ev.PixPnt(), q), 0, 1e-12);
    EXPECT_NEAR(Dist(ev.PixPnt(), Project(ev, Vec3<double>(9, 4, 7))), 1, 1e-12);
}

// In perspective an offset across the view shrinks with the distance from the
// camera: measured on the plane through the ray origin.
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

} // namespace

} // namespace BEvent_test

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"

namespace NurbsCurvePick_test {

namespace {

using orbak_testing::FakeCameraEvent;
using orbak_testing::NewCurve;
using orbak_testing::NewLine;
using orbak_testing::RecordingViewport;

constexpr int kElem = 3;

// An open L of two lines A (0,0,0) - B (2,0,0) - C (2,2,0), seen from above
// (view axis 2) or in perspective from (0,0,10) onto the plane z = 0.
template <class T>
struct LCurve {
    LCurve()
    {
        for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(2, 0, 0), Vec3<T>(2, 2, 0), Vec3<T>(0, 2, 0)})
            store.AddPnt(p);
        cur.reset(NewCurve(store, {NewLine(store, 0, 1), NewLine(store, 1, 2)}));
    }
    void View(int axis, const Vec3<double>& at)
    {
        vp.SetProj(e_PAxis(axis));
        ev.AimAt(at);
    }
    Container<GeomEventPick<T>>& Pick(int flags, T dist)
    {
        cur->CalcEventPicks(picks, ev, flags, kElem, dist);
        return picks;
    }

    Points<T> store;
    std::unique_ptr<NurbsCurve<T>> cur;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 10)};
    Container<GeomEventPick<T>> picks;
};

template <class T>
const CurPick<T>& PickOf(const GeomEventPick<T>& ev)
{
    return static_cast<const CurPick<T>&>(ev.Pick());
}

template <class T>
class CurvePickT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(CurvePickT, Reals);

// Near a control point only the point is picked, though both segments pass
// within the distance; the shared corner is one point.
TYPED_TEST(CurvePickT, NearAControlPointOnlyPointPicks)
{
    using T = TypeParam;
    const double unset = std::is_same_v<T, float> ? 3.4028234663852886e38 : 1.7976931348623157e308;
    for (int axis : {2, 6}) {
        LCurve<T> f;
        f.View(axis, Vec3<double>(2.03, 0.04, 0));
        const Container<GeomEventPick<T>>& picks = f.Pick(0x50, T(0.1));
        ASSERT_EQ(picks.Count(), 1) << axis;
        const GeomEventPick<T>& e = picks.Get(0);
        const CurPick<T>& p = PickOf(e);
        EXPECT_EQ(p.CurI(), kElem);
        EXPECT_EQ(p.SegI(), 1);
        EXPECT_EQ(p.SegPntI(), 0);
        EXPECT_FALSE(p.IsSegT());
        EXPECT_EQ(double(p.EdgT()), unset);
        EXPECT_EQ(e.m_flags, 0x50);
        EXPECT_EQ(e.m_pnt.x, T(2));
        EXPECT_EQ(e.m_dir.Length(), T(0));
        EXPECT_NEAR(e.m_pix_dist, 0.05, 1e-6) << axis;
        EXPECT_NEAR(e.m_cam_dist, std::sqrt(104.0), 1e-6);
    }
}

TYPED_TEST(CurvePickT, AwayFromControlPointsOneSegmentPickPerSegmentReached)
{
    using T = TypeParam;
    for (int axis : {2, 6}) {
        LCurve<T> f;
        f.View(axis, Vec3<double>(0.5, 0.05, 0));
        const Container<GeomEventPick<T>>& picks = f.Pick(0x50, T(0.1));
        ASSERT_EQ(picks.Count(), 1) << axis;
        const GeomEventPick<T>& e = picks.Get(0);
        const CurPick<T>& p = PickOf(e);
        EXPECT_EQ(p.SegI(), 0);
        EXPECT_EQ(p.SegPntI(), -1);
        EXPECT_TRUE(p.IsSegT());
        EXPECT_NEAR(double(p.EdgT()), 0.25, 1e-3) << axis;
        EXPECT_NEAR(double(e.m_pnt.y), 0, 1e-6);
        EXPECT_NEAR(e.m_pix_dist, 0.05, 1e-3) << axis;
        EXPECT_EQ(e.m_flags, 0x50);
    }
}

TYPED_TEST(CurvePickT, FlagsChooseWhatIsPicked)
{
    using T = TypeParam;
    struct Case {
        int flags;
        Vec3<double> at;
        int count;
        int segPntI;
    };
    const Case cases[] = {
        {0x10, {2, 0, 0}, 2, -1}, // the corner: both segments
        {0x40, {1, 0.05, 0}, 0, 0},
        {0x00, {2, 0, 0}, 0, 0},
        {0x40, {2, 0, 0}, 1, 0},
        {0x50, {1, 0.5, 0}, 0, 0}, // beyond the distance of everything
    };
    for (const Case& c : cases) {
        LCurve<T> f;
        f.View(2, c.at);
        const Container<GeomEventPick<T>>& picks = f.Pick(c.flags, T(0.1));
        ASSERT_EQ(picks.Count(), c.count) << c.flags;
        for (int i = 0; i < picks.Count(); i++)
            EXPECT_EQ(PickOf(picks.Get(i)).SegPntI(), c.segPntI);
        if (c.count == 2) {
            EXPECT_EQ(double(PickOf(picks.Get(0)).EdgT()), 1.0);
            EXPECT_EQ(double(PickOf(picks.Get(1)).EdgT()), 0.0);
            // Grown by the segment count.
            EXPECT_EQ(picks.CountMem(), 2);
        }
    }
}

// The view axis ignores the depth: a curve far below the event is picked
// where it passes under it.
TYPED_TEST(CurvePickT, AxisViewIgnoresDepth)
{
    using T = TypeParam;
    LCurve<T> f;
    f.vp.SetProj(e_PAxis(2));
    f.ev.SetRay(BRay<double>(Vec3<double>(2.05, 1.5, 40), Vec3<double>(0, 0, -1)));
    const Container<GeomEventPick<T>>& picks = f.Pick(0x10, T(0.1));
    ASSERT_EQ(picks.Count(), 1);
    EXPECT_EQ(PickOf(picks.Get(0)).SegI(), 1);
    EXPECT_NEAR(double(PickOf(picks.Get(0)).EdgT()), 0.75, 1e-6);
}

// Perspective: the distance is a scene distance at the ray origin's depth,
// scaled to the depth of each segment.
TYPED_TEST(CurvePickT, PerspectiveScalesTheDistanceToEachSegment)
{
    using T = TypeParam;
    Points<T> store;
    // A line at z = -10, twice as far from the camera as the view plane.
    store.AddPnt(Vec3<T>(-1, 0, -10));
    store.AddPnt(Vec3<T>(1, 0, -10));
    std::unique_ptr<NurbsCurve<T>> cur(NewCurve(store, {NewLine(store, 0, 1)}));
    RecordingViewport vp;
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    struct Case {
        double y;
        int count;
    };
    // 0.1 at the view plane is 0.2 at the line: an offset of 0.09 at the
    // plane (0.18 there) is picked, one of 0.11 (0.22) is not.
    for (const Case& c : {Case{0.09, 1}, Case{0.11, 0}}) {
        ev.AimAt(Vec3<double>(0, c.y, 0));
        Container<GeomEventPick<T>> picks;
        cur->CalcEventPicks(picks, ev, 0x10, 0, T(0.1));
        EXPECT_EQ(picks.Count(), c.count) << c.y;
    }
}

// Curved segments: a rational quarter circle of radius 1 about the origin is
// picked at the radial projection of the event's point, a quadratic Bezier
// arch at its apex.
TYPED_TEST(CurvePickT, CurvedSegmentsArePickedAtTheirNearestPlace)
{
    using T = TypeParam;
    using orbak_testing::NewBezier;
    using orbak_testing::NewNurbs;
    const double a = M_PI / 6;
    struct Case {
        bool arc;
        int axis;
        Vec3<double> at, near;
        double tol;
    };
    const Case cases[] = {
        {true, 2, {1.05 * std::cos(a), 1.05 * std::sin(a), 0}, {std::cos(a), std::sin(a), 0}, 1e-5},
        {true, 6, {1.05 * std::cos(a), 1.05 * std::sin(a), 0}, {std::cos(a), std::sin(a), 0}, 1e-2},
        {false, 2, {1, 1.05, 3}, {1, 1, 0}, 1e-5},
        {false, 6, {1, 1.05, 0}, {1, 1, 0}, 1e-2},
    };
    for (const Case& c : cases) {
        Points<T> store;
        for (const auto& p : {Vec3<T>(1, 0, 0), Vec3<T>(1, 1, 0), Vec3<T>(0, 1, 0), Vec3<T>(0, 0, 0),
                              Vec3<T>(1, 2, 0), Vec3<T>(2, 0, 0)})
            store.AddPnt(p);
        BaseSegment<T>* seg = c.arc ? NewNurbs(store, {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1})
                                    : NewBezier(store, {3, 4, 5}, 2, {0, 0, 0, 1, 1, 1});
        std::unique_ptr<NurbsCurve<T>> cur(NewCurve(store, {seg}));
        RecordingViewport vp;
        vp.SetProj(e_PAxis(c.axis));
        FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
        ev.AimAt(c.at);
        Container<GeomEventPick<T>> picks;
        cur->CalcEventPicks(picks, ev, 0x50, kElem, T(0.1));
        ASSERT_EQ(picks.Count(), 1) << c.arc << c.axis;
        const GeomEventPick<T>& e = picks.Get(0);
        EXPECT_EQ(PickOf(e).SegPntI(), -1);
        // At a minimum of the distance the place is known to about the root
        // of the precision.
        const double tol = std::is_same_v<T, float> ? std::max(c.tol, 1e-3) : c.tol;
        EXPECT_NEAR(double(e.m_pnt.x), c.near.x, tol) << c.arc << c.axis;
        EXPECT_NEAR(double(e.m_pnt.y), c.near.y, tol) << c.arc << c.axis;
        // The parameter names the picked point.
        const Vec3<T> q = seg->CalcPnt(PickOf(e).EdgT());
        EXPECT_NEAR(double((q - e.m_pnt).Length()), 0, 1e-6);
    }
}

// A quadratic whose inner knot is doubled, (0,0,0), (1,2,0), (2,0,0),
// (3,2,0), (4,0,0) over 0 0 0 1 1 2 2 2, is picked at its start from half a
// unit before it: the ranges before the repeated knot are searched too,
// also when the pick distance reaches the knot's point (2, 0, 0).
TYPED_TEST(CurvePickT, ARepeatedInnerKnotLeavesNoPlaceUnpicked)
{
    using T = TypeParam;
    using orbak_testing::NewBezier;
    using orbak_testing::NewNurbs;
    for (bool nurbs : {true, false}) {
        Points<T> store;
        for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(1, 2, 0), Vec3<T>(2, 0, 0), Vec3<T>(3, 2, 0), Vec3<T>(4, 0, 0)})
            store.AddPnt(p);
        BaseSegment<T>* seg = nurbs ? NewNurbs(store, {0, 1, 2, 3, 4}, 2, {0, 0, 0, 1, 1, 2, 2, 2})
                                    : NewBezier(store, {0, 1, 2, 3, 4}, 2, {0, 0, 0, 1, 1, 2, 2, 2});
        std::unique_ptr<NurbsCurve<T>> cur(NewCurve(store, {seg}));
        RecordingViewport vp;
        vp.SetProj(e_PAxis(2));
        FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
        ev.AimAt(Vec3<double>(-0.5, 0, 0));
        Container<GeomEventPick<T>> picks;
        cur->CalcEventPicks(picks, ev, 0x10, kElem, T(3));
        ASSERT_EQ(picks.Count(), 1) << nurbs;
        const GeomEventPick<T>& e = picks.Get(0);
        EXPECT_NEAR(double(PickOf(e).EdgT()), 0, 1e-6) << nurbs;
        EXPECT_NEAR(double(e.m_pnt.x), 0, 1e-6) << nurbs;
        EXPECT_NEAR(double(e.m_pnt.y), 0, 1e-6) << nurbs;
    }
}

TYPED_TEST(CurvePickT, ClosedChainPicksItsJointOnce)
{
    using T = TypeParam;
    LCurve<T> f;
    f.cur.reset(NewCurve(f.store, {NewLine(f.store, 0, 1), NewLine(f.store, 1, 2), NewLine(f.store, 2, 3),
                                   NewLine(f.store, 3, 0)}));
    ASSERT_FALSE(f.cur->IsOpen());
    f.View(2, Vec3<double>(0, 0, 0));
    const Container<GeomEventPick<T>>& picks = f.Pick(0x40, T(0.1));
    ASSERT_EQ(picks.Count(), 1);
    EXPECT_EQ(PickOf(picks.Get(0)).SegI(), 0);
    EXPECT_EQ(PickOf(picks.Get(0)).SegPntI(), 0);
}

TYPED_TEST(CurvePickT, UnsetViewAxisStops)
{
    using T = TypeParam;
    LCurve<T> f;
    f.View(2, Vec3<double>(1, 0, 0));
    f.vp.SetProj(e_PAxis());
    EXPECT_ASRT(f.Pick(0x10, T(0.1)), "IsPerspIso", "e!=err");
}

} // namespace

} // namespace NurbsCurvePick_test

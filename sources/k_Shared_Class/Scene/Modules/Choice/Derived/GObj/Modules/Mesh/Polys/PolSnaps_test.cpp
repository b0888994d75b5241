#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolSnaps.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "testing/IndexListTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SnapEventTesting.h"

namespace PolSnaps_test {

namespace {

using orbak_testing::IndexList;
using orbak_testing::NoHnd;
using orbak_testing::RecordingViewport;
using orbak_testing::SnapEvent;
using V = Vec3<double>;

constexpr std::uint32_t kAll = 0x1000 | 0x4000 | 0x8000;

// One polygon on its own store, seen in the front view (x and y on screen,
// the ray along -z) with the cursor at a point; pick radius 0.1.
struct Front {
    Points<double> store;
    Pol pol{store};
    RecordingViewport vp;
    SnapEvent event{&vp, V(0, 0, 10)};

    Front(std::initializer_list<V> pnts, std::initializer_list<int> loop)
    {
        for (const V& p : pnts)
            store.AddPnt(p);
        EXPECT_TRUE(pol.AllocPol(IndexList(std::vector<int>(loop))));
        vp.SetProj(e_PAxis(2));
    }
    void Pick(const V& cursor, std::uint32_t kinds = kAll)
    {
        event.picks.clear();
        event.AimAt(cursor);
        CSys<double> cs;
        cs.SetIdentity();
        pol.AddPicks(event, NoHnd{true}, SSlave<Wrap>(), cs, 3, 0.01, kinds);
    }
    const PolPick<double>& PickOf(int i) const
    {
        return static_cast<const PolPick<double>&>(event.picks.at(i).wrap->Pick());
    }
};

Front UnitSquare()
{
    return Front({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}, {0, 1, 2, 3});
}

} // namespace

// A corner, the middle of an edge and the inside each give their one pick:
// a corner's edges are not reported beside it, a corner or edge pick leaves
// no face pick, and a kind not asked for is not offered.
TEST(PolAddPicks, CornerEdgeAndFaceUnderTheCursor)
{
    Front f = UnitSquare();
    f.Pick(V(1.05, 0.98, 0));
    ASSERT_EQ(f.event.picks.size(), 1u);
    EXPECT_EQ(f.event.picks[0].kind, 0x8000u);
    EXPECT_EQ(f.event.picks[0].p, V(1, 1, 0));
    EXPECT_TRUE(f.event.picks[0].with_hnd);
    EXPECT_EQ(f.PickOf(0).ElemI(), 3);
    EXPECT_EQ(f.PickOf(0).EdgI(), 2);
    EXPECT_FALSE(f.PickOf(0).IsPolEdgT());

    f.Pick(V(0.5, -0.05, 0));
    ASSERT_EQ(f.event.picks.size(), 1u);
    EXPECT_EQ(f.event.picks[0].kind, 0x4000u);
    EXPECT_EQ(f.event.picks[0].p, V(0.5, 0, 0));
    EXPECT_EQ(f.PickOf(0).EdgI(), 0);
    EXPECT_EQ(f.PickOf(0).EdgT(), 0.5);

    f.Pick(V(0.25, 0.5, 0));
    ASSERT_EQ(f.event.picks.size(), 1u);
    EXPECT_EQ(f.event.picks[0].kind, 0x1000u);
    EXPECT_EQ(f.event.picks[0].p, V(0.25, 0.5, 0));
    EXPECT_EQ(f.PickOf(0).ElemI(), 3);
    EXPECT_FALSE(f.PickOf(0).IsPolEdgI());

    // Without corner picks the nearer of the corner's edges is offered; the
    // face only when the cursor is inside.
    f.Pick(V(1.05, 0.98, 0), 0x4000 | 0x1000);
    ASSERT_EQ(f.event.picks.size(), 1u);
    EXPECT_EQ(f.event.picks[0].kind, 0x4000u);
    EXPECT_EQ(f.PickOf(0).EdgI(), 1);
    EXPECT_NEAR(f.event.picks[0].p.y, 0.98, 1e-15);
    f.Pick(V(0.5, -0.05, 0), 0x8000 | 0x1000);
    EXPECT_TRUE(f.event.picks.empty());
}

// An edge whose end is a reported corner is not an edge pick, though its
// own point lies within the radius.
TEST(PolAddPicks, AnEdgeEndingAtAPickedCornerIsNotReported)
{
    Front f({V(0, 0, 0), V(0.12, 0, 0), V(0.12, 1, 0), V(0, 1, 0)}, {0, 1, 2, 3});
    f.Pick(V(0.1, 0.05, 0));
    ASSERT_EQ(f.event.picks.size(), 1u);
    EXPECT_EQ(f.event.picks[0].kind, 0x8000u);
    EXPECT_EQ(f.event.picks[0].p, V(0.12, 0, 0));
}

// A square with a square hole joined by a bridge from corner 0: the loop
// visits points 0 and 4 twice; each is reported once, at its last corner.
TEST(PolAddPicks, AJoinedLoopsBridgePointIsReportedOnce)
{
    Front f({V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(1, 1, 0), V(1, 3, 0), V(3, 3, 0), V(3, 1, 0)},
            {0, 1, 2, 3, 0, 4, 5, 6, 7, 4});
    f.Pick(V(0.02, 0.03, 0), 0x8000);
    ASSERT_EQ(f.event.picks.size(), 1u);
    EXPECT_EQ(f.PickOf(0).EdgI(), 4);
    f.Pick(V(1.02, 0.97, 0), 0x8000);
    ASSERT_EQ(f.event.picks.size(), 1u);
    EXPECT_EQ(f.PickOf(0).EdgI(), 9);
    EXPECT_EQ(f.event.picks[0].p, V(1, 1, 0));
}

// The direction is the polygon's normal, negated when it lies less than
// 2/pi rad (36.5 degrees) from the ray: so 40 degrees, below pi/2, stays.
TEST(PolAddPicks, TheNormalTurnsOnlyWithinTwoOverPiOfTheRay)
{
    const double pi = 3.141592653589793;
    const struct {
        double degrees;
        bool negated;
    } cases[] = {{0, true}, {30, true}, {40, false}, {60, false}, {180, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The normal at that angle from the ray (0, 0, -1); the triangle
        // (0, u, n x u) faces along it.
        const double a = c.degrees * pi / 180;
        const V n(std::sin(a), 0, -std::cos(a));
        const V u(0, 1, 0);
        Front f({V(0, 0, 0), u, n.Cross(u)}, {0, 1, 2});
        f.Pick(V(0.01, 0.02, 0), 0x8000);
        ASSERT_EQ(f.event.picks.size(), 1u);
        const V d = f.event.picks[0].dir;
        const V want = c.negated ? -n : n;
        EXPECT_NEAR(d.x, want.x, 1e-12);
        EXPECT_NEAR(d.y, want.y, 1e-12);
        EXPECT_NEAR(d.z, want.z, 1e-12);
    }
}

// In perspective, from an eye at (0, 0, 1) over the view plane z = 0, a
// polygon that reaches behind the eye: what the cursor's ray meets of it is
// its pick, whatever the mirrored picture of its corners behind the eye
// covers. A level face beside and below the eye, past which the ray runs
// (as a wall's face beside a hole's level reveal that reaches behind the
// eye), offers nothing, and gives its face where the ray meets it; a corner
// behind the eye whose picture lies by the cursor is no corner pick, and
// leaves the face the ray meets.
TEST(PolAddPicks, InPerspectiveAPolygonReachingBehindTheEyeIsPickedWhereTheRayMeetsIt)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(6));
    SnapEvent event{&vp, V(0, 0, 1)};
    const std::vector<V> level = {V(0.5, -0.2, 0), V(1, -0.2, 0), V(1, -0.2, 2), V(0.5, -0.2, 2)};
    // In the plane x + 0.61 z = 0.6, nearly along the ray to (0.6, 0, 0):
    // its corners before the eye show within 0.01 of the cursor, its edges
    // too, so only corners and faces are asked for.
    const std::vector<V> grazing = {V(-0.62, 0, 2), V(1.21, -1, -1), V(1.21, 1, -1)};
    const struct {
        const char* what;
        const std::vector<V>& pnts;
        V aim;
        std::uint32_t kinds;
        bool face;
        V hit;
    } cases[] = {
        {"the ray passes the level face", level, V(0.6, -0.15, 0), 0x1000, false, V()},
        {"the ray meets the level face", level, V(0.9, -0.3, 0), 0x1000, true, V(0.6, -0.2, 1.0 / 3)},
        {"a corner behind the eye by the cursor", grazing, V(0.6, 0, 0), 0x8000 | 0x1000, true, V(0.6, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Points<double> store;
        for (const V& p : c.pnts)
            store.AddPnt(p);
        Pol pol{store};
        std::vector<int> loop(c.pnts.size());
        for (std::size_t i = 0; i < loop.size(); i++)
            loop[i] = int(i);
        ASSERT_TRUE(pol.AllocPol(IndexList(loop)));
        event.picks.clear();
        event.AimAt(c.aim);
        CSys<double> cs;
        cs.SetIdentity();
        pol.AddPicks(event, NoHnd{true}, SSlave<Wrap>(), cs, 0, 0.01, c.kinds);
        EXPECT_EQ(event.picks.size(), c.face ? 1u : 0u);
        if (!c.face || event.picks.size() != 1)
            continue;
        EXPECT_EQ(event.picks[0].kind, 0x1000u);
        EXPECT_NEAR(event.picks[0].p.x, c.hit.x, 1e-12);
        EXPECT_NEAR(event.picks[0].p.y, c.hit.y, 1e-12);
        EXPECT_NEAR(event.picks[0].p.z, c.hit.z, 1e-12);
    }
}

}  // namespace PolSnaps_test

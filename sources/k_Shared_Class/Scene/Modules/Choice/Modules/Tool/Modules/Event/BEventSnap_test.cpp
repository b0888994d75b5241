#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "testing/AsrtDeath.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"

namespace BEventSnap_test {

namespace {

using orbak_testing::FakeCameraEvent;
using orbak_testing::LiveOpt;
using orbak_testing::RecordingViewport;

// A handle in a work plane: z = 0 through the origin.
class PlaneHnd : public Hnd {
public:
    PlaneHnd() : Hnd(Vec3<double>()) { m_ucs.Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0),
                                                                 Vec3<double>(0, 0, 1), Vec3<double>())); }
    bool IsZeroDistPick() const override { return true; }
    const Ucs& WorkUcs() const override { return m_ucs; }

private:
    Ucs m_ucs;
};

// A perspective view of pixel size 0.01 looking down -z from (0, 0, 10),
// its view plane through the origin, and an event aimed at the origin.
struct PerspView {
    LiveOpt opt;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 10)};

    PerspView()
    {
        vp.SetPixSize(0.01);
        vp.SetCameraRay(BRay<double>(Vec3<double>(0, 0, 10), Vec3<double>(0, 0, 1)));
        ev.AimAt(Vec3<double>());
    }
};

void Add(BEvent& ev, std::uint32_t kind, double pix, double cam)
{
    ev.MovePick(new WrapEventPick(kind, Vec3<double>(pix, cam, 0), Vec3<double>(), pix, cam, nullptr));
}

// The choice among candidates: in axis views (all depths 0) the higher kind,
// then the nearer on screen, full ties the first; in perspective the nearer
// to the camera, except that a best of 0x200000 or above yields only to kind.
TEST(BEventChoosePick, KindThenScreenInAxisViewsCameraInPerspective)
{
    struct Cand {
        std::uint32_t kind;
        double pix, cam;
    };
    struct Case {
        const char* what;
        std::vector<Cand> cands;
        int best;
    } const cases[] = {
        {"higher kind though farther on screen", {{0x4000, 0.01, 0}, {0x8000, 0.05, 0}}, 1},
        {"equal kinds: nearer on screen", {{0x4000, 0.05, 0}, {0x4000, 0.01, 0}}, 1},
        {"full tie: the first", {{0x4000, 0.02, 0}, {0x4000, 0.02, 0}}, 0},
        {"lower kind nearer the camera", {{0x8000, 0.01, 5}, {0x1000, 0.05, 3}}, 1},
        {"0x200000 keeps its place", {{0x200000, 0.01, 5}, {0x100000, 0.01, 3}}, 0},
        {"a higher kind displaces 0x200000", {{0x200000, 0.01, 5}, {0x400000, 0.01, 9}}, 1},
    };
    for (const Case& c : cases) {
        RecordingViewport vp;
        FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
        EXPECT_EQ(ev.ChoosePick(), nullptr);
        for (const Cand& k : c.cands)
            Add(ev, k.kind, k.pix, k.cam);
        EXPECT_EQ(ev.ChoosePick(), ev.Picks().GetP(c.best)) << c.what;
        EXPECT_EQ(ev.Picks().Count(), int(c.cands.size())) << c.what;
    }
}

// Picks that yield (here those of kind 0x1000) go where any other remains,
// the rest keeping their order; where all yield, all stay.
TEST(BEventYieldPicks, ThoseThatYieldGoOnlyWhereAnotherRemains)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> kinds, kept;
    } const cases[] = {
        {"none", {}, {}},
        {"mixed", {0x1000, 0x4000, 0x1000, 0x8000}, {0x4000, 0x8000}},
        {"all yield", {0x1000, 0x1000}, {0x1000, 0x1000}},
        {"none yields", {0x8000, 0x4000}, {0x8000, 0x4000}},
    };
    for (const Case& c : cases) {
        RecordingViewport vp;
        FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
        for (size_t k = 0; k < c.kinds.size(); k++)
            Add(ev, c.kinds[k], double(k), 0);
        ev.YieldPicks([](const EventPick<double>& p, const BEvent&) { return std::uint32_t(p.m_flags) == 0x1000u; });
        std::vector<std::uint32_t> kept;
        for (int i = 0; i < ev.Picks().Count(); i++)
            kept.push_back(std::uint32_t(ev.Picks().GetP(i)->m_flags));
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

// Two faces under the cursor of an axis view, alike in kind and on screen
// (a wall's back face listed before its front face): the one nearer the
// viewer along the ray is chosen, in either order.
TEST(BEventChoosePick, OfTwoLikeFacesTheOneNearerTheViewer)
{
    for (const bool front_first : {false, true}) {
        SCOPED_TRACE(front_first);
        RecordingViewport vp;
        vp.SetProj(e_PAxis(2));
        FakeCameraEvent ev(&vp, Vec3<double>(0, 0, -10));
        ev.SetRay(BRay<double>(Vec3<double>(1, 1, 0), Vec3<double>(0, 0, 1)));
        const Vec3<double> front(1, 1, -0.1), back(1, 1, 0.1);
        for (const Vec3<double>& p : front_first ? std::vector{front, back} : std::vector{back, front})
            ev.MovePick(new WrapEventPick(0x1000, p, Vec3<double>(), 0, 0, nullptr));
        ASSERT_NE(ev.ChoosePick(), nullptr);
        EXPECT_EQ(ev.ChoosePick()->m_pnt.z, -0.1);
    }
}

// A press on the edge two faces of a wall share (a convex corner's tip) meets
// both at one point, alike in kind, on screen and in depth: the face seen
// nearer face-on takes it, in either order, not one seen at a graze, whose
// plane would stretch the drag across the sight.
TEST(BEventChoosePick, OfTwoFacesThroughOnePointTheOneSeenFaceOn)
{
    const Vec3<double> at(1, 1, 0);
    const Vec3<double> faceon(0.999391, 0, -0.0348995), graze(0, 0, 1);
    for (const bool graze_first : {false, true}) {
        SCOPED_TRACE(graze_first);
        RecordingViewport vp;
        FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
        ev.SetRay(BRay<double>(Vec3<double>(3, 1, 0), Vec3<double>(-1, 0, 0)));
        for (const Vec3<double>& n : graze_first ? std::vector{graze, faceon} : std::vector{faceon, graze})
            ev.MovePick(new WrapEventPick(0x1000, at, n, 0, 2, nullptr));
        ASSERT_NE(ev.ChoosePick(), nullptr);
        EXPECT_EQ(ev.ChoosePick()->m_dir, faceon);
    }
}

// In perspective a point behind the eye or level with it projects through
// the eye onto the cursor like one ahead of it; no candidate is taken there,
// whatever its depth.
TEST(BEventAddPick, TakesNoCandidateBehindTheEye)
{
    struct Case {
        double z;
        bool taken;
    } const cases[] = {{9, true}, {0.5, true}, {10, false}, {11, false}, {1e6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        PerspView v;
        const SSlave<Hnd> none;
        EXPECT_EQ(v.ev.AddPick(none, 0x8000, nullptr, Vec3<double>(0, 0, c.z), Vec3<double>()), c.taken);
        EXPECT_EQ(v.ev.Picks().Count(), c.taken ? 1 : 0);
    }
}

// The snap radius is SnapPix pixels, inclusive; a refused candidate's pick
// goes with it (the sanitizer build sees a leak otherwise).
TEST(BEventAddPick, AcceptsUpToTheSnapRadiusOnScreen)
{
    PerspView v;
    const SSlave<Hnd> none;
    // 10 pixels of 0.01 at the view plane.
    EXPECT_TRUE(v.ev.AddPick(none, 0x8000, nullptr, Vec3<double>(0.1, 0, 0), Vec3<double>()));
    EXPECT_FALSE(v.ev.AddPick(none, 0x8000, nullptr, Vec3<double>(0.1001, 0, 0), Vec3<double>()));
    ASSERT_EQ(v.ev.Picks().Count(), 1);
    const EventPick<double>& p = v.ev.Picks()[0];
    EXPECT_NEAR(p.m_pix_dist, 0.1, 1e-12);
    EXPECT_NEAR(p.m_cam_dist, std::sqrt(100 + 0.01), 1e-12);
    EXPECT_EQ(std::uint32_t(p.m_flags), 0x8000u);
}

// With a handle in its work plane active in perspective, a candidate more
// than 0.01 pixel sizes off the plane is refused; one on it carries depth 0.
TEST(BEventAddPick, ZeroDistanceHandleKeepsCandidatesOnItsPlane)
{
    PerspView v;
    PlaneHnd hnd;
    const SSlave<Hnd> active(&hnd);
    EXPECT_TRUE(v.ev.IsZeroDistHnd(active));
    EXPECT_FALSE(v.ev.AddPick(active, 0x8000, nullptr, Vec3<double>(0, 0, 0.02 * 0.01), Vec3<double>()));
    EXPECT_TRUE(v.ev.AddPick(active, 0x8000, nullptr, Vec3<double>(0, 0, 0.005 * 0.01), Vec3<double>()));
    ASSERT_EQ(v.ev.Picks().Count(), 1);
    EXPECT_EQ(v.ev.Picks()[0].m_cam_dist, 0);
    // Axis views measure no depth whatever the handle.
    v.vp.SetProj(e_PAxis(2));
    EXPECT_FALSE(v.ev.IsZeroDistHnd(active));
    EXPECT_TRUE(v.ev.IsUcsSnap(active));
}

// Hover keeps the snap state of the Down before it; Drag starts afresh.
TEST(BEventSetup, HoverAfterDownKeepsPicksDragClears)
{
    PerspView v;
    v.ev.SetKind(0);
    v.ev.SetRay(BRay<double>(Vec3<double>(0.02, 0, 0), Vec3<double>(0, 0, -1)));
    v.ev.SetupFromViewport();
    EXPECT_NEAR(v.ev.DownPnt().x, 0.02, 1e-12);
    Add(v.ev, 0x8000, 0, 0);
    v.ev.SetKind(3);
    v.ev.SetupFromViewport();
    EXPECT_EQ(v.ev.Picks().Count(), 1);
    EXPECT_EQ(v.ev.DownPnt(), Vec2<double>(0, 0));
    v.ev.SetKind(2);
    v.ev.SetupFromViewport();
    EXPECT_EQ(v.ev.Picks().Count(), 0);
}

TEST(BEvent, WithoutViewportPixSizeIsOneIn6300AndPerspective)
{
    FakeCameraEvent ev(nullptr, Vec3<double>(0, 0, 10));
    EXPECT_EQ(ev.PixSize(), 1.0 / 6300);
    EXPECT_EQ(ev.PAxis().e, 6);
    EXPECT_ASRT(ev.SetupFromViewport(), "ViewportC", "IsViewport()");
}

// The chosen pick is a copy of the best; without bit 2 the grid indices go,
// with it they stay for the grid lines the point lies on.
TEST(BEventSetChosenPick, GridIndicesFollowBitTwoAndTheGridLines)
{
    struct Case {
        std::uint32_t kind;
        Vec3<double> p;
        int gx, gy;
    } const cases[] = {
        {0x8000, Vec3<double>(2, 3, 0), 0, 0},
        {0x4, Vec3<double>(2, 3, 0), 2, 3},
        {0x4, Vec3<double>(2, 3.5, 0), 2, 0},
    };
    for (const Case& c : cases) {
        RecordingViewport vp;
        FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
        ev.SetGrid(2, 3);
        // The row through y = 3 and the column through x = 2.
        ev.RefLineM(1).MoveObj(new BRay<double>(Vec3<double>(0, 3, 0), Vec3<double>(1, 0, 0)));
        ev.RefLineM(2).MoveObj(new BRay<double>(Vec3<double>(2, 0, 0), Vec3<double>(0, 1, 0)));
        ev.MovePick(new WrapEventPick(c.kind, c.p, Vec3<double>(), 0, 0, nullptr));
        ev.SetChosenPick();
        ASSERT_TRUE(ev.IsChosenPick());
        EXPECT_NE(&ev.ChosenPick(), ev.Picks().GetP(0));
        EXPECT_EQ(ev.ChosenPick().m_pnt, c.p);
        EXPECT_EQ(ev.GridX(), c.gx) << c.kind << " " << c.p.y;
        EXPECT_EQ(ev.GridY(), c.gy) << c.kind << " " << c.p.y;
        Vec3<double> at;
        ev.ScenePoint(at);
        EXPECT_EQ(at, c.p);
    }
}

// Halves away from zero on a grid of 0.2; a unit of 0, the grid off, or a
// quotient beyond 32 bits leaves the value.
TEST(BEventQuantizeToGrid, RoundsToTheGridUnit)
{
    LiveOpt opt;
    RecordingViewport vp;
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    SnapOpt& snap = opt.Tree().SnapDataM();
    struct Case {
        bool grid;
        double unit, value, out;
    } const cases[] = {
        {true, 0.2, 0.25, 0.2},  {true, 0.2, 0.1, 0.2},   {true, 0.2, -0.1, -0.2},
        {true, 0, 0.25, 0.25},   {false, 0.2, 0.25, 0.25}, {true, 0.2, 1e300, 1e300},
        {true, 1e-300, 1, 1},    {true, 0.2, INFINITY, INFINITY},
    };
    for (const Case& c : cases) {
        snap.GridM().m_value = c.grid;
        snap.GridUnitM().m_value = c.unit;
        double v = c.value;
        ev.QuantizeToGrid(v);
        if (std::isfinite(c.out))
            EXPECT_NEAR(v, c.out, std::fabs(c.out) * 1e-15) << c.grid << " " << c.unit << " " << c.value;
        else
            EXPECT_EQ(v, c.out);
    }
    snap.GridUnitM().m_value = 0.2;
    double nan = NAN;
    ev.QuantizeToGrid(nan);
    EXPECT_TRUE(std::isnan(nan));
}

} // namespace

} // namespace BEventSnap_test

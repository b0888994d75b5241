// The scene's snap run over a host cube, collapsed to its 8 points and 6
// quads for picking, in a front view of the stand-in host.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sim/Views.h"
#include "platform/system/PlatformScript.h"
#include "testing/HostCubeFront.h"
#include "testing/HostModule.h"

namespace C4dSnap_test {

namespace {

using orbak_host::Node;
using orbak_host::Out;
using orbak_host::ViewCamera;
using orbak_testing::H;

// The snap options a test turns, back to what they were afterwards.
struct SnapOptions {
    SnapOptions() : snap(g_opt.ObjM().SnapDataM())
    {
        grid = snap.GridM().m_value;
        cent = snap.CentM().m_value;
        rul = snap.RulM().m_value;
        rul_div = snap.RulDivM().m_value;
    }
    ~SnapOptions()
    {
        snap.GridM().m_value = grid;
        snap.CentM().m_value = cent;
        snap.RulM().m_value = rul;
        snap.RulDivM().m_value = rul_div;
    }
    SnapOpt& snap;
    bool grid, cent, rul;
    std::int32_t rul_div;
};

// A document holding a unit cube at the origin, seen in a front view at 0.01
// units a pixel (x right, y up, pixel (320, 240) on the origin), and its
// scene with the work UCS placed in that view.
struct CubeView : orbak_testing::HostCubeFront {
    CubeView() : HostCubeFront("snap", 0.01) {}
    // The snap run with the cursor on the world point (x, y) of the front
    // plane, the UCS placed in the view first.
    const EventPick<double>& SnapAt(double x, double y, const SSlave<Hnd>& active = SSlave<Hnd>())
    {
        SetupEvent(Pixel(x, y), 0);
        ucs.CalcFromEvent(scene.EventM(), scene, 0);
        scene.SnapPoint(ucs, active);
        EXPECT_TRUE(scene.EventC().IsChosenPick());
        return scene.EventC().ChosenPick();
    }
    std::vector<Vec3<double> > Marks() const
    {
        const VectorArray<Vec3<double>, double>& m = scene.EventC().MarkPnts();
        return std::vector<Vec3<double> >(m.m_array, m.m_array + m.Count());
    }
    bool IsMark(const Vec3<double>& p) const
    {
        for (const Vec3<double>& m : Marks())
            if ((m - p).Length() < 1e-9)
                return true;
        return false;
    }

    Ucs ucs;
    SnapOptions opt;
};

bool IsOnFrontSquare(const Vec3<double>& p, double x, double y)
{
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(std::fabs(p.z) - 0.5) < 1e-9;
}

// Three pixels off a corner the corner wins; over empty space the work plane,
// or its grid node with the indices while the grid is on.
TEST(C4dSnap, ACornerWinsNearItAndEmptySpaceTakesThePlaneOrTheGrid)
{
    CubeView v;
    const EventPick<double>& corner = v.SnapAt(0.53, 0.5);
    EXPECT_EQ(corner.m_flags, 0x8000);
    EXPECT_TRUE(IsOnFrontSquare(corner.m_pnt, 0.5, 0.5)) << corner.m_pnt.x << " " << corner.m_pnt.y << " " << corner.m_pnt.z;

    const EventPick<double>& plane = v.SnapAt(1.31, -1.29);
    EXPECT_EQ(v.scene.EventC().Picks().Count(), 1);
    EXPECT_EQ(plane.m_flags, 2);
    EXPECT_NEAR(plane.m_pnt.x, 1.31, 1e-9);
    EXPECT_NEAR(plane.m_pnt.y, -1.29, 1e-9);

    v.opt.snap.GridM().m_value = true;
    const EventPick<double>& node = v.SnapAt(1.31, -1.29);
    EXPECT_EQ(v.scene.EventC().Picks().Count(), 1);
    EXPECT_EQ(node.m_flags, 6);
    EXPECT_NEAR(node.m_pnt.x, 1.4, 1e-9);
    EXPECT_NEAR(node.m_pnt.y, -1.2, 1e-9);
    EXPECT_EQ(v.scene.EventC().GridX(), 7);
    EXPECT_EQ(v.scene.EventC().GridY(), -6);
}

// Over an edge's middle with Cent on the midpoint wins as an edge's derived
// candidate, and every edge candidate marks its midpoint; without an active
// handle nothing is derived and the edge itself wins.
TEST(C4dSnap, CentTakesTheEdgeMidpointAndMarksEveryEdgeCandidatesMidpoint)
{
    CubeView v;
    v.opt.snap.CentM().m_value = true;
    EXPECT_EQ(v.SnapAt(0.02, 0.5).m_flags, 0x4000);
    EXPECT_TRUE(v.Marks().empty());
    Hnd hnd{Vec3<double>()};
    const EventPick<double>& mid = v.SnapAt(0.02, 0.5, SSlave<Hnd>(&hnd));
    EXPECT_EQ(mid.m_flags, 0x24000);
    EXPECT_TRUE(IsOnFrontSquare(mid.m_pnt, 0, 0.5)) << mid.m_pnt.x << " " << mid.m_pnt.y << " " << mid.m_pnt.z;
    int edges = 0;
    for (int i = 0; i < v.scene.EventC().Picks().Count(); i++) {
        const EventPick<double>& pick = v.scene.EventC().Picks().Get(i);
        if (std::uint32_t(pick.m_flags) != 0x4000)
            continue;
        edges++;
        Vec3<double> a, b;
        ASSERT_TRUE(static_cast<const WrapEventPick&>(pick).Wrap().CalcEdgPnt(a, b));
        EXPECT_TRUE(v.IsMark((a + b) * 0.5)) << i;
    }
    // The top edge, offered by the front and the top quad; the one behind
    // it is hidden.
    EXPECT_EQ(edges, 2);
}

// The ruler with both ends of an edge out of reach and no division in reach
// marks the RulDiv + 1 division points from end to end, five for each edge
// candidate (in front view the cube's top edge, offered by both its quads;
// the one behind it is hidden), in the order the candidates are visited.
TEST(C4dSnap, TheRulerMarksItsDivisionsWhenNoEndIsInReach)
{
    CubeView v;
    v.opt.snap.RulM().m_value = true;
    v.opt.snap.RulDivM().m_value = 4;
    Hnd hnd{Vec3<double>()};
    v.SnapAt(0.13, 0.5, SSlave<Hnd>(&hnd));
    const Container<EventPick<double> >& picks = v.scene.EventC().Picks();
    const std::vector<Vec3<double> > marks = v.Marks();
    ASSERT_EQ(picks.Count(), 2);
    ASSERT_EQ(marks.size(), 5u * 2);
    for (int g = 0; g < 2; g++) {
        const EventPick<double>& edge = picks.Get(picks.Count() - 1 - g);
        ASSERT_EQ(edge.m_flags, 0x4000);
        Vec3<double> a, b;
        ASSERT_TRUE(static_cast<const WrapEventPick&>(edge).Wrap().CalcEdgPnt(a, b));
        for (int r = 0; r <= 4; r++)
            EXPECT_LT((marks[std::size_t(5 * g + r)] - (a + (b - a) * (r / 4.0))).Length(), 1e-12) << g << " " << r;
    }
}

// A handle measuring no depth for its picks, as the construction plane's.
class PlaneHnd : public Hnd {
public:
    using Hnd::Hnd;
    bool IsZeroDistPick() const override { return true; }
};

struct IntOn {
    explicit IntOn(SnapOpt& s) : snap(s), was(s.IntM().m_value) { snap.IntM().m_value = true; }
    ~IntOn() { snap.IntM().m_value = was; }
    SnapOpt& snap;
    bool was;
};

// With Int on and a handle measuring no depth, edges that cross inside both
// give their crossing; edges that only meet at an end give none. The second
// cube stands at (0.5, 0.5): its left edge crosses the first one's top edge
// at (0, 0.5), on the work plane, while the first cube's top and right edges
// meet at a corner.
TEST(C4dSnap, IntTakesTheCrossingOfTwoEdgesNotAMeetingAtAnEnd)
{
    CubeView v;
    IntOn on(v.opt.snap);
    PlaneHnd hnd{Vec3<double>()};
    v.SnapAt(0.47, 0.47, SSlave<Hnd>(&hnd));
    for (int i = 0; i < v.scene.EventC().Picks().Count(); i++)
        EXPECT_NE(v.scene.EventC().Picks().Get(i).m_flags, 0x100000) << i;

    Node* other = H().NewObject(Ocube, "Other");
    other->ml.off = Vector(0.5, 0.5, 0);
    H().InsertObject(v.doc, other, nullptr, v.cube);
    v.scene.SyncAll();
    const EventPick<double>& cross = v.SnapAt(0.02, 0.53, SSlave<Hnd>(&hnd));
    int crossings = 0, edges = 0;
    for (int i = 0; i < v.scene.EventC().Picks().Count(); i++) {
        const EventPick<double>& pick = v.scene.EventC().Picks().Get(i);
        edges += pick.m_flags == 0x4000;
        if (pick.m_flags != 0x100000)
            continue;
        crossings++;
        EXPECT_NEAR(pick.m_pnt.x, 0, 1e-12);
        EXPECT_NEAR(pick.m_pnt.y, 0.5, 1e-12);
        EXPECT_NEAR(pick.m_pnt.z, 0, 1e-12);
    }
    // One crossing for each pair of an edge candidate of either cube: two
    // each (the front edge, offered by both its quads; the back edge is
    // hidden); the pairs of one cube overlap and give none.
    EXPECT_EQ(edges, 4);
    EXPECT_EQ(crossings, 4);
    EXPECT_EQ(cross.m_flags, 0x100000);
}

// Control held for a scope, as the host's key state tells the event.
struct ControlHeld {
    explicit ControlHeld(bool down) { orbak_platform::SetKeyDown(59, down); }
    ~ControlHeld() { orbak_platform::SetKeyDown(59, false); }
};

// The host pixel of a world point in the perspective camera (x right, y down).
Vec3<double> PerspectivePixel(const Vec3<double>& p)
{
    const ViewCamera c = orbak_testing::FrontAbovePerspective();
    const Vec3<double> d(p.x - c.eye[0], p.y - c.eye[1], p.z - c.eye[2]);
    const double f = orbak_host::PerspectiveFocal();
    const double z = d.x * c.forward[0] + d.y * c.forward[1] + d.z * c.forward[2];
    return Vec3<double>(320 + f * (d.x * c.right[0] + d.y * c.right[1] + d.z * c.right[2]) / z,
                        240 - f * (d.x * c.up[0] + d.y * c.up[1] + d.z * c.up[2]) / z, 0);
}

// Auto in perspective over the cube's real top face, the camera in front
// and above, looking down 45° at the origin (screen right +X, screen up
// along +Y + Z): the UCS lies on the face with Z its normal, the up hint
// turned into the face and an X axis beside it, its origin at the face
// vertex nearest the chosen corner of the vertices' box as seen.
TEST(C4dSnap, AutoInPerspectiveLiesOnTheTopFaceAtTheChosenCorner)
{
    CubeView v;
    v.view.camera = orbak_testing::FrontAbovePerspective();
    v.view.code = CAMERA_PERSPECTIVE;
    v.Viewport().Setup(v.Bd(), Vec3<double>());
    ASSERT_EQ(v.Viewport().Proj().e, 6);
    const struct {
        int corner;
        Vec3<double> origin;
    } cases[] = {{2, {0.5, 0.5, 0.5}}, {0, {-0.5, 0.5, -0.5}}, {-1, {-0.5, 0.5, 0.5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corner);
        v.Event().Setup(Vec3<double>(330, 225, 0), 0, 0, nullptr, Out<BaseDocument>(v.doc), v.Bd(), &v.Viewport());
        v.ucs.CalcFromEvent(v.scene.EventM(), v.scene, c.corner);
        const CSys<double>& cs = v.ucs.CSysC();
        EXPECT_TRUE(v.ucs.Active());
        EXPECT_NEAR((cs.m_k - Vec3<double>(0, 1, 0)).Length(), 0, 1e-9);
        EXPECT_NEAR((cs.m_j - Vec3<double>(0, 0, 1)).Length(), 0, 1e-9);
        EXPECT_NEAR(cs.m_i.Length(), 1, 1e-9);
        EXPECT_NEAR(cs.m_i.Dot(cs.m_j), 0, 1e-9);
        EXPECT_NEAR(cs.m_i.Dot(cs.m_k), 0, 1e-9);
        EXPECT_NEAR((cs.m_o - c.origin).Length(), 0, 1e-9) << cs.m_o.x << " " << cs.m_o.y << " " << cs.m_o.z;
        ASSERT_NE(v.ucs.PickP(), nullptr);
        EXPECT_TRUE(v.ucs.IsOnPolPick());
    }
}

} // namespace

// A handle held by a constraint while Control is held lands on the
// constraint's line wherever the cursor is, even far beyond the snap radius:
// the pivot's 45 degree steps, the rectangle corner's square diagonal. In
// the axis views the point is the cursor's foot on the line, in perspective
// the line's point nearest the cursor ray. Without Control the cursor's
// point on the work plane, as with no constraint at all.
TEST(C4dSnap, ControlHoldsTheConstrainedHandleOnItsLineWhereverTheCursorIs)
{
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        Int32 view;
        bool corner;
        // The cursor from the held handle in the work plane's X and Y.
        double dx, dy;
        // The line's direction in the work plane with Control held.
        double lx, ly;
    } const cases[] = {
        {"front pivot at 31 deg", CAMERA_FRONT, false, 1.0, 0.6, h, h},
        {"front pivot at 80 deg", CAMERA_FRONT, false, 0.2, 1.1, 0, 1},
        {"front pivot below, 207 deg", CAMERA_FRONT, false, -1.0, -0.5, -h, -h},
        {"front pivot below, 194 deg", CAMERA_FRONT, false, -1.0, -0.25, -1, 0},
        {"front corner, quadrant 0", CAMERA_FRONT, true, 1.0, 0.6, h, h},
        {"front corner, quadrant 2", CAMERA_FRONT, true, -0.4, -1.2, -h, -h},
        {"top corner, quadrant 1", CAMERA_TOP, true, -1.0, 0.6, -h, h},
        {"top pivot at 120 deg", CAMERA_TOP, false, -0.7, 1.2, -h, h},
        {"perspective pivot at 31 deg", 0, false, 1.0, 0.6, h, h},
        {"perspective corner, quadrant 3", 0, true, 1.2, -0.5, h, -h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool persp = c.view == 0;
        CubeView v;
        if (persp) {
            v.view.camera = orbak_testing::FrontAbovePerspective();
            v.view.code = CAMERA_PERSPECTIVE;
        } else if (c.view != CAMERA_FRONT) {
            ViewCamera camera;
            orbak_host::AxisCamera(c.view, camera);
            camera.scale = 0.01;
            camera.eye = {-50 * camera.forward[0], -50 * camera.forward[1], -50 * camera.forward[2]};
            v.view.camera = camera;
            v.view.code = c.view;
        }
        v.Viewport().Setup(v.Bd(), Vec3<double>());
        // Away from the cube, on the work plane of the view: the front
        // view's plane z = 0 (X, Y), the top view's and the empty
        // perspective's y = 0 (X, Z).
        const Vec3<double> x(1, 0, 0), y = c.view == CAMERA_FRONT ? Vec3<double>(0, 1, 0) : Vec3<double>(0, 0, 1);
        const Vec3<double> held = x * 2.0 + y * 1.5;
        const Vec3<double> at = held + x * c.dx + y * c.dy;
        const Vec3<double> pixel =
            persp ? PerspectivePixel(at) : Vec3<double>(320 + at.Dot(x) / 0.01, 240 - at.Dot(y) / 0.01, 0);
        Hnd fixed(held);
        Hnd moved(at);
        if (c.corner)
            moved.MoveConstr(new CornUcsConstr(fixed, nullptr, nullptr));
        else
            moved.MoveConstr(new PivConstr(fixed));
        for (const bool ctrl : {false, true}) {
            SCOPED_TRACE(ctrl ? "Control" : "no Control");
            ControlHeld keys(ctrl);
            v.SetupEvent(pixel, 2);
            v.ucs.SetActive(false);
            v.ucs.CalcFromEvent(v.scene.EventM(), v.scene, 0);
            v.scene.SnapPoint(v.ucs, SSlave<Hnd>(&moved));
            ASSERT_TRUE(v.scene.EventC().IsChosenPick());
            const EventPick<double>& pick = v.scene.EventC().ChosenPick();
            const BRay<double>& ray = v.scene.EventC().Ray();
            if (!ctrl) {
                EXPECT_EQ(pick.m_flags, 2);
                EXPECT_NEAR((pick.m_pnt - at).Length(), 0, 1e-9);
                continue;
            }
            const Vec3<double> dir = x * c.lx + y * c.ly;
            const Vec3<double> want =
                persp ? orbak_testing::NearestOnLine(held, dir, ray.m_pnt, ray.m_norm) : held + dir * (at - held).Dot(dir);
            EXPECT_EQ(pick.m_flags, 0x200000);
            EXPECT_NEAR((pick.m_pnt - want).Length(), 0, 1e-9) << pick.m_pnt.x << " " << pick.m_pnt.y << " " << pick.m_pnt.z;
            // Far beyond the snap radius of ten pixels.
            EXPECT_GT((want - at).Length(), 0.05);
        }
    }
}

// In the front view the cube's back face and every edge and corner of it lie
// behind the front face: near the top edge, over the face and near a corner
// only the front square's candidates are left.
TEST(C4dSnap, CandidatesHiddenBehindAFaceAreDropped)
{
    CubeView v;
    Hnd hnd{Vec3<double>()};
    const struct {
        double x, y;
        int picks;
        std::uint32_t kind;
    } cases[] = {{0.13, 0.5, 2, 0x4000}, {0.1, 0.1, 1, 0x1000}, {0.52, 0.49, 3, 0x8000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const EventPick<double>& chosen = v.SnapAt(c.x, c.y, SSlave<Hnd>(&hnd));
        const Container<EventPick<double> >& picks = v.scene.EventC().Picks();
        EXPECT_EQ(picks.Count(), c.picks);
        for (int i = 0; i < picks.Count(); i++)
            EXPECT_NEAR(picks.Get(i).m_pnt.z, -0.5, 1e-12) << i;
        EXPECT_EQ(std::uint32_t(chosen.m_flags), c.kind);
        EXPECT_NEAR(chosen.m_pnt.z, -0.5, 1e-12);
    }
}

// In perspective, from above the front, the cube shows its top and front
// faces only: at each corner's pixel (the two back-bottom ones lie behind
// the front face) every candidate left on the cube lies on one of them, and
// the visible corners are still taken.
TEST(C4dSnap, InPerspectiveOnlyCandidatesOnTheFacesSeenAreLeft)
{
    CubeView v;
    v.view.camera = orbak_testing::FrontAbovePerspective();
    v.view.code = CAMERA_PERSPECTIVE;
    v.Viewport().Setup(v.Bd(), Vec3<double>());
    int corners_taken = 0;
    for (const double x : {-0.5, 0.5})
        for (const double y : {-0.5, 0.5})
            for (const double z : {-0.5, 0.5}) {
                const Vec3<double> corner(x, y, z);
                SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
                v.Event().Setup(PerspectivePixel(corner) + Vec3<double>(1, 1, 0), 0, 0, nullptr,
                                Out<BaseDocument>(v.doc), v.Bd(), &v.Viewport());
                v.ucs.CalcFromEvent(v.scene.EventM(), v.scene, 0);
                v.scene.SnapPoint(v.ucs, SSlave<Hnd>());
                const Container<EventPick<double> >& picks = v.scene.EventC().Picks();
                const bool seen = y > 0 || z < 0;
                bool taken = false;
                for (int i = 0; i < picks.Count(); i++) {
                    const Vec3<double>& p = picks.Get(i).m_pnt;
                    const bool on_cube = std::fmax(std::fabs(p.x), std::fmax(std::fabs(p.y), std::fabs(p.z))) < 0.5 + 1e-9;
                    if (!on_cube)
                        continue;
                    EXPECT_TRUE(std::fabs(p.y - 0.5) < 1e-9 || std::fabs(p.z + 0.5) < 1e-9)
                        << i << ": " << p.x << " " << p.y << " " << p.z;
                    taken = taken || (p - corner).Length() < 1e-9;
                }
                EXPECT_EQ(taken, seen);
                corners_taken += taken;
            }
    EXPECT_EQ(corners_taken, 6);
}

}  // namespace C4dSnap_test

// Drags of the box's and the cylinder's creation commands and of the "Rect
// Cut" utility through the stand-in host, in top, front and perspective
// views, with Control and without: with Control the rectangle's dragged
// corner keeps to the square's diagonal from the fixed corner and the
// circle's radius point to a 45 degree step about the centre; without it the
// dragged handle lands where the plain snap run puts the cursor, and the
// drag gives bit for bit what Control with the option "AngleCtrl" gives.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sim/Views.h"
#include "platform/system/PlatformScript.h"
#include "testing/HostCubeFront.h"
#include "testing/HostModule.h"

namespace ControlDrags_scenario_test {

namespace {

using orbak_host::Document;
using orbak_host::Gesture;
using orbak_host::Out;
using orbak_host::View;
using orbak_host::ViewCamera;
using orbak_testing::H;
using V = Vec3<double>;

constexpr Int32 kBoxCommand = 1038892;
constexpr Int32 kCylinderCommand = 1038893;
constexpr Int32 kRectCutTool = 1039592;
constexpr CGKeyCode kControlKey = 59;
constexpr double kScale = 0.01;

enum class Kind { Box, Cylinder, RectCut };
enum class Look { Top, Front, Perspective };

// A document of its own in a view, the active one while it lives, the
// options' Control rule and angle step at their defaults (Control turns the
// constraints on, 45 degrees).
struct DragDoc {
    explicit DragDoc(Look look)
    {
        orbak_testing::Module();
        View& view = orbak_host::ViewOf(H(), doc);
        ViewCamera camera;
        if (look == Look::Perspective) {
            camera = orbak_testing::FrontAbovePerspective();
            view.code = CAMERA_PERSPECTIVE;
        } else {
            view.code = look == Look::Top ? CAMERA_TOP : CAMERA_FRONT;
            orbak_host::AxisCamera(view.code, camera);
            camera.scale = kScale;
            camera.eye = {-50 * camera.forward[0], -50 * camera.forward[1], -50 * camera.forward[2]};
        }
        view.camera = camera;
        view.is_default = false;
        H().SetActive(doc);
        SnapOpt& snap = g_opt.ObjM().SnapDataM();
        EXPECT_FALSE(snap.AngleCtrl().m_value);
        EXPECT_NEAR(snap.AngleVal().m_value, M_PI / 4, 1e-15);
    }
    ~DragDoc()
    {
        orbak_platform::SetKeyDown(kControlKey, false);
        H().SetAction(doc, 0);
        H().SetActive(nullptr);
    }
    BaseDocument* Doc() const { return Out<BaseDocument>(doc); }
    C4dScene& Scene() const { return C4dScene::FindOrCreate(Doc()); }

    // The creation command or the utility's host tool made active, as a
    // user picks it from the menu.
    void Start(Kind kind)
    {
        if (kind == Kind::RectCut) {
            H().SetAction(doc, kRectCutTool);
        } else {
            const Int32 id = kind == Kind::Box ? kBoxCommand : kCylinderCommand;
            const orbak_host::Registration* reg = H().FindRegistration(id, orbak_host::RegKind::Command);
            ASSERT_NE(reg, nullptr);
            orbak_host::PointerLeaves(doc);
            ASSERT_TRUE(static_cast<CommandData*>(reg->data)->Execute(Doc(), nullptr));
        }
        H().RunPending();
    }
    // A left drag from pixel (x, y) by (dx, dy), Control held or not for
    // the whole gesture, as the driver's "mouse drag" gives it.
    void Drag(double x, double y, double dx, double dy, bool ctrl)
    {
        std::string error;
        ASSERT_TRUE(orbak_host::MovePointerTo(H(), doc, x, y, error)) << error;
        orbak_platform::SetKeyDown(kControlKey, ctrl);
        Gesture g;
        g.channel = BFM_INPUT_MOUSELEFT;
        g.x = x;
        g.y = y;
        g.steps = {{dx, dy}};
        g.qualifier = ctrl ? QCTRL : 0;
        ASSERT_TRUE(orbak_host::RunMouseInput(H(), doc, g, error)) << error;
        orbak_platform::SetKeyDown(kControlKey, false);
        H().RunPending();
    }
    // The plain snap run at a pixel, no handle held: where a press or a free
    // drag puts its point; the cursor ray beside it.
    V FreePoint(double x, double y, BRay<double>* ray = nullptr)
    {
        C4dScene& scene = Scene();
        C4dViewport& vp = static_cast<C4dViewport&>(scene.ViewportM());
        BaseDraw* bd = reinterpret_cast<BaseDraw*>(&orbak_host::ViewOf(H(), doc));
        vp.Setup(bd, V());
        static_cast<C4dEvent&>(scene.EventM()).Setup(V(x, y, 0), 0, 2, nullptr, Doc(), bd, &vp);
        Ucs ucs;
        ucs.CalcFromEvent(scene.EventM(), scene, 0);
        scene.SnapPoint(ucs, SSlave<Hnd>());
        EXPECT_TRUE(scene.EventC().IsChosenPick());
        if (ray != nullptr)
            *ray = scene.EventC().Ray();
        return scene.EventC().ChosenPick().m_pnt;
    }
    // The tool of the focus choice: the new object's or the utility's.
    const BTool* Tool() const
    {
        const C4dScene& scene = Scene();
        if (!scene.IsFocus() || !scene.FocusC().m_choice.IsObj())
            return nullptr;
        return &scene.FocusC().m_choice.Obj().Tool();
    }

    Document* doc = H().NewDocument("control drags");
};

// Where a constrained handle lands with Control: on the line from the fixed
// point along dir, at the cursor's foot in an axis view, at the point nearest
// the cursor ray in perspective.
V OnLine(const V& fixed, const V& dir, const V& cursor, const BRay<double>& ray, bool persp)
{
    return persp ? orbak_testing::NearestOnLine(fixed, dir, ray.m_pnt, ray.m_norm) : fixed + dir * (cursor - fixed).Dot(dir);
}

bool Near(const V& a, const V& b, double tol) { return (a - b).Length() <= tol; }

std::string Text(const V& v) { return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z); }

// The options' Control rule for a scope, back off afterwards.
struct AngleCtrlOn {
    explicit AngleCtrlOn(bool on) { g_opt.ObjM().SnapDataM().AngleCtrlM().m_value = on; }
    ~AngleCtrlOn() { g_opt.ObjM().SnapDataM().AngleCtrlM().m_value = false; }
};

struct Case {
    const char* name;
    Kind kind;
    Look look;
    // The press pixel and the drag.
    double x, y, dx, dy;
    // The work plane's axes in the world, and the direction from the fixed
    // point in them that the constraint holds the handle to (the square's
    // diagonal by the drag's quadrant, the radius at its 45 degree step).
    V ax, ay;
    double lx, ly;
};

// One drag of a case: the plain snap's points at the press and at the end
// (with the cursor ray there), and what the tool made of the drag: the
// fixed point and the dragged handle (the rectangle's corners D and B, the
// circle's centre and radius point) and the sizes (X and Y, the radius
// twice).
struct Drag {
    V press, cursor;
    BRay<double> ray;
    V fixed, dragged;
    double sx = 0, sy = 0;
    std::vector<V> corners;
};

Drag RunDrag(const Case& c, bool ctrl, bool angle_ctrl)
{
    Drag r;
    DragDoc d(c.look);
    r.press = d.FreePoint(c.x, c.y);
    r.cursor = d.FreePoint(c.x + c.dx, c.y + c.dy, &r.ray);
    d.Start(c.kind);
    {
        AngleCtrlOn rule(angle_ctrl);
        d.Drag(c.x, c.y, c.dx, c.dy, ctrl);
    }
    const BTool* tool = d.Tool();
    EXPECT_NE(tool, nullptr);
    if (tool == nullptr)
        return r;
    if (c.kind == Kind::Cylinder) {
        EXPECT_EQ(tool->CellSKey(), CircTool::CellSKeyStat());
        const auto& circ = static_cast<const CircTool&>(*tool);
        EXPECT_TRUE(circ.m_hnd_centre.IsObj() && circ.m_hnd_radius.IsObj());
        if (circ.m_hnd_centre.IsObj() && circ.m_hnd_radius.IsObj()) {
            r.fixed = circ.m_hnd_centre->Pos();
            r.dragged = circ.m_hnd_radius->Pos();
        }
        r.sx = r.sy = circ.Size().RadiusA().m_value;
        return r;
    }
    EXPECT_EQ(tool->CellSKey(), RectTool::CellSKeyStat());
    const auto& rect = static_cast<const RectTool&>(*tool);
    // Corner mode: the press is corner D, the drag moves corner B.
    EXPECT_EQ(rect.FixedCorner(), 3);
    if (rect.CornerHnd(1) != nullptr && rect.CornerHnd(3) != nullptr) {
        r.fixed = rect.CornerHnd(3)->Pos();
        r.dragged = rect.CornerHnd(1)->Pos();
    }
    r.sx = rect.SignedSizeX();
    r.sy = rect.SignedSizeY();
    DynamicArray<V> corners;
    EXPECT_TRUE(rect.CalcCornerPnts(corners));
    r.corners.assign(corners.m_array, corners.m_array + corners.Count());
    return r;
}

// The same result, bit for bit.
void ExpectSame(const Drag& a, const Drag& b)
{
    EXPECT_EQ(a.fixed, b.fixed) << Text(a.fixed) << " and " << Text(b.fixed);
    EXPECT_EQ(a.dragged, b.dragged) << Text(a.dragged) << " and " << Text(b.dragged);
    EXPECT_EQ(a.sx, b.sx);
    EXPECT_EQ(a.sy, b.sy);
    EXPECT_EQ(a.corners, b.corners);
}

} // namespace

// Each case dragged four times: the constraint acts while Control differs
// from the option "AngleCtrl", so Control alone and "AngleCtrl" alone give
// the same constrained drag, neither or both the same free one, bit for bit.
TEST(ControlDrags, TheSquaresDiagonalAndTheRadiusStepsWithControlAndTheFreeDragWithout)
{
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        // Top view: the work plane y = 0 with X along x and Y along z.
        {"box, top, quadrant 0 (the square of side 0.8)", Kind::Box, Look::Top, 250, 300, 100, -60, {1, 0, 0}, {0, 0, 1}, h, h},
        {"box, top, quadrant 2", Kind::Box, Look::Top, 400, 200, -70, 120, {1, 0, 0}, {0, 0, 1}, -h, -h},
        {"cylinder, top, 31 degrees to 45", Kind::Cylinder, Look::Top, 250, 300, 100, -60, {1, 0, 0}, {0, 0, 1}, h, h},
        {"cylinder, top, 166 degrees to 180", Kind::Cylinder, Look::Top, 400, 250, -120, -30, {1, 0, 0}, {0, 0, 1}, -1, 0},
        {"rect cut, top, quadrant 1", Kind::RectCut, Look::Top, 400, 300, -90, -40, {1, 0, 0}, {0, 0, 1}, -h, h},
        // Front view: the work plane z = 0 with X along x and Y along y.
        {"box, front, quadrant 3", Kind::Box, Look::Front, 200, 200, 110, 40, {1, 0, 0}, {0, 1, 0}, h, -h},
        {"cylinder, front, 76 degrees to 90", Kind::Cylinder, Look::Front, 300, 300, 20, -80, {1, 0, 0}, {0, 1, 0}, 0, 1},
        {"cylinder, front, 239 degrees to 225", Kind::Cylinder, Look::Front, 300, 200, -50, 85, {1, 0, 0}, {0, 1, 0}, -h, -h},
        {"rect cut, front, quadrant 0", Kind::RectCut, Look::Front, 250, 330, 60, -140, {1, 0, 0}, {0, 1, 0}, h, h},
        // Perspective: the ground y = 0, X along x and Y along z.
        {"box, perspective, quadrant 0", Kind::Box, Look::Perspective, 300, 260, 90, -30, {1, 0, 0}, {0, 0, 1}, h, h},
        {"cylinder, perspective, to 135 degrees", Kind::Cylinder, Look::Perspective, 350, 270, -70, -40, {1, 0, 0}, {0, 0, 1}, -h, h},
        {"rect cut, perspective, quadrant 3", Kind::RectCut, Look::Perspective, 280, 240, 80, 50, {1, 0, 0}, {0, 0, 1}, h, -h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool persp = c.look == Look::Perspective;
        const Drag free = RunDrag(c, false, false);
        const Drag held = RunDrag(c, true, false);
        {
            SCOPED_TRACE("Control with \"AngleCtrl\"");
            ExpectSame(RunDrag(c, true, true), free);
        }
        {
            SCOPED_TRACE("\"AngleCtrl\" without Control");
            ExpectSame(RunDrag(c, false, true), held);
        }

        // Free: the press and the cursor where the plain snap puts them. A
        // handle the drag moved last stays there bit for bit; the cut's
        // rectangle, refreshed from its fixed corner and size after the
        // drag, within a rounding.
        const double refreshed = c.kind == Kind::RectCut ? 1e-15 : 0;
        EXPECT_TRUE(Near(free.fixed, free.press, 1e-15)) << Text(free.fixed);
        EXPECT_TRUE(Near(free.dragged, free.cursor, refreshed)) << Text(free.dragged) << " cursor " << Text(free.cursor);
        const V d = free.cursor - free.press;
        if (c.kind == Kind::Cylinder) {
            EXPECT_EQ(free.fixed, free.press);
            EXPECT_NEAR(free.sx, d.Length(), 1e-12);
        } else {
            EXPECT_NEAR(std::fabs(free.sx), std::fabs(d.Dot(c.ax)), 1e-12);
            EXPECT_NEAR(std::fabs(free.sy), std::fabs(d.Dot(c.ay)), 1e-12);
        }

        // Control: on the line from the fixed point, far from the cursor.
        const V dir = c.ax * c.lx + c.ay * c.ly;
        const V want = OnLine(held.press, dir, held.cursor, held.ray, persp);
        EXPECT_GT((want - held.cursor).Length(), 0.02);
        EXPECT_TRUE(Near(held.fixed, held.press, 1e-12)) << Text(held.fixed);
        EXPECT_TRUE(Near(held.dragged, want, 1e-9)) << Text(held.dragged) << " want " << Text(want);
        const V u = want - held.press;
        if (c.kind == Kind::Cylinder) {
            // The radius at a whole 45 degree step from X.
            EXPECT_NEAR(held.sx, u.Length(), 1e-9);
            const double steps = std::atan2(u.Dot(c.ay), u.Dot(c.ax)) / (M_PI / 4);
            EXPECT_NEAR(steps, std::round(steps), 1e-9);
            continue;
        }
        // The square: equal sides, (|dx| + |dy|) / 2 in an axis view.
        EXPECT_NEAR(std::fabs(held.sx), std::fabs(u.Dot(c.ax)), 1e-9);
        EXPECT_NEAR(std::fabs(held.sx), std::fabs(held.sy), 1e-12);
        if (!persp) {
            EXPECT_NEAR(std::fabs(held.sx), (std::fabs(c.dx) + std::fabs(c.dy)) * kScale / 2, 1e-9);
        }
    }
}

} // namespace ControlDrags_scenario_test

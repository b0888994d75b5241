#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sdk/GeClipMap.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/Registration.h"
#include "platform/host/sdk/SnapCore.h"
#include "platform/host/sim/BitmapRec.h"
#include "platform/host/sim/Views.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace Views_test {

using orbak_host::Document;
using orbak_host::Gesture;
using orbak_host::Host;
using orbak_host::Out;
using orbak_host::View;
using orbak_host::ViewCamera;

// A tool that runs the drag loop of every press and draws one line in the
// highlight pass.
class DragTool : public ToolData {
public:
    Bool MouseInput(BaseDocument*, BaseContainer&, BaseDraw*, EditorWindow* win, const BaseContainer& msg) override
    {
        x = msg.GetFloat(BFM_INPUT_X);
        win->MouseDragStart(KEY_MLEFT, x, 0, 3);
        Float dx = 0, dy = 0;
        Int32 answer = 0;
        while ((answer = win->MouseDrag(&dx, &dy, nullptr)) == MOUSEDRAGRESULT_CONTINUE)
            x += dx;
        last_answer = answer;
        end = win->MouseDragEnd();
        return true;
    }
    Int32 Draw(BaseDocument*, BaseContainer&, BaseDraw* bd, BaseDrawHelp*, BaseThread*, Int32 flags) override
    {
        passes.push_back(flags);
        if (flags == TOOLDRAWFLAGS_HIGHLIGHT) {
            bd->SetPen(Vector(1, 0, 0));
            bd->DrawLine2D(Vector(1, 2, 0), Vector(3, 4, 0));
        }
        return 1;
    }
    Float x = 0;
    Int32 last_answer = -1, end = -1;
    std::vector<Int32> passes;
};

class ViewsFixture : public ::testing::Test {
protected:
    ViewsFixture()
    {
        EXPECT_EQ(c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr), 1);
        tool = new DragTool;
        RegisterToolPlugin(1234, "Drag", 0, nullptr, "", tool);
        host.SetAction(doc, 1234);
    }
    ~ViewsFixture() override { host.ReleaseAll(); }
    BaseDraw* Bd() { return reinterpret_cast<BaseDraw*>(&orbak_host::ViewOf(host, doc)); }
    int Count(const std::string& name, const std::string& result) const
    {
        int n = 0;
        for (const auto& c : host.Calls())
            n += c.name == name && c.result == result;
        return n;
    }

    Host host;
    Document* doc = host.NewDocument("A");
    DragTool* tool = nullptr;
};

double Length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST_F(ViewsFixture, AxisViewsLookAlongRightCrossUpAndScreenPointsMapBack)
{
    struct Case {
        Int32 code;
        Vector forward;
    };
    const Case cases[] = {{CAMERA_LEFT, {1, 0, 0}},   {CAMERA_RIGHT, {-1, 0, 0}}, {CAMERA_FRONT, {0, 0, 1}},
                          {CAMERA_BACK, {0, 0, -1}}, {CAMERA_TOP, {0, -1, 0}},   {CAMERA_BOTTOM, {0, 1, 0}}};
    View& view = orbak_host::ViewOf(host, doc);
    for (const Case& c : cases) {
        ViewCamera camera;
        ASSERT_TRUE(orbak_host::AxisCamera(c.code, camera));
        camera.eye = {1, 2, 3};
        camera.scale = 0.5;
        view.camera = camera;
        view.code = c.code;
        view.is_default = false;
        const Matrix m = Bd()->GetMg();
        EXPECT_EQ(m.v3, c.forward) << c.code;
        EXPECT_EQ(Bd()->GetProjection(), c.code);
        // The centre pixel lies on the camera's axis; a pixel is 0.5 wide.
        const Vector centre = Bd()->SW(Vector(320, 240, 10));
        EXPECT_NEAR(Length(centre - (m.off + m.v3 * 10)), 0, 1e-12) << c.code;
        EXPECT_NEAR(Length(Bd()->SW(Vector(321, 240, 10)) - centre - m.v1 * 0.5), 0, 1e-12) << c.code;
        EXPECT_NEAR(Length(Bd()->SW(Vector(320, 239, 10)) - centre - m.v2 * 0.5), 0, 1e-12) << c.code;
        EXPECT_EQ(Bd()->HostCall376(1, 10), 0.5);
    }
    // Perspective: a pixel at depth d is d / focal wide, and depth 0 is the eye.
    view.code = CAMERA_PERSPECTIVE;
    view.camera = ViewCamera();
    view.camera.focal = orbak_host::PerspectiveFocal();
    EXPECT_NEAR(Bd()->HostCall376(1, 100), 100 / (240 / std::tan(3.14159265358979323846 / 8)), 1e-12);
    EXPECT_NEAR(Length(Bd()->SW(Vector(17, 99, 0))), 0, 1e-12);
    EXPECT_NEAR(Length(Bd()->SW(Vector(321, 240, 100)) - Bd()->SW(Vector(320, 240, 100))), Bd()->HostCall376(1, 100), 1e-12);
    Int32 l = 0, t = 0, r = 0, b = 0;
    Bd()->GetFrame(&l, &t, &r, &b);
    EXPECT_EQ((std::array<Int32, 4>{l, t, r, b}), (std::array<Int32, 4>{0, 0, 640, 480}));
}

// The shown meshes know which world matrices mirror: a node's own, one it
// takes from its parent, two that undo each other; a generator's cache too.
TEST_F(ViewsFixture, AShownMeshIsMirroredWhereItsWorldMatrixMirrors)
{
    const Vector mx(-1, 0, 0);
    struct Case {
        const char* what;
        bool parent_mirrors, node_mirrors, generator, mirrored;
    };
    const Case cases[] = {
        {"plain", false, false, false, false},
        {"its own matrix", false, true, false, true},
        {"its parent's", true, false, false, true},
        {"both", true, true, false, false},
        {"a generator's cache", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document* d = host.NewDocument(c.what);
        orbak_host::Node* parent = host.NewObject(Onull, "Parent");
        if (c.parent_mirrors)
            parent->ml.v1 = mx;
        host.InsertObject(d, parent, nullptr, nullptr);
        orbak_host::Node* node = c.generator ? host.NewObject(Ocube, "Cube") : host.MakeCubeMesh("Cube");
        node->ml.off = Vector(3, 0, 0);
        if (c.node_mirrors)
            node->ml.v1 = mx;
        host.InsertObject(d, node, parent, nullptr);
        host.Evaluate();
        const orbak_host::WorldMeshes meshes = orbak_host::MeshesOf(host, d);
        ASSERT_EQ(meshes.objects.size(), 1u);
        EXPECT_EQ(meshes.objects[0].mirrored, c.mirrored);
        // The points through the matrix: x 2.5 to 3.5, reflected to -3.5 to -2.5.
        const double x = meshes.points[0][0];
        EXPECT_NEAR(std::fabs(std::fabs(x) - 3), 0.5, 1e-12);
    }
}

TEST_F(ViewsFixture, ARedrawKeepsTheToolsDrawingAndDrawingOutsideOneIsRefused)
{
    Bd()->SetPen(Vector(0, 1, 0));
    Bd()->DrawLine2D(Vector(0, 0, 0), Vector(5, 5, 0));
    EXPECT_EQ(Count("BaseDraw::DrawLine2D", "refused"), 1);
    EXPECT_TRUE(orbak_host::ViewOf(host, doc).kept.lines.empty());
    DrawViews(1282);
    EXPECT_EQ(tool->passes, (std::vector<Int32>{TOOLDRAWFLAGS_NONE, TOOLDRAWFLAGS_HIGHLIGHT}));
    const auto& kept = orbak_host::ViewOf(host, doc).kept;
    ASSERT_EQ(kept.lines.size(), 1u);
    EXPECT_TRUE(kept.lines[0].screen);
    EXPECT_EQ(kept.lines[0].colour, (orbak_host::ViewOverlay::Colour{255, 0, 0}));
    EXPECT_EQ(Count("BaseDraw::DrawLine2D", ""), 1);
    // The next redraw starts afresh.
    DrawViews(1282);
    EXPECT_EQ(orbak_host::ViewOf(host, doc).kept.lines.size(), 1u);
}

TEST_F(ViewsFixture, TheDragAnswersEachStepThenTheEndAndACancelledGestureEndsWithEscape)
{
    for (bool cancel : {false, true}) {
        Gesture gesture;
        gesture.x = 10;
        gesture.steps = {{3, 0}, {0, 0}, {-1, 2}};
        gesture.cancel = cancel;
        std::string error;
        ASSERT_TRUE(orbak_host::RunMouseInput(host, doc, gesture, error)) << error;
        EXPECT_EQ(tool->x, 12);
        EXPECT_EQ(tool->last_answer, 0);
        EXPECT_EQ(tool->end, cancel ? MOUSEDRAGRESULT_ESCAPE : 0);
    }
    EXPECT_EQ(Count("EditorWindow::MouseDrag", "3"), 6);
    // Without an active tool plug-in there is nobody to send input to.
    host.SetAction(doc, 99);
    Gesture gesture;
    std::string error;
    EXPECT_FALSE(orbak_host::RunMouseInput(host, doc, gesture, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ViewsFixture, ClipMapsMeasureAndDrawTextOverAClearBackground)
{
    GeClipMap* map = GeClipMap::Alloc();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetBitmap(), nullptr);
    EXPECT_FALSE(map->Init(-1, 4, 32));
    ASSERT_TRUE(map->Init(0, 0, 32));
    const Int32 w = map->GetTextWidth("90.00"), h = map->GetTextHeight();
    // Liberation Sans at 12 pixels: digits about 7 pixels, lines about 14.
    EXPECT_GE(w, 25);
    EXPECT_LE(w, 40);
    EXPECT_GE(h, 12);
    EXPECT_LE(h, 16);
    ASSERT_TRUE(map->Init(w + 2, h + 2, 32));
    map->SetColor(0, 0, 0, 0);
    map->FillRect(0, 0, w + 2, h + 2);
    map->SetColor(255, 0, 0, 255);
    map->TextAt(1, 1, "90.00");
    const auto* image = reinterpret_cast<const orbak_host::BitmapRec*>(map->GetBitmap());
    ASSERT_NE(image, nullptr);
    int opaque = 0, stray = 0;
    for (std::size_t i = 0; i < image->alpha.size(); i++) {
        opaque += image->alpha[i] > 128;
        stray += image->alpha[i] > 0 && image->px[i] != 0xFF0000;
    }
    EXPECT_GT(opaque, 20);
    EXPECT_EQ(stray, 0);
    // The frame's border stays clear.
    for (Int32 x = 0; x < image->w; x++)
        EXPECT_EQ(image->alpha[std::size_t(x)], 0);
    GeClipMap::Free(map);
}

TEST_F(ViewsFixture, SnapCoresLogTheirCallsAndNeverSnap)
{
    SnapCore* snap = SnapCore::Alloc();
    ASSERT_NE(snap, nullptr);
    EXPECT_FALSE(snap->Update());
    AtomArray* list = AtomArray::Alloc();
    EXPECT_TRUE(snap->Init(Out<BaseDocument>(doc), Bd(), list));
    EXPECT_TRUE(snap->Update());
    SnapResult result;
    result.snap_pos = Vector(7, 7, 7);
    EXPECT_FALSE(snap->Snap(Vector(1, 2, 3), result));
    EXPECT_EQ(result.snap_pos, Vector(7, 7, 7));
    AtomArray::Free(list);
    SnapCore::Free(snap);
    EXPECT_EQ(Count("SnapCore::Snap", "false"), 1);
}

} // namespace Views_test

#include "C4D/PlatfC4d/C4dViewport.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sim/Views.h"
#include "testing/HostModule.h"

namespace C4dViewport_test {

namespace {

using orbak_host::Document;
using orbak_host::View;
using orbak_host::ViewCamera;
using orbak_testing::CallsSince;
using orbak_testing::H;

// A stand-in document's view, drawn into as inside a draw pass.
struct HostView {
    Document* doc = H().NewDocument("view");
    View& view = orbak_host::ViewOf(H(), doc);
    BaseDraw* bd = reinterpret_cast<BaseDraw*>(&view);

    HostView() { view.drawing = true; }
    ~HostView() { view.drawing = false; }
    void Camera(Int32 code, const ViewCamera& camera)
    {
        view.code = code;
        view.camera = camera;
        view.is_default = false;
    }
    void Axis(Int32 code, double scale)
    {
        ViewCamera camera;
        orbak_host::AxisCamera(code, camera);
        camera.scale = scale;
        camera.eye = {-camera.forward[0] * 50, -camera.forward[1] * 50, -camera.forward[2] * 50};
        Camera(code, camera);
    }
    // Looking along forward (made unit), right level.
    void Looking(Int32 code, Vec3<double> forward, bool parallel)
    {
        forward.Normalize();
        Vec3<double> right = Vec3<double>(0, 0, 1).Cross(forward);
        if (right.Length() < 1e-9)
            right = Vec3<double>(1, 0, 0);
        right.Normalize();
        const Vec3<double> up = forward.Cross(right);
        ViewCamera camera;
        camera.eye = {-forward.x * 10, -forward.y * 10, -forward.z * 10};
        camera.forward = {forward.x, forward.y, forward.z};
        camera.right = {right.x, right.y, right.z};
        camera.up = {up.x, up.y, up.z};
        camera.focal = orbak_host::PerspectiveFocal();
        camera.parallel = parallel;
        camera.scale = 0.01;
        Camera(code, camera);
    }
};

std::vector<std::string> Named(std::size_t mark, const std::string& name)
{
    std::vector<std::string> out;
    for (const std::string& call : CallsSince(mark))
        if (call.compare(0, name.size() + 1, name + "(") == 0)
            out.push_back(call);
    return out;
}

TEST(C4dViewport, TheHostProjectionGivesTheKindAndTheAxisViewsSpanTheCoresViewPlane)
{
    HostView host;
    C4dViewport vp;
    const struct {
        Int32 code;
        int kind;
    } cases[] = {{CAMERA_TOP, 1}, {CAMERA_BOTTOM, 4}, {CAMERA_LEFT, 3}, {CAMERA_RIGHT, 0}, {CAMERA_FRONT, 5}, {CAMERA_BACK, 2}};
    for (const auto& c : cases) {
        host.Axis(c.code, 0.01);
        vp.Setup(host.bd, Vec3<double>());
        ASSERT_EQ(vp.Proj().e, c.kind) << c.code;
        // The stand-in's screen right and up are the core's view-plane x and
        // y of the kind, and the view frame's third axis points at the viewer.
        Vec3<double> x, y;
        x[Viewport::ViewAxisX(c.kind)] = Viewport::ViewSignX(c.kind);
        y[Viewport::ViewAxisY(c.kind)] = Viewport::ViewSignY(c.kind);
        EXPECT_EQ(vp.ViewCs().m_i, x) << c.code;
        EXPECT_EQ(vp.ViewCs().m_j, y) << c.code;
        EXPECT_EQ(vp.ViewCs().m_k, x.Cross(y) * -1.0) << c.code;
        EXPECT_EQ(vp.PixSize(), 0.01);
    }
    host.Looking(CAMERA_PERSPECTIVE, Vec3<double>(1, -1, 1), false);
    vp.Setup(host.bd, Vec3<double>());
    EXPECT_EQ(vp.Proj().e, 6);
    host.Looking(CAMERA_PARALLEL, Vec3<double>(0, -1, 0), true);
    vp.Setup(host.bd, Vec3<double>());
    EXPECT_EQ(vp.Proj().e, 7);
}

TEST(C4dViewport, AnAxonometricViewIsAnAxisViewWithinAThousandthOfARadian)
{
    HostView host;
    C4dViewport vp;
    const struct {
        double tilt;
        int kind;
    } cases[] = {{0, 1}, {0.0005, 1}, {0.002, 6}};
    for (const auto& c : cases) {
        host.Looking(CAMERA_AXONOMETRIC, Vec3<double>(std::sin(c.tilt), -std::cos(c.tilt), 0), true);
        vp.Setup(host.bd, Vec3<double>());
        EXPECT_EQ(vp.Proj().e, c.kind) << c.tilt;
    }
    EXPECT_EQ(C4dViewport::KindOf(8, Vec3<double>()), 6);
    EXPECT_EQ(C4dViewport::KindOf(9, Vec3<double>(0, 0, 2)), 5);
}

TEST(C4dViewport, TheViewPlaneLiesAtTheReferencePointsDistanceAndTheBoxesComeFromTheFrame)
{
    HostView host;
    host.Looking(CAMERA_PERSPECTIVE, Vec3<double>(0, 0, 1), false);
    C4dViewport vp;
    // The camera stands at (0, 0, -10); the reference point 100 away.
    vp.Setup(host.bd, Vec3<double>(60, 0, 70));
    EXPECT_NEAR((vp.ViewCs().m_o - Vec3<double>(0, 0, 90)).Length(), 0, 1e-12);
    EXPECT_EQ(vp.CameraRay().m_pnt, Vec3<double>(0, 0, -10));
    EXPECT_EQ(vp.CameraRay().m_norm, Vec3<double>(0, 0, -1));
    EXPECT_NEAR(vp.PixSize(), 100 / orbak_host::PerspectiveFocal(), 1e-15);
    double at = 0;
    EXPECT_TRUE(vp.CalcPixSizeAt(at, Vec3<double>(0, 0, 40)));
    EXPECT_NEAR(at, 50 / orbak_host::PerspectiveFocal(), 1e-12);
    // The picture's edges, 320 and 240 pixels from its centre at depth 100.
    const double size = vp.PixSize();
    EXPECT_NEAR(vp.Box().min.x, -320 * size, 1e-9);
    EXPECT_NEAR(vp.Box().max.x, 320 * size, 1e-9);
    EXPECT_NEAR(vp.Box().min.y, -240 * size, 1e-9);
    EXPECT_NEAR(vp.Box().max.y, 240 * size, 1e-9);
    EXPECT_EQ(vp.BoxPixM().min, Vec2<int>(0, 0));
    EXPECT_EQ(vp.BoxPixM().max, Vec2<int>(640, 480));
    // A frame reported right before left and bottom above top.
    const Int32 frame[4] = {10, 20, 5, 8};
    std::copy(frame, frame + 4, host.view.frame);
    vp.Setup(host.bd, Vec3<double>());
    EXPECT_EQ(vp.BoxPixM().min, Vec2<int>(5, 8));
    EXPECT_EQ(vp.BoxPixM().max, Vec2<int>(10, 20));
    EXPECT_TRUE(vp.BoxPixM().active);
}

// Far from the camera a corner's depths d and d + 1 are one number and its
// ray is zero; the box still spans the picture at the view plane.
TEST(C4dViewport, AFarCameraSpansTheBoxAtTheViewPlaneWithoutTheCornersRays)
{
    HostView host;
    C4dViewport vp;
    for (const double far : {1e15, 1e16, 2e16, 1e300}) {
        host.Looking(CAMERA_PERSPECTIVE, Vec3<double>(-1, 0, 0), false);
        host.view.camera.eye = {far, 0, 0};
        vp.Setup(host.bd, Vec3<double>());
        const double size = vp.PixSize();
        ASSERT_TRUE(std::isfinite(size) && size > 0) << far;
        EXPECT_TRUE(vp.Box().active) << far;
        EXPECT_NEAR(vp.Box().min.x / size, -320, 1e-6) << far;
        EXPECT_NEAR(vp.Box().max.x / size, 320, 1e-6) << far;
        EXPECT_NEAR(vp.Box().min.y / size, -240, 1e-6) << far;
        EXPECT_NEAR(vp.Box().max.y / size, 240, 1e-6) << far;
    }
}

TEST(C4dViewport, TheDrawingMatrixIsSetOnlyWhenItChanges)
{
    HostView host;
    host.Axis(CAMERA_FRONT, 0.01);
    C4dViewport vp;
    vp.Setup(host.bd, Vec3<double>());
    const std::size_t mark = H().Calls().size();
    vp.DrawLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Viewport::kRed);
    vp.DrawText2D(Vec2<int>(10, 10), "a", Viewport::kRed, 8);
    vp.DrawLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Viewport::kRed);
    vp.DrawPnt(Vec3<double>(0, 1, 0), 2, Viewport::kRed);
    vp.DrawText2D(Vec2<int>(10, 10), "b", Viewport::kRed, 8);
    vp.DrawText2D(Vec2<int>(10, 10), "c", Viewport::kRed, 8);
    EXPECT_EQ(Named(mark, "BaseDraw::SetMatrix_Matrix").size(), 2u);
    EXPECT_EQ(Named(mark, "BaseDraw::SetMatrix_Screen").size(), 2u);
    // A pixel line leaves the host in screen space: the next text sets
    // nothing, the next world line sets the world matrix.
    const std::size_t again = H().Calls().size();
    vp.DrawLine2D(Vec2<int>(0, 0), Vec2<int>(5, 5), Viewport::kRed);
    vp.DrawText2D(Vec2<int>(10, 10), "d", Viewport::kRed, 8);
    vp.DrawLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Viewport::kRed);
    EXPECT_EQ(Named(again, "BaseDraw::SetMatrix_Screen").size(), 0u);
    EXPECT_EQ(Named(again, "BaseDraw::SetMatrix_Matrix").size(), 1u);
    EXPECT_EQ(Named(again, "BaseDraw::DrawLine2D"), (std::vector<std::string>{"BaseDraw::DrawLine2D(0, 0, -1e+06, 5, 5, -1e+06)"}));
}

TEST(C4dViewport, PointsAndPensPassTheHostsSizesAndColours)
{
    HostView host;
    host.Axis(CAMERA_FRONT, 0.01);
    C4dViewport vp;
    vp.Setup(host.bd, Vec3<double>());
    std::size_t mark = H().Calls().size();
    for (int size : {1, 3, 4, 0})
        vp.DrawPnt(Vec3<double>(1, 2, 3), size, Viewport::kGreen);
    EXPECT_EQ(Named(mark, "BaseDraw::DrawHandle"),
              (std::vector<std::string>{"BaseDraw::DrawHandle(1, 2, 3, 1, 2)", "BaseDraw::DrawHandle(1, 2, 3, 3, 2)",
                                        "BaseDraw::DrawHandle(1, 2, 3, 0, 2)", "BaseDraw::DrawHandle(1, 2, 3, 0, 2)"}));
    mark = H().Calls().size();
    vp.DrawPnt2D(Vec2<int>(4, 5), 7, Viewport::kGreen);
    EXPECT_EQ(Named(mark, "BaseDraw::DrawHandle2D"), (std::vector<std::string>{"BaseDraw::DrawHandle2D(4, 5, -1e+06, 0)"}));
    mark = H().Calls().size();
    for (int colour : {0, 1, 5, 6, 7})
        vp.DrawLine2D(Vec2<int>(0, 0), Vec2<int>(1, 1), colour);
    EXPECT_EQ(Named(mark, "BaseDraw::SetPen"),
              (std::vector<std::string>{"BaseDraw::SetPen(0, 0.5, 0, 0)", "BaseDraw::SetPen(0, 0.7, 0, 0)", "BaseDraw::SetPen(1, 0, 0, 0)",
                                        "BaseDraw::SetPen(0.6, 0.6, 0.6, 0)", "BaseDraw::SetPen(0, 0.5, 0, 0)"}));
}

// A run of primitives in one pen colour sets the pen once, whatever their
// kinds and codes; a new set-up sets it again.
TEST(C4dViewport, ThePenIsSetOnlyWhenItsColourChanges)
{
    HostView host;
    host.Axis(CAMERA_FRONT, 0.01);
    C4dViewport vp;
    vp.Setup(host.bd, Vec3<double>());
    const std::size_t mark = H().Calls().size();
    for (int i = 0; i < 3; i++)
        vp.DrawLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Viewport::kRed);
    vp.DrawPnt(Vec3<double>(0, 1, 0), 2, Viewport::kRed);
    vp.DrawLine2D(Vec2<int>(0, 0), Vec2<int>(5, 5), Viewport::kRed);
    vp.DrawText2D(Vec2<int>(10, 10), "a", Viewport::kRed, 8);
    vp.DrawPnt2D(Vec2<int>(4, 5), 1, Viewport::kGreen);
    // Codes 0 and 7 are one colour.
    vp.DrawLine2D(Vec2<int>(0, 0), Vec2<int>(5, 5), 0);
    vp.DrawLine2D(Vec2<int>(0, 0), Vec2<int>(5, 5), 7);
    vp.Setup(host.bd, Vec3<double>());
    vp.DrawLine2D(Vec2<int>(0, 0), Vec2<int>(5, 5), 7);
    EXPECT_EQ(Named(mark, "BaseDraw::SetPen"),
              (std::vector<std::string>{"BaseDraw::SetPen(1, 0, 0, 0)", "BaseDraw::SetPen(0, 0.7, 0, 0)", "BaseDraw::SetPen(0, 0.5, 0, 0)",
                                        "BaseDraw::SetPen(0, 0.5, 0, 0)"}));
    EXPECT_EQ(Named(mark, "BaseDraw::DrawLine").size(), 3u);
    EXPECT_EQ(Named(mark, "BaseDraw::DrawLine2D").size(), 4u);
}

TEST(C4dViewport, TextsArePlacedByTheirAnchorAndClampedToTheHostsRange)
{
    HostView host;
    host.Axis(CAMERA_FRONT, 0.01);
    C4dViewport vp;
    vp.Setup(host.bd, Vec3<double>());
    const struct {
        Vec2<int> p;
        int anchor;
    } cases[] = {{{100, 100}, 8}, {{100, 100}, 3}, {{100, 100}, 1}, {{100, 100}, 9}, {{20000, -30000}, 3}};
    host.view.kept.textures.clear();
    for (const auto& c : cases)
        vp.DrawText2D(c.p, "90.00", Viewport::kGreen, c.anchor);
    const auto& textures = host.view.kept.textures;
    ASSERT_EQ(textures.size(), 5u);
    const int w = textures[0].w, h = textures[0].h;
    EXPECT_GT(w, 20);
    EXPECT_GT(h, 10);
    EXPECT_EQ(textures[0].x0, 100 - w / 2);
    EXPECT_EQ(textures[0].y0, 100 - h / 2);
    EXPECT_EQ(textures[1].x0, 100);
    EXPECT_EQ(textures[1].y0, 100);
    EXPECT_EQ(textures[2].x1, 100);
    EXPECT_EQ(textures[2].y1, 100);
    EXPECT_EQ(textures[3].x0, 100);
    EXPECT_EQ(textures[3].y0, 100);
    EXPECT_EQ(textures[4].x0, 10000);
    EXPECT_EQ(textures[4].y0, -10000);
    EXPECT_EQ(textures[4].y1, -10000);
    // The text is the code's text colour on a clear ground.
    int ink = 0;
    for (std::size_t i = 0; i < textures[0].rgba.size(); i += 4)
        ink += textures[0].rgba[i + 3] > 128 && textures[0].rgba[i] == 0 && textures[0].rgba[i + 1] == 178 && textures[0].rgba[i + 2] == 0;
    EXPECT_GT(ink, 10);
}

TEST(C4dViewport, ATextWhoseClipMapCannotBeMadeDrawsNothingAndFreesIt)
{
    HostView host;
    host.Axis(CAMERA_FRONT, 0.01);
    C4dViewport vp;
    vp.Setup(host.bd, Vec3<double>());
    const std::size_t mark = H().Calls().size();
    H().SetFault("clipmap", 1, false);
    vp.DrawText2D(Vec2<int>(0, 0), "x", Viewport::kGreen, 8);
    EXPECT_TRUE(Named(mark, "BaseDraw::DrawTexture").empty());
    EXPECT_EQ(Named(mark, "GeClipMap::Free").size(), 1u);
}


// The core's pixel of a point is the one the host's picture shows it on: in
// the front view exactly, in perspective within a pixel (the core truncates
// view-plane steps, the picture rounds).
TEST(C4dViewport, TheCoresPixelsOfPointsAreThePicturesPixels)
{
    HostView host;
    host.Axis(CAMERA_FRONT, 0.01);
    C4dViewport vp;
    vp.Setup(host.bd, Vec3<double>());
    EXPECT_EQ(vp.WorldToPix(Vec3<double>(0, 0, 0)), Vec2<int>(320, 240));
    EXPECT_EQ(vp.WorldToPix(Vec3<double>(1, 1, 3)), Vec2<int>(420, 140));
    EXPECT_EQ(vp.WorldToPix(Vec3<double>(-0.5, -0.5, 0)), Vec2<int>(270, 290));

    ViewCamera camera;
    const double d = std::sqrt(3 * 3 + 2 * 2 + 4 * 4.0);
    camera.eye = {3, 2, -4};
    camera.forward = {-3 / d, -2 / d, 4 / d};
    const double r = std::sqrt(camera.forward[2] * camera.forward[2] + camera.forward[0] * camera.forward[0]);
    camera.right = {camera.forward[2] / r, 0, -camera.forward[0] / r};
    camera.up = {camera.forward[1] * camera.right[2] - camera.forward[2] * camera.right[1],
                 camera.forward[2] * camera.right[0] - camera.forward[0] * camera.right[2],
                 camera.forward[0] * camera.right[1] - camera.forward[1] * camera.right[0]};
    camera.focal = orbak_host::PerspectiveFocal();
    host.Camera(CAMERA_PERSPECTIVE, camera);
    vp.Setup(host.bd, Vec3<double>());
    std::uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24) * 2 - 1;
    };
    for (int i = 0; i < 200; i++) {
        const Vec3<double> p(next(), next(), next());
        double x = 0, y = 0;
        ASSERT_TRUE(camera.Project({p.x, p.y, p.z}, x, y));
        const Vec2<int> pix = vp.WorldToPix(p);
        EXPECT_LE(std::abs(pix.x - x), 1.0) << i;
        EXPECT_LE(std::abs(pix.y - y), 1.0) << i;
    }
}

} // namespace

} // namespace C4dViewport_test

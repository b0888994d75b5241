#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

#include <cmath>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/RecordingViewport.h"

namespace Viewport_test {

namespace {

using orbak_testing::RecordingViewport;

// The dotted line on a front view of two scene units a pixel: pixel dots
// every step pixels from the start, none at or past the end pixel, none when
// both ends fall on one pixel.
TEST(Viewport, DottedLineDotsEveryStepPixelsBeforeTheEnd)
{
    struct Case {
        double length;
        int step;
        std::vector<int> dots;
    } const cases[] = {
        {50, 10, {0, 10, 20}},
        {40, 10, {0, 10}},
        {4, 10, {0}},
        {1.5, 10, {}},
    };
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetProj(e_PAxis(5));
        vp.SetPixSize(2);
        vp.DrawDottedLine(Vec3<double>(0, 1, 0), Vec3<double>(c.length, 1, 0), c.step, 3, 5);
        ASSERT_EQ(vp.pnts2d.size(), c.dots.size()) << c.length;
        for (size_t i = 0; i < c.dots.size(); i++) {
            EXPECT_EQ(vp.pnts2d[i].p, Vec2<int>(c.dots[i], 0));
            EXPECT_EQ(vp.pnts2d[i].size, 3);
            EXPECT_EQ(vp.pnts2d[i].colour, 5);
        }
    }
}

// A dotted line is clipped to the host's frame before it is dotted: of a
// line far longer than the view only the dots the frame shows are drawn (a
// window 1e9 wide once asked for 5e8 of them), each where the whole line
// puts it, the start's phase kept; a line wholly outside draws none.
TEST(Viewport, DottedLineDrawsOnlyTheDotsItsFrameShows)
{
    struct Case {
        double x0, x1, y;
        std::vector<int> dots;
    } const cases[] = {
        {10, 90, 1, {5, 15, 25, 35}},
        {-1001, 1e300, 1, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {1e300, -1e300, 1, {}},
        {-1e12, 1e12, 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0);
        RecordingViewport vp;
        vp.SetProj(e_PAxis(5));
        vp.SetPixSize(2);
        BBox2D<int> frame;
        frame.min = Vec2<int>(0, 0);
        frame.max = Vec2<int>(100, 50);
        frame.active = true;
        vp.SetPixBox(frame);
        vp.DrawDottedLine(Vec3<double>(c.x0, c.y, 0), Vec3<double>(c.x1, c.y, 0), 10, 3, 5);
        std::vector<int> xs;
        for (const auto& p : vp.pnts2d)
            xs.push_back(p.p.x);
        if (c.x0 == 1e300) {
            // From the far end inwards: the frame's dots only, 10 apart.
            EXPECT_LE(xs.size(), 11u);
            for (size_t i = 1; i < xs.size(); i++)
                EXPECT_EQ(xs[i - 1] - xs[i], 10);
            continue;
        }
        EXPECT_EQ(xs, c.dots);
    }
}

BBox2D<double> ViewBox(double w, double h)
{
    BBox2D<double> box;
    box.min = Vec2<double>(-w / 2, -h / 2);
    box.max = Vec2<double>(w / 2, h / 2);
    box.active = true;
    return box;
}

// A box of 101 x 51 pixels puts the view origin at its centre pixel, y down;
// without one the truncated pixel steps come back as they are.
TEST(Viewport, ViewToPixCentresInTheBoxWithYDown)
{
    RecordingViewport vp;
    vp.SetPixSize(0.5);
    EXPECT_EQ(vp.ViewToPix(Vec2<double>(0, 0)), Vec2<int>(0, 0));
    EXPECT_EQ(vp.ViewToPix(Vec2<double>(1.9, -1.9)), Vec2<int>(3, -3));
    vp.SetViewBox(ViewBox(50.5, 25.5));
    EXPECT_EQ(vp.ViewToPix(Vec2<double>(0, 0)), Vec2<int>(50, 26));
    EXPECT_EQ(vp.ViewToPix(Vec2<double>(1.9, 1.9)), Vec2<int>(53, 23));
}

// The axis table: which world axis, and which way, each axis view shows as
// view x and view y, measured from the view frame's origin.
TEST(Viewport, WorldToViewFollowsTheAxisTable)
{
    struct Case {
        int proj;
        Vec2<double> view;
    } const cases[] = {
        {0, {3, 2}}, {1, {1, 3}}, {2, {-1, 2}}, {3, {-3, 2}}, {4, {1, -3}}, {5, {1, 2}},
    };
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetProj(e_PAxis(c.proj));
        CSys<double> cs;
        cs.SetIdentity();
        cs.m_o = Vec3<double>(1, 1, 1);
        vp.SetViewCs(cs);
        EXPECT_EQ(vp.WorldToView(Vec3<double>(2, 3, 4)), c.view) << c.proj;
    }
}

// In perspective the point goes through the camera onto the view plane; in
// the other parallel view straight along the view's third axis.
TEST(Viewport, WorldToViewProjectsThroughTheCameraInPerspective)
{
    RecordingViewport vp;
    BRay<double> cam;
    cam.m_pnt = Vec3<double>(0, 0, 10);
    cam.m_norm = Vec3<double>(0, 0, -1);
    vp.SetCameraRay(cam);
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = Vec3<double>(0, 0, 5);
    vp.SetViewCs(cs);
    const Vec2<double> v = vp.WorldToView(Vec3<double>(2, 4, 0));
    EXPECT_DOUBLE_EQ(v.x, 1);
    EXPECT_DOUBLE_EQ(v.y, 2);
    vp.SetProj(e_PAxis(7));
    EXPECT_EQ(vp.WorldToView(Vec3<double>(2, 4, 0)), Vec2<double>(2, 4));
}

TEST(Viewport, PlaneViewByTheAngleOfTheNormalToTheViewAxis)
{
    struct Case {
        int proj;
        double tilt;
        int view;
    } const cases[] = {
        {2, 0, 1}, {2, 0.0005, 1}, {2, 0.002, 2}, {5, M_PI, 1}, {2, M_PI / 2, 0}, {2, M_PI / 2 + 0.0009, 0},
        {2, M_PI / 2 + 0.0011, 2}, {6, 0, 2}, {7, M_PI / 2, 2},
    };
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetProj(e_PAxis(c.proj));
        CSys<double> cs;
        cs.SetIdentity();
        cs.m_k = Vec3<double>(std::sin(c.tilt), 0, std::cos(c.tilt)) * 3;
        EXPECT_EQ(vp.PlaneView(cs), c.view) << c.proj << " " << c.tilt;
        EXPECT_EQ(vp.IsPlaneFaceOn(cs), c.view == 1);
        EXPECT_EQ(vp.IsPlaneEdgeOn(cs), c.view == 0);
    }
    RecordingViewport vp;
    vp.SetProj(e_PAxis(1));
    CSys<double> flat;
    flat.SetIdentity();
    flat.m_k = Vec3<double>();
    EXPECT_EQ(vp.PlaneView(flat), 1);
    vp.SetProj(e_PAxis());
    EXPECT_ASRT(vp.PlaneView(flat), "IsPerspIso", "e!=err");
}

TEST(Viewport, CrossesAndExtendedLinesAreMeasuredInPixels)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(5));
    vp.SetPixSize(0.5);
    vp.DrawCross(Vec3<double>(5, 2.5, 7), 6, 2);
    ASSERT_EQ(vp.lines2d.size(), 2u);
    EXPECT_EQ(vp.lines2d[0].a, Vec2<int>(4, 5));
    EXPECT_EQ(vp.lines2d[0].b, Vec2<int>(16, 5));
    EXPECT_EQ(vp.lines2d[1].a, Vec2<int>(10, -1));
    EXPECT_EQ(vp.lines2d[1].b, Vec2<int>(10, 11));
    EXPECT_EQ(vp.lines2d[1].colour, 2);

    vp.DrawLineExtended(Vec3<double>(1, 1, 0), Vec3<double>(1, 4, 0), 3);
    ASSERT_EQ(vp.lines.size(), 1u);
    EXPECT_EQ(vp.lines[0].a, Vec3<double>(1, -499, 0));
    EXPECT_EQ(vp.lines[0].b, Vec3<double>(1, 504, 0));
    // Coinciding ends are not extended.
    vp.DrawLineExtended(Vec3<double>(1, 1, 0), Vec3<double>(1, 1, 0), 3);
    EXPECT_EQ(vp.lines[1].a, vp.lines[1].b);

    CSys<double> cs;
    cs.SetIdentity();
    cs.m_i = Vec3<double>(2, 0, 0);
    cs.m_j = Vec3<double>(0, 0, 3);
    vp.DrawCsCross(Vec3<double>(0, 0, 0), 6, cs, 5);
    ASSERT_EQ(vp.lines.size(), 4u);
    EXPECT_EQ(vp.lines[2].a, Vec3<double>(-3, 0, 0));
    EXPECT_EQ(vp.lines[2].b, Vec3<double>(3, 0, 0));
    EXPECT_EQ(vp.lines[3].a, Vec3<double>(0, 0, -3));
    EXPECT_EQ(vp.lines[3].colour, 5);
}

TEST(Viewport, PixelBoxOnlyInAHostView)
{
    RecordingViewport vp;
    EXPECT_ASRT(vp.BoxPixM(), "BoxPixM", "IsBoxPix()");
    BBox2D<int> box;
    box.max = Vec2<int>(64, 32);
    box.active = true;
    vp.SetPixBox(box);
    EXPECT_EQ(vp.BoxPixM().SizeY(), 32);
}

// Quotients no pixel count holds: beyond 32 bits they are held at 2^30 either
// way, so that the box offset added after them cannot overflow; NaN is 0.
TEST(Viewport, ViewToPixHoldsHugeQuotientsAndZeroesNaN)
{
    RecordingViewport vp;
    vp.SetPixSize(1e-300);
    EXPECT_EQ(vp.ViewToPix(Vec2<double>(1, -1)), Vec2<int>(1 << 30, -(1 << 30)));
    EXPECT_EQ(vp.ViewToPix(Vec2<double>(NAN, INFINITY)), Vec2<int>(0, 1 << 30));
    vp.SetPixSize(1);
    vp.SetViewBox(ViewBox(100, 50));
    EXPECT_EQ(vp.ViewToPix(Vec2<double>(1e200, NAN)), Vec2<int>((1 << 30) + 50, 25));
}

// A perspective view set up as a 640 x 480 camera of 45 degrees vertical field
// puts 1000 random points on the pixels glm::project gives them (y flipped:
// its rows grow upwards), within the pixel the truncation costs.
TEST(Viewport, WorldToPixInPerspectiveMatchesGlmProject)
{
    const glm::dvec3 eye(3, -12, 5), target(0.5, 1, -0.5), up(0, 0, 1);
    const double fov = glm::radians(45.0), d = 10;
    const glm::dvec3 f = glm::normalize(target - eye);
    const glm::dvec3 r = glm::normalize(glm::cross(f, up));
    const glm::dvec3 u = glm::cross(r, f);
    auto v3 = [](const glm::dvec3& a) { return Vec3<double>(a.x, a.y, a.z); };
    RecordingViewport vp;
    const double s = 2 * d * std::tan(fov / 2) / 480;
    vp.SetPixSize(s);
    vp.SetViewCs(CSys<double>(v3(r), v3(u), v3(-f), v3(eye + f * d)));
    vp.SetCameraRay(BRay<double>(v3(eye), v3(-f)));
    vp.SetViewBox(ViewBox(640 * s, 480 * s));
    const glm::dmat4 view = glm::lookAt(eye, target, up);
    const glm::dmat4 proj = glm::perspective(fov, 640.0 / 480.0, 0.1, 1000.0);
    std::mt19937 rng(68);
    std::uniform_real_distribution<double> c(-6, 6);
    for (int n = 0; n < 1000; n++) {
        const glm::dvec3 p(c(rng), c(rng) + 4, c(rng));
        const glm::dvec3 w = glm::project(p, view, proj, glm::dvec4(0, 0, 640, 480));
        const Vec2<int> pix = vp.WorldToPix(v3(p));
        EXPECT_NEAR(pix.x, w.x, 1.0) << n;
        EXPECT_NEAR(pix.y, 480 - w.y, 1.0) << n;
    }
}

// Texts go to the host at the point's pixel, centred (anchor 8), shifted up
// or right by whole pixels.
TEST(Viewport, TextsAreCentredOnThePixelOfTheirPoint)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(5));
    vp.SetPixSize(0.5);
    vp.SetViewBox(ViewBox(50, 50));
    vp.DrawText(Vec3<double>(1, 1, 7), "a", 2);
    vp.DrawTextAbove(Vec3<double>(1, 1, 7), 6, "b", 3);
    vp.DrawTextRight(Vec3<double>(1, 1, 7), 6, "c", 4);
    ASSERT_EQ(vp.texts.size(), 3u);
    EXPECT_EQ(vp.texts[0].p, Vec2<int>(52, 48));
    EXPECT_EQ(vp.texts[0].anchor, 8);
    EXPECT_EQ(vp.texts[1].p, Vec2<int>(52, 42));
    EXPECT_EQ(vp.texts[2].p, Vec2<int>(58, 48));
    EXPECT_EQ(vp.texts[2].text, "c");
}

// A right angle: eight arc segments at a fifth of the shorter leg (r = 2 / 2.5),
// and "90.00" on the bisector.
TEST(Viewport, AngleOfARightAngleWrites90)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(5));
    vp.DrawAngle(Vec3<double>(2, 0, 0), Vec3<double>(), Vec3<double>(0, 5, 0), 1);
    ASSERT_EQ(vp.lines.size(), 8u);
    EXPECT_NEAR(vp.lines[0].a.x, 0.8, 1e-12);
    EXPECT_NEAR(vp.lines[7].b.y, 0.8, 1e-12);
    for (const RecordingViewport::Line& l : vp.lines)
        EXPECT_NEAR(l.b.Length(), 0.8, 1e-12);
    ASSERT_EQ(vp.texts.size(), 1u);
    EXPECT_EQ(vp.texts[0].text, "90.00");
}

// The shaft needs a head length of 2 pixels, the head a width of 3.
TEST(Viewport, ArrowShaftAndHeadNeedTheirPixels)
{
    struct Case {
        double a, b;
        size_t lines;
    } const cases[] = {{1, 5, 3}, {4, 2, 1}, {4, 5, 4}, {1, 2, 0}};
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetPixSize(0.1);
        vp.DrawArrow(BRay<double>(Vec3<double>(), Vec3<double>(2, 0, 0)), Vec3<double>(0, 0, 1), c.a, c.b, 1);
        ASSERT_EQ(vp.lines.size(), c.lines) << c.a << " " << c.b;
        if (c.a >= 2) {
            EXPECT_NEAR(vp.lines[0].b.x, 2 - c.a * 0.1, 1e-12);
        }
        if (c.b >= 3) {
            const RecordingViewport::Line& side = vp.lines[c.lines - 1];
            EXPECT_NEAR((side.a - side.b).Length(), c.b * 0.1, 1e-12);
        }
    }
}

// The axis line crosses the whole view box and labels its two ends inside a
// margin of ten pixels; a line that misses the box draws nothing.
TEST(Viewport, AxisLineIsClippedToTheViewBox)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(5));
    vp.SetViewBox(ViewBox(100, 50));
    vp.DrawAxisLine(Vec3<double>(0, 5, 0), Vec3<double>(1, 0, 0), "x", 6, 1);
    ASSERT_EQ(vp.lines2d.size(), 1u);
    EXPECT_EQ(vp.lines2d[0].a, Vec2<int>(0, 20));
    EXPECT_EQ(vp.lines2d[0].b, Vec2<int>(100, 20));
    ASSERT_EQ(vp.texts.size(), 2u);
    EXPECT_EQ(vp.texts[0].text, "+x");
    EXPECT_EQ(vp.texts[0].p, Vec2<int>(90, 20));
    EXPECT_EQ(vp.texts[1].text, "-x");
    EXPECT_EQ(vp.texts[1].p, Vec2<int>(10, 20));
    vp.Clear();
    vp.DrawAxisLine(Vec3<double>(0, 30, 0), Vec3<double>(1, 0, 0), nullptr, 6, 1);
    EXPECT_TRUE(vp.lines2d.empty());
}

// A ray carried onto the view plane: through the camera in perspective,
// orthogonally in the other parallel view, without its view-axis part in an
// axis view; a zero direction stays zero.
TEST(Viewport, ProjectSegByKind)
{
    RecordingViewport vp;
    vp.SetCameraRay(BRay<double>(Vec3<double>(0, 0, 10), Vec3<double>(0, 0, 1)));
    const BRay<double> ray(Vec3<double>(1, 1, -10), Vec3<double>(0, 0, 10));
    BRay<double> out;
    vp.ProjectSeg(out, ray);
    EXPECT_NEAR((out.m_pnt - Vec3<double>(0.5, 0.5, 0)).Length(), 0, 1e-12);
    EXPECT_NEAR((out.m_norm - Vec3<double>(std::sqrt(0.5), std::sqrt(0.5), 0)).Length(), 0, 1e-12);
    vp.SetProj(e_PAxis(7));
    vp.ProjectSeg(out, BRay<double>(Vec3<double>(1, 2, 3), Vec3<double>(4, 0, 5)));
    EXPECT_EQ(out.m_pnt, Vec3<double>(1, 2, 0));
    EXPECT_EQ(out.m_norm, Vec3<double>(1, 0, 0));
    vp.SetProj(e_PAxis(4));
    vp.ProjectSeg(out, BRay<double>(Vec3<double>(1, 2, 3), Vec3<double>(0, 5, 0)));
    EXPECT_EQ(out.m_pnt, Vec3<double>(1, 0, 3));
    EXPECT_EQ(out.m_norm, Vec3<double>(0, 0, 0));
}

// The shadowed frame: per edge a black line one pixel down and right, then
// the edge itself; a glyph's closed outline in the box; an unknown glyph
// draws nothing.
TEST(Viewport, BoxFramesAndGlyphs)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(5));
    BBox2D<double> box = ViewBox(10, 10);
    vp.DrawBoxFrame(box, 2);
    ASSERT_EQ(vp.lines2d.size(), 8u);
    EXPECT_EQ(vp.lines2d[0].colour, 3);
    EXPECT_EQ(vp.lines2d[0].a, Vec2<int>(vp.lines2d[1].a.x + 1, vp.lines2d[1].a.y + 1));
    EXPECT_EQ(vp.lines2d[1].colour, 2);
    vp.Clear();
    vp.DrawGlyph(box, 's', 4);
    ASSERT_EQ(vp.lines2d.size(), 7u);
    EXPECT_EQ(vp.lines2d[6].b, vp.lines2d[0].a);
    EXPECT_EQ(vp.lines2d[3].a, Vec2<int>(5, 0));
    vp.Clear();
    vp.DrawGlyph(box, 'x', 4);
    EXPECT_TRUE(vp.lines2d.empty());
    EXPECT_ASRT(vp.DrawGlyph(BBox2D<double>(), 's', 4), "DrawGlyph", "box.active");
}

} // namespace

} // namespace Viewport_test

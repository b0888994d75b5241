// The outputs of the script views.orbs, read back: the probe tool's drawing
// and the cube on the pixels the views' camera rule gives (a perspective
// view from (3, 2, -4) at the origin; the front view about the origin at
// 0.01 units a pixel), and the probe's console lines for every scripted
// drag step and the cancelled end, and for the pointer's moves a press
// brings: only where the tool had it elsewhere, or had it not yet.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureCheck.h"

namespace ViewsOutputs_test {

namespace {

std::string g_out;

using Vec = std::array<double, 3>;
using orbak_picturecheck::Rgb;

Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
Vec Unit(const Vec& a)
{
    const double l = std::sqrt(Dot(a, a));
    return {a[0] / l, a[1] / l, a[2] / l};
}
Vec Lerp(const Vec& a, const Vec& b, double t) { return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t}; }

// The README's perspective rule: forward at the target, right level
// (Y × forward), up = forward × right, 45 degrees over the picture's height.
struct Perspective {
    Vec eye, right, up, forward;
    double focal;
    Perspective(const Vec& e, const Vec& target) : eye(e)
    {
        forward = Unit(Sub(target, e));
        right = Unit(Cross({0, 1, 0}, forward));
        up = Cross(forward, right);
        focal = 240 / std::tan(3.14159265358979323846 / 8);
    }
    std::array<double, 2> Pixel(const Vec& p) const
    {
        const Vec d = Sub(p, eye);
        const double z = Dot(d, forward);
        return {320 + focal * Dot(d, right) / z, 240 - focal * Dot(d, up) / z};
    }
};

// The front view: x right, y up, (320, 240) the centre point, scale units a pixel.
std::array<double, 2> FrontPixel(const Vec& p, double scale) { return {320 + p[0] / scale, 240 - p[1] / scale}; }

// A picture of the run by its write label.
struct Picture : orbak_picturecheck::Picture {
    explicit Picture(const std::string& label) : orbak_picturecheck::Picture(g_out + "/" + label + "/view-1.png") {}
};

constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kMagenta = {255, 0, 255};
constexpr Rgb kEdge = {40, 40, 40};
constexpr Rgb kBackground = {128, 128, 128};
// The cube's material 0.8 0.2 0.2 on a face seen straight on.
constexpr Rgb kFaceOn = {204, 51, 51};

bool IsText(const Rgb& c) { return c[1] > c[0] + 40 && c[1] > c[2] + 40; }

// The probe's text box: top left (40, 440), about 67 × 16 pixels.
void ExpectTextInItsBox(const Picture& picture)
{
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (IsText(picture.At(x, y)))
                (x >= 40 && x < 40 + 80 && y >= 440 && y < 440 + 18 ? inside : outside)++;
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST(ViewsOutputs, ThePerspectiveViewShowsTheProbesDrawingAndTheCubeWhereTheCameraRulePutsThem)
{
    const Picture picture("perspective");
    ASSERT_TRUE(picture.Ok());
    const Perspective camera({3, 2, -4}, {0, 0, 0});
    // The world line, in red, sampled between its ends.
    for (int i = 1; i < 20; i++)
        EXPECT_TRUE(picture.Near(camera.Pixel(Lerp({-1, 1, 0}, {1, 1, 0}, i / 20.0)), kRed)) << i;
    // The screen line from the press (100, 120) to the drag's end (140, 150).
    for (int i = 0; i <= 10; i++)
        EXPECT_TRUE(picture.Near({100 + 4.0 * i, 120 + 3.0 * i}, kBlue)) << i;
    EXPECT_TRUE(picture.Near(camera.Pixel({0, -1, 0}), kMagenta));
    ExpectTextInItsBox(picture);
    // The visible edges: the top front edge and the front right edge.
    for (int i = 2; i < 19; i++) {
        EXPECT_TRUE(picture.Near(camera.Pixel(Lerp({-0.5, 0.5, -0.5}, {0.5, 0.5, -0.5}, i / 20.0)), kEdge)) << i;
        EXPECT_TRUE(picture.Near(camera.Pixel(Lerp({0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, i / 20.0)), kEdge)) << i;
    }
    // The three faces towards the camera, lit red between their edges, none
    // as bright as a face seen straight on, and the top the steepest.
    const std::array<double, 2> front = camera.Pixel({0, 0, -0.5}), side = camera.Pixel({0.5, 0, 0}), top = camera.Pixel({0, 0.5, 0});
    for (const auto& p : {front, side, top}) {
        const Rgb c = picture.At(static_cast<int>(std::lround(p[0])), static_cast<int>(std::lround(p[1])));
        EXPECT_GT(c[0], c[1] + 40) << p[0] << "," << p[1];
        EXPECT_LT(c[0], kFaceOn[0]);
    }
    EXPECT_LT(picture.At(static_cast<int>(top[0]), static_cast<int>(top[1]))[0],
              picture.At(static_cast<int>(front[0]), static_cast<int>(front[1]))[0]);
}

TEST(ViewsOutputs, TheFrontViewPutsItsCentreOnThePictureCentreAtItsScale)
{
    const Picture picture("front");
    ASSERT_TRUE(picture.Ok());
    // The world line at y = 1: row 140, from column 220 to 420, every pixel.
    for (int x = 220; x <= 420; x++)
        EXPECT_EQ(picture.At(x, 140), kRed) << x;
    EXPECT_EQ(picture.At(219, 140), kBackground);
    EXPECT_EQ(picture.At(421, 140), kBackground);
    // The cube's front face: the square from (270, 190) to (370, 290).
    for (int t = 272; t <= 368; t++) {
        EXPECT_EQ(picture.At(t, 190), kEdge) << t;
        EXPECT_EQ(picture.At(t, 290), kEdge) << t;
        EXPECT_EQ(picture.At(270, t - 80), kEdge) << t;
        EXPECT_EQ(picture.At(370, t - 80), kEdge) << t;
    }
    EXPECT_EQ(picture.At(320, 240), kFaceOn);
    EXPECT_EQ(picture.At(360, 280), kFaceOn);
    // The handle at (0, -1, 0): a square of 7 pixels about (320, 340).
    const auto handle = FrontPixel({0, -1, 0}, 0.01);
    EXPECT_EQ(picture.At(static_cast<int>(handle[0]), static_cast<int>(handle[1])), kMagenta);
    EXPECT_EQ(picture.At(317, 337), kMagenta);
    EXPECT_EQ(picture.At(323, 343), kMagenta);
    EXPECT_EQ(picture.At(316, 340), kBackground);
    // The cancelled drag's line, from (300, 200) to (280, 210), over the face.
    EXPECT_EQ(picture.At(300, 200), kBlue);
    EXPECT_EQ(picture.At(280, 210), kBlue);
    EXPECT_EQ(picture.At(290, 205), kBlue);
    ExpectTextInItsBox(picture);
}

TEST(ViewsOutputs, TheProbeSawEveryDragStepAsScriptedTheCancelledEndAndEachMoveAPressBrings)
{
    std::ifstream in(g_out + "/calls.log");
    ASSERT_TRUE(in.good());
    std::vector<std::string> printed;
    for (std::string line; std::getline(in, line);)
        if (const auto at = line.find("GePrint(\"probe "); at != std::string::npos)
            printed.push_back(line.substr(at + 9, line.rfind('"') - at - 9));
    // The pointer's moves: to the first press; none to the drag that starts
    // where the click let go; to the press away from where the drag ended;
    // none to a click where the scripted move left it, one to the same spot
    // once the tool is new, none to a click where a drag let go, one to it
    // after a command (picked away from the view).
    const std::vector<std::string> want = {
        "probe cursor 100 120",
        "probe mouse 1 100 120 qualifier 0 shift 0 ctrl 0",
        "probe drag ended at 100 120",
        "probe mouse 1 100 120 qualifier 3 shift 1 ctrl 1",
        "probe drag 40 0 to 140 120",
        "probe drag 0 0 to 140 120",
        "probe drag 0 30 to 140 150",
        "probe drag ended at 140 150",
        "probe cursor 300 200",
        "probe mouse 1 300 200 qualifier 0 shift 0 ctrl 0",
        "probe drag -20 10 to 280 210",
        "probe drag cancelled at 280 210",
        "probe cursor 10 20",
        "probe mouse 2 10 20 qualifier 1 shift 1 ctrl 0",
        "probe cursor 50 60",
        "probe key 61723",
        "probe key 65",
        "probe mouse 1 50 60 qualifier 0 shift 0 ctrl 0",
        "probe drag ended at 50 60",
        "probe cursor 50 60",
        "probe mouse 1 50 60 qualifier 0 shift 0 ctrl 0",
        "probe drag ended at 50 60",
        "probe mouse 1 50 60 qualifier 0 shift 0 ctrl 0",
        "probe drag 10 0 to 60 60",
        "probe drag ended at 60 60",
        "probe mouse 1 60 60 qualifier 0 shift 0 ctrl 0",
        "probe drag ended at 60 60",
        "probe cursor 60 60",
        "probe mouse 1 60 60 qualifier 0 shift 0 ctrl 0",
        "probe drag ended at 60 60",
    };
    EXPECT_EQ(printed, want);
}

} // namespace

} // namespace ViewsOutputs_test

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT (the views script's output folder)\n", argv[0]);
        return 2;
    }
    ViewsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

#include "platform/host/sim/io/ViewPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "platform/host/sim/io/PngFile.h"
#include "testing/TempDir.h"

namespace ViewPicture_test {

using orbak_host::ViewCamera;
using orbak_host::ViewObject;
using orbak_host::ViewPicture;

constexpr int W = ViewPicture::kWidth;
constexpr int H = ViewPicture::kHeight;

bool IsLine(const std::vector<std::uint8_t>& rgba, int x, int y)
{
    const std::size_t at = (std::size_t(y) * W + std::size_t(x)) * 4;
    return rgba[at] == ViewPicture::kLine[0] && rgba[at + 1] == ViewPicture::kLine[1] &&
           rgba[at + 2] == ViewPicture::kLine[2] && rgba[at + 3] == ViewPicture::kLine[3];
}

int LinePixels(const std::vector<std::uint8_t>& rgba)
{
    int n = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            n += IsLine(rgba, x, y);
    return n;
}

// Straight at the origin from z = -10: a unit sideways at z = 0 is 100
// pixels from the centre.
ViewCamera FrontCamera()
{
    ViewCamera camera;
    camera.eye = {0, 0, -10};
    camera.focal = 1000;
    return camera;
}

struct Mesh {
    std::vector<double> points;
    std::vector<std::int32_t> polygons;
    std::vector<std::uint8_t> hidden;
    ViewObject Object() const
    {
        ViewObject object;
        object.points = points.data();
        object.point_count = static_cast<std::int32_t>(points.size() / 3);
        object.polygons = polygons.data();
        object.polygon_count = static_cast<std::int32_t>(polygons.size() / 4);
        object.hidden = hidden.empty() ? nullptr : hidden.data();
        return object;
    }
};

// A square of side 2 about the origin, at z = 0; edge 0 along its bottom.
Mesh Square()
{
    return {{-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}, {0, 1, 2, 3}, {}};
}

TEST(ViewPicture, TheVisibleEdgesAreDrawnAndTheHiddenOnesNot)
{
    Mesh square = Square();
    std::vector<std::uint8_t> rgba;
    const ViewObject one[] = {square.Object()};
    ASSERT_TRUE(ViewPicture::Draw(one, FrontCamera(), rgba));
    ASSERT_EQ(rgba.size(), std::size_t(W) * H * 4);
    // The square spans 220..420 × 140..340: bottom row 340 (y down), left
    // column 220, right 420, and nothing inside.
    EXPECT_TRUE(IsLine(rgba, 320, 340));
    EXPECT_TRUE(IsLine(rgba, 220, 240));
    EXPECT_TRUE(IsLine(rgba, 420, 240));
    EXPECT_TRUE(IsLine(rgba, 320, 140));
    EXPECT_FALSE(IsLine(rgba, 320, 240));
    EXPECT_NEAR(LinePixels(rgba), 4 * 200, 8);

    square.hidden = {1, 0, 0, 0};
    const ViewObject hidden_bottom[] = {square.Object()};
    ASSERT_TRUE(ViewPicture::Draw(hidden_bottom, FrontCamera(), rgba));
    EXPECT_FALSE(IsLine(rgba, 320, 340));
    EXPECT_TRUE(IsLine(rgba, 320, 140));
    EXPECT_TRUE(IsLine(rgba, 220, 240));

    // A triangle (c == d) has three edges; its flag for c-d means nothing.
    Mesh triangle = {{-1, -1, 0, 1, -1, 0, 0, 1, 0}, {0, 1, 2, 2}, {0, 0, 1, 0}};
    const ViewObject tri[] = {triangle.Object()};
    ASSERT_TRUE(ViewPicture::Draw(tri, FrontCamera(), rgba));
    EXPECT_TRUE(IsLine(rgba, 320, 340)); // a-b
    EXPECT_TRUE(IsLine(rgba, 270, 240)); // c-a, half way up
    EXPECT_TRUE(IsLine(rgba, 370, 240)); // b-c
}

TEST(ViewPicture, LinesAreClippedToThePictureAndTheNearPlane)
{
    struct Case {
        const char* what;
        std::vector<double> points; // one segment, a to b
        std::vector<std::pair<int, int>> drawn;
        std::vector<std::pair<int, int>> not_drawn;
        int pixels; // or -1
    };
    const std::vector<Case> cases = {
        {"across the picture and far beyond", {-1000, 0, 0, 1000, 0, 0}, {{0, 240}, {639, 240}}, {}, W},
        {"wholly outside", {-1000, 5, 0, 1000, 5, 0}, {}, {}, 0},
        {"wholly behind the eye", {-1, 0, -20, 1, 0, -20}, {}, {}, 0},
        // From x = 330 to the right edge; projecting the point behind the
        // eye as it stands would draw 310..330 instead.
        {"from the front to behind the eye", {0.1, 0, 0, 0.1, 0, -20}, {{330, 240}, {639, 240}}, {{315, 240}}, -1},
        {"a point in the picture", {0, 0, 0, 0, 0, 0}, {{320, 240}}, {}, 1},
        {"diagonal through a corner", {-10, -10, 0, 10, 10, 0}, {{320, 240}, {81, 479}, {560, 0}}, {}, -1},
    };
    for (const Case& c : cases) {
        const Mesh segment = {c.points, {0, 1, 1, 1}, {0, 0, 0, 1}}; // a triangle a, b, b: its edge a-b
        const ViewObject one[] = {segment.Object()};
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(ViewPicture::Draw(one, FrontCamera(), rgba)) << c.what;
        for (const auto& [x, y] : c.drawn)
            EXPECT_TRUE(IsLine(rgba, x, y)) << c.what << ": " << x << "," << y;
        for (const auto& [x, y] : c.not_drawn)
            EXPECT_FALSE(IsLine(rgba, x, y)) << c.what << ": " << x << "," << y;
        if (c.pixels >= 0) {
            EXPECT_EQ(LinePixels(rgba), c.pixels) << c.what;
        }
    }
}

// A parallel camera standing between two faces, one 0.6 before its eye and
// one 0.7 behind it, each facing it: the picture shows the one before it; a
// camera whose near plane is -inf (an axis view's) shows the nearest along
// the whole line.
TEST(ViewPicture, AParallelPictureStartsAtItsNearPlane)
{
    Mesh before = {{-1, -1, 0.1, 1, -1, 0.1, 1, 1, 0.1, -1, 1, 0.1}, {0, 1, 2, 3}, {1, 1, 1, 1}};
    Mesh behind = {{-1, -1, 1.4, 1, -1, 1.4, 1, 1, 1.4, -1, 1, 1.4}, {0, 1, 2, 3}, {1, 1, 1, 1}};
    ViewObject objects[] = {before.Object(), behind.Object()};
    objects[0].colour = {255, 0, 0};
    objects[1].colour = {0, 0, 255};
    ViewCamera camera;
    camera.eye = {0, 0, 0.7};
    camera.forward = {0, 0, -1};
    camera.right = {-1, 0, 0};
    camera.parallel = true;
    camera.scale = 0.005;
    camera.near = 0.6e-6;
    const auto at = [](const std::vector<std::uint8_t>& rgba, int x, int y) {
        const std::size_t i = (std::size_t(y) * W + std::size_t(x)) * 4;
        return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(ViewPicture::DrawScene(objects, camera, {}, rgba));
    EXPECT_EQ(at(rgba, 320, 240)[0], 255);
    EXPECT_EQ(at(rgba, 320, 240)[2], 0);
    camera.near = -std::numeric_limits<double>::infinity();
    ASSERT_TRUE(ViewPicture::DrawScene(objects, camera, {}, rgba));
    EXPECT_EQ(at(rgba, 320, 240)[2], 255);
    EXPECT_EQ(at(rgba, 320, 240)[0], 0);
}

TEST(ViewPicture, TheDefaultCameraSeesTheWholeSceneFromTheFrontRightAbove)
{
    // A box 4 × 2 × 1 away from the origin.
    std::vector<double> points;
    for (int i = 0; i < 8; i++)
        points.insert(points.end(), {100.0 + 4 * (i & 1), 50.0 + 2 * ((i >> 1) & 1), -20.0 + ((i >> 2) & 1)});
    const Mesh box = {points, {0, 1, 3, 2, 4, 6, 7, 5, 0, 4, 5, 1, 2, 3, 7, 6, 0, 2, 6, 4, 1, 5, 7, 3}, {}};
    const ViewObject one[] = {box.Object()};
    const ViewCamera camera = ViewPicture::DefaultCamera(one);
    const ViewCamera::Vec centre = {102, 51, -19.5};
    double cx, cy;
    ASSERT_TRUE(camera.Project(centre, cx, cy));
    EXPECT_NEAR(cx, W / 2.0, 1e-6);
    EXPECT_NEAR(cy, H / 2.0, 1e-6);
    // The eye is right of (+x), above (+y) and before (-z) the centre, and
    // the picture shows +x to the right and +y upwards.
    EXPECT_GT(camera.eye[0], centre[0]);
    EXPECT_GT(camera.eye[1], centre[1]);
    EXPECT_LT(camera.eye[2], centre[2]);
    double x, y;
    ASSERT_TRUE(camera.Project({103, 51, -19.5}, x, y));
    EXPECT_GT(x, cx);
    ASSERT_TRUE(camera.Project({102, 52, -19.5}, x, y));
    EXPECT_LT(y, cy);
    EXPECT_NEAR(x, cx, 1e-6);
    // Every corner in the picture, and the box fills most of its height.
    double top = H, bottom = 0;
    for (int i = 0; i < 8; i++) {
        ASSERT_TRUE(camera.Project({points[std::size_t(i) * 3], points[std::size_t(i) * 3 + 1], points[std::size_t(i) * 3 + 2]}, x, y));
        EXPECT_GT(x, 0);
        EXPECT_LT(x, W);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, H);
    EXPECT_GT(bottom - top, H / 3.0);

    // No points, or a single one: still a camera that sees the origin or
    // the point.
    const ViewCamera none = ViewPicture::DefaultCamera({});
    ASSERT_TRUE(none.Project({0, 0, 0}, x, y));
    EXPECT_NEAR(x, W / 2.0, 1e-6);
    const double single[] = {5, 5, 5};
    ViewObject point;
    point.points = single;
    point.point_count = 1;
    const ViewObject just_one[] = {point};
    ASSERT_TRUE(ViewPicture::DefaultCamera(just_one).Project({5, 5, 5}, x, y));
    EXPECT_NEAR(y, H / 2.0, 1e-6);
}

TEST(ViewPicture, BadObjectsAreRefusedAndTheFileReadsBackAsDrawn)
{
    const Mesh bad = {{0, 0, 0}, {0, 0, 1, 1}, {}};
    const Mesh square = Square();
    const ViewObject objects[] = {square.Object(), bad.Object()};
    std::vector<std::uint8_t> rgba = {7};
    EXPECT_FALSE(ViewPicture::Draw(objects, FrontCamera(), rgba));
    EXPECT_EQ(rgba, std::vector<std::uint8_t>{7});
    orbak_testing::TempDir dir;
    EXPECT_FALSE(ViewPicture::Write(dir.File("view-1.png"), objects));

    ASSERT_TRUE(ViewPicture::Write(dir.File("view-1.png"), std::span(objects, 1)));
    const std::optional<orbak_host::PngImage> image = orbak_host::PngFile::Read(dir.File("view-1.png"));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, W);
    EXPECT_EQ(image->height, H);
    ASSERT_TRUE(ViewPicture::Draw(std::span(objects, 1), ViewPicture::DefaultCamera(std::span(objects, 1)), rgba));
    EXPECT_EQ(image->rgba, rgba);
    EXPECT_GT(LinePixels(rgba), 4 * 100);
}

std::array<std::uint8_t, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int x, int y)
{
    const std::size_t at = (std::size_t(y) * W + std::size_t(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Faces: a face towards the camera lit by its angle, one seen from behind
// dark grey (the other way round for a mirrored object), edges hidden behind a nearer face left out; then the overlay on
// top: world and picture lines, handles and a texture blended by its alpha.
TEST(ViewPicture, TheScenePictureShadesFacesHidesCoveredEdgesAndDrawsTheOverlayOnTop)
{
    Mesh away = Square();
    Mesh towards = {{-1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0}, {0, 1, 2, 3}, {}};
    // Behind the facing square, well inside its outline.
    Mesh behind = {{-0.5, -0.5, 5, -0.5, 0.5, 5, 0.5, 0.5, 5, 0.5, -0.5, 5}, {0, 1, 2, 3}, {}};
    ViewObject objects[] = {towards.Object(), behind.Object()};
    objects[0].colour = {100, 200, 50};
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(ViewPicture::DrawScene(objects, FrontCamera(), {}, rgba));
    // Straight on, the face has its full colour, flat over the whole face.
    EXPECT_EQ(PixelAt(rgba, 320, 240), (std::array<std::uint8_t, 4>{100, 200, 50, 255}));
    EXPECT_EQ(PixelAt(rgba, 400, 300), PixelAt(rgba, 320, 240));
    EXPECT_EQ(PixelAt(rgba, 320, 340), ViewPicture::kEdge);
    // The far square's outline lies 33 pixels about the centre, covered.
    EXPECT_EQ(PixelAt(rgba, 320, 273), PixelAt(rgba, 320, 260));
    EXPECT_EQ(PixelAt(rgba, 100, 100), ViewPicture::kBackground);

    const ViewObject back[] = {away.Object()};
    ASSERT_TRUE(ViewPicture::DrawScene(back, FrontCamera(), {}, rgba));
    EXPECT_EQ(PixelAt(rgba, 320, 240), ViewPicture::kBackFace);
    EXPECT_EQ(PixelAt(rgba, 320, 340), ViewPicture::kEdge);
    // Through a mirroring matrix the same corners face the other way.
    ViewObject turned[] = {away.Object()};
    turned[0].mirrored = true;
    ASSERT_TRUE(ViewPicture::DrawScene(turned, FrontCamera(), {}, rgba));
    EXPECT_EQ(PixelAt(rgba, 320, 240), (std::array<std::uint8_t, 4>{200, 200, 200, 255}));
    turned[0] = towards.Object();
    turned[0].mirrored = true;
    ASSERT_TRUE(ViewPicture::DrawScene(turned, FrontCamera(), {}, rgba));
    EXPECT_EQ(PixelAt(rgba, 320, 240), ViewPicture::kBackFace);

    orbak_host::ViewOverlay overlay;
    overlay.lines.push_back({false, {-2, 2, 0}, {2, 2, 0}, {255, 0, 0}});
    overlay.lines.push_back({true, {10, 10, 0}, {20, 10, 0}, {0, 0, 255}});
    overlay.handles.push_back({true, {50, 50, 0}, 2, {0, 255, 0}});
    orbak_host::ViewOverlay::Texture texture;
    texture.x0 = 300, texture.y0 = 230, texture.x1 = 304, texture.y1 = 232;
    texture.w = 2, texture.h = 1;
    texture.rgba = {0, 0, 0, 0, 0, 0, 0, 255};
    overlay.textures.push_back(texture);
    ASSERT_TRUE(ViewPicture::DrawScene(back, FrontCamera(), overlay, rgba));
    for (int x = 120; x <= 520; x += 40)
        EXPECT_EQ(PixelAt(rgba, x, 40), (std::array<std::uint8_t, 4>{255, 0, 0, 255})) << x;
    EXPECT_EQ(PixelAt(rgba, 15, 10), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(rgba, 52, 48), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(rgba, 53, 50), ViewPicture::kBackground);
    // The texture's left half clear, its right half black.
    EXPECT_EQ(PixelAt(rgba, 301, 231), ViewPicture::kBackFace);
    EXPECT_EQ(PixelAt(rgba, 303, 231), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

// A finely divided disc fanned from one corner, its slivers thinner than a
// hundredth of a pixel and running every way, in a parallel view of a pixel
// a unit: its faces cover every pixel whose centre lies in the disc and no
// other, as the one polygon would (the edges hidden, so that only faces
// show; a pixel within 0.05 of the rim is passed over).
TEST(ViewPicture, ASliveredFanCoversThePixelsOfItsOutlineWhole)
{
    const double cx = 0.3, cy = 0.2, r = 150;
    for (const int n : {16, 4096}) {
        SCOPED_TRACE(n);
        Mesh fan;
        for (int i = 0; i < n; i++) {
            const double a = 2 * M_PI * (i + 0.37) / n;
            fan.points.insert(fan.points.end(), {cx + r * std::cos(a), cy + r * std::sin(a), 0});
        }
        for (int i = 1; i + 1 < n; i++) {
            fan.polygons.insert(fan.polygons.end(), {0, i, i + 1, i + 1});
            fan.hidden.insert(fan.hidden.end(), {1, 1, 1, 1});
        }
        ViewCamera camera = FrontCamera();
        camera.parallel = true;
        const ViewObject objects[] = {fan.Object()};
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(ViewPicture::DrawScene(objects, camera, {}, rgba));
        int wrong = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                const double d = std::hypot(x - 320 - cx, 240 - y - cy);
                const bool in = d < r * std::cos(M_PI / n) - 0.05;
                if (!in && !(d > r + 0.05))
                    continue;
                wrong += (PixelAt(rgba, x, y) == ViewPicture::kBackground) == in;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A picture line has the pixels that the error over both axes walks from
// its end rounded to the nearest pixel (halves away from zero) to the other,
// in every direction, with ends on pixels, between them and on halves.
TEST(ViewPicture, APictureLineHasThePixelsOfTheErrorOverBothAxesBetweenItsRoundedEnds)
{
    auto walk = [](int x0, int y0, int x1, int y1) {
        std::set<std::pair<int, int>> pixels;
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        for (int error = dx + dy;;) {
            pixels.insert({x0, y0});
            if (x0 == x1 && y0 == y1)
                return pixels;
            const int twice = 2 * error;
            if (twice >= dy)
                error += dy, x0 += sx;
            if (twice <= dx)
                error += dx, y0 += sy;
        }
    };
    std::uint32_t seed = 11;
    auto next = [&](double size) {
        seed = seed * 1664525u + 1013904223u;
        const double v = (seed >> 8) / double(1 << 24) * (size - 1);
        // A third on whole pixels, a third on halves.
        return seed % 3 == 0 ? std::floor(v) : seed % 3 == 1 ? std::floor(v) + 0.5 : v;
    };
    std::vector<std::uint8_t> rgba;
    const std::array<std::uint8_t, 4> red = {255, 0, 0, 255};
    for (int i = 0; i < 200; i++) {
        double a[2] = {next(W), next(H)}, b[2] = {next(W), next(H)};
        // Short lines too, and the picture's last column and row.
        if (i % 4 == 1)
            b[0] = a[0] + (i % 7) - 3, b[1] = a[1] + (i % 5) - 2;
        if (i % 10 == 2)
            a[0] = W - 1, b[1] = H - 1;
        b[0] = std::clamp(b[0], 0.0, W - 1.0), b[1] = std::clamp(b[1], 0.0, H - 1.0);
        orbak_host::ViewOverlay overlay;
        overlay.lines.push_back({true, {a[0], a[1], 0}, {b[0], b[1], 0}, {255, 0, 0}});
        ASSERT_TRUE(ViewPicture::DrawScene({}, FrontCamera(), overlay, rgba));
        const std::set<std::pair<int, int>> want =
            walk(int(std::lround(a[0])), int(std::lround(a[1])), int(std::lround(b[0])), int(std::lround(b[1])));
        std::size_t drawn = 0, wanted = 0;
        for (std::size_t at = 0; at < rgba.size(); at += 4)
            drawn += rgba[at + 1] == 0;
        for (const auto& [x, y] : want)
            wanted += PixelAt(rgba, x, y) == red;
        EXPECT_TRUE(drawn == want.size() && wanted == want.size())
            << i << ": " << a[0] << "," << a[1] << " to " << b[0] << "," << b[1] << ": " << drawn << " drawn, " << wanted << " of "
            << want.size() << " wanted";
    }
}

} // namespace ViewPicture_test

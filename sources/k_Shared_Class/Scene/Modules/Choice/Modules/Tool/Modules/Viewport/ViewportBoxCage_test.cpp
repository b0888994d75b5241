#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "testing/RecordingViewport.h"

namespace ViewportBoxCage_test {

namespace {

using orbak_testing::RecordingViewport;

struct Stroke {
    int ax, ay, bx, by;
    bool operator==(const Stroke&) const = default;
};

std::vector<Stroke> Strokes(const RecordingViewport& vp)
{
    std::vector<Stroke> out;
    for (const RecordingViewport::Line2D& l : vp.lines2d)
        out.push_back({l.a.x, l.a.y, l.b.x, l.b.y});
    return out;
}

// Half a scene unit a pixel, no view box (pixels are view units over the
// pixel size, y upwards): a box of 10 x 20 on the view plane z = 0. An axis
// view adds 4 pixels around its outline, a perspective view none; the
// strokes are 20 pixels, the label stands 30 pixels below the lower edge's
// middle at every pixel size.
TEST(ViewportBoxCageTest, MarksTheCornersAndLabelsBelowInPixels)
{
    struct Case {
        int proj;
        const char* text;
        std::vector<Stroke> strokes;
        Vec2<int> label;
    };
    const std::vector<Stroke> persp = {{0, 0, 20, 0},   {0, 0, 0, 20},   {20, 0, 0, 0},   {20, 0, 20, 20},
                                       {20, 40, 0, 40}, {20, 40, 20, 20}, {0, 40, 20, 40}, {0, 40, 0, 20}};
    const Case cases[] = {
        {5, "Base",
         {{-4, -4, 16, -4}, {-4, -4, -4, 16}, {24, -4, 4, -4}, {24, -4, 24, 16},
          {24, 44, 4, 44}, {24, 44, 24, 24}, {-4, 44, 16, 44}, {-4, 44, -4, 24}},
         {10, -34}},
        {6, "Base", persp, {10, -30}},
        {6, "", persp, {}},
        {6, nullptr, persp, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proj);
        RecordingViewport vp;
        vp.SetProj(e_PAxis(c.proj));
        vp.SetPixSize(0.5);
        vp.SetCameraRay(BRay<double>(Vec3<double>(0, 0, 100), Vec3<double>(0, 0, -1)));
        BBox<double> box;
        box.Set2Pnt(Vec3<double>(0, 0, 0), Vec3<double>(10, 20, 0));

        vp.DrawBoxCage(box, c.text, Viewport::kRed);

        EXPECT_EQ(Strokes(vp), c.strokes);
        for (const RecordingViewport::Line2D& l : vp.lines2d)
            EXPECT_EQ(l.colour, Viewport::kRed);
        if (c.text == nullptr || c.text[0] == 0) {
            EXPECT_TRUE(vp.texts.empty());
            continue;
        }
        ASSERT_EQ(vp.texts.size(), 1u);
        EXPECT_EQ(vp.texts[0].text, c.text);
        EXPECT_EQ(vp.texts[0].p, c.label);
        EXPECT_EQ(vp.texts[0].colour, Viewport::kRed);
        EXPECT_EQ(vp.texts[0].anchor, 4);
    }
}

} // namespace

}  // namespace ViewportBoxCage_test

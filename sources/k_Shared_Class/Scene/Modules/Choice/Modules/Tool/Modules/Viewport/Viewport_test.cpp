#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/RecordingViewport.h"

namespace Viewport_test {

namespace {

using orbak_testing::RecordingViewport;

// The base's dotted line on a view of two scene units a pixel: dots every
// step pixels from the start, none at or past the end.
TEST(Viewport, DottedLineDotsEveryStepPixelsBeforeTheEnd)
{
    struct Case {
        double length;
        int step;
        std::vector<double> dots;
    } const cases[] = {
        {50, 10, {0, 20, 40}},
        {40, 10, {0, 20}},
        {4, 10, {0}},
        {1.5, 10, {}},
    };
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetPixSize(2);
        vp.Viewport::DrawDottedLine(Vec3<double>(0, 1, 0), Vec3<double>(c.length, 1, 0), c.step, 3, 5);
        ASSERT_EQ(vp.pnts.size(), c.dots.size()) << c.length;
        for (size_t i = 0; i < c.dots.size(); i++) {
            EXPECT_NEAR(vp.pnts[i].p.x, c.dots[i], 1e-12);
            EXPECT_EQ(vp.pnts[i].p.y, 1);
            EXPECT_EQ(vp.pnts[i].size, 3);
            EXPECT_EQ(vp.pnts[i].colour, 5);
        }
    }
}

} // namespace

} // namespace Viewport_test

// The outputs of the script slant-openings.orbs, read back by an independent
// OBJ reader: window-doors dragged in a front view onto a wall segment at a
// slant to it, pressed at either end of their rectangles. Each goes through
// its own segment alone: the wall stays closed with one more hole for each,
// and loses the rectangle as the view sees it times the segment's width
// over the cosine of its slant.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace SlantOpeningsOutputs_test {

std::string g_out;

TEST(SlantOpeningsOutputs, EachWindowDoorDrillsItsSlantedSegmentAlone)
{
    // The wall's width; a pixel of the views is 0.01, of the top view 0.02.
    const double width = 0.2;
    const struct {
        const char* doc;
        // The slanted segment's run in the top view's pixels, along and
        // across the view.
        double along, across;
        int openings;
        // Each rectangle in the front view's pixels.
        double w, h;
    } cases[] = {
        {"A", 173, 100, 2, 52, 80},
        {"B", 173, 100, 2, 52, 80},
        {"C", 141, 141, 1, 42, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        namespace check = orbak_objcheck;
        const std::string doc = c.doc;
        const check::Mesh uncut = check::ReadObj(g_out + "/uncut-" + doc + "/" + doc + "/Wall.obj");
        const check::Mesh cut = check::ReadObj(g_out + "/cut-" + doc + "/" + doc + "/Wall.obj");
        ASSERT_FALSE(uncut.f.empty() || cut.f.empty());
        EXPECT_TRUE(check::IsClosed(uncut) && check::IsClosed(cut));
        EXPECT_EQ(check::EulerCharacteristic(cut), check::EulerCharacteristic(uncut) - 2 * c.openings);
        const double cosine = c.along / std::hypot(c.along, c.across);
        const double drilled = c.openings * (c.w * 0.01) * (c.h * 0.01) * width / cosine;
        EXPECT_NEAR(check::SignedVolume(cut), check::SignedVolume(uncut) - drilled, 1e-9);
    }
}

} // namespace SlantOpeningsOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    SlantOpeningsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

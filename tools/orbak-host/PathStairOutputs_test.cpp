// The outputs of the script path-stairs.orbs, read back by an independent
// OBJ reader: each stair a closed solid facing outward in its object's frame
// (z up) with the height and volume of its steps, and each loaded copy the
// same bytes.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace PathStairOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::Mesh;

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The spiral between the radii 0.5 and 1 over a quarter turn: four Box
// wedges of 0.15, then of 0.225 for the height 0.9. The arc of radius 2
// over a quarter turn: seven Box steps of 0.15, each 1/7 of the quarter
// disc. The frozen arcs lie inside the true ones.
TEST(PathStairOutputs, EachStairIsAClosedSolidOfItsStepsAndHeight)
{
    const struct {
        const char* rel;
        double height, volume;
    } cases[] = {
        {"spiral/S/Spiral_Stair.obj", 0.6, 0.220893},
        {"spiral-high/S/Spiral_Stair.obj", 0.9, 0.331340},
        {"arc/A/Arc_Stair.obj", 1.05, 1.346397},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = orbak_objcheck::ReadObj(g_out + "/" + c.rel);
        ASSERT_FALSE(m.f.empty());
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 2);
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), c.volume, 0.005 * c.volume);
        const orbak_objcheck::measure::Extent e = orbak_objcheck::measure::ExtentOf(m);
        EXPECT_NEAR(e.lo[2], 0, 1e-9);
        EXPECT_NEAR(e.hi[2], c.height, 1e-9);
    }
}

TEST(PathStairOutputs, TheLoadedStairsKeepTheirBytes)
{
    const struct {
        const char* before;
        const char* loaded;
    } cases[] = {
        {"spiral-high/S/Spiral_Stair.obj", "loaded/S2/Spiral_Stair.obj"},
        {"arc/A/Arc_Stair.obj", "loaded/A2/Arc_Stair.obj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        const std::string bytes = Contents(g_out + "/" + c.before);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(Contents(g_out + "/" + c.loaded), bytes);
    }
}

} // namespace PathStairOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    PathStairOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

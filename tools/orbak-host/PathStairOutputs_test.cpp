// The outputs of the script path-stairs.orbs, read back by an independent
// OBJ reader, each stair in its object's frame (z up) a closed solid facing
// outward: the spiral and the arc stair with the height and volume of their
// steps; the line stair of ten Box steps on its chain's left, with finer
// steps twelve; the corner stair of seven steps, a merged landing and seven
// steps; each loaded copy the same bytes, the spiral over three quarter
// turns too.
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace PathStairOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::Mesh;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

} // namespace

// The spiral between the radii 0.5 and 1 over a quarter turn: four Box
// wedges of 0.15, then of 0.225 for the height 0.9. The arc of radius 2
// over a quarter turn: seven Box steps of 0.15, each 1/7 of the quarter
// disc. The same spiral over three quarter turns: twelve wedges up to 1.8.
// The frozen arcs lie inside the true ones.
TEST(PathStairOutputs, TheRoundStairsAreClosedSolidsOfTheirStepsAndHeight)
{
    const struct {
        const char* rel;
        double height, volume;
    } cases[] = {
        {"spiral/S/Spiral_Stair.obj", 0.6, 0.220893},
        {"spiral-high/S/Spiral_Stair.obj", 0.9, 0.331340},
        {"arc/A/Arc_Stair.obj", 1.05, 1.346397},
        {"spiral-turned/P/Spiral_Stair.obj", 1.8, 1.723097},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        ASSERT_FALSE(m.f.empty());
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 2);
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), c.volume, 0.005 * c.volume);
        const orbak_objcheck::measure::Extent e = orbak_objcheck::measure::ExtentOf(m);
        EXPECT_NEAR(e.lo[2], 0, 1e-9);
        EXPECT_NEAR(e.hi[2], c.height, 1e-9);
    }
}

// (0, 0) to (3, 0), 1 wide: ten steps of 0.3 by 0.15 up to 1.5, volume
// 0.045 * (1 + ... + 10); steps of 0.25 twelve up to 1.8. The corner
// (0, 0), (3, 0), (3, 3): steps of 2/7 m2 and the 1 m2 landing, fifteen
// records of 0.15.
TEST(PathStairOutputs, TheLineStairsAreClosedSolidsOfTheirSteps)
{
    const struct {
        const char* rel;
        int vertices;
        double volume;
        std::array<double, 3> lo, hi;
    } cases[] = {
        {"line/L/Line_Stair.obj", 152, 2.475, {-3, 0, 0}, {0, 1, 1.5}},
        {"line-fine/L/Line_Stair.obj", -1, 2.925, {-3, 0, 0}, {0, 1, 1.8}},
        {"corner/C/Line_Stair.obj", -1, 6.0, {-3, 0, 0}, {0, 3, 2.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 2);
        if (c.vertices > 0) {
            EXPECT_EQ(m.v.size(), std::size_t(c.vertices));
        }
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), c.volume, 1e-9 * c.volume);
        orbak_objcheck::measure::ExpectBounds(m, c.lo, c.hi);
    }
}

// Each stair saved and loaded keeps the bytes it had at its last change.
TEST(PathStairOutputs, TheLoadedStairsKeepTheirBytes)
{
    const struct {
        const char* before;
        const char* loaded;
    } cases[] = {
        {"spiral-high/S/Spiral_Stair.obj", "loaded/S2/Spiral_Stair.obj"},
        {"line-fine/L/Line_Stair.obj", "loaded/L2/Line_Stair.obj"},
        {"corner/C/Line_Stair.obj", "loaded/C2/Line_Stair.obj"},
        {"arc/A/Arc_Stair.obj", "loaded/A2/Arc_Stair.obj"},
        {"spiral-turned/P/Spiral_Stair.obj", "spiral-turned-loaded/P2/Spiral_Stair.obj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        const std::string bytes = orbak_objcheck::FileContents(g_out + "/" + c.before);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(orbak_objcheck::FileContents(g_out + "/" + c.loaded), bytes);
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

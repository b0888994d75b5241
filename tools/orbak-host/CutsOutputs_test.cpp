// The outputs of the script cuts.orbs, read back by an independent OBJ
// reader: the own mesh object of collapse-cube as the cut utilities leave it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace CutsOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using orbak_objcheck::measure::Area;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

} // namespace

// The knife's 3D slice along x = 0: the cube in two closed halves on 12
// points, 10 faces, its volume kept. ("before" is written last in the
// third document, where the cube is still whole.)
TEST(CutsOutputs, TheKnifeSlicesTheCubeInTwo)
{
    const Mesh before = Read("before/I/Cube.obj");
    EXPECT_EQ(before.v.size(), 8u);
    EXPECT_EQ(before.f.size(), 6u);
    EXPECT_NEAR(SignedVolume(before), 1, 1e-9);
    const Mesh sliced = Read("sliced/K/Cube.obj");
    EXPECT_TRUE(IsClosed(sliced));
    EXPECT_EQ(sliced.v.size(), 12u);
    EXPECT_EQ(sliced.f.size(), 10u);
    EXPECT_NEAR(SignedVolume(sliced), 1, 1e-9);
    for (const auto& face : sliced.f) {
        bool neg = false;
        bool pos = false;
        for (int k : face) {
            neg = neg || sliced.v[static_cast<std::size_t>(k)][0] < -1e-9;
            pos = pos || sliced.v[static_cast<std::size_t>(k)][0] > 1e-9;
        }
        EXPECT_FALSE(neg && pos);
    }
}

// The rectangle [-0.25, 0.25]^2 drawn on the cube's top face, swept through
// the cube's whole height: "Sub" leaves the cube with the square's column
// taken out, "Int" the column alone, each closed by the column's four walls,
// every point within the cube's box.
TEST(CutsOutputs, TheRectangleCutsTakeTheColumnOutOrKeepIt)
{
    struct Case {
        const char* rel;
        double area;
        double volume;
    };
    for (const Case& c : {Case{"subtracted/S/Cube.obj", 7.5, 0.75}, Case{"intersected/I/Cube.obj", 2.5, 0.25}}) {
        SCOPED_TRACE(c.rel);
        const Mesh cut = Read(c.rel);
        ASSERT_FALSE(cut.v.empty());
        EXPECT_TRUE(IsClosed(cut));
        EXPECT_NEAR(Area(cut), c.area, 1e-9);
        EXPECT_NEAR(SignedVolume(cut), c.volume, 1e-9);
        for (const auto& v : cut.v)
            for (double x : v) {
                ASSERT_TRUE(std::isfinite(x));
                EXPECT_LE(std::fabs(x), 0.5 + 1e-12);
            }
    }
}

// The circle about (0.05, 0) of radius 0.27 at a curve division of 3, a
// 24-gon with its corners on the circle, swept through the own mesh object:
// "Sub" leaves the cube closed and facing out, its volume the cube's less
// the prism over that polygon (its area by its corners as written, since
// the division points are not equally spaced round the circle).
TEST(CutsOutputs, TheCircleCutTakesThePrismOut)
{
    const Mesh cut = Read("circle/C/Cube.obj");
    ASSERT_FALSE(cut.v.empty());
    EXPECT_TRUE(IsClosed(cut));
    orbak_objcheck::measure::ExpectBounds(cut, {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});
    // The hole's corners on the top face, round its centre.
    std::vector<std::pair<double, std::array<double, 3>>> rim;
    for (const auto& v : cut.v) {
        const bool corner = std::fabs(std::fabs(v[0]) - 0.5) < 1e-9 && std::fabs(std::fabs(v[2]) - 0.5) < 1e-9;
        if (std::fabs(v[1] - 0.5) > 1e-9 || corner)
            continue;
        EXPECT_NEAR(std::hypot(v[0] - 0.05, v[2]), 0.27, 1e-9);
        rim.emplace_back(std::atan2(v[2], v[0] - 0.05), v);
    }
    ASSERT_EQ(rim.size(), 24u);
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double hole = 0;
    for (std::size_t i = 0; i < rim.size(); i++) {
        const auto& a = rim[i].second;
        const auto& b = rim[(i + 1) % rim.size()].second;
        hole += ((a[0] - 0.05) * b[2] - (b[0] - 0.05) * a[2]) / 2;
    }
    EXPECT_NEAR(hole, 3.141592653589793 * 0.27 * 0.27, 0.01);
    EXPECT_NEAR(SignedVolume(cut), 1 - hole, 1e-9);
}

} // namespace CutsOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    CutsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

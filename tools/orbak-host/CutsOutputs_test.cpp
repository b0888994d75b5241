// The outputs of the script cuts.orbs, read back by an independent OBJ
// reader: the own mesh object of collapse-cube as the cut utilities leave it.
#include <cmath>
#include <cstdio>
#include <string>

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

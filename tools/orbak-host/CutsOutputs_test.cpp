// The outputs of the script cuts.orbs, read back by an independent OBJ
// reader: the own mesh object of collapse-cube as the cut utilities leave it.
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

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

} // namespace

// The knife's 3D slice along x = 0: the cube in two closed halves on 12
// points, 10 faces, its volume kept; before it the cube itself.
TEST(CutsOutputs, TheKnifeSlicesTheCubeInTwo)
{
    const Mesh before = Read("before/K/Cube.obj");
    EXPECT_EQ(before.v.size(), 8u);
    EXPECT_EQ(before.f.size(), 6u);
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

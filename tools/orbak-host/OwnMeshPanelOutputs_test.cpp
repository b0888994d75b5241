// The outputs of the script own-mesh-panel.orbs, read back by an independent
// OBJ reader: the host's copy of a collapsed cube has the cube's own closed
// mesh, outward, at the same positions, after the paste and after a save
// and a load into another document.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace OwnMeshPanelOutputs_test {

namespace {

std::string g_out;

} // namespace

TEST(OwnMeshPanelOutputs, TheCopyKeepsTheCubesMesh)
{
    for (const char* at : {"cloned/A", "loaded/B"}) {
        const std::string dir = g_out + "/" + at;
        const orbak_objcheck::Mesh cube = orbak_objcheck::ReadObj(dir + "/Cube.obj");
        const orbak_objcheck::Mesh copy = orbak_objcheck::ReadObj(dir + "/Copy.obj");
        EXPECT_EQ(copy.v.size(), 8u) << at;
        EXPECT_EQ(copy.f.size(), 6u) << at;
        EXPECT_TRUE(orbak_objcheck::IsClosed(copy)) << at;
        EXPECT_NEAR(orbak_objcheck::SignedVolume(copy), 1.0, 1e-9) << at;
        auto a = cube.v, b = copy.v;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << at;
    }
}

} // namespace OwnMeshPanelOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    OwnMeshPanelOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

// The outputs of the script mirror-cloned-ring.orbs, read back by an
// independent OBJ reader: a closed ring wall with a window in its end,
// mirrored in "Node" mode with "Cloned" on. The copy's node reflects; its
// wall must still stand where its window is, and be cut by it.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace MirrorClonedRingOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::FileContents;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using orbak_objcheck::measure::Extent;
using orbak_objcheck::measure::ExtentOf;
using orbak_objcheck::measure::Parts;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}


} // namespace

// The copy, inserted before its source (Wall, Window; the source is now
// Wall-2, Window-2), is closed, has the one hole (genus 2: the ring and the
// window) and the cut ring's volume; the source is as it was before.
TEST(MirrorClonedRingOutputs, CopyIsCutAndSourceUnchanged)
{
    const Mesh copy = Read("mirrored/A/Wall.obj");
    EXPECT_TRUE(IsClosed(copy));
    EXPECT_EQ(EulerCharacteristic(copy), -2);
    EXPECT_NEAR(std::fabs(SignedVolume(copy)), 6.4505, 1e-9);
    EXPECT_EQ(FileContents(g_out + "/mirrored/A/Wall-2.obj"), FileContents(g_out + "/before/A/Wall.obj"));
    EXPECT_EQ(FileContents(g_out + "/mirrored/A/Window-2.obj"), FileContents(g_out + "/before/A/Window.obj"));
}

// The walls' parts of a scene (the windows are far smaller), each checked
// closed and cut (genus 2), not left whole beside a floating window.
std::vector<Extent> CutWalls(const std::string& rel)
{
    std::vector<Extent> walls;
    for (const Mesh& part : Parts(Read(rel)))
        if (std::fabs(SignedVolume(part)) > 1) {
            EXPECT_TRUE(IsClosed(part)) << rel;
            EXPECT_EQ(EulerCharacteristic(part), -2) << rel;
            walls.push_back(ExtentOf(part));
        }
    return walls;
}

// In the scene the source stands where it stood; the copy at the same
// height and depth, reflected along x: same extents on y and z, the same
// width on x, and apart.
TEST(MirrorClonedRingOutputs, CopyStandsReflectedBesideTheSource)
{
    const std::vector<Extent> before = CutWalls("before/A/scene.obj");
    const std::vector<Extent> walls = CutWalls("mirrored/A/scene.obj");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(walls.size(), 2u);
    int kept = 0;
    for (const Extent& w : walls)
        if (std::fabs(w.lo[0] - before[0].lo[0]) < 1e-9 && std::fabs(w.hi[0] - before[0].hi[0]) < 1e-9)
            kept++;
    EXPECT_EQ(kept, 1);
    for (int i = 1; i < 3; i++) {
        EXPECT_NEAR(walls[0].lo[static_cast<std::size_t>(i)], walls[1].lo[static_cast<std::size_t>(i)], 1e-9) << i;
        EXPECT_NEAR(walls[0].hi[static_cast<std::size_t>(i)], walls[1].hi[static_cast<std::size_t>(i)], 1e-9) << i;
    }
    EXPECT_NEAR(walls[0].Size(0), walls[1].Size(0), 1e-9);
    EXPECT_GT(std::fabs(walls[0].lo[0] - walls[1].lo[0]), 1);
}

} // namespace MirrorClonedRingOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    MirrorClonedRingOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

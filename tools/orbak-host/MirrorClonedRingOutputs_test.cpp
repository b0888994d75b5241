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

// Each document's ring: the folders written before and after the mirror,
// and its windows' count k: the cut ring has genus 1 + k (Euler
// characteristic 2 - 2 (1 + k)) and the ring's 6.5 less 0.2 by each
// window's 0.45 by 0.55 (dragged 45 by 55 pixels of 0.01).
struct Ring {
    const char* doc;
    const char* before;
    const char* after;
    long euler;
    double volume;
};

const Ring kRings[] = {
    {"A", "before", "mirrored", -2, 6.4505},
    {"B", "four-before", "four-mirrored", -8, 6.302},
};

std::string Path(const char* folder, const Ring& r, const char* name)
{
    return std::string(folder) + "/" + r.doc + "/" + name + ".obj";
}

// The walls' parts of a scene (the windows are far smaller), each checked
// closed and cut, not left whole beside a floating window.
std::vector<Extent> CutWalls(const std::string& rel, long euler)
{
    std::vector<Extent> walls;
    for (const Mesh& part : Parts(Read(rel)))
        if (std::fabs(SignedVolume(part)) > 1) {
            EXPECT_TRUE(IsClosed(part)) << rel;
            EXPECT_EQ(EulerCharacteristic(part), euler) << rel;
            walls.push_back(ExtentOf(part));
        }
    return walls;
}

} // namespace

// The copy, inserted before its source (Wall, Window; the source is now
// Wall-2, Window-2), is closed, has its holes and the cut ring's volume; the
// source is as it was before.
TEST(MirrorClonedRingOutputs, CopyIsCutAndSourceUnchanged)
{
    for (const Ring& r : kRings) {
        const Mesh copy = Read(Path(r.after, r, "Wall"));
        EXPECT_TRUE(IsClosed(copy)) << r.doc;
        EXPECT_EQ(EulerCharacteristic(copy), r.euler) << r.doc;
        EXPECT_NEAR(std::fabs(SignedVolume(copy)), r.volume, 1e-9) << r.doc;
        EXPECT_EQ(FileContents(g_out + "/" + Path(r.after, r, "Wall-2")),
                  FileContents(g_out + "/" + Path(r.before, r, "Wall")))
            << r.doc;
    }
    EXPECT_EQ(FileContents(g_out + "/mirrored/A/Window-2.obj"), FileContents(g_out + "/before/A/Window.obj"));
}

// In the scene the source stands where it stood; the copy at the same
// height and depth, reflected along x: same extents on y and z, the same
// width on x, and apart.
TEST(MirrorClonedRingOutputs, CopyStandsReflectedBesideTheSource)
{
    for (const Ring& r : kRings) {
        const std::vector<Extent> before = CutWalls(std::string(r.before) + "/" + r.doc + "/scene.obj", r.euler);
        const std::vector<Extent> walls = CutWalls(std::string(r.after) + "/" + r.doc + "/scene.obj", r.euler);
        ASSERT_EQ(before.size(), 1u) << r.doc;
        ASSERT_EQ(walls.size(), 2u) << r.doc;
        int kept = 0;
        for (const Extent& w : walls)
            if (std::fabs(w.lo[0] - before[0].lo[0]) < 1e-9 && std::fabs(w.hi[0] - before[0].hi[0]) < 1e-9)
                kept++;
        EXPECT_EQ(kept, 1) << r.doc;
        for (std::size_t i = 1; i < 3; i++) {
            EXPECT_NEAR(walls[0].lo[i], walls[1].lo[i], 1e-9) << r.doc << i;
            EXPECT_NEAR(walls[0].hi[i], walls[1].hi[i], 1e-9) << r.doc << i;
        }
        EXPECT_NEAR(walls[0].Size(0), walls[1].Size(0), 1e-9) << r.doc;
        EXPECT_GT(std::fabs(walls[0].lo[0] - walls[1].lo[0]), 1) << r.doc;
    }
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

// The outputs of the script wall-floor.orbs, read back by an independent OBJ
// reader: the wall of four clicks, the floor slab on its top, both after the
// wall's width and the floor's storeys changed, and the same after a save
// and a load.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace WallFloorOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

double Extent(const Mesh& m, int axis)
{
    double lo = 1e300;
    double hi = -1e300;
    for (const auto& p : m.v) {
        lo = std::min(lo, p[static_cast<std::size_t>(axis)]);
        hi = std::max(hi, p[static_cast<std::size_t>(axis)]);
    }
    return hi - lo;
}

double Lowest(const Mesh& m, int axis)
{
    double lo = 1e300;
    for (const auto& p : m.v)
        lo = std::min(lo, p[static_cast<std::size_t>(axis)]);
    return lo;
}

} // namespace

// The wall of (0,0), (4,0), (4,3), (0,3): 16 points, 14 quads, 0.2 x 11 x
// 2.5, its box 4.1 x 3.2 x 2.5 in its own frame (z up).
TEST(WallFloorOutputs, TheWallIsAClosedBandOfElevenMetres)
{
    const Mesh m = Read("wall/A/Wall.obj");
    EXPECT_EQ(m.v.size(), 16u);
    ASSERT_EQ(m.f.size(), 14u);
    for (const auto& face : m.f)
        EXPECT_EQ(face.size(), 4u);
    EXPECT_TRUE(IsClosed(m));
    EXPECT_EQ(EulerCharacteristic(m), 2);
    EXPECT_NEAR(SignedVolume(m), 5.5, 1e-9);
    EXPECT_NEAR(Extent(m, 0), 4.1, 1e-9);
    EXPECT_NEAR(Extent(m, 1), 3.2, 1e-9);
    EXPECT_NEAR(Extent(m, 2), 2.5, 1e-9);
}

// The floor picked the wall as its parent: one slab 0.2 thick on the wall's
// top, the wall's footprint.
TEST(WallFloorOutputs, TheFloorLiesOnTheWallsTop)
{
    const Mesh m = Read("floor/A/Floor.obj");
    EXPECT_TRUE(IsClosed(m));
    EXPECT_EQ(EulerCharacteristic(m), 2);
    EXPECT_NEAR(SignedVolume(m), 0.44, 1e-9);
    EXPECT_NEAR(Lowest(m, 2), 2.5, 1e-9);
    EXPECT_NEAR(Extent(m, 2), 0.2, 1e-9);
    EXPECT_NEAR(SignedVolume(Read("floor/A/Wall.obj")), 5.5, 1e-9);
}

// A wider wall widens its slab; three storeys are three closed slabs; the
// loaded document holds the same volumes.
TEST(WallFloorOutputs, WidthStoreysAndTheLoadedDocument)
{
    const struct {
        const char* folder;
        double wall;
        double floor;
        int euler;
    } cases[] = {
        {"wide/A", 8.25, 0.66, 2},
        {"storeys/A", 8.25, 1.98, 6},
        {"loaded/B", 8.25, 1.98, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const Mesh wall = Read(std::string(c.folder) + "/Wall.obj");
        const Mesh floor = Read(std::string(c.folder) + "/Floor.obj");
        EXPECT_TRUE(IsClosed(wall));
        EXPECT_TRUE(IsClosed(floor));
        EXPECT_NEAR(SignedVolume(wall), c.wall, 1e-9);
        EXPECT_NEAR(SignedVolume(floor), c.floor, 1e-9);
        EXPECT_EQ(EulerCharacteristic(floor), c.euler);
    }
}

} // namespace WallFloorOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    WallFloorOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

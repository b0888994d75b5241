// The outputs of the script cylinder.orbs, read back by an independent OBJ
// reader: the disc of radius 1, the solids of depth 2 (cylinder, cone, tube
// of 16 and of 32 corners), and the cylinder drawn with its creation
// command and a radius drag of 1.5 at the tree's depth, each solid closed
// and facing out.
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace CylinderOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::measure::AreaVector;
using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::measure::ExpectBounds;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

} // namespace

// The disc: 16 corners of radius 1 in the plane, facing +z (the host keeps
// the one polygon as 14 triangles).
TEST(CylinderOutputs, TheDiscIsTheSixteenGonFacingUp)
{
    const Mesh m = Read("disc/A/Cyl.obj");
    EXPECT_EQ(m.v.size(), 16u);
    EXPECT_EQ(m.f.size(), 14u);
    const auto a = AreaVector(m);
    EXPECT_NEAR(a[2], 8 * std::sin(M_PI / 8), 1e-9);
    EXPECT_NEAR(a[0], 0, 1e-12);
    EXPECT_NEAR(a[1], 0, 1e-12);
    ExpectBounds(m, {-1, -1, 0}, {1, 1, 0});
}

// Each solid of depth 2: closed, its Euler characteristic, positive volume.
// The host keeps a polygon of more than four corners as triangles: a cap of
// k corners is k - 2 faces.
TEST(CylinderOutputs, EachSolidIsClosedAndFacesOut)
{
    const struct {
        const char* rel;
        std::size_t pnts, faces;
        int euler;
        double volume;
    } cases[] = {
        {"solid/A/Cyl.obj", 32, 16 + 2 * 14, 2, 6.1229349178},
        {"cone/A/Cyl.obj", 17, 16 + 14, 2, 2.0409783059},
        {"tube/A/Cyl.obj", 64, 32 + 2 * 32, 0, 1.2858163327},
        {"sides8/A/Cyl.obj", 128, 64 + 2 * 64, 0, 1.3110069639},
        {"drawn/B/Cylinder.obj", 32, 16 + 2 * 14, 2, 13.7766035651},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        EXPECT_EQ(m.v.size(), c.pnts);
        EXPECT_EQ(m.f.size(), c.faces);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(EulerCharacteristic(m), c.euler);
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-9);
    }
    ExpectBounds(Read("solid/A/Cyl.obj"), {-1, -1, 0}, {1, 1, 2});
    ExpectBounds(Read("drawn/B/Cylinder.obj"), {-1.5, -1.5, 0}, {1.5, 1.5, 2});
}

} // namespace CylinderOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    CylinderOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

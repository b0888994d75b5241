// The outputs of the script sphere.orbs, read back by an independent OBJ
// reader: the sphere of radius 1 drawn with its creation command (4 sides
// a quarter), of 2 sides, the ellipsoid of radius B 0.5, and the saved one
// loaded into a second document, each closed and facing out.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace SphereOutputs_test {

namespace {

std::string g_out;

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

// Each sphere: its counts, closed, Euler 2, the volume of its polyhedron
// (4 pi / 3 = 4.1887902048 for the true unit sphere) and its box.
TEST(SphereOutputs, EachSphereIsClosedAndFacesOut)
{
    const struct {
        const char* rel;
        std::size_t pnts, faces;
        double volume;
        double ry;
    } cases[] = {
        {"drawn/A/Sphere.obj", 114, 128, 3.9265963891, 1},
        {"sides2/A/Sphere.obj", 26, 32, 3.2189514165, 1},
        {"ellipsoid/A/Sphere.obj", 26, 32, 0.8047378541, 0.5},
        {"loaded/B/Sphere.obj", 26, 32, 0.8047378541, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        EXPECT_EQ(m.v.size(), c.pnts);
        EXPECT_EQ(m.f.size(), c.faces);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(EulerCharacteristic(m), 2);
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-9);
        ExpectBounds(m, {-1, -c.ry, -c.ry}, {1, c.ry, c.ry});
    }
    const Mesh a = Read("ellipsoid/A/Sphere.obj");
    const Mesh b = Read("loaded/B/Sphere.obj");
    EXPECT_EQ(a.v, b.v);
    EXPECT_EQ(a.f, b.f);
}

} // namespace SphereOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    SphereOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

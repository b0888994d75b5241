// The outputs of the script modify.orbs, read back by an independent OBJ
// reader: the own mesh object moved by its node, its mesh scaled in the
// object, then mirrored into a clone whose matrix reflects; a second own
// mesh object moved twice and mirrored in its mesh.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace ModifyOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::measure::Parts;
using orbak_objcheck::SignedVolume;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

std::string Contents(const std::string& rel)
{
    std::ifstream in(g_out + "/" + rel, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Box {
    std::array<double, 3> lo{1e300, 1e300, 1e300};
    std::array<double, 3> hi{-1e300, -1e300, -1e300};
    double Side(int i) const { return hi[static_cast<std::size_t>(i)] - lo[static_cast<std::size_t>(i)]; }
};

Box BoxOf(const Mesh& m)
{
    Box b;
    for (const auto& v : m.v)
        for (std::size_t i = 0; i < 3; i++) {
            b.lo[i] = std::fmin(b.lo[i], v[i]);
            b.hi[i] = std::fmax(b.hi[i], v[i]);
        }
    return b;
}

void ExpectSides(const Mesh& m, double side)
{
    const Box b = BoxOf(m);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(b.Side(i), side, 1e-9) << i;
}

} // namespace

// Move in "Node" mode: the cube's part of the scene lies at x 1.5 to 2.5,
// its own mesh is the one before.
TEST(ModifyOutputs, MoveShiftsTheNodeAndKeepsTheMesh)
{
    EXPECT_EQ(Contents("moved/A/Cube.obj"), Contents("before/A/Cube.obj"));
    const Mesh scene = Read("moved/A/scene.obj");
    const Box b = BoxOf(scene);
    EXPECT_NEAR(b.lo[0], 1.5, 1e-9);
    EXPECT_NEAR(b.hi[0], 2.5, 1e-9);
    ExpectSides(scene, 1);
}

// Scale in "Mesh" "3D" by 2: the object's own mesh a closed box of sides 2
// and volume 8, at x 1 to 3 in the scene.
TEST(ModifyOutputs, ScaleDoublesTheMeshInItsObject)
{
    const Mesh own = Read("scaled/A/Cube.obj");
    EXPECT_EQ(own.v.size(), 8u);
    EXPECT_TRUE(IsClosed(own));
    EXPECT_NEAR(SignedVolume(own), 8, 1e-9);
    ExpectSides(own, 2);
    const Box b = BoxOf(Read("scaled/A/scene.obj"));
    EXPECT_NEAR(b.lo[0], 1, 1e-9);
    EXPECT_NEAR(b.hi[0], 3, 1e-9);
}

// Mirror in "Node" mode with "Cloned": two objects, the clone's part of the
// scene at x -3 to -1 with sides 2 and signed volume -8 while its own mesh
// encloses +8, so its matrix mirrors (determinant -1); the source stays.
TEST(ModifyOutputs, MirrorMakesOneReflectedClone)
{
    const std::vector<Mesh> parts = Parts(Read("mirrored/A/scene.obj"));
    ASSERT_EQ(parts.size(), 2u);
    const Mesh own = Read("mirrored/A/Cube-2.obj");
    EXPECT_NEAR(SignedVolume(own), 8, 1e-9);
    int clones = 0;
    for (const Mesh& part : parts) {
        const Box b = BoxOf(part);
        ExpectSides(part, 2);
        if (b.hi[0] < 0) {
            clones++;
            EXPECT_NEAR(b.lo[0], -3, 1e-9);
            EXPECT_NEAR(b.hi[0], -1, 1e-9);
            EXPECT_NEAR(SignedVolume(part), -8, 1e-9);
        } else {
            EXPECT_NEAR(b.lo[0], 1, 1e-9);
            EXPECT_NEAR(SignedVolume(part), 8, 1e-9);
        }
    }
    EXPECT_EQ(clones, 1);
    EXPECT_EQ(Contents("mirrored/A/Cube.obj"), Contents("scaled/A/Cube.obj"));
}

// Two moves in "Mesh" mode, each by a Move tool of its own: the second
// starts from the mesh the first left, so the moves add up, (1, 0, 0) and
// then one along the work plane's second axis (the file's z runs the other
// way); then the mirror across x = 0 in "Mesh" mode: the points reflected,
// each step a closed solid of volume +1 facing outward.
TEST(ModifyOutputs, MovesAddUpAndTheMeshMirrorFacesOutward)
{
    struct Step {
        const char* rel;
        std::array<double, 3> lo;
    };
    const Step steps[] = {
        {"before-mesh/M/Cube.obj", {-0.5, -0.5, -0.5}},
        {"moved-once/M/Cube.obj", {0.5, -0.5, -0.5}},
        {"moved-twice/M/Cube.obj", {0.5, -0.5, -1.5}},
        {"mirrored-mesh/M/Cube.obj", {-1.5, -0.5, -1.5}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rel);
        const Mesh mesh = Read(step.rel);
        EXPECT_EQ(mesh.v.size(), 8u);
        EXPECT_TRUE(IsClosed(mesh));
        EXPECT_NEAR(SignedVolume(mesh), 1, 1e-9);
        const Box b = BoxOf(mesh);
        for (std::size_t i = 0; i < 3; i++)
            EXPECT_NEAR(b.lo[i], step.lo[i], 1e-9) << i;
        ExpectSides(mesh, 1);
    }
    EXPECT_NEAR(SignedVolume(Read("mirrored-mesh/M/scene.obj")), 1, 1e-9);
}

} // namespace ModifyOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    ModifyOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

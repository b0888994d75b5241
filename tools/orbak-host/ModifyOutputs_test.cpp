// The outputs of the script modify.orbs, read back by an independent OBJ
// reader: the own mesh object moved by its node, its mesh scaled in the
// object, then mirrored into a clone whose matrix reflects; a second own
// mesh object moved twice and mirrored in its mesh; the mirror in each mode,
// cloned and not, on an own mesh object, a host polygon object and a host
// generator.
#include <algorithm>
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
// scene at x -3 to -1 with sides 2; its matrix mirrors, and the scene shows
// it facing outward as its own mesh does, signed volume +8; the source
// stays.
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
            EXPECT_NEAR(SignedVolume(part), 8, 1e-9);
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

// The mirror across the work plane's line from (0, -2) to (2, 0): in the
// file's frame (its z runs against the plane's second axis) the vertical
// plane x + z = 2, which takes (x, y, z) to (2 - z, y, 2 - x).
std::array<double, 3> Mirrored(const std::array<double, 3>& p)
{
    return {2 - p[2], p[1], 2 - p[0]};
}

// The same points, in any order, each within 1e-9.
bool SamePoints(std::vector<std::array<double, 3>> a, std::vector<std::array<double, 3>> b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& p : a) {
        const auto hit = std::find_if(b.begin(), b.end(), [&](const std::array<double, 3>& q) {
            return std::fabs(p[0] - q[0]) <= 1e-9 && std::fabs(p[1] - q[1]) <= 1e-9 && std::fabs(p[2] - q[2]) <= 1e-9;
        });
        if (hit == b.end())
            return false;
        b.erase(hit);
    }
    return true;
}

// Each mode, "Cloned" and not, on Own (an own mesh object), Host (a host
// polygon object) and Gen (a host cube generator): every part of the scene
// is a closed solid facing outward with its source's volume, and is either
// a source as it was or a source's points mirrored. "Node" mirrors every
// object (into a clone beside it with "Cloned"); "Mesh" the meshes it can
// edit (a mirrored copy beside the mesh with "Cloned"), Gen staying.
TEST(ModifyOutputs, MirrorInEveryModeFacesOutward)
{
    struct Count {
        int kept, mirrored;
    };
    struct Case {
        const char* doc;
        // Own, Host, Gen.
        Count counts[3];
        // The objects' own files that hold a kept and a mirrored part.
        bool doubled;
    };
    const Case cases[] = {
        {"N0", {{0, 1}, {0, 1}, {0, 1}}, false},
        {"N1", {{1, 1}, {1, 1}, {1, 1}}, false},
        {"M0", {{0, 1}, {0, 1}, {1, 0}}, false},
        {"M1", {{1, 1}, {1, 1}, {1, 0}}, true},
    };
    const char* const names[] = {"Own", "Host", "Gen"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const std::string doc = c.doc;
        const std::vector<Mesh> sources = Parts(Read("mirror-before/" + doc + "/scene.obj"));
        ASSERT_EQ(sources.size(), 3u);
        std::vector<std::vector<std::array<double, 3>>> images;
        for (const Mesh& source : sources) {
            std::vector<std::array<double, 3>> image;
            for (const auto& p : source.v)
                image.push_back(Mirrored(p));
            images.push_back(image);
        }
        // Which source is which: Own's L has 12 points, Gen's cube reaches
        // below the ground, Host's box stands on it.
        std::vector<std::size_t> order(3);
        for (std::size_t i = 0; i < 3; i++)
            order[i] = sources[i].v.size() == 12 ? 0 : BoxOf(sources[i]).lo[1] < 0 ? 2 : 1;
        Count seen[3] = {};
        int total = 0;
        for (const Mesh& part : Parts(Read("mirror-modes/" + doc + "/scene.obj"))) {
            total++;
            EXPECT_TRUE(IsClosed(part));
            int found = 0;
            for (std::size_t i = 0; i < 3; i++) {
                Count& n = seen[order[i]];
                const bool kept = SamePoints(part.v, sources[i].v), mirrored = SamePoints(part.v, images[i]);
                if (!kept && !mirrored)
                    continue;
                found++;
                n.kept += kept;
                n.mirrored += mirrored;
                EXPECT_NEAR(SignedVolume(part), SignedVolume(sources[i]), 1e-9) << names[order[i]];
            }
            EXPECT_EQ(found, 1) << "a part neither kept nor mirrored, or both";
        }
        int want = 0;
        for (std::size_t k = 0; k < 3; k++) {
            EXPECT_EQ(seen[k].kept, c.counts[k].kept) << names[k];
            EXPECT_EQ(seen[k].mirrored, c.counts[k].mirrored) << names[k];
            want += c.counts[k].kept + c.counts[k].mirrored;
        }
        EXPECT_EQ(total, want);
        // The editable objects' own files: the kept part beside the mirrored
        // one with "Cloned" in "Mesh" mode, else one solid; every part closed
        // and facing outward in the object's frame too.
        for (const char* name : {"Own", "Host"}) {
            const std::vector<Mesh> own = Parts(Read("mirror-modes/" + doc + "/" + name + ".obj"));
            EXPECT_EQ(own.size(), c.doubled ? 2u : 1u) << name;
            for (const Mesh& part : own) {
                EXPECT_TRUE(IsClosed(part)) << name;
                EXPECT_GT(SignedVolume(part), 0) << name;
            }
        }
    }
}

// The wall scaled in "3D" about (40, 0, 40) by 2 lies at z -38 about its
// centre line; scaled again with "Scale Mode" back at "1D" it moves along x
// alone (x -42..-38 to -122..-118), its z kept.
TEST(ModifyOutputs, ScaleModeSetBackTo1DScalesAlongXAlone)
{
    const Box first = BoxOf(Read("scaled-3d/S/scene.obj"));
    const Box second = BoxOf(Read("scaled-1d/S/scene.obj"));
    EXPECT_NEAR(first.lo[0], -42, 1e-9);
    EXPECT_NEAR(first.hi[0], -38, 1e-9);
    EXPECT_NEAR(second.lo[0], -122, 1e-9);
    EXPECT_NEAR(second.hi[0], -118, 1e-9);
    EXPECT_NEAR(0.5 * (second.lo[2] + second.hi[2]), 0.5 * (first.lo[2] + first.hi[2]), 1e-9);
    EXPECT_NEAR(0.5 * (first.lo[2] + first.hi[2]), 38, 1e-9);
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

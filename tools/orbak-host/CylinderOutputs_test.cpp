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

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

// Points in use minus edges plus faces.
int Euler(const Mesh& m)
{
    std::set<int> used;
    std::set<std::pair<int, int>> edges;
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++) {
            const int a = face[k];
            const int b = face[(k + 1) % face.size()];
            used.insert(a);
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    return static_cast<int>(used.size()) - static_cast<int>(edges.size()) + static_cast<int>(m.f.size());
}

// The area vector of the mesh's faces.
std::array<double, 3> Area(const Mesh& m)
{
    std::array<double, 3> a{0, 0, 0};
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++) {
            const auto& p = m.v[static_cast<std::size_t>(face[k])];
            const auto& q = m.v[static_cast<std::size_t>(face[(k + 1) % face.size()])];
            a[0] += (p[1] * q[2] - p[2] * q[1]) / 2;
            a[1] += (p[2] * q[0] - p[0] * q[2]) / 2;
            a[2] += (p[0] * q[1] - p[1] * q[0]) / 2;
        }
    return a;
}

void ExpectBox(const Mesh& m, const std::array<double, 3>& lo, const std::array<double, 3>& hi)
{
    std::array<double, 3> min{1e300, 1e300, 1e300};
    std::array<double, 3> max{-1e300, -1e300, -1e300};
    for (const auto& p : m.v)
        for (int i = 0; i < 3; i++) {
            min[i] = std::fmin(min[i], p[i]);
            max[i] = std::fmax(max[i], p[i]);
        }
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(min[i], lo[i], 1e-9) << i;
        EXPECT_NEAR(max[i], hi[i], 1e-9) << i;
    }
}

} // namespace

// The disc: 16 corners of radius 1 in the plane, facing +z (the host keeps
// the one polygon as 14 triangles).
TEST(CylinderOutputs, TheDiscIsTheSixteenGonFacingUp)
{
    const Mesh m = Read("disc/A/Cyl.obj");
    EXPECT_EQ(m.v.size(), 16u);
    EXPECT_EQ(m.f.size(), 14u);
    const auto a = Area(m);
    EXPECT_NEAR(a[2], 8 * std::sin(M_PI / 8), 1e-9);
    EXPECT_NEAR(a[0], 0, 1e-12);
    EXPECT_NEAR(a[1], 0, 1e-12);
    ExpectBox(m, {-1, -1, 0}, {1, 1, 0});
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
        EXPECT_EQ(Euler(m), c.euler);
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-9);
    }
    ExpectBox(Read("solid/A/Cyl.obj"), {-1, -1, 0}, {1, 1, 2});
    ExpectBox(Read("drawn/B/Cylinder.obj"), {-1.5, -1.5, 0}, {1.5, 1.5, 2});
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

// The outputs of the script auto-roof.orbs, read back by an independent OBJ
// reader: each automatic roof a closed solid facing outward in its parent's
// frame (the OBJ's z is the host's -z), rising along +y, with its apex or
// ridge points where the slope puts them, and the same bytes after a save
// and a load; a ring wall's roof one piece over the courtyard.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace AutoRoofOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using P = std::array<double, 3>;

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Euler(const Mesh& m)
{
    std::set<std::pair<int, int>> edges;
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++) {
            const int a = face[k];
            const int b = face[(k + 1) % face.size()];
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    return static_cast<int>(m.v.size()) - static_cast<int>(edges.size()) + static_cast<int>(m.f.size());
}

bool Has(const Mesh& m, const P& q)
{
    for (const auto& v : m.v)
        if (std::fabs(v[0] - q[0]) < 1e-9 && std::fabs(v[1] - q[1]) < 1e-9 && std::fabs(v[2] - q[2]) < 1e-9)
            return true;
    return false;
}

// The parts along the up axis of the faces' area vectors, those up and those
// down summed apart; faces only of a height at, when given.
std::pair<double, double> AreaUpDown(const Mesh& m, std::size_t up_axis, double at = std::nan(""))
{
    double up = 0;
    double down = 0;
    for (const auto& face : m.f) {
        Mesh one;
        bool level = true;
        for (const int k : face) {
            one.v.push_back(m.v[static_cast<std::size_t>(k)]);
            level = level && (std::isnan(at) || std::fabs(one.v.back()[up_axis] - at) < 1e-9);
        }
        one.f.push_back(std::vector<int>(face.size()));
        for (std::size_t k = 0; k < face.size(); k++)
            one.f[0][k] = static_cast<int>(k);
        const double y = orbak_objcheck::measure::AreaVector(one)[up_axis];
        if (level)
            (y > 0 ? up : down) += y;
    }
    return {up, down};
}

} // namespace

// The roof of a ring wall, in the wall's frame (z up): one piece over the
// wall's outer loop, open only round the courtyard (the hole its base keeps,
// 2.5 up, under the roof):
// its base as large as the wall's top, the roof's plan the base's and the
// courtyard's; closed over the courtyard, a solid facing out. Saved and
// loaded, the same bytes.
TEST(AutoRoofOutputs, ARingWallsRoofIsOnePieceOverTheCourtyard)
{
    const Mesh roof = orbak_objcheck::ReadObj(g_out + "/ring/R/RingRoof.obj");
    const Mesh wall = orbak_objcheck::ReadObj(g_out + "/ring/R/Wall.obj");
    ASSERT_FALSE(roof.f.empty());
    EXPECT_EQ(orbak_objcheck::measure::Parts(roof).size(), 1u);
    EXPECT_EQ(orbak_objcheck::measure::BoundaryLoops(roof), 1);
    const double top = orbak_objcheck::measure::ExtentOf(wall).hi[2];
    EXPECT_NEAR(top, 2.5, 1e-9);
    const double wall_top = AreaUpDown(wall, 2, top).first;
    const auto [up, down] = AreaUpDown(roof, 2);
    EXPECT_NEAR(-down, wall_top, 1e-9 * wall_top);
    const Mesh closed = orbak_objcheck::measure::Capped(roof);
    const double courtyard = AreaUpDown(closed, 2).second - down;
    EXPECT_GT(-courtyard, 0.1 * wall_top);
    EXPECT_NEAR(up, -down - courtyard, 1e-9 * up);
    EXPECT_TRUE(IsClosed(closed));
    EXPECT_GT(SignedVolume(closed), 0);
    for (const auto& v : roof.v)
        EXPECT_GE(v[2], top - 1e-9);
    EXPECT_EQ(Contents(g_out + "/loaded/RL/RingRoof.obj"), Contents(g_out + "/ring/R/RingRoof.obj"));
}

TEST(AutoRoofOutputs, EachRoofIsAClosedSolidOverItsParentsTop)
{
    const double h30 = 0.5 + 0.5 * std::tan(std::acos(-1.0) / 6);
    const struct {
        const char* rel;
        int vertices;
        double volume;
        double lo_y, hi_y;
        std::vector<P> points;
    } cases[] = {
        {"cube/A/Roof.obj", 5, 1.0 / 6, 0.5, 1.0, {{0, 1, 0}}},
        {"picked/Q/Auto_Roof.obj", 5, 1.0 / 6, 0.5, 1.0, {{0, 1, 0}}},
        {"l/P/LRoof.obj", 9, 28.0 / 3, 1, 2, {{1, 2, -1}, {5, 2, -1}, {1, 2, -5}}},
        {"cube-30/A/Roof.obj", 5, 0.0962250, 0.5, h30, {{0, h30, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = orbak_objcheck::ReadObj(g_out + "/" + c.rel);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(Euler(m), 2);
        EXPECT_EQ(m.v.size(), static_cast<std::size_t>(c.vertices));
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-7);
        for (const auto& v : m.v) {
            EXPECT_GE(v[1], c.lo_y - 1e-12);
            EXPECT_LE(v[1], c.hi_y + 1e-12);
        }
        for (const P& q : c.points)
            EXPECT_TRUE(Has(m, q)) << q[0] << " " << q[1] << " " << q[2];
    }
    // The cube's roof stays within the cube's footprint.
    for (const auto& v : orbak_objcheck::ReadObj(g_out + "/cube/A/Roof.obj").v) {
        EXPECT_LE(std::fabs(v[0]), 0.5 + 1e-12);
        EXPECT_LE(std::fabs(v[2]), 0.5 + 1e-12);
    }
}

// The octagon's roof, whose faces over (8, 6)-(4, 5) and others start at
// reflex corners, is closed with every face turned out: its volume is the
// interior straight skeleton's lifted at 45 degrees (40.5774 at 35, from
// CGAL), above the prism's top at 1.2.
TEST(AutoRoofOutputs, TheOctagonsRoofFacesUp)
{
    const Mesh m = orbak_objcheck::ReadObj(g_out + "/oct/O/Roct.obj");
    EXPECT_TRUE(IsClosed(m));
    EXPECT_EQ(Euler(m), 2);
    const double volume = 40.5774 / std::tan(35 * std::acos(-1.0) / 180);
    EXPECT_NEAR(SignedVolume(m), volume, 1e-5 * volume);
    for (const auto& v : m.v)
        EXPECT_GE(v[1], 1.2 - 1e-12);
}

// The picked roof is the cube's roof; each loaded document's roof has the
// bytes its document had.
TEST(AutoRoofOutputs, PickedAndLoadedRoofsKeepTheirBytes)
{
    const std::string cube = Contents(g_out + "/cube/A/Roof.obj");
    const std::string picked = Contents(g_out + "/picked/Q/Auto_Roof.obj");
    ASSERT_FALSE(cube.empty());
    // Only the object's name line differs.
    EXPECT_EQ(cube.substr(cube.find('\n')), picked.substr(picked.find('\n')));
    const std::pair<const char*, const char*> pairs[] = {
        {"cube-30/A/Roof.obj", "loaded/AL/Roof.obj"},
        {"l/P/LRoof.obj", "loaded/PL/LRoof.obj"},
        {"picked/Q/Auto_Roof.obj", "loaded/QL/Auto_Roof.obj"},
        {"oct/O/Roct.obj", "loaded/OL/Roct.obj"},
    };
    for (const auto& [before, after] : pairs) {
        SCOPED_TRACE(after);
        const std::string bytes = Contents(g_out + "/" + before);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(Contents(g_out + "/" + after), bytes);
    }
}

} // namespace AutoRoofOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    AutoRoofOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

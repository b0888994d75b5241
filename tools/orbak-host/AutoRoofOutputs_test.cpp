// The outputs of the script auto-roof.orbs, read back by an independent OBJ
// reader: each automatic roof a closed solid facing outward in its parent's
// frame (the OBJ's z is the host's -z), rising along +y, with its apex or
// ridge points where the slope puts them, and the same bytes after a save
// and a load.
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

} // namespace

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

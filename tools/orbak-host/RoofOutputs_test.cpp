// The outputs of the script roofs.orbs, read back by an independent OBJ
// reader: each roof a closed solid facing outward in its object's frame (z
// up), of the volume and extent its parameters give, and the same bytes
// after a save and a load.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace RoofOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// V - E + F over the undirected edges.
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

std::array<double, 3> Min(const Mesh& m)
{
    std::array<double, 3> out = {INFINITY, INFINITY, INFINITY};
    for (const auto& v : m.v)
        for (int i = 0; i < 3; i++)
            out[i] = std::fmin(out[i], v[i]);
    return out;
}

std::array<double, 3> Max(const Mesh& m)
{
    std::array<double, 3> out = {-INFINITY, -INFINITY, -INFINITY};
    for (const auto& v : m.v)
        for (int i = 0; i < 3; i++)
            out[i] = std::fmax(out[i], v[i]);
    return out;
}

} // namespace

TEST(RoofOutputs, EachRoofIsAClosedSolidOfItsVolumeAndExtent)
{
    const double s2 = std::sqrt(2.0);
    const double s3 = std::sqrt(3.0);
    const struct {
        const char* rel;
        int euler;
        int vertices;
        double volume;
        std::array<double, 3> extent;
    } cases[] = {
        {"rect/R/Rect_Roof.obj", 2, 6, 0.25, {1, 1, 0.5}},
        {"ngon/N/NGon_Roof.obj", 2, 9, 2 * s2 / 3, {2, 2, 1}},
        {"line/L/Line_Roof.obj", 2, 6, 0.5, {2, 1, 0.5}},
        // A ring: section 0.25 along the 16 m centre line.
        {"ring/G/Line_Roof.obj", 0, 12, 4.0, {5, 5, 0.5}},
        {"rect-30/R/Rect_Roof.obj", 2, 6, 0.25 / s3, {1, 1, 0.5 / s3}},
        {"ngon-3/N/NGon_Roof.obj", 2, 4, s3 / 4, {-1, -1, -1}},
        {"line-hipped/L/Line_Roof.obj", 2, 6, 5.0 / 12, {2, 1, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = orbak_objcheck::ReadObj(g_out + "/" + c.rel);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(Euler(m), c.euler);
        EXPECT_EQ(m.v.size(), static_cast<std::size_t>(c.vertices));
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-9 * c.volume);
        const std::array<double, 3> lo = Min(m);
        const std::array<double, 3> hi = Max(m);
        // z up: the base on z = 0.
        EXPECT_NEAR(lo[2], 0, 1e-12);
        for (int i = 0; i < 3; i++)
            if (c.extent[i] >= 0) {
                EXPECT_NEAR(hi[i] - lo[i], c.extent[i], 1e-9) << i;
            }
    }
    // The n-gon stands about its centre.
    const Mesh ngon = orbak_objcheck::ReadObj(g_out + "/ngon/N/NGon_Roof.obj");
    const std::array<double, 3> lo = Min(ngon);
    const std::array<double, 3> hi = Max(ngon);
    const std::array<double, 3> want_lo = {-1, -1, 0};
    const std::array<double, 3> want_hi = {1, 1, 1};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(lo[i], want_lo[i], 1e-9) << i;
        EXPECT_NEAR(hi[i], want_hi[i], 1e-9) << i;
    }
}

TEST(RoofOutputs, LoadedRoofsKeepTheirBytes)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"rect-30/R/Rect_Roof.obj", "loaded/RL/Rect_Roof.obj"},
        {"ngon-3/N/NGon_Roof.obj", "loaded/NL/NGon_Roof.obj"},
        {"line-hipped/L/Line_Roof.obj", "loaded/LL/Line_Roof.obj"},
        {"ring/G/Line_Roof.obj", "loaded/GL/Line_Roof.obj"},
    };
    for (const auto& [before, after] : pairs) {
        SCOPED_TRACE(after);
        const std::string bytes = Contents(g_out + "/" + before);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(Contents(g_out + "/" + after), bytes);
    }
}

} // namespace RoofOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    RoofOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

// The outputs of the script pipe.orbs, read back by an independent OBJ
// reader: the open square pipe of width 0.1 drawn along an L of 4 and 3,
// the chain closed into a triangle, its circle profile, and that pipe
// loaded into a second document; each closed and facing out.
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace PipeOutputs_test {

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

std::array<double, 3> Sides(const Mesh& m)
{
    std::array<double, 3> min{1e300, 1e300, 1e300};
    std::array<double, 3> max{-1e300, -1e300, -1e300};
    for (const auto& p : m.v)
        for (int i = 0; i < 3; i++) {
            min[i] = std::fmin(min[i], p[i]);
            max[i] = std::fmax(max[i], p[i]);
        }
    return {max[0] - min[0], max[1] - min[1], max[2] - min[2]};
}

} // namespace

// The centre line is 7 long, the section 0.1 square: the mitred joint keeps
// the volume 0.07.
TEST(PipeOutputs, TheDrawnPipeIsClosedAndFacesOut)
{
    for (const char* rel : {"open/A/Pipe.obj"}) {
        SCOPED_TRACE(rel);
        const Mesh m = Read(rel);
        EXPECT_EQ(m.v.size(), 12u);
        EXPECT_EQ(m.f.size(), 10u);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(Euler(m), 2);
        EXPECT_NEAR(SignedVolume(m), 0.07, 1e-9);
        const std::array<double, 3> sides = Sides(m);
        EXPECT_NEAR(sides[0], 4.05, 1e-9);
        EXPECT_NEAR(sides[1], 3.05, 1e-9);
        EXPECT_NEAR(sides[2], 0.1, 1e-9);
    }
}

// Closed, the pipe runs round the triangle of 12 without caps: a torus
// (Euler 0) of the square's 0.01 or the 16-gon's section times 12.
TEST(PipeOutputs, TheClosedPipesRunRoundTheTriangle)
{
    const double gon16 = 8 * 0.05 * 0.05 * std::sin(M_PI / 8);
    const struct {
        const char* rel;
        std::size_t pnts, faces;
        double volume;
    } cases[] = {
        {"closed/A/Pipe.obj", 12, 12, 0.12},
        {"circle/A/Pipe.obj", 48, 48, 12 * gon16},
        {"loaded/B/Pipe.obj", 48, 48, 12 * gon16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        EXPECT_EQ(m.v.size(), c.pnts);
        EXPECT_EQ(m.f.size(), c.faces);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(Euler(m), 0);
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-9);
    }
    EXPECT_NEAR(12 * gon16, 0.0918440238, 1e-10);
}

} // namespace PipeOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    PipeOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

// The outputs of the script box.orbs, read back by an independent OBJ
// reader: the flat default with its texture coordinates, the sized box, the
// pyramid, the loaded copy and the box drawn with the rectangle tool, each
// solid closed and of positive volume, and the drawn box's picture.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"
#include "PictureCheck.h"

namespace BoxOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using Vec = std::array<double, 3>;

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

// V - E + F over the points the faces use.
int Euler(const Mesh& m)
{
    std::set<int> used;
    std::set<std::pair<int, int>> edges;
    for (const auto& f : m.f)
        for (std::size_t k = 0; k < f.size(); k++) {
            const int a = f[k], b = f[(k + 1) % f.size()];
            used.insert(a);
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    return static_cast<int>(used.size()) - static_cast<int>(edges.size()) + static_cast<int>(m.f.size());
}

std::pair<Vec, Vec> Box(const Mesh& m)
{
    Vec lo = m.v.at(0), hi = m.v.at(0);
    for (const Vec& p : m.v)
        for (int i = 0; i < 3; i++) {
            lo[i] = std::fmin(lo[i], p[i]);
            hi[i] = std::fmax(hi[i], p[i]);
        }
    return {lo, hi};
}

void ExpectBox(const Mesh& m, const Vec& lo, const Vec& hi)
{
    const auto [a, b] = Box(m);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(a[i], lo[i], 1e-9) << i;
        EXPECT_NEAR(b[i], hi[i], 1e-9) << i;
    }
}

} // namespace

// The flat default: one quad of area 1 facing +z, its texture coordinates
// the corners' places in the unit square.
TEST(BoxOutputs, TheDefaultIsAUnitSquareFacingUpWithItsUvs)
{
    const Mesh m = Read("default/A/Box.obj");
    ASSERT_EQ(m.v.size(), 4u);
    ASSERT_EQ(m.f.size(), 1u);
    ExpectBox(m, {-0.5, -0.5, 0}, {0.5, 0.5, 0});
    // Area vector by the corners' cross products.
    Vec n = {0, 0, 0};
    const auto& f = m.f[0];
    for (std::size_t k = 0; k < f.size(); k++) {
        const Vec& a = m.v[f[k]];
        const Vec& b = m.v[f[(k + 1) % f.size()]];
        n[0] += a[1] * b[2] - a[2] * b[1];
        n[1] += a[2] * b[0] - a[0] * b[2];
        n[2] += a[0] * b[1] - a[1] * b[0];
    }
    EXPECT_NEAR(n[0], 0, 1e-12);
    EXPECT_NEAR(n[1], 0, 1e-12);
    EXPECT_NEAR(n[2] / 2, 1, 1e-12);

    tinyobj::ObjReader reader;
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    ASSERT_TRUE(reader.ParseFromFile(g_out + "/default/A/Box.obj", config));
    const tinyobj::attrib_t& at = reader.GetAttrib();
    const auto& indices = reader.GetShapes().at(0).mesh.indices;
    ASSERT_EQ(indices.size(), 4u);
    std::set<std::pair<std::array<double, 2>, std::array<double, 2>>> got;
    for (const auto& i : indices) {
        ASSERT_GE(i.texcoord_index, 0);
        got.insert({{at.vertices[3 * i.vertex_index], at.vertices[3 * i.vertex_index + 1]},
                    {at.texcoords[2 * i.texcoord_index], at.texcoords[2 * i.texcoord_index + 1]}});
    }
    const std::set<std::pair<std::array<double, 2>, std::array<double, 2>>> want = {
        {{-0.5, -0.5}, {0, 0}}, {{0.5, -0.5}, {1, 0}}, {{-0.5, 0.5}, {0, 1}}, {{0.5, 0.5}, {1, 1}}};
    EXPECT_EQ(got, want);
}

// The solids: closed, Euler characteristic 2, their boxes and volumes.
TEST(BoxOutputs, EachSolidIsClosedWithItsBoxAndVolume)
{
    const struct {
        const char* rel;
        std::size_t pnts, faces;
        Vec lo, hi;
        double volume;
    } cases[] = {
        {"sized/A/Box.obj", 8, 6, {-1.5, -1, 0}, {1.5, 1, 1.5}, 9},
        {"pyramid/A/Box.obj", 5, 5, {-1.5, -1, 0}, {1.5, 1, 1.5}, 3},
        {"loaded/B/Box.obj", 8, 6, {-1.5, -1, 0}, {1.5, 1, 1.5}, 9},
        {"drawn/C/Box.obj", 8, 6, {-1, -0.5, 0}, {1, 0.5, 1.5}, 3},
        {"drawn/A/Box.obj", 8, 6, {-1.5, -1, 0}, {1.5, 1, 1.5}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        EXPECT_EQ(m.v.size(), c.pnts);
        ASSERT_EQ(m.f.size(), c.faces);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(Euler(m), 2);
        ExpectBox(m, c.lo, c.hi);
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-9);
    }
    EXPECT_EQ(Contents(g_out + "/loaded/B/Box.obj"), Contents(g_out + "/sized/A/Box.obj"));
}

// The drawn box in the top view: the rectangle tool's outline through the
// four corners of the 200 by 100 pixel drag, and the top face lit inside,
// not the grey of a face seen from behind.
TEST(BoxOutputs, TheDrawnBoxsPictureShowsTheOutlineAndTheLitTop)
{
    const orbak_picturecheck::Picture picture(g_out + "/drawn/view-3.png");
    ASSERT_TRUE(picture.Ok());
    const orbak_picturecheck::Rgb back_face = {90, 90, 90};
    const orbak_picturecheck::Rgb background = {128, 128, 128};
    const orbak_picturecheck::Rgb top = picture.At(300, 260);
    EXPECT_NE(top, back_face);
    EXPECT_NE(top, background);
    EXPECT_EQ(picture.At(370, 215), top);
    // The outline's grey along each side, between the corners' marks.
    const orbak_picturecheck::Rgb outline = picture.At(270, 190);
    EXPECT_NE(outline, top);
    EXPECT_NE(outline, background);
    EXPECT_EQ(outline[0], outline[1]);
    EXPECT_EQ(outline[1], outline[2]);
    for (const std::array<double, 2>& p : {std::array<double, 2>{270, 190}, {370, 290}, {220, 265}, {420, 215}})
        EXPECT_TRUE(picture.Near(p, outline)) << p[0] << " " << p[1];
    for (const std::array<double, 2>& p : {std::array<double, 2>{220, 190}, {420, 190}, {220, 290}, {420, 290}})
        EXPECT_NE(picture.At(static_cast<int>(p[0]), static_cast<int>(p[1])), background) << p[0] << " " << p[1];
}

} // namespace BoxOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    BoxOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

// The outputs of the script uv.orbs, read back by an independent OBJ reader:
// the top face (y = 0.5) of the own mesh object carries the rectangle's corners
// (0, 0), (1, 0), (1, 1), (0, 1) in a cyclic order, the other faces keep
// the coordinates they had before, and no vertex or face is added. Faces are
// matched by their corners' positions: the mapped face is written again as
// a new element, which the rebuilt mesh lists before the kept ones.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

namespace UVOutputs_test {

namespace {

std::string g_out;

// One face: its corners' positions and texture coordinates.
struct Face {
    std::vector<std::array<double, 3>> v;
    std::vector<std::array<double, 2>> vt;
};

struct Obj {
    std::size_t vertices = 0;
    std::vector<Face> faces;
};

Obj Read(const std::string& rel)
{
    Obj out;
    tinyobj::ObjReader reader;
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    EXPECT_TRUE(reader.ParseFromFile(g_out + "/" + rel, config)) << rel << ": " << reader.Error();
    const tinyobj::attrib_t& a = reader.GetAttrib();
    out.vertices = a.vertices.size() / 3;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        std::size_t at = 0;
        for (const unsigned char n : shape.mesh.num_face_vertices) {
            Face face;
            for (std::size_t k = 0; k < n; k++) {
                const tinyobj::index_t& i = shape.mesh.indices[at + k];
                face.v.push_back({a.vertices[3 * i.vertex_index], a.vertices[3 * i.vertex_index + 1],
                                  a.vertices[3 * i.vertex_index + 2]});
                EXPECT_GE(i.texcoord_index, 0) << rel;
                if (i.texcoord_index >= 0)
                    face.vt.push_back({a.texcoords[2 * i.texcoord_index], a.texcoords[2 * i.texcoord_index + 1]});
            }
            at += n;
            out.faces.push_back(face);
        }
    }
    return out;
}

bool IsTop(const Face& f)
{
    for (const auto& p : f.v)
        if (p[1] != 0.5)
            return false;
    return true;
}

// A face's corners as (position, texture coordinate) pairs in position
// order, the same whichever corner the face starts at.
using Corners = std::vector<std::pair<std::array<double, 3>, std::array<double, 2>>>;

Corners SortedCorners(const Face& f)
{
    Corners out;
    for (std::size_t k = 0; k < f.v.size() && k < f.vt.size(); k++)
        out.emplace_back(f.v[k], f.vt[k]);
    std::sort(out.begin(), out.end());
    return out;
}

bool SamePlace(const Corners& a, const Corners& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); k++)
        if (a[k].first != b[k].first)
            return false;
    return true;
}

} // namespace

TEST(UVOutputs, TheTopFaceCarriesTheRectangleAndTheOthersKeepTheirs)
{
    const Obj before = Read("before/A/Cube.obj");
    const Obj mapped = Read("mapped/A/Cube.obj");
    EXPECT_EQ(mapped.vertices, before.vertices);
    ASSERT_EQ(mapped.faces.size(), before.faces.size());
    ASSERT_EQ(mapped.faces.size(), 6u);
    std::vector<Corners> earlier;
    for (const Face& f : before.faces)
        earlier.push_back(SortedCorners(f));
    int tops = 0;
    for (std::size_t i = 0; i < mapped.faces.size(); i++) {
        SCOPED_TRACE(i);
        const Face& f = mapped.faces[i];
        ASSERT_EQ(f.vt.size(), 4u);
        if (!IsTop(f)) {
            const Corners now = SortedCorners(f);
            const auto same = std::find_if(earlier.begin(), earlier.end(),
                                           [&now](const Corners& c) { return SamePlace(c, now); });
            ASSERT_NE(same, earlier.end()) << "a face that was not there before";
            EXPECT_EQ(now, *same);
            earlier.erase(same);
            continue;
        }
        tops++;
        // The four corners in one of the cyclic orders, either way round.
        const std::vector<std::array<double, 2>> ring = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        bool found = false;
        for (int start = 0; start < 4 && !found; start++)
            for (const int dir : {1, 3}) {
                bool all = true;
                for (int k = 0; k < 4; k++) {
                    const auto& want = ring[(start + dir * k) % 4];
                    all = all && std::abs(f.vt[k][0] - want[0]) < 1e-9 && std::abs(f.vt[k][1] - want[1]) < 1e-9;
                }
                found = found || all;
            }
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(tops, 1);
}

} // namespace UVOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    UVOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}

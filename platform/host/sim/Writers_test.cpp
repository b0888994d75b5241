#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "platform/host/sim/Host.h"
#include "testing/TempDir.h"

namespace Writers_test {

using orbak_host::Document;
using orbak_host::Host;
using orbak_host::Node;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The cube generator's cache as a reader of OBJ files sees it: a closed
// mesh whose faces all point out.
TEST(Writers, CubeObjIsClosedAndFacesOut)
{
    Host host;
    Document* doc = host.NewDocument("A");
    Node* cube = host.NewObject(Ocube, "Cube");
    host.InsertObject(doc, cube, nullptr, nullptr);
    host.Evaluate();
    orbak_testing::TempDir dir;
    ASSERT_TRUE(host.WriteOutputs(dir.File("out")));

    tinyobj::ObjReader reader;
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    ASSERT_TRUE(reader.ParseFromFile(dir.File("out/A/Cube.obj"), config)) << reader.Error();
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    ASSERT_EQ(reader.GetShapes().size(), 1u);
    const tinyobj::mesh_t& mesh = reader.GetShapes()[0].mesh;
    EXPECT_EQ(attrib.vertices.size(), 8u * 3);
    EXPECT_EQ(attrib.texcoords.size(), 24u * 2);
    ASSERT_EQ(mesh.num_face_vertices.size(), 6u);

    // Every edge is met once in each direction, and the divergence theorem
    // gives the unit volume with a positive sign.
    std::map<std::pair<int, int>, int> edges;
    double volume = 0;
    std::size_t at = 0;
    for (unsigned char n : mesh.num_face_vertices) {
        ASSERT_EQ(n, 4);
        auto v = [&](std::size_t k) {
            const int i = mesh.indices[at + k].vertex_index;
            return std::array<double, 3>{attrib.vertices[3 * i], attrib.vertices[3 * i + 1], attrib.vertices[3 * i + 2]};
        };
        for (std::size_t k = 0; k < n; k++)
            edges[{mesh.indices[at + k].vertex_index, mesh.indices[at + (k + 1) % n].vertex_index}]++;
        for (std::size_t k = 1; k + 1 < n; k++) {
            const auto a = v(0), b = v(k), c = v(k + 1);
            volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
        }
        at += n;
    }
    EXPECT_EQ(edges.size(), 24u);
    for (const auto& [e, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({e.second, e.first}), 1u);
    }
    EXPECT_NEAR(volume, 1.0, 1e-12);

    EXPECT_NE(ReadText(dir.File("out/summary.txt")).find("cache polygon 5100 \"Cube\" points 8 polygons 6"), std::string::npos);
    EXPECT_FALSE(ReadText(dir.File("out/A/scene.obj")).empty());
    EXPECT_FALSE(ReadText(dir.File("out/view-1.png")).empty());
}

} // namespace Writers_test

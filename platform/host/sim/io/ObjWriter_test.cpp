#include "platform/host/sim/io/ObjWriter.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "platform/host/sim/io/ReplacingFile.h"
#include "testing/TempDir.h"

namespace ObjWriter_test {

using orbak_host::ObjMesh;
using orbak_host::ObjSceneWriter;
using orbak_host::WriteObj;
using orbak_testing::TempDir;
using Vec = std::array<double, 3>;

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ObjMesh MeshOf(std::string_view name, const double* points, std::int32_t point_count, const std::int32_t* polygons,
               std::int32_t polygon_count)
{
    ObjMesh mesh;
    mesh.name = name;
    mesh.points = points;
    mesh.point_count = point_count;
    mesh.polygons = polygons;
    mesh.polygon_count = polygon_count;
    return mesh;
}

// A unit cube about the origin as the core builds it (right-handed, faces
// anticlockwise seen from outside, corner UVs (0,0) (1,0) (1,1) (0,1)), and
// as the host holds it: z negated, corners reversed, v as 1 - v.
struct HostCube {
    static constexpr int kCoreFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    static constexpr double kCoreUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<double> points;
    std::vector<std::int32_t> polygons;
    std::vector<double> uvw;

    HostCube()
    {
        for (int i = 0; i < 8; i++)
            points.insert(points.end(), {(i & 1) - 0.5, ((i >> 1) & 1) - 0.5, -(((i >> 2) & 1) - 0.5)});
        for (const auto& face : kCoreFaces)
            for (int k = 3; k >= 0; k--) {
                polygons.push_back(face[k]);
                uvw.insert(uvw.end(), {kCoreUv[k][0], 1 - kCoreUv[k][1], 0});
            }
    }
    ObjMesh Mesh(std::string_view name = "Cube") const
    {
        ObjMesh mesh = MeshOf(name, points.data(), 8, polygons.data(), 6);
        mesh.uvw = uvw.data();
        return mesh;
    }
};

Vec Sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The point of that index as the reader has it.
Vec PointOf(const tinyobj::attrib_t& attrib, int index)
{
    return {attrib.vertices[std::size_t(index) * 3], attrib.vertices[std::size_t(index) * 3 + 1],
            attrib.vertices[std::size_t(index) * 3 + 2]};
}

// The scene of the meshes in that order written into dir and read back.
void WriteAndReadScene(const TempDir& dir, const std::vector<ObjMesh>& meshes, tinyobj::ObjReader& reader)
{
    ObjSceneWriter scene;
    ASSERT_TRUE(scene.Open(dir.File("scene.obj")));
    for (const ObjMesh& mesh : meshes)
        ASSERT_TRUE(scene.Add(mesh));
    ASSERT_TRUE(scene.Commit());
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    ASSERT_TRUE(reader.ParseFromFile(dir.File("scene.obj"), config)) << reader.Error();
}

TEST(ObjWriter, TheHostCubeReadsBackAsAClosedOutwardCubeWithItsCoreUvs)
{
    TempDir dir;
    const std::string path = dir.File("Cube.obj");
    const HostCube cube;
    ASSERT_TRUE(WriteObj(path, cube.Mesh()));

    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    tinyobj::ObjReader reader;
    ASSERT_TRUE(reader.ParseFromFile(path, config)) << reader.Error();
    EXPECT_EQ(reader.Warning(), "");
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    ASSERT_EQ(attrib.vertices.size(), 8u * 3);
    ASSERT_EQ(attrib.texcoords.size(), 24u * 2);
    ASSERT_EQ(reader.GetShapes().size(), 1u);
    const tinyobj::mesh_t& mesh = reader.GetShapes()[0].mesh;
    EXPECT_EQ(reader.GetShapes()[0].name, "Cube");
    ASSERT_EQ(mesh.num_face_vertices.size(), 6u);

    auto point = [&](int index) { return PointOf(attrib, index); };
    // Each directed edge once: with every edge used by two faces, once in
    // each direction, the surface is closed and consistently oriented.
    std::map<std::pair<int, int>, int> directed;
    double volume = 0;
    for (std::size_t f = 0; f < 6; f++) {
        ASSERT_EQ(mesh.num_face_vertices[f], 4);
        const tinyobj::index_t* corner = &mesh.indices[f * 4];
        Vec centre = {0, 0, 0};
        for (int k = 0; k < 4; k++) {
            directed[{corner[k].vertex_index, corner[(k + 1) % 4].vertex_index}]++;
            for (int c = 0; c < 3; c++)
                centre[std::size_t(c)] += point(corner[k].vertex_index)[std::size_t(c)] / 4;
            // The corner's UV is the core's, in the core's corner order.
            EXPECT_EQ(attrib.texcoords[std::size_t(corner[k].texcoord_index) * 2], HostCube::kCoreUv[k][0]);
            EXPECT_EQ(attrib.texcoords[std::size_t(corner[k].texcoord_index) * 2 + 1], HostCube::kCoreUv[k][1]);
            // The core's point of that corner.
            EXPECT_EQ(corner[k].vertex_index, HostCube::kCoreFaces[f][k]);
        }
        const Vec p0 = point(corner[0].vertex_index);
        const Vec normal = Cross(Sub(point(corner[1].vertex_index), p0), Sub(point(corner[2].vertex_index), p0));
        EXPECT_GT(Dot(normal, centre), 0) << "face " << f << " faces inwards";
        for (int k = 1; k < 3; k++)
            volume += Dot(p0, Cross(point(corner[k].vertex_index), point(corner[k + 1].vertex_index))) / 6;
    }
    EXPECT_EQ(directed.size(), 24u);
    for (const auto& [edge, uses] : directed) {
        EXPECT_EQ(uses, 1);
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u);
    }
    EXPECT_DOUBLE_EQ(volume, 1.0);
}

TEST(ObjWriter, LinesCarryTheCoreFrameReversedCornersAndShortestNumbers)
{
    // A quad and a triangle (c == d), points with a zero z and numbers that
    // need all their digits.
    const double points[] = {0, 0, 0, 0.1, 0, 1, 1, 1e-300, -2.5, 0.30000000000000004, 1, 123456789.125};
    const std::int32_t polygons[] = {0, 1, 2, 3, 3, 2, 0, 0};
    const double uvw[] = {0.25, 0.75, 0, 1, 1, 0, 0, 0.5, 0, 0.125, 0, 0, // quad a..d
                          0.5, 0, 0, 0.75, 1, 0, 0.25, 0.25, 0, 9, 9, 9}; // triangle a, b, c, unused d
    ObjMesh mesh = MeshOf("Wall 1", points, 4, polygons, 2);
    TempDir dir;
    ASSERT_TRUE(WriteObj(dir.File("a.obj"), mesh));
    const std::string v_lines = "o Wall_1\n"
                                "v 0 0 0\n"
                                "v 0.1 0 -1\n"
                                "v 1 1e-300 2.5\n"
                                "v 0.30000000000000004 1 -123456789.125\n";
    EXPECT_EQ(Contents(dir.File("a.obj")), v_lines + "f 4 3 2 1\n"
                                                     "f 1 3 4\n");
    mesh.uvw = uvw;
    ASSERT_TRUE(WriteObj(dir.File("a.obj"), mesh));
    EXPECT_EQ(Contents(dir.File("a.obj")), v_lines + "vt 0.125 1\n"
                                                     "vt 0 0.5\n"
                                                     "vt 1 0\n"
                                                     "vt 0.25 0.25\n"
                                                     "vt 0.25 0.75\n"
                                                     "vt 0.75 0\n"
                                                     "vt 0.5 1\n"
                                                     "f 4/1 3/2 2/3 1/4\n"
                                                     "f 1/5 3/6 4/7\n");
}

TEST(ObjWriter, TheSceneHoldsEveryObjectInWorldCoordinatesWithItsOwnGroup)
{
    const HostCube cube;
    const double points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::int32_t triangle[] = {0, 1, 2, 2};
    ObjMesh first = cube.Mesh("Cube");
    // Moved by (10, 0, 5) and turned a quarter about y: x -> -z, z -> x.
    first.matrix.off = {10, 0, 5};
    first.matrix.v1 = {0, 0, -1};
    first.matrix.v3 = {1, 0, 0};
    ObjMesh second = MeshOf("Tri", points, 3, triangle, 1);
    second.matrix.off = {0, 2, 0};
    TempDir dir;
    tinyobj::ObjReader reader;
    WriteAndReadScene(dir, {first, second, first}, reader);
    ASSERT_FALSE(HasFatalFailure());
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    ASSERT_EQ(attrib.vertices.size(), (8u + 3 + 8) * 3);
    ASSERT_EQ(attrib.texcoords.size(), (24u + 24) * 2);
    const std::vector<tinyobj::shape_t>& shapes = reader.GetShapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].name, "Cube");
    EXPECT_EQ(shapes[1].name, "Tri");
    EXPECT_EQ(shapes[2].name, "Cube");
    // The host point (x, y, z) of the cube is at (10 + z, y, 5 - x), in the
    // core's frame (10 + z, y, x - 5).
    for (int i = 0; i < 8; i++) {
        const double* host = &cube.points[std::size_t(i) * 3];
        const Vec expected = {10 + host[2], host[1], host[0] - 5};
        for (std::size_t c = 0; c < 3; c++) {
            EXPECT_EQ(attrib.vertices[std::size_t(i) * 3 + c], expected[c]);
            EXPECT_EQ(attrib.vertices[std::size_t(11 + i) * 3 + c], expected[c]);
        }
    }
    EXPECT_EQ(attrib.vertices[8 * 3 + 1], 2); // the triangle's first point, moved up
    // The triangle's face (c, b, a) after the cube's 8 points; the second
    // cube's faces after the 11 points and 24 texture coordinates before it.
    const tinyobj::mesh_t& tri = shapes[1].mesh;
    ASSERT_EQ(tri.indices.size(), 3u);
    EXPECT_EQ(tri.indices[0].vertex_index, 8 + 2);
    EXPECT_EQ(tri.indices[1].vertex_index, 8 + 1);
    EXPECT_EQ(tri.indices[2].vertex_index, 8 + 0);
    const tinyobj::mesh_t& again = shapes[2].mesh;
    for (std::size_t k = 0; k < 24; k++) {
        EXPECT_EQ(again.indices[k].vertex_index, shapes[0].mesh.indices[k].vertex_index + 11);
        EXPECT_EQ(again.indices[k].texcoord_index, shapes[0].mesh.indices[k].texcoord_index + 24);
    }
}

// A host object whose matrix mirrors is shown with its outside out, so the
// scene keeps each face's side: whatever the matrix, the cube's faces in the
// world are closed, consistently turned and enclose +1, each point where
// the matrix puts it.
TEST(ObjWriter, TheSceneKeepsTheOutsideOutThroughAMirroringMatrix)
{
    struct Case {
        const char* what;
        orbak_host::ObjMatrix m;
    };
    const Case cases[] = {
        {"moved", {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"mirrored in x", {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"mirrored in z, moved", {{4, 0, -2}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        {"a half turn about y", {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        {"mirrored across x = z", {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}},
    };
    const HostCube cube;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjMesh mesh = cube.Mesh();
        mesh.matrix = c.m;
        TempDir dir;
        tinyobj::ObjReader reader;
        WriteAndReadScene(dir, {mesh}, reader);
        ASSERT_FALSE(HasFatalFailure());
        const tinyobj::attrib_t& attrib = reader.GetAttrib();
        ASSERT_EQ(attrib.vertices.size(), 8u * 3);
        auto point = [&](int index) { return PointOf(attrib, index); };
        for (int i = 0; i < 8; i++) {
            const double* h = &cube.points[std::size_t(i) * 3];
            for (std::size_t a = 0; a < 3; a++) {
                const double host = c.m.off[a] + h[0] * c.m.v1[a] + h[1] * c.m.v2[a] + h[2] * c.m.v3[a];
                EXPECT_EQ(point(i)[a], a == 2 ? -host : host) << i;
            }
        }
        const tinyobj::mesh_t& faces = reader.GetShapes().at(0).mesh;
        std::map<std::pair<int, int>, int> directed;
        double volume = 0;
        for (std::size_t f = 0; f < 6; f++) {
            const tinyobj::index_t* corner = &faces.indices[f * 4];
            for (int k = 0; k < 4; k++)
                directed[{corner[k].vertex_index, corner[(k + 1) % 4].vertex_index}]++;
            const Vec p0 = point(corner[0].vertex_index);
            for (int k = 1; k < 3; k++)
                volume += Dot(p0, Cross(point(corner[k].vertex_index), point(corner[k + 1].vertex_index))) / 6;
            // Each corner's texture coordinate is the host's of that point
            // in that polygon.
            for (int k = 0; k < 4; k++)
                for (std::size_t h = 0; h < 4; h++)
                    if (cube.polygons[f * 4 + h] == corner[k].vertex_index) {
                        EXPECT_EQ(attrib.texcoords[std::size_t(corner[k].texcoord_index) * 2], cube.uvw[(f * 4 + h) * 3]);
                        EXPECT_EQ(attrib.texcoords[std::size_t(corner[k].texcoord_index) * 2 + 1], 1 - cube.uvw[(f * 4 + h) * 3 + 1]);
                    }
        }
        EXPECT_EQ(directed.size(), 24u);
        for (const auto& [edge, uses] : directed)
            EXPECT_EQ(directed.count({edge.second, edge.first}), 1u);
        EXPECT_NEAR(volume, 1.0, 1e-12);
    }
}

TEST(ObjWriter, ABadMeshIsRefusedWithNothingWritten)
{
    const double points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    struct Case {
        const char* what;
        std::vector<std::int32_t> polygons;
        std::int32_t point_count;
        std::int32_t polygon_count;
    };
    const Case cases[] = {
        {"index past the points", {0, 1, 3, 3}, 3, 1},
        {"negative index", {0, -1, 2, 2}, 3, 1},
        {"negative point count", {}, -1, 0},
        {"negative polygon count", {}, 3, -1},
        {"polygons without an array", {}, 3, 1},
    };
    TempDir dir;
    const std::string path = dir.File("a.obj");
    ASSERT_TRUE(orbak_host::WriteFileReplacing(path, "old", 3));
    ObjSceneWriter scene;
    ASSERT_TRUE(scene.Open(dir.File("scene.obj")));
    for (const Case& c : cases) {
        const ObjMesh mesh =
            MeshOf("bad", points, c.point_count, c.polygons.empty() ? nullptr : c.polygons.data(), c.polygon_count);
        EXPECT_FALSE(WriteObj(path, mesh)) << c.what;
        EXPECT_FALSE(scene.Add(mesh)) << c.what;
    }
    ASSERT_TRUE(scene.Commit());
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Contents(dir.File("scene.obj")), "");
    // An empty object is no fault.
    ObjMesh empty;
    empty.name = "Null";
    ASSERT_TRUE(WriteObj(path, empty));
    EXPECT_EQ(Contents(path), "o Null\n");
}

} // namespace ObjWriter_test

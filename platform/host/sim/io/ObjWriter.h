// Wavefront OBJ files of host polygon objects, in the core's frame.
//
// The host's frame is left-handed and its polygons run the other way round:
// every point (x, y, z) is written as (x, y, -z) and every polygon's corners
// in reverse order, so that faces run anticlockwise seen from outside; a
// texture coordinate (u, v) as (u, 1 - v). Polygons are host polygons of four
// point indices a, b, c, d, a triangle when c == d; the face of a triangle is
// (c, b, a), of a quad (d, c, b, a), indices counted from 1.
//
// WriteObj writes one object's `<node>.obj` in the object's own coordinates;
// ObjSceneWriter appends any number of objects, each in world coordinates
// through its matrix and as one `o` group, into one file, counting the
// points and texture coordinates of the objects before it. An object whose
// matrix mirrors (a negative determinant) keeps its outside out in the world
// as a host shows it: its faces take the corners in host order. Numbers are the
// shortest text that reads back as the same double. Files are written beside
// their target and renamed over it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orbak_host {

// A host matrix: the offset and the three axis vectors; a local point p is
// at off + p.x v1 + p.y v2 + p.z v3 in the world.
struct ObjMatrix {
    std::array<double, 3> off = {0, 0, 0};
    std::array<double, 3> v1 = {1, 0, 0};
    std::array<double, 3> v2 = {0, 1, 0};
    std::array<double, 3> v3 = {0, 0, 1};
};

// Whether the matrix reflects (a negative determinant).
bool IsMirror(const ObjMatrix& m);

// One polygon object as plain arrays, which the writer only reads.
struct ObjMesh {
    // The `o` line's name; reduced to file-name characters when written.
    std::string_view name;
    // x, y, z of each point.
    const double* points = nullptr;
    std::int32_t point_count = 0;
    // a, b, c, d of each polygon.
    const std::int32_t* polygons = nullptr;
    std::int32_t polygon_count = 0;
    // None (null), or u, v, w of the corners a, b, c, d of each polygon, as
    // a host UVW tag holds them; w is not written.
    const double* uvw = nullptr;
    ObjMatrix matrix;
};

// False, with nothing written, when a polygon names a point that does not
// exist or a count is negative; false when the file cannot be written.
bool WriteObj(const std::string& path, const ObjMesh& mesh);

class ObjSceneWriter {
public:
    ObjSceneWriter();
    ~ObjSceneWriter();
    ObjSceneWriter(const ObjSceneWriter&) = delete;
    ObjSceneWriter& operator=(const ObjSceneWriter&) = delete;

    bool Open(const std::string& path);
    // Appends the object in world coordinates; false, with nothing of it
    // written, for a mesh that WriteObj refuses, or when a write failed.
    bool Add(const ObjMesh& mesh);
    // Renames the file over its target; false when any write failed.
    bool Commit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orbak_host

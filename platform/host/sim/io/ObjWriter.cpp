#include "platform/host/sim/io/ObjWriter.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "platform/host/sim/io/FileNames.h"
#include "platform/host/sim/io/PolygonArrays.h"
#include "platform/host/sim/io/ReplacingFile.h"

namespace orbak_host {

namespace {

// Text into a buffer that goes to the file whenever it fills: a line at a
// time never needs more than kLineRoom bytes.
class ObjText {
public:
    explicit ObjText(ReplacingFile& file) : m_file(file), m_buffer(kBufferBytes) {}

    // Room for one more line.
    void Line()
    {
        if (kBufferBytes - m_used < kLineRoom)
            Flush();
    }
    void Put(char c) { m_buffer[m_used++] = c; }
    void Put(std::string_view text)
    {
        std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
        m_used += text.size();
    }
    void Number(double v)
    {
        // -0 prints as "-0"; the negated third coordinate of 0 is plain 0.
        if (v == 0)
            v = 0;
        Advance(std::to_chars(Cursor(), End(), v).ptr);
    }
    void Number(std::int64_t v) { Advance(std::to_chars(Cursor(), End(), v).ptr); }
    bool Flush()
    {
        m_ok = m_file.Write(m_buffer.data(), m_used) && m_ok;
        m_used = 0;
        return m_ok;
    }

    // A name, a prefix and four corners of "v/vt": well under this.
    static constexpr std::size_t kLineRoom = 512;

private:
    static constexpr std::size_t kBufferBytes = std::size_t(1) << 20;
    char* Cursor() { return m_buffer.data() + m_used; }
    char* End() { return m_buffer.data() + m_buffer.size(); }
    void Advance(char* to) { m_used = static_cast<std::size_t>(to - m_buffer.data()); }

    ReplacingFile& m_file;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    bool m_ok = true;
};

static_assert(ObjText::kLineRoom > kMaxNameBytes + 8 + 4 * 2 * 21);

bool IsValid(const ObjMesh& mesh)
{
    return ArePolygonArraysValid(mesh.points, mesh.point_count, mesh.polygons, mesh.polygon_count);
}

bool IsTriangle(const std::int32_t* polygon)
{
    return polygon[2] == polygon[3];
}

// The host corners of a polygon in the order the face takes them; through a
// mirroring matrix in host order, since the reflection turned them already.
int FaceCorners(const std::int32_t* polygon, int corners[4], bool mirrored)
{
    if (mirrored) {
        for (int k = 0; k < 4; k++)
            corners[k] = k;
        return IsTriangle(polygon) ? 3 : 4;
    }
    if (IsTriangle(polygon)) {
        corners[0] = 2, corners[1] = 1, corners[2] = 0;
        return 3;
    }
    corners[0] = 3, corners[1] = 2, corners[2] = 1, corners[3] = 0;
    return 4;
}

// The object's lines; offsets are the points and texture coordinates of the
// objects before it in the same file.
void WriteMesh(ObjText& out, const ObjMesh& mesh, bool world, std::int64_t point_offset, std::int64_t uv_offset)
{
    out.Line();
    out.Put("o ");
    out.Put(ReduceName(mesh.name));
    out.Put('\n');
    const ObjMatrix& m = mesh.matrix;
    const bool mirrored = world && IsMirror(m);
    for (std::int32_t i = 0; i < mesh.point_count; i++) {
        const double* p = mesh.points + std::size_t(i) * 3;
        double x = p[0], y = p[1], z = p[2];
        if (world) {
            x = m.off[0] + p[0] * m.v1[0] + p[1] * m.v2[0] + p[2] * m.v3[0];
            y = m.off[1] + p[0] * m.v1[1] + p[1] * m.v2[1] + p[2] * m.v3[1];
            z = m.off[2] + p[0] * m.v1[2] + p[1] * m.v2[2] + p[2] * m.v3[2];
        }
        out.Line();
        out.Put("v ");
        out.Number(x);
        out.Put(' ');
        out.Number(y);
        out.Put(' ');
        out.Number(-z);
        out.Put('\n');
    }
    int corners[4];
    if (mesh.uvw != nullptr)
        for (std::int32_t j = 0; j < mesh.polygon_count; j++) {
            const int n = FaceCorners(mesh.polygons + std::size_t(j) * 4, corners, mirrored);
            for (int k = 0; k < n; k++) {
                const double* uv = mesh.uvw + std::size_t(j) * 12 + std::size_t(corners[k]) * 3;
                out.Line();
                out.Put("vt ");
                out.Number(uv[0]);
                out.Put(' ');
                out.Number(1 - uv[1]);
                out.Put('\n');
            }
        }
    std::int64_t uv = uv_offset;
    for (std::int32_t j = 0; j < mesh.polygon_count; j++) {
        const std::int32_t* polygon = mesh.polygons + std::size_t(j) * 4;
        const int n = FaceCorners(polygon, corners, mirrored);
        out.Line();
        out.Put('f');
        for (int k = 0; k < n; k++) {
            out.Put(' ');
            out.Number(point_offset + polygon[corners[k]] + 1);
            if (mesh.uvw != nullptr) {
                out.Put('/');
                out.Number(++uv);
            }
        }
        out.Put('\n');
    }
}

std::int64_t UvCount(const ObjMesh& mesh)
{
    if (mesh.uvw == nullptr)
        return 0;
    std::int64_t n = 0;
    for (std::int32_t j = 0; j < mesh.polygon_count; j++)
        n += IsTriangle(mesh.polygons + std::size_t(j) * 4) ? 3 : 4;
    return n;
}

} // namespace

// A host draws a mirrored object's faces with their fronts reflected too, so
// in the world they run the other way round.
bool IsMirror(const ObjMatrix& m)
{
    const double det = m.v1[0] * (m.v2[1] * m.v3[2] - m.v2[2] * m.v3[1]) - m.v1[1] * (m.v2[0] * m.v3[2] - m.v2[2] * m.v3[0]) +
                       m.v1[2] * (m.v2[0] * m.v3[1] - m.v2[1] * m.v3[0]);
    return det < 0;
}

bool WriteObj(const std::string& path, const ObjMesh& mesh)
{
    if (!IsValid(mesh))
        return false;
    ReplacingFile file;
    if (!file.Open(path))
        return false;
    ObjText out(file);
    WriteMesh(out, mesh, false, 0, 0);
    return out.Flush() && file.Commit();
}

struct ObjSceneWriter::State {
    ReplacingFile file;
    ObjText out{file};
    std::int64_t points = 0;
    std::int64_t uvs = 0;
};

ObjSceneWriter::ObjSceneWriter() = default;
ObjSceneWriter::~ObjSceneWriter() = default;

bool ObjSceneWriter::Open(const std::string& path)
{
    m_state = std::make_unique<State>();
    if (m_state->file.Open(path))
        return true;
    m_state.reset();
    return false;
}

bool ObjSceneWriter::Add(const ObjMesh& mesh)
{
    if (m_state == nullptr || !IsValid(mesh))
        return false;
    WriteMesh(m_state->out, mesh, true, m_state->points, m_state->uvs);
    m_state->points += mesh.point_count;
    m_state->uvs += UvCount(mesh);
    return true;
}

bool ObjSceneWriter::Commit()
{
    if (m_state == nullptr)
        return false;
    const bool ok = m_state->out.Flush() && m_state->file.Commit();
    m_state.reset();
    return ok;
}

} // namespace orbak_host

// An OBJ file read back by tinyobjloader, an independent reader, and the
// checks the driver's output tests make of it: a closed mesh, its signed
// volume.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

namespace orbak_objcheck {

// A folder of this process's own under the temporary folder, made at its
// first use and removed with everything in it when the process ends: the
// scripts and outputs of the driver runs a test starts.
inline std::string ProcessFolder(const std::string& name)
{
    struct Temp {
        std::filesystem::path path;
        explicit Temp(const std::string& n)
            : path(std::filesystem::temp_directory_path() / (n + "-" + std::to_string(getpid())))
        {
            std::filesystem::create_directories(path);
        }
        ~Temp()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Temp temp(name);
    return temp.path.string();
}

// A file's bytes, empty when it cannot be read.
inline std::string FileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Mesh {
    std::vector<std::array<double, 3>> v;
    std::vector<std::vector<int>> f;
    std::size_t vt = 0;
};

inline Mesh ReadObj(const std::string& path)
{
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    tinyobj::ObjReader reader;
    Mesh mesh;
    EXPECT_TRUE(reader.ParseFromFile(path, config)) << path << ": " << reader.Error();
    const tinyobj::attrib_t& a = reader.GetAttrib();
    for (std::size_t i = 0; i + 2 < a.vertices.size(); i += 3)
        mesh.v.push_back({a.vertices[i], a.vertices[i + 1], a.vertices[i + 2]});
    mesh.vt = a.texcoords.size() / 2;
    for (const tinyobj::shape_t& s : reader.GetShapes()) {
        std::size_t at = 0;
        for (const auto n : s.mesh.num_face_vertices) {
            std::vector<int> face;
            for (std::size_t k = 0; k < n; k++)
                face.push_back(s.mesh.indices[at + k].vertex_index);
            at += n;
            mesh.f.push_back(face);
        }
    }
    return mesh;
}

// Every directed edge once, and its reverse once.
inline bool IsClosed(const Mesh& m)
{
    std::map<std::pair<int, int>, int> edges;
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++)
            edges[{face[k], face[(k + 1) % face.size()]}]++;
    for (const auto& [edge, count] : edges)
        if (count != 1 || edges.count({edge.second, edge.first}) != 1)
            return false;
    return true;
}

// A mesh too large for its volume's products in doubles (points near 1e308)
// is measured with each axis scaled by a power of two to about 1: the sign
// is the same, and the volume is scaled back, an infinity where it is one.
inline double SignedVolume(const Mesh& m)
{
    const auto six_at = [&m](const std::array<double, 3>& s) {
        double six = 0;
        for (const auto& face : m.f)
            for (std::size_t k = 1; k + 1 < face.size(); k++) {
                const auto& a = m.v[static_cast<std::size_t>(face[0])];
                const auto& b = m.v[static_cast<std::size_t>(face[k])];
                const auto& c = m.v[static_cast<std::size_t>(face[k + 1])];
                const double ax = a[0] * s[0], ay = a[1] * s[1], az = a[2] * s[2];
                const double bx = b[0] * s[0], by = b[1] * s[1], bz = b[2] * s[2];
                const double cx = c[0] * s[0], cy = c[1] * s[1], cz = c[2] * s[2];
                six += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
            }
        return six;
    };
    const double six = six_at({1, 1, 1});
    std::array<double, 3> largest = {0, 0, 0};
    for (const auto& p : m.v)
        for (std::size_t k = 0; k < 3; k++)
            largest[k] = std::max(largest[k], std::fabs(p[k]));
    if (std::isfinite(six))
        return six / 6;
    std::array<double, 3> unit = {1, 1, 1}, s = {1, 1, 1};
    for (std::size_t k = 0; k < 3; k++) {
        if (!std::isfinite(largest[k]))
            return six / 6;
        if (largest[k] > 0) {
            unit[k] = std::ldexp(1.0, std::ilogb(largest[k]));
            s[k] = 1 / unit[k];
        }
    }
    return six_at(s) / 6 * unit[0] * unit[1] * unit[2];
}

// The directed edges that more than one face runs: a face turned against
// its neighbours.
inline int EdgesUsedTwiceOneWay(const Mesh& m)
{
    std::map<std::pair<int, int>, int> edges;
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++)
            edges[{face[k], face[(k + 1) % face.size()]}]++;
    int twice = 0;
    for (const auto& [edge, count] : edges)
        twice += count > 1;
    return twice;
}

// V - E + F over the points in use: 2 for each closed box, 0 for each open
// tube.
inline long EulerCharacteristic(const Mesh& m)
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
    return static_cast<long>(used.size()) - static_cast<long>(edges.size()) + static_cast<long>(m.f.size());
}

// Measures beyond the checks, in a namespace of their own so that tests
// keeping functions of the same names do not meet them by argument lookup.
namespace measure {

// The sum of the faces' areas, each face fanned from its first point.
inline double Area(const Mesh& m)
{
    using P = std::array<double, 3>;
    double sum = 0;
    for (const auto& face : m.f) {
        P n{0, 0, 0};
        const P& a = m.v[static_cast<std::size_t>(face[0])];
        for (std::size_t k = 1; k + 1 < face.size(); k++) {
            const P& b = m.v[static_cast<std::size_t>(face[k])];
            const P& c = m.v[static_cast<std::size_t>(face[k + 1])];
            const P u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const P w{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            n[0] += u[1] * w[2] - u[2] * w[1];
            n[1] += u[2] * w[0] - u[0] * w[2];
            n[2] += u[0] * w[1] - u[1] * w[0];
        }
        sum += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
    }
    return sum;
}

// The area vector of the mesh's faces.
inline std::array<double, 3> AreaVector(const Mesh& m)
{
    std::array<double, 3> a{0, 0, 0};
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++) {
            const auto& p = m.v[static_cast<std::size_t>(face[k])];
            const auto& q = m.v[static_cast<std::size_t>(face[(k + 1) % face.size()])];
            a[0] += (p[1] * q[2] - p[2] * q[1]) / 2;
            a[1] += (p[2] * q[0] - p[0] * q[2]) / 2;
            a[2] += (p[0] * q[1] - p[1] * q[0]) / 2;
        }
    return a;
}

inline void ExpectBounds(const Mesh& m, const std::array<double, 3>& lo, const std::array<double, 3>& hi)
{
    std::array<double, 3> min{1e300, 1e300, 1e300};
    std::array<double, 3> max{-1e300, -1e300, -1e300};
    for (const auto& p : m.v)
        for (int i = 0; i < 3; i++) {
            min[i] = std::fmin(min[i], p[i]);
            max[i] = std::fmax(max[i], p[i]);
        }
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(min[i], lo[i], 1e-9) << i;
        EXPECT_NEAR(max[i], hi[i], 1e-9) << i;
    }
}

// The mesh's connected parts, each a mesh of its own (faces sharing a
// vertex belong together).
inline std::vector<Mesh> Parts(const Mesh& m)
{
    std::vector<int> root(m.v.size());
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&](int x) {
        while (root[static_cast<std::size_t>(x)] != x)
            x = root[static_cast<std::size_t>(x)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(x)])];
        return x;
    };
    for (const auto& face : m.f)
        for (const int k : face)
            root[static_cast<std::size_t>(find(k))] = find(face[0]);
    std::map<int, Mesh> parts;
    std::map<int, std::map<int, int>> index;
    for (const auto& face : m.f) {
        const int r = find(face[0]);
        Mesh& part = parts[r];
        std::vector<int> out;
        for (const int k : face) {
            auto [it, added] = index[r].emplace(k, static_cast<int>(part.v.size()));
            if (added)
                part.v.push_back(m.v[static_cast<std::size_t>(k)]);
            out.push_back(it->second);
        }
        part.f.push_back(out);
    }
    std::vector<Mesh> list;
    for (auto& [r, part] : parts)
        list.push_back(std::move(part));
    return list;
}

// The loops of edges that only one face uses.
inline int BoundaryLoops(const Mesh& m)
{
    std::map<std::pair<int, int>, int> uses;
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++) {
            const int a = face[k];
            const int b = face[(k + 1) % face.size()];
            uses[{std::min(a, b), std::max(a, b)}]++;
        }
    std::map<int, std::vector<int>> next;
    for (const auto& [edge, count] : uses)
        if (count == 1) {
            next[edge.first].push_back(edge.second);
            next[edge.second].push_back(edge.first);
        }
    std::map<int, bool> seen;
    int loops = 0;
    for (const auto& [start, unused] : next) {
        if (seen[start])
            continue;
        loops++;
        std::vector<int> stack{start};
        while (!stack.empty()) {
            const int x = stack.back();
            stack.pop_back();
            if (seen[x])
                continue;
            seen[x] = true;
            for (const int y : next[x])
                stack.push_back(y);
        }
    }
    return loops;
}

// The mesh with every hole closed: each loop of edges that one face uses
// fanned to the centre of its corners, the fan wound against the loop, so
// that an open tube becomes the solid it bounds. Its signed volume tells
// which way an open mesh faces: positive away from what it wraps, about
// zero for a flat sheet.
inline Mesh Capped(const Mesh& m)
{
    std::map<std::pair<int, int>, int> uses;
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++)
            uses[{face[k], face[(k + 1) % face.size()]}]++;
    std::map<int, int> next;
    for (const auto& [edge, count] : uses)
        if (uses.count({edge.second, edge.first}) == 0)
            next[edge.first] = edge.second;
    Mesh out = m;
    std::map<int, bool> seen;
    for (const auto& [start, unused] : next) {
        if (seen[start])
            continue;
        std::vector<int> loop;
        for (int x = start; !seen[x] && next.count(x) != 0; x = next[x]) {
            seen[x] = true;
            loop.push_back(x);
        }
        std::array<double, 3> c{0, 0, 0};
        for (const int x : loop)
            for (std::size_t i = 0; i < 3; i++)
                c[i] += m.v[static_cast<std::size_t>(x)][i] / static_cast<double>(loop.size());
        const int centre = static_cast<int>(out.v.size());
        out.v.push_back(c);
        for (std::size_t k = 0; k < loop.size(); k++)
            out.f.push_back({loop[(k + 1) % loop.size()], loop[k], centre});
    }
    return out;
}

struct Extent {
    std::array<double, 3> lo{1e300, 1e300, 1e300};
    std::array<double, 3> hi{-1e300, -1e300, -1e300};
    double Size(int i) const { return hi[static_cast<std::size_t>(i)] - lo[static_cast<std::size_t>(i)]; }
};

inline Extent ExtentOf(const Mesh& m)
{
    Extent e;
    for (const auto& v : m.v)
        for (std::size_t i = 0; i < 3; i++) {
            e.lo[i] = std::min(e.lo[i], v[i]);
            e.hi[i] = std::max(e.hi[i], v[i]);
        }
    return e;
}

} // namespace measure

} // namespace orbak_objcheck

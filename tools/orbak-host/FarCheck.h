// Two writes of the same clicks compared, one drawn about the origin and one
// with every view moved away from it: the same OBJ files of the same points,
// each mesh closed where the near one is, of as many faces and the same
// volume, and every point of the far scene the near one's moved by the
// views' shift.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace orbak_farcheck {

constexpr double kVolumeRel = 1e-6;
constexpr double kPointM = 1e-6;

// The OBJ files of one document's folder, by name.
inline std::vector<std::string> ObjFiles(const std::string& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".obj")
            out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Each object of a scene file with its points, in the order written.
inline std::vector<std::pair<std::string, std::vector<std::array<double, 3>>>> ScenePoints(const std::string& path)
{
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    tinyobj::ObjReader reader;
    EXPECT_TRUE(reader.ParseFromFile(path, config)) << path << ": " << reader.Error();
    std::vector<std::pair<std::string, std::vector<std::array<double, 3>>>> out;
    const tinyobj::attrib_t& a = reader.GetAttrib();
    for (const tinyobj::shape_t& s : reader.GetShapes()) {
        std::set<int> used;
        for (const tinyobj::index_t& i : s.mesh.indices)
            used.insert(i.vertex_index);
        out.emplace_back(s.name, std::vector<std::array<double, 3>>());
        for (const int i : used) {
            const std::size_t v = 3 * static_cast<std::size_t>(i);
            out.back().second.push_back({a.vertices[v], a.vertices[v + 1], a.vertices[v + 2]});
        }
    }
    return out;
}

// The signed volume measured about the mesh's first point: a small solid's
// points written far from the origin would lose its volume in the products.
inline double VolumeAboutFirst(orbak_objcheck::Mesh m)
{
    if (m.v.empty())
        return 0;
    const std::array<double, 3> o = m.v[0];
    for (auto& p : m.v)
        for (std::size_t c = 0; c < 3; c++)
            p[c] -= o[c];
    return orbak_objcheck::SignedVolume(m);
}

// The documents' folders near and far of one write; shift is the views'
// move in the OBJ files' axes (their z is the scene's -z). A face may be cut
// into triangles otherwise where rounding decides between equal choices, so
// faces are compared by their count and what they enclose.
inline void ExpectSameMoved(const std::string& near, const std::string& far, const std::array<double, 3>& shift)
{
    const std::vector<std::string> files = ObjFiles(near);
    ASSERT_FALSE(files.empty()) << near;
    ASSERT_EQ(ObjFiles(far), files);
    for (const std::string& file : files) {
        if (file == "scene.obj")
            continue;
        SCOPED_TRACE(file);
        const orbak_objcheck::Mesh n = orbak_objcheck::ReadObj(near + "/" + file);
        const orbak_objcheck::Mesh f = orbak_objcheck::ReadObj(far + "/" + file);
        EXPECT_EQ(f.v.size(), n.v.size());
        if (!orbak_objcheck::IsClosed(n))
            continue;
        EXPECT_TRUE(orbak_objcheck::IsClosed(f));
        EXPECT_EQ(f.f.size(), n.f.size());
        const double volume = VolumeAboutFirst(n);
        EXPECT_NEAR(VolumeAboutFirst(f), volume, kVolumeRel * std::fabs(volume));
    }
    const auto n = ScenePoints(near + "/scene.obj");
    const auto f = ScenePoints(far + "/scene.obj");
    ASSERT_EQ(f.size(), n.size());
    for (std::size_t k = 0; k < n.size(); k++) {
        SCOPED_TRACE(n[k].first);
        ASSERT_EQ(f[k].first, n[k].first);
        ASSERT_EQ(f[k].second.size(), n[k].second.size());
        // Each far point beside one of the near ones moved, and each of those
        // beside a far one: the same points, in whatever order an outline
        // starts.
        const auto farthest = [](const std::vector<std::array<double, 3>>& from,
                                 const std::vector<std::array<double, 3>>& to, const std::array<double, 3>& by) {
            double worst = 0;
            for (const auto& p : from) {
                double nearest = std::numeric_limits<double>::infinity();
                for (const auto& q : to) {
                    double d2 = 0;
                    for (std::size_t c = 0; c < 3; c++)
                        d2 += (p[c] - (q[c] + by[c])) * (p[c] - (q[c] + by[c]));
                    nearest = std::min(nearest, d2);
                }
                // A point that is no number counts as the worst.
                if (!(std::sqrt(nearest) <= worst))
                    worst = std::sqrt(nearest);
            }
            return worst;
        };
        EXPECT_LE(farthest(f[k].second, n[k].second, shift), kPointM);
        EXPECT_LE(farthest(n[k].second, f[k].second, {-shift[0], -shift[1], -shift[2]}), kPointM);
    }
}

} // namespace orbak_farcheck

// Small meshes for tests: points appended by position, polygons by their
// loops of point indices.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/IndexListTesting.h"

namespace orbak_testing {

inline void AddPnts(Polys& mesh, std::initializer_list<Vec3<double>> pnts)
{
    for (const Vec3<double>& p : pnts)
        mesh.m_pnts.AddPnt(p);
}

// The new polygon's slot.
inline int AddPol(Polys& mesh, std::initializer_list<int> loop)
{
    EXPECT_TRUE(mesh.AddPolFromIndexes(IndexList(std::vector<int>(loop)), 4));
    return mesh.m_pols.LastI();
}

// The volume the polygons enclose, positive when they face outward: the
// divergence theorem over each polygon's fan of triangles. Null slots are
// passed over.
inline double SignedVolume(const Polys& mesh)
{
    double vol = 0;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.PolP(p);
        if (pol == nullptr)
            continue;
        for (int i = 1; i + 1 < pol->Count(); i++)
            vol += pol->PntPos(0).Dot(pol->PntPos(i).Cross(pol->PntPos(i + 1))) / 6;
    }
    return vol;
}

// What the edges of a mesh say about it: closed when every directed edge
// is met once and its reverse once; Euler over the points in use.
struct MeshTopologyInfo {
    bool closed = true;
    int euler = 0;
};

inline MeshTopologyInfo MeshTopology(const Polys& mesh)
{
    std::map<std::pair<int, int>, int> directed;
    std::set<int> used;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 0; k < pol.Count(); k++) {
            used.insert(pol.PntI(k));
            directed[{pol.PntI(k), pol.PntI((k + 1) % pol.Count())}]++;
        }
    }
    MeshTopologyInfo t;
    std::set<std::pair<int, int>> edges;
    for (const auto& [e, n] : directed) {
        const auto back = directed.find({e.second, e.first});
        if (n != 1 || back == directed.end() || back->second != 1)
            t.closed = false;
        edges.insert({std::min(e.first, e.second), std::max(e.first, e.second)});
    }
    t.euler = static_cast<int>(used.size()) - static_cast<int>(edges.size()) + mesh.m_pols.Count();
    return t;
}

// The area vector of one polygon.
inline Vec3<double> AreaVector(const Pol& pol)
{
    Vec3<double> a;
    for (int k = 0; k < pol.Count(); k++)
        a += pol.PntPos(k).Cross(pol.PntPos((k + 1) % pol.Count())) / 2;
    return a;
}

// The mesh with every polygon cut into triangles as the host receives it:
// whether each polygon of n corners gave n - 2 triangles, whether they close
// (no directed edge twice, each met back once) and the volume they enclose.
struct TriangulatedMeshInfo {
    bool complete = true;
    bool closed = true;
    double volume = 0;
};

inline TriangulatedMeshInfo TriangulatedMesh(Polys& mesh)
{
    TriangulatedMeshInfo info;
    const int points = mesh.m_pnts.Count();
    std::vector<std::pair<int, int>> edges;
    DynamicArray<Vec3<int>> tri;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        Pol& pol = mesh.m_pols.GetM(p);
        tri.Reset(0);
        pol.Triangulate(&tri, nullptr);
        info.complete = info.complete && tri.Count() == pol.Count() - 2;
        for (int t = 0; t < tri.Count(); t++) {
            const Vec3<int>& k = tri.Get(t);
            const Vec3<double>& a = mesh.m_pnts.PntsArray().Get(k.x).m_pos;
            const Vec3<double>& b = mesh.m_pnts.PntsArray().Get(k.y).m_pos;
            const Vec3<double>& c = mesh.m_pnts.PntsArray().Get(k.z).m_pos;
            info.volume += a.Dot(b.Cross(c)) / 6;
            edges.insert(edges.end(), {{k.x, k.y}, {k.y, k.z}, {k.z, k.x}});
        }
    }
    // The directed edges by their start, each start's ends sorted.
    std::vector<int> start(std::size_t(points) + 1, 0), ends(edges.size());
    for (const auto& e : edges)
        start[std::size_t(e.first) + 1]++;
    for (int i = 0; i < points; i++)
        start[std::size_t(i) + 1] += start[std::size_t(i)];
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (const auto& e : edges)
        ends[std::size_t(fill[std::size_t(e.first)]++)] = e.second;
    for (int i = 0; i < points; i++)
        std::sort(ends.begin() + start[std::size_t(i)], ends.begin() + start[std::size_t(i) + 1]);
    for (int a = 0; a < points && info.closed; a++)
        for (int j = start[std::size_t(a)]; j < start[std::size_t(a) + 1] && info.closed; j++) {
            const int b = ends[std::size_t(j)];
            const auto first = ends.begin() + start[std::size_t(b)], last = ends.begin() + start[std::size_t(b) + 1];
            info.closed = !(j > start[std::size_t(a)] && ends[std::size_t(j) - 1] == b) &&
                          std::upper_bound(first, last, a) - std::lower_bound(first, last, a) == 1;
        }
    return info;
}

} // namespace orbak_testing

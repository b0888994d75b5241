// A built mesh as OpenMesh's input, and OpenMesh's polygon mesh built of it:
// the reference the object rebuild benchmarks put beside their own build of
// the same points and faces.
#pragma once

#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace orbak_bench {

using PolysOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

// The mesh's points and its faces' corners.
struct PolysMeshData {
    std::vector<PolysOpenMesh::Point> pnts;
    std::vector<std::vector<int>> faces;

    // Appends mesh's points and faces after those held.
    void Add(const Polys& mesh)
    {
        const int base = int(pnts.size());
        for (int i = 0; i < mesh.m_pnts.Count(); i++) {
            const Vec3<double> p = mesh.m_pnts.PntsArray().Get(i).m_pos;
            pnts.emplace_back(float(p.x), float(p.y), float(p.z));
        }
        for (int k = 0; k < mesh.m_pols.Count(); k++) {
            const Pol& pol = mesh.m_pols.Get(k);
            std::vector<int> f;
            for (int c = 0; c < pol.m_polpnt.Count(); c++)
                f.push_back(base + pol.m_polpnt.Get(c));
            faces.push_back(f);
        }
    }
};

inline PolysMeshData PolysData(const Polys& mesh)
{
    PolysMeshData d;
    d.Add(mesh);
    return d;
}

inline std::unique_ptr<PolysOpenMesh> PolysOpenMeshOf(const PolysMeshData& d)
{
    auto mesh = std::make_unique<PolysOpenMesh>();
    mesh->reserve(d.pnts.size(), 2 * d.pnts.size() + 2 * d.faces.size(), d.faces.size());
    std::vector<PolysOpenMesh::VertexHandle> v;
    v.reserve(d.pnts.size());
    for (const PolysOpenMesh::Point& p : d.pnts)
        v.push_back(mesh->add_vertex(p));
    std::vector<PolysOpenMesh::VertexHandle> corners;
    for (const std::vector<int>& f : d.faces) {
        corners.clear();
        for (int i : f)
            corners.push_back(v[std::size_t(i)]);
        mesh->add_face(corners);
    }
    return mesh;
}

} // namespace orbak_bench

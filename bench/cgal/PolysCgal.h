// The polygons of a mesh as a CGAL surface mesh, for the tests that measure
// closed bodies.
#pragma once

#include <vector>

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace orbak_testing {

using CgalKernel = CGAL::Simple_cartesian<double>;
using CgalMesh = CGAL::Surface_mesh<CgalKernel::Point_3>;

// The mesh's polygons as CGAL faces; false when one does not fit (a
// non-manifold edge or a face wound against its neighbour).
inline bool ToCgal(const Polys& polys, CgalMesh& out)
{
    std::vector<CgalMesh::Vertex_index> v;
    for (int i = 0; i < polys.m_pnts.Count(); i++) {
        const Vec3<double>& p = polys.m_pnts.PntsArray().Get(i).m_pos;
        v.push_back(out.add_vertex(CgalKernel::Point_3(p.x, p.y, p.z)));
    }
    for (int f = 0; f < polys.m_pols.Count(); f++) {
        std::vector<CgalMesh::Vertex_index> face;
        const DynamicArray<int>& loop = polys.m_pols.Get(f).m_polpnt;
        for (int k = 0; k < loop.Count(); k++)
            face.push_back(v[static_cast<std::size_t>(loop.Get(k))]);
        if (out.add_face(face) == CgalMesh::null_face())
            return false;
    }
    return true;
}

} // namespace orbak_testing

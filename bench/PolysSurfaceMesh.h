// A built mesh as CGAL's surface mesh with its faces triangulated: the input
// of the corefinement that the cut benchmarks put beside the module's cut of
// the same solids.
#pragma once

#include <cstddef>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace orbak_bench {

using SurfaceMeshKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using PolysSurfaceMesh = CGAL::Surface_mesh<SurfaceMeshKernel::Point_3>;

inline PolysSurfaceMesh TriangulatedSurfaceMesh(const Polys& polys)
{
    PolysSurfaceMesh m;
    std::vector<PolysSurfaceMesh::Vertex_index> v;
    for (int i = 0; i < polys.m_pnts.Count(); i++) {
        const Vec3<double> p = polys.m_pnts.PntsArray().Get(i).m_pos;
        v.push_back(m.add_vertex(SurfaceMeshKernel::Point_3(p.x, p.y, p.z)));
    }
    for (int k = 0; k < polys.m_pols.Count(); k++) {
        const Pol& pol = polys.m_pols.Get(k);
        std::vector<PolysSurfaceMesh::Vertex_index> loop;
        for (int c = 0; c < pol.m_polpnt.Count(); c++)
            loop.push_back(v[std::size_t(pol.m_polpnt.Get(c))]);
        m.add_face(loop);
    }
    CGAL::Polygon_mesh_processing::triangulate_faces(m);
    return m;
}

} // namespace orbak_bench

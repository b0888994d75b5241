// Closed solids of the volume-cut tests as CGAL surface meshes over the
// exact-predicates kernel, for its corefinement.
#pragma once

#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include "testing/SolidsTesting.h"

namespace orbak_testing {

using SolidKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SolidMesh = CGAL::Surface_mesh<SolidKernel::Point_3>;

// The solids' faces, triangulated, as one mesh (of any kernel's points).
template <class M = SolidMesh>
M ToSolidMesh(const std::vector<Solid>& solids)
{
    using Point = typename M::Point;
    M m;
    for (const Solid& s : solids) {
        std::vector<typename M::Vertex_index> v;
        for (const Vec3<double>& p : s.pts)
            v.push_back(m.add_vertex(Point(p.x, p.y, p.z)));
        for (const std::vector<int>& f : s.faces) {
            std::vector<typename M::Vertex_index> loop;
            for (int i : f)
                loop.push_back(v[static_cast<std::size_t>(i)]);
            m.add_face(loop);
        }
    }
    CGAL::Polygon_mesh_processing::triangulate_faces(m);
    return m;
}

} // namespace orbak_testing

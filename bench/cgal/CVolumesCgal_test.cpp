// The volume cut against CGAL's corefinement: a random box as the volume and
// a random box or n-gon prism crossing it (no shared planes), combined by
// union, difference and intersection; the enclosed volumes agree.
#include <cmath>
#include <random>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>
#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "testing/SolidsTesting.h"

namespace CVolumesCgal_test {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;
using namespace orbak_testing;

Mesh ToMesh(const Solid& s)
{
    Mesh m;
    std::vector<Mesh::Vertex_index> v;
    for (const Vec3<double>& p : s.pts)
        v.push_back(m.add_vertex(Kernel::Point_3(p.x, p.y, p.z)));
    for (const std::vector<int>& f : s.faces) {
        std::vector<Mesh::Vertex_index> loop;
        for (int i : f)
            loop.push_back(v[i]);
        m.add_face(loop);
    }
    PMP::triangulate_faces(m);
    return m;
}

}  // namespace

TEST(CVolumesCgal, EnclosedVolumesMatchCorefinement)
{
    std::mt19937 rng(5050);
    std::uniform_real_distribution<double> u(0, 1);
    for (int run = 0; run < 24; run++) {
        SCOPED_TRACE(run);
        // The volume: a box (a prism of 4 sides), the mesh: a prism of 3 to
        // 8 sides or a box, centred inside the volume's footprint and
        // reaching out of it.
        const Solid vol = Prism(4, u(rng), u(rng), 1 + u(rng), u(rng), -0.3 - u(rng), 0.4 + u(rng));
        const int n = 3 + run % 6;
        const Solid cut = Prism(n, 0.2 * u(rng), 0.2 * u(rng), 0.5 + u(rng), u(rng), -0.1 + 0.2 * u(rng),
                                1.5 + u(rng));
        const double tol = 1e-9;
        for (int mode = 1; mode <= 3; mode++) {
            SCOPED_TRACE(mode);
            Polys vmesh(nullptr);
            AddSolid(vol, vmesh);
            Polys cmesh(nullptr);
            AddSolid(cut, cmesh);
            CVolumes vols;
            vols.AddCutEdg(vmesh, 0, 1, nullptr);
            Polys result(nullptr);
            vols.CutPolysByEdges(result, nullptr, cmesh, nullptr, mode, tol);

            Mesh a = ToMesh(vol);
            Mesh b = ToMesh(cut);
            Mesh r;
            const bool ok = mode == 1   ? PMP::corefine_and_compute_union(a, b, r)
                            : mode == 2 ? PMP::corefine_and_compute_difference(a, b, r)
                                        : PMP::corefine_and_compute_intersection(a, b, r);
            ASSERT_TRUE(ok);
            const double expect = CGAL::to_double(PMP::volume(r));
            EXPECT_NEAR(Enclosed(result), expect, 1e-9 * std::fabs(expect));
        }
    }
}

}  // namespace CVolumesCgal_test

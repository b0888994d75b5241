// A box minus an n-gon prism through it (the volume cut's mode 2, the box as
// the volume) against CGAL's corefinement difference on the same solids,
// triangulated for CGAL. Both must enclose the same volume (checked before
// timing). Goal: the module at most as slow as the reference.
#include <cmath>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "bench/SideBySide.h"
#include "testing/SolidsTesting.h"

namespace {

using VcKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VcMesh = CGAL::Surface_mesh<VcKernel::Point_3>;
namespace VcPMP = CGAL::Polygon_mesh_processing;

VcMesh VcToMesh(const orbak_testing::Solid& s)
{
    VcMesh m;
    std::vector<VcMesh::Vertex_index> v;
    for (const Vec3<double>& p : s.pts)
        v.push_back(m.add_vertex(VcKernel::Point_3(p.x, p.y, p.z)));
    for (const std::vector<int>& f : s.faces) {
        std::vector<VcMesh::Vertex_index> loop;
        for (int i : f)
            loop.push_back(v[i]);
        m.add_face(loop);
    }
    VcPMP::triangulate_faces(m);
    return m;
}

void BM_BoxMinusPrism_vs_CgalCorefine(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const double tol = 1e-9;
    const orbak_testing::Solid box = orbak_testing::Prism(4, 0.1, 0.2, 2, 0.3, -1, 1);
    const orbak_testing::Solid prism = orbak_testing::Prism(n, 0.05, -0.03, 0.8, 0.1, -1.7, 1.9);
    Polys boxPolys(nullptr);
    orbak_testing::AddSolid(box, boxPolys);
    Polys prismPolys(nullptr);
    orbak_testing::AddSolid(prism, prismPolys);
    CVolumes vols;
    vols.AddCutEdg(boxPolys, 0, 1, nullptr);
    const VcMesh boxMesh = VcToMesh(box);
    const VcMesh prismMesh = VcToMesh(prism);

    double module_volume = 0;
    {
        Polys result(nullptr);
        vols.CutPolysByEdges(result, nullptr, prismPolys, nullptr, 2, tol);
        module_volume = orbak_testing::Enclosed(result);
    }
    double reference_volume = 0;
    {
        VcMesh a = boxMesh;
        VcMesh b = prismMesh;
        VcMesh r;
        if (!VcPMP::corefine_and_compute_difference(a, b, r)) {
            state.SkipWithError("the reference found no difference");
            return;
        }
        reference_volume = CGAL::to_double(VcPMP::volume(r));
    }
    if (!(std::fabs(module_volume - reference_volume) <= 1e-9 * std::fabs(reference_volume))) {
        state.SkipWithError("the two enclose different volumes");
        return;
    }
    // The reference's corefinement changes its inputs: fresh copies, untimed.
    VcMesh a = boxMesh;
    VcMesh b = prismMesh;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            Polys result(nullptr);
            vols.CutPolysByEdges(result, nullptr, prismPolys, nullptr, 2, tol);
            benchmark::DoNotOptimize(result.m_pols.Count());
        },
        [&] {
            VcMesh r;
            VcPMP::corefine_and_compute_difference(a, b, r);
            benchmark::DoNotOptimize(r.number_of_faces());
        },
        [&] {
            a = boxMesh;
            b = prismMesh;
        });
}
BENCHMARK(BM_BoxMinusPrism_vs_CgalCorefine)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Name("BoxMinusPrism_vs_CgalCorefine");

}  // namespace

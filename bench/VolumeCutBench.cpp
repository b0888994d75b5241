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

namespace {

using VcKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VcMesh = CGAL::Surface_mesh<VcKernel::Point_3>;
namespace VcPMP = CGAL::Polygon_mesh_processing;

struct VcSolid {
    std::vector<Vec3<double>> pts;
    std::vector<std::vector<int>> faces;  // outward
};

// n sides around (cx, cy) from z0 to z1.
VcSolid VcPrism(int n, double cx, double cy, double r, double phase, double z0, double z1)
{
    VcSolid s;
    for (int k = 0; k < n; k++) {
        const double a = phase + 2 * M_PI * k / n;
        s.pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z0});
    }
    for (int k = 0; k < n; k++)
        s.pts.push_back({s.pts[k].x, s.pts[k].y, z1});
    std::vector<int> bottom, top;
    for (int k = 0; k < n; k++) {
        bottom.push_back(n - 1 - k);
        top.push_back(n + k);
        const int j = (k + 1) % n;
        s.faces.push_back({k, j, n + j, n + k});
    }
    s.faces.push_back(bottom);
    s.faces.push_back(top);
    return s;
}

void VcToPolys(const VcSolid& s, Polys& out)
{
    for (const Vec3<double>& p : s.pts)
        out.m_pnts.AddPnt(p);
    for (const std::vector<int>& f : s.faces)
        out.AddPolFromIndexArray(f.data(), static_cast<int>(f.size()), static_cast<int>(s.faces.size()));
}

VcMesh VcToMesh(const VcSolid& s)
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

double VcEnclosed(const Polys& mesh)
{
    double v = 0;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        const Vec3<double>& a = pol.PntPos(0);
        for (int k = 1; k + 1 < pol.Count(); k++)
            v += a.Dot(pol.PntPos(k).Cross(pol.PntPos(k + 1)));
    }
    return v / 6;
}

void BM_BoxMinusPrism_vs_CgalCorefine(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const double tol = 1e-9;
    const VcSolid box = VcPrism(4, 0.1, 0.2, 2, 0.3, -1, 1);
    const VcSolid prism = VcPrism(n, 0.05, -0.03, 0.8, 0.1, -1.7, 1.9);
    Polys boxPolys(nullptr);
    VcToPolys(box, boxPolys);
    Polys prismPolys(nullptr);
    VcToPolys(prism, prismPolys);
    CVolumes vols;
    vols.AddCutEdg(boxPolys, 0, 1, nullptr);
    const VcMesh boxMesh = VcToMesh(box);
    const VcMesh prismMesh = VcToMesh(prism);

    double module_volume = 0;
    {
        Polys result(nullptr);
        vols.CutPolysByEdges(result, nullptr, prismPolys, nullptr, 2, tol);
        module_volume = VcEnclosed(result);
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

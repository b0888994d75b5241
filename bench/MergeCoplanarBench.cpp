// The coplanar merge of a tessellated box (six faces of 29 x 29 quads, each
// split into two triangles: 10092 triangles on shared points), angle
// tolerance 0.001 rad with the point clean-up, against CGAL's region growing
// on a Surface_mesh of the same triangles with its least-squares plane fit at
// the same angle. Both find the six faces. The module's side merges a fresh
// copy with its topology built, as CGAL's mesh has its half-edges; making
// that copy is untimed.
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <CGAL/Shape_detection/Region_growing/Region_growing.h>
#include <CGAL/Shape_detection/Region_growing/Region_growing_on_polygon_mesh.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "bench/SideBySide.h"

namespace {

using McKernel = CGAL::Simple_cartesian<double>;
using McMesh = CGAL::Surface_mesh<McKernel::Point_3>;
using McNeighbors = CGAL::Shape_detection::Polygon_mesh::One_ring_neighbor_query<McMesh>;
using McPlaneFit = CGAL::Shape_detection::Polygon_mesh::Least_squares_plane_fit_region<McKernel, McMesh>;
using McGrowing = CGAL::Shape_detection::Region_growing<McMesh::Face_range, McNeighbors, McPlaneFit>;

constexpr double kTol = 0.001;

struct TessellatedBox {
    explicit TessellatedBox(int n)
    {
        // Each face a grid over two of the axes at 0 or n on the third; the
        // grid points on the box's edges are shared between faces.
        std::map<std::tuple<int, int, int>, int> index;
        auto pnt = [&](int x, int y, int z) {
            auto [it, added] = index.try_emplace({x, y, z}, int(pnts.size()));
            if (added)
                pnts.push_back(Vec3<double>(x, y, z));
            return it->second;
        };
        for (int axis = 0; axis < 3; axis++)
            for (int side = 0; side < 2; side++)
                for (int u = 0; u < n; u++)
                    for (int v = 0; v < n; v++) {
                        int c[4][3];
                        const int du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
                        for (int k = 0; k < 4; k++) {
                            c[k][axis] = side * n;
                            c[k][(axis + 1) % 3] = u + du[k];
                            c[k][(axis + 2) % 3] = v + dv[k];
                        }
                        int q[4];
                        for (int k = 0; k < 4; k++)
                            q[k] = pnt(c[k][0], c[k][1], c[k][2]);
                        // The far side outward as it stands, the near one reversed.
                        if (side == 0)
                            std::swap(q[1], q[3]);
                        tris.insert(tris.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
                    }
    }
    std::vector<Vec3<double>> pnts;
    std::vector<int> tris;
};

std::unique_ptr<Polys> BuildPolys(const TessellatedBox& b)
{
    auto mesh = std::make_unique<Polys>(nullptr);
    for (const Vec3<double>& p : b.pnts)
        mesh->m_pnts.AddPnt(p);
    const int nt = int(b.tris.size()) / 3;
    for (int t = 0; t < nt; t++)
        mesh->AddPolFromIndexArray(b.tris.data() + 3 * t, 3, nt);
    mesh->poltop.AllocPntPolI();
    return mesh;
}

McMesh BuildSurfaceMesh(const TessellatedBox& b)
{
    McMesh mesh;
    std::vector<McMesh::Vertex_index> v;
    for (const Vec3<double>& p : b.pnts)
        v.push_back(mesh.add_vertex(McKernel::Point_3(p.x, p.y, p.z)));
    for (std::size_t t = 0; t < b.tris.size(); t += 3)
        mesh.add_face(v[b.tris[t]], v[b.tris[t + 1]], v[b.tris[t + 2]]);
    return mesh;
}

std::size_t GrowRegions(const McMesh& mesh)
{
    McNeighbors neighbors(mesh);
    // The angle in degrees; the faces lie exactly in their planes.
    McPlaneFit plane_fit(mesh, 1e-9, kTol * 180 / CGAL_PI, 1, mesh.points());
    // The algorithm keeps a reference to the range.
    const McMesh::Face_range range = faces(mesh);
    McGrowing growing(range, neighbors, plane_fit);
    std::vector<std::vector<std::size_t>> regions;
    growing.detect(std::back_inserter(regions));
    return regions.size();
}

void BM_MergeCoplanar_vs_CgalRegionGrowing(benchmark::State& state)
{
    const TessellatedBox b(29);
    const McMesh reference = BuildSurfaceMesh(b);
    std::unique_ptr<Polys> module = BuildPolys(b);
    module->MergeCoplanar(true, true, kTol);
    const std::size_t groups = GrowRegions(reference);
    if (module->m_pols.Count() != int(groups) || groups != 6) {
        state.SkipWithError("the two find different groups");
        return;
    }
    module = BuildPolys(b);
    std::size_t found = 0;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            module->MergeCoplanar(true, true, kTol);
            benchmark::DoNotOptimize(module->m_pols.Count());
        },
        [&] {
            found = GrowRegions(reference);
            benchmark::DoNotOptimize(found);
        },
        [&] {
            if (module->m_pols.Count() != int(b.tris.size()) / 3)
                module = BuildPolys(b);
        });
}
BENCHMARK(BM_MergeCoplanar_vs_CgalRegionGrowing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Name("MergeCoplanarBox_vs_CgalRegionGrowing");

}  // namespace

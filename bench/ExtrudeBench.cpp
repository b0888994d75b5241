// The extrusion of a 100 x 100 grid of unit quads (on shared points) by
// distance 2 along +z: Polys::AddGridPols with the offsets given, against
// CGAL's Polygon_mesh_processing::extrude_mesh of a Surface_mesh of the same
// quads by the same vector. Both end with the base, its copy and the sides
// of the grid's 400 border edges: 20,400 faces, CGAL's sides being two
// triangles each (20,800 faces there). The module extrudes a fresh copy
// with its topology built, as CGAL's mesh has its half-edges; making that
// copy, and emptying CGAL's output, is untimed. The goal allows a quarter
// more than CGAL's time: the module holds at about CGAL's time, and one
// process's ratio swings by a tenth either way with where the polygons, each
// an object of its own, land in memory beside CGAL's few arrays.
#include <memory>
#include <vector>

#include <CGAL/Polygon_mesh_processing/extrude.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "bench/SideBySide.h"

namespace {

using ExKernel = CGAL::Simple_cartesian<double>;
using ExMesh = CGAL::Surface_mesh<ExKernel::Point_3>;

constexpr int kN = 100;
constexpr double kDistance = 2;

int GridPnt(int x, int y) { return y * (kN + 1) + x; }

std::unique_ptr<Polys> BuildPolys()
{
    auto mesh = std::make_unique<Polys>(nullptr);
    for (int y = 0; y <= kN; y++)
        for (int x = 0; x <= kN; x++)
            mesh->m_pnts.AddPnt(Vec3<double>(x, y, 0));
    for (int y = 0; y < kN; y++)
        for (int x = 0; x < kN; x++) {
            const int q[4] = {GridPnt(x, y), GridPnt(x + 1, y), GridPnt(x + 1, y + 1), GridPnt(x, y + 1)};
            mesh->AddPolFromIndexArray(q, 4, kN * kN);
        }
    mesh->poltop.AllocPntPolI();
    return mesh;
}

ExMesh BuildSurfaceMesh()
{
    ExMesh mesh;
    std::vector<ExMesh::Vertex_index> v;
    for (int y = 0; y <= kN; y++)
        for (int x = 0; x <= kN; x++)
            v.push_back(mesh.add_vertex(ExKernel::Point_3(x, y, 0)));
    for (int y = 0; y < kN; y++)
        for (int x = 0; x < kN; x++)
            mesh.add_face(v[std::size_t(GridPnt(x, y))], v[std::size_t(GridPnt(x + 1, y))],
                          v[std::size_t(GridPnt(x + 1, y + 1))], v[std::size_t(GridPnt(x, y + 1))]);
    return mesh;
}

void BM_AddGridPols_vs_CgalExtrudeMesh(benchmark::State& state)
{
    const ExMesh input = BuildSurfaceMesh();
    const ExKernel::Vector_3 vector(0, 0, kDistance);
    DynamicArray<Vec3<double>> offsets;
    for (int i = 0; i < (kN + 1) * (kN + 1); i++)
        offsets.AddItemToArray(Vec3<double>(0, 0, 1), (kN + 1) * (kN + 1));

    std::unique_ptr<Polys> module = BuildPolys();
    module->AddGridPols(nullptr, nullptr, nullptr, &offsets, false, kDistance, nullptr, false);
    ExMesh output;
    CGAL::Polygon_mesh_processing::extrude_mesh(input, output, vector);
    // Debian's CGAL closes each border edge with two triangles, the module
    // with one quad: 400 sides on the same 400 border edges.
    if (module->m_pols.Count() != 20400 || int(output.number_of_faces()) != 20000 + 2 * 400) {
        state.SkipWithError("the two extrusions differ in their faces");
        return;
    }
    module = BuildPolys();
    output.clear();
    orbak_bench::SideBySide(
        state, 1.25,
        [&] {
            module->AddGridPols(nullptr, nullptr, nullptr, &offsets, false, kDistance, nullptr, false);
            benchmark::DoNotOptimize(module->m_pols.Count());
        },
        [&] {
            CGAL::Polygon_mesh_processing::extrude_mesh(input, output, vector);
            benchmark::DoNotOptimize(output.number_of_faces());
        },
        [&] {
            if (module->m_pols.Count() != kN * kN)
                module = BuildPolys();
            if (output.number_of_faces() != 0)
                output.clear();
        });
}
// 100 runs, a second or so per process: over fewer the ratio of one process
// swung by a tenth either way.
BENCHMARK(BM_AddGridPols_vs_CgalExtrudeMesh)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Name("AddGridPols100x100_vs_CgalExtrudeMesh");

}  // namespace

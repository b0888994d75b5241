// Building a mesh of a grid of 1000 x 1000 quads from the same point and
// corner arrays: the module's Polys (points appended in one block, one
// polygon per quad with its box and bubble, then the point-polygon topology)
// against OpenMesh's PolyMesh and CGAL's Surface_mesh, which build their
// half-edge connectivity as they add each face. Each side builds into a
// fresh mesh; taking it apart is untimed.
#include <memory>
#include <vector>

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "bench/SideBySide.h"

namespace {

using PbOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;
using PbKernel = CGAL::Simple_cartesian<double>;
using PbSurfaceMesh = CGAL::Surface_mesh<PbKernel::Point_3>;

struct QuadGrid {
    explicit QuadGrid(int n)
    {
        for (int u = 0; u <= n; u++)
            for (int v = 0; v <= n; v++)
                pnts.push_back(Vec3<double>(u, v, 0.001 * ((u * 7 + v * 3) % 11)));
        for (int u = 0; u < n; u++)
            for (int v = 0; v < n; v++) {
                const int a = u * (n + 1) + v;
                quads.insert(quads.end(), {a, a + n + 1, a + n + 2, a + 1});
            }
    }
    std::vector<Vec3<double>> pnts;
    std::vector<int> quads;
};

std::unique_ptr<Polys> BuildPolys(const QuadGrid& g)
{
    auto mesh = std::make_unique<Polys>(nullptr);
    DynamicArray<Pnt<double>>& pnts = mesh->m_pnts.PntsArrayM();
    const int np = int(g.pnts.size());
    pnts.ReAllocArrayMem(np);
    for (int i = 0; i < np; i++)
        pnts.AddEmptyItemToArray(np).AllocNew(g.pnts[i]);
    const int nq = int(g.quads.size()) / 4;
    for (int q = 0; q < nq; q++)
        mesh->AddPolFromIndexArray(g.quads.data() + 4 * q, 4, nq);
    mesh->poltop.AllocPntPolI();
    return mesh;
}

// Both references take a reservation, then vertices and faces one by one.
template <class Mesh, class MakePoint>
std::unique_ptr<Mesh> BuildReference(const QuadGrid& g, MakePoint make)
{
    auto mesh = std::make_unique<Mesh>();
    mesh->reserve(g.pnts.size(), 2 * g.pnts.size(), g.quads.size() / 4);
    std::vector<decltype(mesh->add_vertex(make(Vec3<double>())))> v;
    v.reserve(g.pnts.size());
    for (const Vec3<double>& p : g.pnts)
        v.push_back(mesh->add_vertex(make(p)));
    for (std::size_t q = 0; q < g.quads.size(); q += 4)
        mesh->add_face(v[g.quads[q]], v[g.quads[q + 1]], v[g.quads[q + 2]], v[g.quads[q + 3]]);
    return mesh;
}

std::unique_ptr<PbOpenMesh> BuildOpenMesh(const QuadGrid& g)
{
    return BuildReference<PbOpenMesh>(g, [](const Vec3<double>& p) {
        return PbOpenMesh::Point(float(p.x), float(p.y), float(p.z));
    });
}

std::unique_ptr<PbSurfaceMesh> BuildSurfaceMesh(const QuadGrid& g)
{
    return BuildReference<PbSurfaceMesh>(g, [](const Vec3<double>& p) { return PbKernel::Point_3(p.x, p.y, p.z); });
}

std::size_t FaceCount(const PbOpenMesh& m)
{
    return m.n_faces();
}

std::size_t FaceCount(const PbSurfaceMesh& m)
{
    return m.number_of_faces();
}

// Both sides once, compared, taken apart; then the timed rounds.
template <class Mesh, class Build>
void BuildSideBySide(benchmark::State& state, Build build)
{
    const QuadGrid g(1000);
    std::unique_ptr<Polys> module = BuildPolys(g);
    std::unique_ptr<Mesh> reference = build(g);
    if (module->m_pols.Count() != int(FaceCount(*reference))) {
        state.SkipWithError("the meshes differ in faces");
        return;
    }
    module.reset();
    reference.reset();
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            module = BuildPolys(g);
            benchmark::DoNotOptimize(module.get());
        },
        [&] {
            reference = build(g);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] {
            module.reset();
            reference.reset();
        });
}

void BM_PolysBuild_vs_OpenMesh(benchmark::State& state)
{
    BuildSideBySide<PbOpenMesh>(state, BuildOpenMesh);
}
// Several rounds: the first build of either side takes its memory from the
// system page by page, the later ones find it in the heap.
BENCHMARK(BM_PolysBuild_vs_OpenMesh)->Unit(benchmark::kMillisecond)->Iterations(6)->Name("PolysQuadGrid_vs_OpenMesh");

void BM_PolysBuild_vs_SurfaceMesh(benchmark::State& state)
{
    BuildSideBySide<PbSurfaceMesh>(state, BuildSurfaceMesh);
}
BENCHMARK(BM_PolysBuild_vs_SurfaceMesh)->Unit(benchmark::kMillisecond)->Iterations(6)->Name("PolysQuadGrid_vs_CgalSurfaceMesh");

}  // namespace

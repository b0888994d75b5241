// The repair pass of a polygon soup: 10,000 triangles (a grid of 100 x 50
// squares, two triangles each) that each own their three points, so that
// every point inside the grid is there up to six times, exactly. The module
// repairs a fresh mesh of the soup with the tolerance the roofs use, CGAL's
// repair_polygon_soup a fresh copy of the same soup; both end with the same
// polygon count and the same number of used points. Making the fresh copies
// is untimed.
#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include <CGAL/Polygon_mesh_processing/repair_polygon_soup.h>
#include <CGAL/Simple_cartesian.h>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "bench/SideBySide.h"

namespace {

using RsKernel = CGAL::Simple_cartesian<double>;
using RsPoint = RsKernel::Point_3;
using RsPolygon = std::vector<std::size_t>;

constexpr double kRepairTol = 1e-10;

struct TriangleSoup {
    TriangleSoup(int nx, int ny)
    {
        for (int x = 0; x < nx; x++)
            for (int y = 0; y < ny; y++) {
                const Vec3<double> a(x, y, 0), b(x + 1, y, 0), c(x + 1, y + 1, 0), d(x, y + 1, 0);
                for (const Vec3<double>& p : {a, b, c, a, c, d})
                    pnts.push_back(p);
            }
    }
    int Triangles() const { return int(pnts.size()) / 3; }
    // Every triangle's own three points, in order.
    std::vector<Vec3<double>> pnts;
};

std::unique_ptr<Polys> BuildPolys(const TriangleSoup& soup)
{
    auto mesh = std::make_unique<Polys>(nullptr);
    for (const Vec3<double>& p : soup.pnts)
        mesh->m_pnts.AddPnt(p);
    const int n = soup.Triangles();
    for (int t = 0; t < n; t++) {
        const int loop[3] = {3 * t, 3 * t + 1, 3 * t + 2};
        mesh->AddPolFromIndexArray(loop, 3, n);
    }
    return mesh;
}

struct CgalSoup {
    explicit CgalSoup(const TriangleSoup& soup)
    {
        for (const Vec3<double>& p : soup.pnts)
            points.emplace_back(p.x, p.y, p.z);
        for (std::size_t t = 0; t < soup.pnts.size(); t += 3)
            polygons.push_back({t, t + 1, t + 2});
    }
    std::vector<RsPoint> points;
    std::vector<RsPolygon> polygons;
};

std::size_t UsedPoints(const Polys& mesh)
{
    std::set<int> used;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        for (int c = 0; c < mesh.m_pols.Get(p).Count(); c++)
            used.insert(mesh.m_pols.Get(p).PntI(c));
    return used.size();
}

void BM_RepairMesh_vs_CgalRepairPolygonSoup(benchmark::State& state)
{
    const TriangleSoup soup(100, 50);
    std::unique_ptr<Polys> module = BuildPolys(soup);
    module->RepairMesh(kRepairTol);
    CgalSoup reference(soup);
    CGAL::Polygon_mesh_processing::repair_polygon_soup(reference.points, reference.polygons);
    if (module->m_pols.Count() != soup.Triangles() || reference.polygons.size() != std::size_t(soup.Triangles()) ||
        UsedPoints(*module) != reference.points.size() || reference.points.size() != 101 * 51) {
        state.SkipWithError("the two repair the soup differently");
        return;
    }
    module = BuildPolys(soup);
    reference = CgalSoup(soup);
    bool module_used = false;
    bool reference_used = false;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            benchmark::DoNotOptimize(module->RepairMesh(kRepairTol));
            module_used = true;
        },
        [&] {
            CGAL::Polygon_mesh_processing::repair_polygon_soup(reference.points, reference.polygons);
            benchmark::DoNotOptimize(reference.points.size());
            reference_used = true;
        },
        [&] {
            if (module_used)
                module = BuildPolys(soup);
            if (reference_used)
                reference = CgalSoup(soup);
            module_used = reference_used = false;
        });
}
BENCHMARK(BM_RepairMesh_vs_CgalRepairPolygonSoup)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Name("RepairMeshSoup_vs_CgalRepairPolygonSoup");

}  // namespace

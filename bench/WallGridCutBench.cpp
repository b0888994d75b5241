// A wall 0.25 wide cut by 10, 40 and 160 windows in a grid (0.6 x 0.8, 0.4
// apart, a storey 1.2 high per row) as a recut of the wall does once its
// height is typed: the drills apart from one another joined into one volume
// cut (at the drills' tolerance, then the coplanar merge of its pieces), the
// others cut in turn after it. Beside CGAL's
// corefinement difference of the same wall by the union of the same drills
// (disjoint boxes: one mesh of them all), one difference. Both must leave
// the wall less the rectangles through it. Goal: the module at most as slow
// as the reference at each size.
//
// WallGridCutGrowth: the cut by 160 drills against the cut by 40 four times
// over and then 1.32 times (160 / 40 to the power 1.2): at most that growth.
#include <cmath>
#include <memory>

#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/CorefineSideBySide.h"
#include "bench/PolysSurfaceMesh.h"
#include "bench/SideBySide.h"
#include "testing/PolysTesting.h"

namespace {

using WgV = Vec3<double>;
using WgMesh = orbak_bench::PolysSurfaceMesh;
namespace WgPMP = CGAL::Polygon_mesh_processing;

constexpr double kWgWidth = 0.25;

// Outward quads of the box lo..hi on new points of mesh.
void WgAddBox(Polys& mesh, const WgV& lo, const WgV& hi)
{
    const int b = mesh.m_pnts.Count();
    for (int i = 0; i < 8; i++)
        mesh.m_pnts.AddPnt(WgV(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        const int loop[4] = {b + f[0], b + f[1], b + f[2], b + f[3]};
        mesh.AddPolFromIndexArray(loop, 4, 6);
    }
}

// The wall (x along it, y across, z up) and one drill box per window, each
// through the wall with a margin on both faces.
struct WgScene {
    explicit WgScene(int count)
    {
        const int rows = count <= 10 ? 2 : count <= 40 ? 4 : 8;
        cols = count / rows;
        this->rows = rows;
        length = cols * 1.0 + 0.4;
        height = rows * 1.2 + 0.4;
        WgAddBox(wall, WgV(0, -kWgWidth / 2, 0), WgV(length, kWgWidth / 2, height));
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++) {
                auto drill = std::make_unique<Polys>(&sink);
                const WgV lo(0.4 + c * 1.0, -kWgWidth, 0.4 + r * 1.2);
                WgAddBox(*drill, lo, lo + WgV(0.6, 2 * kWgWidth, 0.8));
                WgAddBox(drills, lo, lo + WgV(0.6, 2 * kWgWidth, 0.8));
                each.push_back(std::move(drill));
            }
        BBox<double> box;
        wall.CalcBox(box);
        tol = GObj::ModifierTol(box);
    }

    // The drills as the wall cuts them: those apart from the others joined
    // into one difference, then each of the rest in turn; the cut wall's
    // volume.
    double Cut() const
    {
        GxElements* elems = const_cast<GxElements*>(&sink);
        DynamicArray<const Polys*> list;
        for (const std::unique_ptr<Polys>& drill : each)
            list.AddItemToArray(drill.get(), 16);
        Polys apart(elems);
        DynamicArray<const Polys*> rest;
        GObj::ArrangeDrills(list, tol, apart, rest);
        auto cur = std::make_unique<Polys>(elems);
        cur->AddPolysNurbsUV(wall, true, false, false);
        const auto cut = [&](const Polys& drill) {
            GObj target(elems);
            target.m_volumes.AddCutEdg(*cur, 0, 1, nullptr);
            auto result = std::make_unique<Polys>(elems);
            DynamicArray<int> replaced;
            target.m_volumes.CutPolysByEdges(*result, &replaced, drill, nullptr, 2, GObj::CutTol(drill, tol));
            result->poltop.FreePntPolI();
            result->poltop.AllocPntPolI();
            Polys merged(result->ex_elems);
            DynamicArray<int> gone;
            result->MergeCoplanarPols(merged, gone, true, true, 0.1, GObj::CutTol(drill, tol));
            result->RemapShpInstPols(gone);
            result->AddPolsCopies(merged);
            result->CompactPols();
            cur = std::move(result);
        };
        if (apart.m_pols.Count() > 0)
            cut(apart);
        for (int i = 0; i < rest.Count(); i++)
            cut(*rest.Get(i));
        return orbak_testing::SignedVolume(*cur);
    }

    double Expected() const { return kWgWidth * (length * height - cols * rows * 0.6 * 0.8); }

    bool started = [] {
        orbak_bench::BenchHost();
        if (g_opt.IsEmpty())
            g_opt.Alloc();
        return true;
    }();
    GxElements sink;
    Polys wall{&sink};
    Polys drills{&sink};
    std::vector<std::unique_ptr<Polys>> each;
    int cols = 0, rows = 0;
    double length = 0, height = 0, tol = 1e-4;
};

void BM_WallGridCut_vs_CgalCorefine(benchmark::State& state)
{
    const WgScene scene(int(state.range(0)));
    const WgMesh wall_mesh = orbak_bench::TriangulatedSurfaceMesh(scene.wall);
    const WgMesh drill_mesh = orbak_bench::TriangulatedSurfaceMesh(scene.drills);
    double reference_volume = 0;
    {
        WgMesh a = wall_mesh;
        WgMesh b = drill_mesh;
        WgMesh r;
        if (!WgPMP::corefine_and_compute_difference(a, b, r)) {
            state.SkipWithError("the reference found no difference");
            return;
        }
        reference_volume = CGAL::to_double(WgPMP::volume(r));
    }
    const double module_volume = scene.Cut();
    if (std::fabs(module_volume - scene.Expected()) > 1e-6 * scene.Expected() ||
        std::fabs(reference_volume - scene.Expected()) > 1e-6 * scene.Expected()) {
        state.SkipWithError("the two leave different volumes");
        return;
    }
    orbak_bench::CutBesideCorefineDifference(state, [&] { return scene.Cut(); }, wall_mesh, drill_mesh);
}
BENCHMARK(BM_WallGridCut_vs_CgalCorefine)
    ->Name("WallGridCut_vs_CgalCorefine")
    ->Arg(10)
    ->Arg(40)
    ->Arg(160)
    ->Unit(benchmark::kMillisecond);

void BM_WallGridCutGrowth_vs_N12(benchmark::State& state)
{
    const WgScene small(40);
    const WgScene large(160);
    // 4^1.2 = 5.28 cuts of 40 drills: four, and the rest as a ratio goal.
    orbak_bench::SideBySide(
        state, 5.278031643091577 / 4, [&] { benchmark::DoNotOptimize(large.Cut()); },
        [&] {
            for (int k = 0; k < 4; k++)
                benchmark::DoNotOptimize(small.Cut());
        });
}
BENCHMARK(BM_WallGridCutGrowth_vs_N12)->Name("WallGridCutGrowth_40_to_160_vs_N1.2")->Unit(benchmark::kMillisecond);

} // namespace

// The wall of the driver script (0.2 wide, 2.5 high, from (0, 0) to (4, 0))
// cut by a 1 x 1 window with a half-disc arch on top, its curved pieces
// divided into 64, 256 and 1,024 sides: the cut as a window makes it (the
// volume cut at the window's tolerance, then the coplanar merge of its
// pieces) against CGAL's corefinement difference of the same wall and drill
// mesh, triangulated for CGAL. Both must leave the same volume. Each size
// prints the peak memory of one cut on each side (peak_bytes, reference_
// peak_bytes). Goal: the module at most as slow as the reference.
//
// ArchedWindowCutGrowth: the cut at 1,024 sides against five cuts at 256,
// n log n's growth from 256 to 1,024 (4 * 10 / 8): at most that growth.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/CorefineSideBySide.h"
#include "bench/PolysSurfaceMesh.h"
#include "bench/SideBySide.h"
#include "testing/PolysTesting.h"

namespace {

using AwV = Vec3<double>;
using AwMesh = orbak_bench::PolysSurfaceMesh;
namespace AwPMP = CGAL::Polygon_mesh_processing;

// Outward quads of the box lo..hi on new points of mesh.
void AwAddBox(Polys& mesh, const AwV& lo, const AwV& hi)
{
    const int b = mesh.m_pnts.Count();
    for (int i = 0; i < 8; i++)
        mesh.m_pnts.AddPnt(AwV(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        const int loop[4] = {b + f[0], b + f[1], b + f[2], b + f[3]};
        mesh.AddPolFromIndexArray(loop, 4, 6);
    }
}

// The bytes a run of f adds to the resident peak, run in a child process so
// that each measure starts from the same heap.
template <class F>
double AwPeakBytes(F&& f)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The heap's free blocks go back to the system first, so that what
        // the run takes shows in the resident size.
        malloc_trim(0);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            long size = 0;
            if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2)
                pages = 0;
            std::fclose(statm);
        }
        const double before = double(pages) * double(sysconf(_SC_PAGESIZE));
        f();
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        const double peak = double(use.ru_maxrss) * 1024 - before;
        [[maybe_unused]] const ssize_t n = write(fds[1], &peak, sizeof peak);
        _exit(0);
    }
    close(fds[1]);
    double peak = -1;
    if (pid < 0 || read(fds[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(fds[0]);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return peak;
}

// The wall as one volume and the drill of the arched window on its front
// face y = -0.1 about 1.1 m along it, its arch divided into sides.
struct AwScene {
    explicit AwScene(int sides) : wall(GObj::GObjComplete(&sink))
    {
        AwAddBox(wall_polys, AwV(0, -0.1, 0), AwV(4, 0.1, 2.5));
        wall->m_volumes.AddCutEdg(wall_polys, 0, 1, nullptr);
        win = std::make_unique<WindowObj>();
        win->ConnectOpt();
        WindowObjOpt& data = win->DataM();
        data.SizeM().XM().m_value = 1;
        data.SizeM().YM().m_value = 1;
        data.DrillModeM().m_value = 2;
        data.DrillDepthM().m_value = 0.2;
        WindowOpt& preset = data.PresetM();
        preset.WindowShapeM().TopTypeM() = 2;
        preset.WindowShapeM().TopSlopeM().m_value = std::numbers::pi / 2;
        preset.SidesM().m_value = sides;
        const CSys<double> frame(AwV(1, 0, 0), AwV(0, 0, 1), AwV(0, -1, 0), AwV(1.1, -0.1, 1.25));
        BuildWindow(*win, frame, 1e-4);
        BBox<double> box;
        wall_polys.CalcBox(box);
        if (win->m_drill.IsObj())
            tol = GObj::CutTol(win->m_drill.Obj(), GObj::ModifierTol(box));
    }

    // The cut and the merge of its pieces as the window's boolean makes
    // them; the result's volume.
    double Cut() const
    {
        Polys result(const_cast<GxElements*>(&sink));
        DynamicArray<int> replaced;
        wall->m_volumes.CutPolysByEdges(result, &replaced, win->m_drill.Obj(), nullptr, 2, tol);
        result.poltop.FreePntPolI();
        result.poltop.AllocPntPolI();
        Polys merged(result.ex_elems);
        DynamicArray<int> gone;
        result.MergeCoplanarPols(merged, gone, true, true, 0.1, tol);
        result.RemapShpInstPols(gone);
        result.AddPolsCopies(merged);
        result.CompactPols();
        return orbak_testing::SignedVolume(result);
    }

    bool started = [] {
        orbak_bench::BenchHost();
        if (g_opt.IsEmpty())
            g_opt.Alloc();
        return true;
    }();
    GxElements sink;
    std::unique_ptr<GObj> wall;
    Polys wall_polys{&sink};
    std::unique_ptr<WindowObj> win;
    double tol = 1e-4;
};

void BM_ArchedWindowCut_vs_CgalCorefine(benchmark::State& state)
{
    const AwScene scene(int(state.range(0)));
    if (!scene.win->m_drill.IsObj()) {
        state.SkipWithError("no drill");
        return;
    }
    const AwMesh wall_mesh = orbak_bench::TriangulatedSurfaceMesh(scene.wall_polys);
    const AwMesh drill_mesh = orbak_bench::TriangulatedSurfaceMesh(scene.win->m_drill.Obj());
    double reference_volume = 0;
    {
        AwMesh a = wall_mesh;
        AwMesh b = drill_mesh;
        AwMesh r;
        if (!AwPMP::corefine_and_compute_difference(a, b, r)) {
            state.SkipWithError("the reference found no difference");
            return;
        }
        reference_volume = CGAL::to_double(AwPMP::volume(r));
    }
    // The same hole to within the merge's tolerance over the outline.
    const double module_volume = scene.Cut();
    if (!(std::fabs(module_volume - reference_volume) <= 0.2 * 5 * scene.tol) || reference_volume > 2 - 0.2 ||
        reference_volume < 2 - 0.2 * (1 + std::numbers::pi / 8) - 1e-9) {
        state.SkipWithError("the two leave different volumes");
        return;
    }
    state.counters["peak_bytes"] = AwPeakBytes([&] { benchmark::DoNotOptimize(scene.Cut()); });
    state.counters["reference_peak_bytes"] = AwPeakBytes([&] {
        AwMesh a = wall_mesh;
        AwMesh b = drill_mesh;
        AwMesh r;
        AwPMP::corefine_and_compute_difference(a, b, r);
        benchmark::DoNotOptimize(r.number_of_faces());
    });
    orbak_bench::CutBesideCorefineDifference(state, [&] { return scene.Cut(); }, wall_mesh, drill_mesh);
}
BENCHMARK(BM_ArchedWindowCut_vs_CgalCorefine)
    ->Name("ArchedWindowCut_vs_CgalCorefine")
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);

void BM_ArchedWindowCutGrowth_vs_NLogN(benchmark::State& state)
{
    const AwScene small(256);
    const AwScene large(1024);
    if (!small.win->m_drill.IsObj() || !large.win->m_drill.IsObj()) {
        state.SkipWithError("no drill");
        return;
    }
    orbak_bench::SideBySide(
        state, 1.0, [&] { benchmark::DoNotOptimize(large.Cut()); },
        [&] {
            for (int k = 0; k < 5; k++)
                benchmark::DoNotOptimize(small.Cut());
        });
}
BENCHMARK(BM_ArchedWindowCutGrowth_vs_NLogN)->Name("ArchedWindowCutGrowth_256_to_1024_vs_NLogN")->Unit(benchmark::kMillisecond);

} // namespace

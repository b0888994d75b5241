// The first pass of the NURBS pick search over 200,000 quads (above the
// 99,999 elements the calling thread keeps to itself) in a front view: the
// threads of the parallel loop (the CPUs the process may run on) against the
// same pass on one thread, printed for information as a ratio (threaded over
// one thread) beside the speed-up; and the one-thread pass against a plain loop over a
// contiguous array of the same boxes, at most 2 x its time.
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Derived/SnapNurbs/Derived/BBSnapNurbs.h"
#include "_KTL_/Lang/Thread.h"
#include "bench/SideBySide.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace {

constexpr int kSnapNurbsBenchU = 500;
constexpr int kSnapNurbsBenchV = 400;
constexpr double kSnapNurbsBenchRadius = 0.5;

// Unit quads on a grid of shared corners in z = 0, seen from above, the
// cursor inside one of them near the middle.
struct SnapNurbsBenchScene {
    SnapNurbsBenchScene()
    {
        Points<double>& pnts = obj.PntsM();
        for (int y = 0; y <= kSnapNurbsBenchV; y++)
            for (int x = 0; x <= kSnapNurbsBenchU; x++)
                pnts.AddPnt(Vec3<double>(x, y, 0));
        const int row = kSnapNurbsBenchU + 1;
        const int count = kSnapNurbsBenchU * kSnapNurbsBenchV;
        for (int y = 0; y < kSnapNurbsBenchV; y++)
            for (int x = 0; x < kSnapNurbsBenchU; x++) {
                const int p = y * row + x;
                obj.MoveElem(orbak_testing::NewQuad(pnts, p, p + 1, p + 1 + row, p + row), count);
            }
        vp.SetProj(e_PAxis(2));
        ev.AimAt(Vec3<double>(kSnapNurbsBenchU / 2 + 0.3, kSnapNurbsBenchV / 2 + 0.6, 0));
        BBSnapNurbs<double>::RefreshBounds(obj, ev.PAxis());
    }

    // The pass on thread_count threads (-1: the loop's own choice); the candidates.
    int FirstPass(int thread_count) const
    {
        BBSnapNurbs<double> snap(obj, 0x2000, ev, kSnapNurbsBenchRadius);
        TrEvalClass<BBSnapNurbs<double>>(&snap, thread_count);
        benchmark::DoNotOptimize(snap.m_elemI.m_array);
        return snap.m_elemI.Count();
    }

    Nurbs<double> obj;
    orbak_testing::RecordingViewport vp;
    orbak_testing::FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 10)};
};

void BM_SnapNurbsFirstPass_vs_OneThread(benchmark::State& state)
{
    const SnapNurbsBenchScene scene;
    const int threads = TrHardwareThreads();
    int candidates = 0;
    // Several threads against one: by the wall clock.
    orbak_bench::SideBySide<orbak_bench::WallClock>(
        state, 0, [&] { candidates = scene.FirstPass(-1); },
        [&] { benchmark::DoNotOptimize(scene.FirstPass(1)); });
    const double ratio = state.counters["ratio"];
    state.counters["speedup"] = ratio > 0 ? 1.0 / ratio : 0;
    state.counters["threads"] = threads;
    state.counters["candidates"] = candidates;
    // For information: the loop gives each chunk one thread, which fixes the
    // speed-up that this machine allows.
    state.counters.erase("goal");
}
BENCHMARK(BM_SnapNurbsFirstPass_vs_OneThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SnapNurbsOneThread_vs_PlainBoxLoop(benchmark::State& state)
{
    const SnapNurbsBenchScene scene;
    const int n = scene.obj.ElemCount();
    std::vector<BBox<double>> boxes;
    boxes.reserve(n);
    for (int i = 0; i < n; i++)
        boxes.push_back(scene.obj.Elem(i).Box());
    const Vec3<double> o = scene.ev.Ray().m_pnt;
    const double r = kSnapNurbsBenchRadius;
    std::vector<int> passed;
    passed.reserve(n);
    int candidates = 0;
    orbak_bench::SideBySide(
        state, 2.0, [&] { candidates = scene.FirstPass(1); },
        [&] {
            passed.clear();
            for (int i = 0; i < n; i++) {
                const BBox<double>& b = boxes[i];
                if (b.m_min.x - r <= o.x && o.x <= b.m_max.x + r && b.m_min.y - r <= o.y && o.y <= b.m_max.y + r)
                    passed.push_back(i);
            }
            benchmark::DoNotOptimize(passed.data());
        });
    state.counters["candidates"] = candidates;
    state.counters["reference_passed"] = static_cast<double>(passed.size());
}
BENCHMARK(BM_SnapNurbsOneThread_vs_PlainBoxLoop)->Unit(benchmark::kMicrosecond);

} // namespace

// The window's rebuild. RebuildWindowInWall: the window of the driver
// scripts (1 x 1, its defaults: an inner frame ring and one pane of glass)
// drilling the script's 0.2 wall, its mesh and drill prism freed and built
// anew, against OpenMesh's PolyMesh built from the same points and faces
// (the window's and the prism's); beside it the rebuild's time against a
// budget of 4 ms.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"

namespace {

using WbOpenMesh = orbak_bench::PolysOpenMesh;

void WbStart()
{
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
}

std::unique_ptr<WindowObj> WbWindow()
{
    auto win = std::make_unique<WindowObj>();
    win->ConnectOpt();
    WindowObjOpt& data = win->DataM();
    data.SizeM().XM().m_value = 1;
    data.SizeM().YM().m_value = 1;
    data.DrillModeM().m_value = 2;
    data.DrillDepthM().m_value = 0.2;
    return win;
}

void WbRebuild(WindowObj& win)
{
    win.FreeMesh();
    const CSys<double> frame(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                             Vec3<double>(1.1, 0, 1.25));
    BuildWindow(win, frame, 1e-4);
}

void BM_RebuildWindowInWall_vs_OpenMesh(benchmark::State& state)
{
    WbStart();
    std::unique_ptr<WindowObj> win = WbWindow();
    WbRebuild(*win);
    if (!win->m_drill.IsObj() || win->m_polys.m_pols.Count() == 0) {
        state.SkipWithError("not the script's window");
        return;
    }
    orbak_bench::PolysMeshData data;
    data.Add(win->m_polys);
    data.Add(win->m_drill.Obj());
    std::unique_ptr<WbOpenMesh> reference;
    orbak_bench::SideBySide(
        state, 20.0,
        [&] {
            WbRebuild(*win);
            benchmark::DoNotOptimize(win->m_polys.m_pols.Count());
        },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}
BENCHMARK(BM_RebuildWindowInWall_vs_OpenMesh)->Name("RebuildWindowInWall_vs_OpenMesh");

void BM_RebuildWindowInWall_vs_Budget4ms(benchmark::State& state)
{
    WbStart();
    std::unique_ptr<WindowObj> win = WbWindow();
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        WbRebuild(*win);
        benchmark::DoNotOptimize(win->m_polys.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildWindowInWall_vs_Budget4ms)->Name("RebuildWindowInWall_vs_Budget4ms");

} // namespace

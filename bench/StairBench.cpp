// The rebuild of the rectangle stair as the driver script draws it: 1 by 1
// at the default steps (three Box steps of 0.3 deep and 0.15 high). The
// module frees its mesh and builds it from the tool and the step options
// (the run, the division, the step solids, the freeze into polygons and the
// copy into the object); the reference is OpenMesh's PolyMesh built from the
// same points and faces. The goal allows 5 times the reference; module_ns
// stands beside line_ns, the 4 ms a rebuild may take in an interactive drag.
// A run of 100 Box steps (100 by 1, steps 1 deep) is timed the same way, for
// information.
#include <memory>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"

namespace {

void SbStart()
{
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
}

// A connected stair over sx by sy, its tool in a phase at the origin.
std::unique_ptr<RectStairObj> SbStair(double sx, double sy, double step_depth)
{
    Opt& opt = g_opt.ObjM();
    opt.StepsM().SetDefault();
    opt.StairsM().SetDefault();
    auto stair = std::make_unique<RectStairObj>();
    stair->ConnectOpt();
    RectTool& tool = stair->RecTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    stair->SizeM().XM().m_value = sx;
    stair->SizeM().YM().m_value = sy;
    stair->StepsM().StepDepthM().m_value = step_depth;
    return stair;
}

bool SbRebuild(RectStairObj& stair)
{
    stair.FreeMesh();
    return stair.AllocRectStair();
}

void SbSideBySide(benchmark::State& state, RectStairObj& stair, double goal)
{
    if (!SbRebuild(stair) || stair.m_polys.m_pols.Count() == 0) {
        state.SkipWithError("the stair built nothing");
        return;
    }
    const orbak_bench::PolysMeshData data = orbak_bench::PolysData(stair.m_polys);
    std::unique_ptr<orbak_bench::PolysOpenMesh> reference = orbak_bench::PolysOpenMeshOf(data);
    if (int(reference->n_faces()) != stair.m_polys.m_pols.Count()) {
        state.SkipWithError("the meshes differ in faces");
        return;
    }
    orbak_bench::SideBySide(
        state, goal, [&] { benchmark::DoNotOptimize(SbRebuild(stair)); },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        });
    state.counters["line_ns"] = 4e6;
}

void BM_RebuildRectStairObj_vs_OpenMesh(benchmark::State& state)
{
    SbStart();
    std::unique_ptr<RectStairObj> stair = SbStair(1, 1, 0.3);
    SbSideBySide(state, *stair, 5.0);
}
BENCHMARK(BM_RebuildRectStairObj_vs_OpenMesh)->Name("RebuildRectStairObj_vs_OpenMesh");

void BM_RebuildRectStairObj100_vs_OpenMesh(benchmark::State& state)
{
    SbStart();
    std::unique_ptr<RectStairObj> stair = SbStair(100, 1, 1);
    SbSideBySide(state, *stair, 0);
    state.counters.erase("goal");
}
BENCHMARK(BM_RebuildRectStairObj100_vs_OpenMesh)->Name("RebuildRectStairObj100_vs_OpenMesh");

} // namespace

// The rebuild of the rectangle stair as the driver script draws it: 1 by 1
// at the default steps (three Box steps of 0.3 deep and 0.15 high). The
// module frees its mesh and builds it from the tool and the step options
// (the run, the division, the step solids, the freeze into polygons and the
// copy into the object); the reference is OpenMesh's PolyMesh built from the
// same points and faces. The goal allows 5 times the reference; module_ns
// stands beside line_ns, the 4 ms a rebuild may take in an interactive drag.
// A run of 100 Box steps (100 by 1, steps 1 deep) is timed the same way, for
// information. So are the spiral stair (radius 1, inner radius 0.5, a
// quarter turn: four Box wedges) and the arc stair (radius 2, a quarter
// turn, 64 sides per segment: seven Box steps) of the path-stairs script.
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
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

// The option blocks at their defaults and a stair of class S connected to
// them, its tool in a phase at the origin.
template <class S>
std::unique_ptr<S> SbConnected()
{
    Opt& opt = g_opt.ObjM();
    opt.StepsM().SetDefault();
    opt.StairsM().SetDefault();
    auto stair = std::make_unique<S>();
    stair->ConnectOpt();
    CsTool& tool = static_cast<CsTool&>(stair->ToolM());
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    return stair;
}

// A connected stair over sx by sy.
std::unique_ptr<RectStairObj> SbStair(double sx, double sy, double step_depth)
{
    std::unique_ptr<RectStairObj> stair = SbConnected<RectStairObj>();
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

void SbSideBySide(benchmark::State& state, GObj& stair, const std::function<bool()>& rebuild, double goal)
{
    if (!rebuild() || stair.m_polys.m_pols.Count() == 0) {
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
        state, goal, [&] { benchmark::DoNotOptimize(rebuild()); },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        });
    state.counters["line_ns"] = 4e6;
}

void SbSideBySide(benchmark::State& state, RectStairObj& stair, double goal)
{
    SbSideBySide(state, stair, [&] { return SbRebuild(stair); }, goal);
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

void BM_RebuildSpiralStairObj_vs_OpenMesh(benchmark::State& state)
{
    SbStart();
    std::unique_ptr<SpiralStairObj> stair = SbConnected<SpiralStairObj>();
    AngleTool& tool = stair->AngTM();
    tool.RadiusM().m_value = 1;
    tool.AngleM().m_value = 1.5707963267948966;
    tool.ScaleM().m_value = 0.5;
    SbSideBySide(
        state, *stair,
        [&] {
            stair->FreeMesh();
            return stair->AllocSpiralStair();
        },
        5.0);
}
BENCHMARK(BM_RebuildSpiralStairObj_vs_OpenMesh)->Name("RebuildSpiralStairObj_vs_OpenMesh");

void BM_RebuildArcStairObj_vs_OpenMesh(benchmark::State& state)
{
    SbStart();
    std::unique_ptr<ArcStairObj> stair = SbConnected<ArcStairObj>();
    stair->ArcTM().SizeM().RadiusM().m_value = 2;
    stair->ArcTM().SizeM().AngleM().m_value = 1.5707963267948966;
    stair->StepsM().SidesPerSegM().m_value = 64;
    SbSideBySide(
        state, *stair,
        [&] {
            stair->FreeMesh();
            return stair->BuildStair();
        },
        5.0);
}
BENCHMARK(BM_RebuildArcStairObj_vs_OpenMesh)->Name("RebuildArcStairObj_vs_OpenMesh");

} // namespace

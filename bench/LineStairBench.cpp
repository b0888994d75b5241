// The rebuild of the line stair as the driver script draws its corner
// stair: the chain (0, 0), (3, 0), (3, 3), 1 wide on its left, the default
// Box steps and a landing at the corner (seven steps, the landing, seven
// steps). The module frees its mesh and builds it from the tool and the
// step options (the path, the flights with their corner landings merged,
// the step solids, the freeze into polygons and the copy into the object);
// the reference is OpenMesh's PolyMesh built from the same points and
// faces. The goal allows 5 times the reference; module_ns stands beside
// line_ns, the 4 ms a rebuild may take in an interactive drag.
#include <memory>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"

namespace {

std::unique_ptr<LineStairObj> LsbCornerStair()
{
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
    Opt& opt = g_opt.ObjM();
    opt.StepsM().SetDefault();
    opt.StairsM().SetDefault();
    auto stair = std::make_unique<LineStairObj>();
    stair->ConnectOpt();
    NetTool& tool = stair->NetTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(3, 0, 0), Vec3<double>(3, -3, 0)})
        tool.AddPnt(p);
    tool.Refresh();
    stair->StepsM().PlatfM() = 1;
    return stair;
}

bool LsbRebuild(LineStairObj& stair)
{
    stair.FreeMesh();
    return stair.BuildStair();
}

void BM_RebuildLineStairObj_vs_OpenMesh(benchmark::State& state)
{
    std::unique_ptr<LineStairObj> stair = LsbCornerStair();
    if (!LsbRebuild(*stair) || stair->m_polys.m_pols.Count() == 0) {
        state.SkipWithError("the stair built nothing");
        return;
    }
    const orbak_bench::PolysMeshData data = orbak_bench::PolysData(stair->m_polys);
    std::unique_ptr<orbak_bench::PolysOpenMesh> reference = orbak_bench::PolysOpenMeshOf(data);
    if (int(reference->n_faces()) != stair->m_polys.m_pols.Count()) {
        state.SkipWithError("the meshes differ in faces");
        return;
    }
    orbak_bench::SideBySide(
        state, 5.0, [&] { benchmark::DoNotOptimize(LsbRebuild(*stair)); },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        });
    state.counters["line_ns"] = 4e6;
}
BENCHMARK(BM_RebuildLineStairObj_vs_OpenMesh)->Name("RebuildLineStairObj_vs_OpenMesh");

} // namespace

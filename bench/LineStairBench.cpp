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
#include <vector>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/HostPolygons.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"

namespace {

// A stair with the default options, its chain clicked at pnts in the
// world's plane.
std::unique_ptr<LineStairObj> LsbStairAlong(const std::vector<Vec3<double>>& pnts)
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
    for (const Vec3<double>& p : pnts)
        tool.AddPnt(p);
    tool.Refresh();
    return stair;
}

std::unique_ptr<LineStairObj> LsbCornerStair()
{
    std::unique_ptr<LineStairObj> stair =
        LsbStairAlong({Vec3<double>(0, 0, 0), Vec3<double>(3, 0, 0), Vec3<double>(3, -3, 0)});
    stair->StepsM().PlatfM() = 1;
    return stair;
}

// The stair along a zigzag of clicks, segments + 1 of them, 0.95 along and
// 1.2 across each, with the default steps and no landings.
std::unique_ptr<LineStairObj> LsbZigzagStair(int segments)
{
    std::vector<Vec3<double>> pnts;
    for (int i = 0; i <= segments; i++)
        pnts.push_back(Vec3<double>(0.95 * i, i % 2 == 0 ? 0.0 : 1.2, 0));
    return LsbStairAlong(pnts);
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

// The time per mesh point of the zigzag stair of `longer` segments against
// that of 32: the mesh grows about quadratically with the segments, and the
// time should grow no faster. The module side is the long stair's rebuild as
// the host receives it (its strips triangulated, the neighbour table), the
// reference the short one's, each divided by its points; the goal allows 1.5.
void LsbZigzagPerPoint(benchmark::State& state, int segments)
{
    std::unique_ptr<LineStairObj> longer = LsbZigzagStair(segments);
    std::unique_ptr<LineStairObj> shorter = LsbZigzagStair(32);
    if (!LsbRebuild(*longer) || !LsbRebuild(*shorter) || longer->m_polys.m_pnts.Count() == 0 ||
        shorter->m_polys.m_pnts.Count() == 0) {
        state.SkipWithError("a stair built nothing");
        return;
    }
    const double long_pnts = longer->m_polys.m_pnts.Count();
    const double short_pnts = shorter->m_polys.m_pnts.Count();
    orbak_bench::HostPolygons host;
    const auto rebuild = [&](LineStairObj& stair) {
        benchmark::DoNotOptimize(LsbRebuild(stair));
        benchmark::DoNotOptimize(host.Write(stair.m_polys));
    };
    orbak_bench::SideBySide(
        state, 1.5, [&] { rebuild(*longer); }, [&] { rebuild(*shorter); });
    state.counters["points_long"] = long_pnts;
    state.counters["points_32"] = short_pnts;
    state.counters["ns_per_point_long"] = state.counters["module_ns"].value / long_pnts;
    state.counters["ns_per_point_32"] = state.counters["reference_ns"].value / short_pnts;
    state.counters["ratio"] = state.counters["ns_per_point_long"].value / state.counters["ns_per_point_32"].value;
}

void BM_ZigzagLineStair_63_vs_32_PerPoint(benchmark::State& state)
{
    LsbZigzagPerPoint(state, 63);
}
BENCHMARK(BM_ZigzagLineStair_63_vs_32_PerPoint)->Name("ZigzagLineStair_63_vs_32_PerPoint")->Unit(benchmark::kMillisecond);

void BM_ZigzagLineStair_128_vs_32_PerPoint(benchmark::State& state)
{
    LsbZigzagPerPoint(state, 128);
}
BENCHMARK(BM_ZigzagLineStair_128_vs_32_PerPoint)
    ->Name("ZigzagLineStair_128_vs_32_PerPoint")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

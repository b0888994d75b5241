// The rebuild of the line stair as the driver script draws its corner
// stair: the chain (0, 0), (3, 0), (3, 3), 1 wide on its left, the default
// Box steps and a landing at the corner (seven steps, the landing, seven
// steps). The module frees its mesh and builds it from the tool and the
// step options (the path, the flights with their corner landings merged,
// the step solids, the freeze into polygons and the copy into the object);
// the reference is OpenMesh's PolyMesh built from the same points and
// faces. The goal allows 5 times the reference; module_ns stands beside
// line_ns, the 4 ms a rebuild may take in an interactive drag. Then the
// stair along a zigzag of clicks, per point of its mesh: one rebuild of the
// finished stair, and the whole drawing by clicks as a user makes it.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/BenchModule.h"
#include "bench/HostPolygons.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sim/Host.h"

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

// The time per mesh point of one rebuild of the zigzag stair of `longer`
// segments against that of 32: the mesh grows about quadratically with the
// segments, and the rebuild should grow no faster. The module side is the long stair's rebuild as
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

// The same zigzag drawn as a user draws it: the line stair's command, then
// segments + 1 clicks in a top view that follows each click, every step
// evaluated as the host does, in the module the driver loads. The module's
// processor time inside the host's calls is counted (its tool's events, its
// rebuild at each click, its drawing and its mesh handed over), the host's
// own evaluation walk and redraw are not. Each click rebuilds the whole
// stair, so the drawing's work is the sum of the meshes built on the way;
// per point of the finished mesh it grows with the segments however linear
// one rebuild is. ns_per_built_point divides by that sum instead.
constexpr Int32 kLineStairCmd = 1038907;
// Units a pixel of the top view.
constexpr double kDrawScale = 0.02;

struct LsbDrawn {
    bool ok = false;
    double module_ns = 0;
    // The finished stair's points, and those of every click's build summed.
    double points = 0;
    double built_points = 0;
};

// The zigzag stair of segments drawn in a new document, then freed.
LsbDrawn LsbDrawZigzag(int segments)
{
    orbak_host::Host& host = orbak_bench::BenchHost();
    LsbDrawn drawn;
    const orbak_host::Registration* cmd = host.FindRegistration(kLineStairCmd, orbak_host::RegKind::Command);
    if (cmd == nullptr || cmd->data == nullptr)
        return drawn;
    orbak_host::Document* doc = host.NewDocument("zigzag");
    host.SetActive(doc);
    const std::int64_t before = host.ModuleNs();
    // The command comes from a palette, away from the view.
    orbak_host::PointerLeaves(doc);
    drawn.ok = static_cast<CommandData*>(cmd->data)->Execute(orbak_host::Out<BaseDocument>(doc), nullptr);
    orbak_bench::AfterStep(host);
    for (int i = 0; i <= segments && drawn.ok; i++) {
        // Each click at the middle of the view, brought over the point.
        orbak_bench::TopViewAt(host, doc, 0.95 * i, i % 2 == 0 ? 0.0 : 1.2, kDrawScale);
        drawn.ok = orbak_bench::ClickAt(host, doc, 320, 240);
        for (orbak_host::Node* op : host.Objects(doc))
            if (op->cache != nullptr)
                drawn.built_points += host.PointCount(op->cache);
    }
    host.Evaluate();
    drawn.module_ns = double(host.ModuleNs() - before);
    for (orbak_host::Node* op : host.Objects(doc))
        if (op->cache != nullptr)
            drawn.points += host.PointCount(op->cache);
    drawn.ok = drawn.ok && drawn.points > 0;
    while (doc->first != nullptr) {
        orbak_host::Node* n = doc->first;
        host.Unlink(n);
        host.FreeNode(n);
    }
    host.Mark("step");
    return drawn;
}

// The module's time a point of the finished stair drawn along 128 segments
// against that along 32; the goal allows 1.5. The two sizes alternate, the
// smaller first in every other run.
void BM_DrawZigzagLineStair_128_vs_32_PerPoint(benchmark::State& state)
{
    if (!orbak_bench::ModuleStarted()) {
        state.SkipWithError("the module did not start");
        return;
    }
    constexpr int kShort = 32;
    constexpr int kLong = 128;
    // The module's first stair meets what its start left (the panels, the
    // option lists): untimed.
    if (!LsbDrawZigzag(4).ok) {
        state.SkipWithError("a stair was not drawn");
        return;
    }
    LsbDrawn sums[2];
    bool short_first = true;
    bool ok = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; turn++) {
            const bool longer = (turn == 0) != short_first;
            const LsbDrawn d = LsbDrawZigzag(longer ? kLong : kShort);
            ok = ok && d.ok;
            LsbDrawn& sum = sums[longer ? 1 : 0];
            sum.module_ns += d.module_ns;
            sum.points = d.points;
            sum.built_points = d.built_points;
        }
        short_first = !short_first;
    }
    if (!ok) {
        state.SkipWithError("a stair was not drawn");
        return;
    }
    const double runs = double(state.iterations());
    const double long_ns = sums[1].module_ns / runs;
    const double short_ns = sums[0].module_ns / runs;
    state.counters["module_ns"] = long_ns;
    state.counters["reference_ns"] = short_ns;
    state.counters["points_long"] = sums[1].points;
    state.counters["points_32"] = sums[0].points;
    state.counters["ns_per_point_long"] = long_ns / sums[1].points;
    state.counters["ns_per_point_32"] = short_ns / sums[0].points;
    state.counters["ratio"] = state.counters["ns_per_point_long"].value / state.counters["ns_per_point_32"].value;
    state.counters["goal"] = 1.5;
    state.counters["ns_per_built_point_long"] = long_ns / sums[1].built_points;
    state.counters["ns_per_built_point_32"] = short_ns / sums[0].built_points;
}
BENCHMARK(BM_DrawZigzagLineStair_128_vs_32_PerPoint)
    ->Name("DrawZigzagLineStair_128_vs_32_PerPoint")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

// MoveUtilMeshStep: one Mesh-mode step of the move utility on an own mesh
// object of a 100 x 100 quad grid (10,201 points, 10,000 quads) on the
// stand-in host: the edit bracket from BeginEditByUtil to EndEditByUtil,
// the mesh moved and written back into the object's tags, as each mouse
// event of a drag runs it. Beside OpenMesh building the same points and
// quads (goal at most 5 times its time); the median step, timed one by one
// afterwards, is reported against the 4 ms line. The tool holds no vector:
// a step moves the mesh by zero, which costs what any other vector does.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MoveUtil.h"
#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHostGrid.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseDocument.h"

namespace {

constexpr int kMuSide = 100;

// The grid collapsed into an own mesh object, selected, and a move utility
// in Mesh mode focused on it.
struct MuWorld {
    MuWorld()
    {
        orbak_bench::InsertHostGrid(host, doc, kMuSide, [](int u, int v) { return 0.01 * ((u * 7 + v * 3) % 11); });
        CollapseCmd collapse;
        collapse.Execute(scene);
        host.Evaluate();
        g_opt->UtilModeM().m_value = 1;
        util.IniScene(SSlave<Scene>(&scene));
        scene.NewFocus(CellKey::MoveUtil);
        focused = scene.SetFocusChoice(3, SSlave<Choice>(&util)) && scene.m_sel_wrap.Count() == 1 &&
                  scene.m_sel_wrap.Get(0).IsObj() && scene.m_sel_wrap.Get(0).Obj().Type().e == e_Wrap::ownObjM;
    }
    ~MuWorld() { g_opt->UtilModeM().m_value = 0; }

    void Step()
    {
        scene.UndoM().UndoStarted(scene, "Move", "bench");
        util.Modify();
        scene.UndoM().UndoEnded(scene, "Move", "bench");
    }
    const OrbakObj& Obj() const { return static_cast<const OrbakObj&>(scene.m_sel_wrap.Get(0).Obj().GObjC()); }

    orbak_host::Host& host = orbak_bench::BenchHostWithOrbakObj();
    orbak_host::Document* doc = host.NewDocument("move");
    C4dScene& scene = C4dScene::FindOrCreate(orbak_host::Out<BaseDocument>(doc));
    MoveUtil util;
    bool focused = false;
};

void BM_MoveUtilMeshStep_vs_OpenMesh(benchmark::State& state)
{
    MuWorld w;
    if (!w.focused) {
        state.SkipWithError("the own mesh object is not the utility's");
        return;
    }
    w.Step();
    const orbak_bench::PolysMeshData data = orbak_bench::PolysData(w.Obj().m_polys);
    if (data.pnts.size() != 10201 || data.faces.size() != 10000 || w.Obj().Points().m_value.Count() != 10201) {
        state.SkipWithError("the step does not keep the grid");
        return;
    }
    std::unique_ptr<orbak_bench::PolysOpenMesh> reference;
    orbak_bench::SideBySide(
        state, 5.0,
        [&] {
            w.Step();
            benchmark::DoNotOptimize(w.Obj().m_polys.m_pols.Count());
        },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });

    // The median step, timed one by one, against the 4 ms line.
    std::vector<double> steps;
    for (int i = 0; i < 21; i++) {
        const orbak_bench::ThreadClock::time_point start = orbak_bench::ThreadClock::now();
        w.Step();
        steps.push_back(std::chrono::duration<double, std::milli>(orbak_bench::ThreadClock::now() - start).count());
    }
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() / 2), steps.end());
    state.counters["median_step_ms"] = steps[steps.size() / 2];
    state.counters["line_ms"] = 4;
}
BENCHMARK(BM_MoveUtilMeshStep_vs_OpenMesh)->Name("MoveUtilMeshStep_vs_OpenMesh")->Unit(benchmark::kMillisecond);

} // namespace

// AddToLibMesh: the add-to-library utility's library mesh of ten selected own
// mesh objects, each a 100 x 100 quad grid (102,010 points and 100,000 quads
// in all) moved apart, as the first refresh after the utility became the
// focus builds it (AddToLibUtil::Refresh), on the stand-in host. Beside
// OpenMesh building the same points and quads (goal at most 5 times its
// time). Each run has a new utility, made and focused outside the time: the
// mesh is made once per utility.
#include <memory>

#include <benchmark/benchmark.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddToLibUtil.h"
#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHostGrid.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseDocument.h"

namespace {

constexpr int kAlSide = 100;
constexpr int kAlGrids = 10;

// Ten grids collapsed into own mesh objects, all selected.
struct AlWorld {
    AlWorld()
    {
        for (int g = 0; g < kAlGrids; g++)
            orbak_bench::InsertHostGrid(host, doc, kAlSide, [g](int u, int v) { return 0.01 * ((u * 7 + v * 3) % 11) + 2 * g; });
        CollapseCmd collapse;
        collapse.Execute(scene);
        host.Evaluate();
        // The collapse leaves the last object selected: all of them again.
        for (orbak_host::Node* n : host.Objects(doc))
            n->selected = true;
    }

    // A new utility, focused on the selection.
    bool NewUtil()
    {
        util = std::make_unique<AddToLibUtil>();
        util->IniScene(SSlave<Scene>(&scene));
        scene.NewFocus(CellKey::AddToLibUtil);
        const bool ok = scene.SetFocusChoice(3, SSlave<Choice>(util.get())); return ok && scene.m_sel_wrap.Count() == kAlGrids;
    }
    void Build()
    {
        util->SetDirt();
        util->Refresh();
    }

    orbak_host::Host& host = orbak_bench::BenchHostWithOrbakObj();
    orbak_host::Document* doc = host.NewDocument("addtolib");
    C4dScene& scene = C4dScene::FindOrCreate(orbak_host::Out<BaseDocument>(doc));
    std::unique_ptr<AddToLibUtil> util;
};

void BM_AddToLibMesh_vs_OpenMesh(benchmark::State& state)
{
    AlWorld w;
    if (!w.NewUtil()) {
        state.SkipWithError("the grids are not the utility's selection");
        return;
    }
    w.Build();
    const orbak_bench::PolysMeshData data = orbak_bench::PolysData(w.util->LibObjP()->m_polys);
    if (data.pnts.size() != 102010 || data.faces.size() != 100000) {
        state.SkipWithError("the library mesh is not the ten grids");
        return;
    }
    std::unique_ptr<orbak_bench::PolysOpenMesh> reference;
    w.NewUtil();
    orbak_bench::SideBySide(
        state, 5.0,
        [&] {
            w.Build();
            benchmark::DoNotOptimize(w.util->LibObjP());
        },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] {
            reference.reset();
            if (w.util->LibObjP() != nullptr)
                w.NewUtil();
        });
}
BENCHMARK(BM_AddToLibMesh_vs_OpenMesh)->Name("AddToLibMesh_vs_OpenMesh")->Unit(benchmark::kMillisecond);

} // namespace

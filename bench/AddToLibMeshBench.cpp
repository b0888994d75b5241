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
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddToLibUtil.h"
#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/Registration.h"

namespace {

constexpr int kAlSide = 100;
constexpr int kAlGrids = 10;
constexpr Int32 kAlOrbakObj = 1037423;

orbak_host::Host& AlHost()
{
    static orbak_host::Host* host = [] {
        orbak_host::Host* h = &orbak_bench::BenchHost();
        if (g_opt.IsEmpty())
            g_opt.Alloc();
        if (C4dPluginDescTable::FindByCellSKey(CellKey::OrbakObj) == nullptr)
            C4dPluginDescTable::FillPluginDescTable();
        if (h->FindRegistration(kAlOrbakObj, orbak_host::RegKind::Object) == nullptr)
            RegisterObjectPlugin(kAlOrbakObj, String("ORBAK Obj"), 0x20000004, &C4dObjOf<OrbakObj>::Alloc, String(""),
                                 nullptr, 0);
        return h;
    }();
    return *host;
}

// Ten grids collapsed into own mesh objects, all selected.
struct AlWorld {
    AlWorld()
    {
        for (int g = 0; g < kAlGrids; g++) {
            orbak_host::Node* grid = host.NewPolygonObject((kAlSide + 1) * (kAlSide + 1), kAlSide * kAlSide);
            grid->name = "Grid";
            Vector* p = host.Points(grid);
            for (int v = 0; v <= kAlSide; v++)
                for (int u = 0; u <= kAlSide; u++)
                    p[v * (kAlSide + 1) + u] = Vector(u, 0.01 * ((u * 7 + v * 3) % 11) + 2 * g, v);
            CPolygon* q = host.Polygons(grid);
            for (int v = 0; v < kAlSide; v++)
                for (int u = 0; u < kAlSide; u++) {
                    const Int32 a = v * (kAlSide + 1) + u;
                    q[v * kAlSide + u] = CPolygon(a, a + kAlSide + 1, a + kAlSide + 2, a + 1);
                }
            host.InsertObject(doc, grid, nullptr, nullptr);
            grid->selected = true;
        }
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

    orbak_host::Host& host = AlHost();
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

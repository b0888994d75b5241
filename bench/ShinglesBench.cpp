// The shingles' rebuild as the driver script's second layout has it: the
// 0.25 x 0.25 x 0.02 box laid over both faces of the 1 x 1 gable roof at 45
// degrees with the rows overlapping by 0.05, 32 boxes of 256 points and 192
// quads. A rebuild takes the roof's mesh into a new layout object's volumes
// and lays the shingles into an empty mesh, as the object's build does after
// it has read its parent; the reference is OpenMesh's PolyMesh built from
// the same points and faces. The goal allows 20 times the reference; beside
// it the rebuild's time against the 4 ms a rebuild may take in a drag.
#include <memory>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoof.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"
#include "testing/SolidsTesting.h"

namespace {

using V3 = Vec3<double>;

// The roof, the shape and the preset of the script's second layout.
struct SbLayout {
    SbLayout()
    {
        orbak_bench::BenchHost();
        if (g_opt.IsEmpty())
            g_opt.Alloc();
        const V3 pnts[] = {V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0), V3(0, 0.5, 0.5), V3(1, 0.5, 0.5)};
        for (const V3& p : pnts)
            roof.m_pnts.AddPnt(p);
        const int faces[][4] = {{0, 1, 5, 4}, {2, 3, 4, 5}, {0, 4, 3, -1}, {1, 2, 5, -1}, {0, 3, 2, 1}};
        for (const auto& f : faces) {
            DynamicArray<int> loop;
            for (int i : f)
                if (i >= 0)
                    loop.AddItemToArray(i, 4);
            roof.AddPolFromIndexes(loop, 4);
        }
        box = std::make_unique<Shape3D>(&sink, 7);
        box->m_dims = V3(0.25, 0.25, 0.02);
        box->m_shape_type_index = 0;
        box->m_is_loaded = true;
        orbak_testing::AddSolid(orbak_testing::OutlinePrism({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 1), box->m_polys);
        shapes.m_shingle = box.get();
        preset.m_overlay_y = 0.05;
        up.SetIdentity();
    }

    // The layout into out, which must be empty.
    void Rebuild(Polys& out)
    {
        ShingleRoof layout(&sink);
        layout.m_volumes.AddCutEdg(roof, 1, 1, nullptr);
        layout.LayShingles(out, up, preset, shapes, 1.5873015873015873e-6);
    }

    GxElements sink;
    Polys roof{&sink};
    std::unique_ptr<Shape3D> box;
    ShingleShapeSet shapes;
    ShinglesPreset preset{10};
    CSys<double> up;
};

void BM_RebuildShingles_vs_OpenMesh(benchmark::State& state)
{
    SbLayout lay;
    Polys first(&lay.sink);
    lay.Rebuild(first);
    if (first.m_pnts.Count() != 256 || first.m_pols.Count() != 192) {
        state.SkipWithError("not the script's second layout");
        return;
    }
    const orbak_bench::PolysMeshData data = orbak_bench::PolysData(first);
    std::unique_ptr<orbak_bench::PolysOpenMesh> reference;
    orbak_bench::SideBySide(
        state, 20.0,
        [&] {
            Polys out(&lay.sink);
            lay.Rebuild(out);
            benchmark::DoNotOptimize(out.m_pols.Count());
        },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}
BENCHMARK(BM_RebuildShingles_vs_OpenMesh)->Name("RebuildShingles_vs_OpenMesh");

void BM_RebuildShingles_vs_Budget4ms(benchmark::State& state)
{
    SbLayout lay;
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        Polys out(&lay.sink);
        lay.Rebuild(out);
        benchmark::DoNotOptimize(out.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildShingles_vs_Budget4ms)->Name("RebuildShingles_vs_Budget4ms");

} // namespace

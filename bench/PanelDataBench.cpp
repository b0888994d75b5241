// The hidden data control's transfers between a bound cell and the host
// container: a 10 MiB cell stream through its chunks (export and import)
// beside the floor of copying its bytes out and back in with two memcpy
// calls, goal at most 3 times; a list of 10^6 points beside the bare
// SetVector and GetVector calls of the same entries, goal at most 1.3 times.
// Beside them the own mesh object's panel bound to its host container (its
// connection and the import of a 10^5-point mesh) against a 16 ms frame.
#include <cstdint>
#include <cstring>
#include <vector>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHiddenDataControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "platform/host/sim/Host.h"
#include "testing/ValuePanelCells.h"

namespace {

using orbak_testing::PanelFixtureObj;

// The stand-in host, its table handed to the module once per process.
void DataHost()
{
    static const bool started = [] {
        orbak_bench::BenchHost();
        orbak_testing::RegisterValuePanelCells();
        return true;
    }();
    (void)started;
}

// The fixture object bound to a panel of hidden controls only.
struct HiddenPanel {
    PanelFixtureObj obj;
    C4dNumPanel templ{0x7e57c00000065a01};
    C4dNumPanel panel;
    HiddenPanel()
    {
        templ.PreprocessIDs();
        panel.AddRootHCell(obj, 0);
        panel.IniPanel(templ);
    }
    C4dHiddenDataControl& Of(int index) { return *orbak_testing::HiddenControlOf(panel, obj, index); }
};

void BM_HiddenStream10MiB_vs_TwoMemcpy(benchmark::State& state)
{
    DataHost();
    constexpr std::size_t kBytes = 10u << 20;
    static HiddenPanel bench;
    bench.obj.BlobM().m_bytes.assign(kBytes, 0x5a);
    C4dHiddenDataControl& blob = bench.Of(PanelFixtureObj::TAGS_BLOCK_INDEX_96514);
    BaseContainer bc;
    std::vector<unsigned char> out(kBytes), back(kBytes);
    orbak_bench::SideBySide(
        state, 3.0,
        [&] {
            blob.ExportTagsToPanelAndParamMap(&bc);
            blob.ImportTagsFromPanelAndParamMap(&bc, -1);
            benchmark::DoNotOptimize(bench.obj.Blob().m_bytes.data());
        },
        [&] {
            std::memcpy(out.data(), bench.obj.Blob().m_bytes.data(), kBytes);
            std::memcpy(back.data(), out.data(), kBytes);
            benchmark::DoNotOptimize(back.data());
        },
        [] {});
    if (bench.obj.Blob().m_bytes.size() != kBytes)
        state.SkipWithError("the stream did not come back whole");
}
BENCHMARK(BM_HiddenStream10MiB_vs_TwoMemcpy)->Name("HiddenStream10MiB_vs_TwoMemcpy");

void BM_HiddenPoints1e6_vs_SetGetVector(benchmark::State& state)
{
    DataHost();
    constexpr int kPoints = 1000000;
    static HiddenPanel bench;
    auto& points = bench.obj.PointsM().m_value;
    points.Reset();
    for (int i = 0; i < kPoints; i++)
        points.AddItemToArray(Vec3<double>(i, 0.5 * i, -i), kPoints);
    C4dHiddenDataControl& list = bench.Of(PanelFixtureObj::TAGS_BLOCK_INDEX_96510);
    BaseContainer bc;
    std::vector<Vector> read(kPoints);
    orbak_bench::SideBySide(
        state, 1.3,
        [&] {
            list.ExportTagsToPanelAndParamMap(&bc);
            list.ImportTagsFromPanelAndParamMap(&bc, -1);
            benchmark::DoNotOptimize(bench.obj.Points().m_value.Count());
        },
        [&] {
            BaseContainer sub;
            sub.SetInt32(0, kPoints);
            const auto& p = bench.obj.Points().m_value;
            for (int i = 0; i < kPoints; i++)
                sub.SetVector(i + 1, Vector(p[i].x, p[i].y, p[i].z));
            for (int i = 0; i < kPoints; i++)
                read[static_cast<std::size_t>(i)] = sub.GetVector(i + 1);
            benchmark::DoNotOptimize(read.data());
        },
        [] {});
    if (bench.obj.Points().m_value.Count() != kPoints)
        state.SkipWithError("the points did not come back whole");
}
BENCHMARK(BM_HiddenPoints1e6_vs_SetGetVector)->Name("HiddenPoints1e6_vs_SetGetVector")->Unit(benchmark::kMillisecond);

// A grid of quads of about 10^5 points, as an own mesh object's container.
BaseContainer MeshContainer()
{
    constexpr int kSide = 317;
    OrbakObj source;
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++)
            source.PointsM().m_value.AddItemToArray(Vec3<double>(x, y, 0), kSide * kSide);
    for (int y = 0; y + 1 < kSide; y++)
        for (int x = 0; x + 1 < kSide; x++) {
            PolygonRawData& pol = source.PolysM().m_value.AddNew(kSide * kSide);
            for (int k : {y * kSide + x, y * kSide + x + 1, (y + 1) * kSide + x + 1, (y + 1) * kSide + x})
                pol.m_polpnt.AddItemToArray(k, 4);
        }
    source.ConnectOpt();
    BaseContainer bc;
    static_cast<C4dNumPanel&>(source.PanM()).ExportToContainer(bc);
    return bc;
}

void BM_OrbakObjBind1e5_vs_16ms(benchmark::State& state)
{
    DataHost();
    static BaseContainer bc = MeshContainer();
    orbak_bench::AgainstBudget(state, 16e6, [&] {
        OrbakObj obj;
        obj.ConnectOpt();
        static_cast<C4dNumPanel&>(obj.PanM()).ImportFromContainer(bc);
        benchmark::DoNotOptimize(obj.Points().m_value.Count());
    });
}
BENCHMARK(BM_OrbakObjBind1e5_vs_16ms)->Name("OrbakObjBind1e5_vs_16ms")->Unit(benchmark::kMillisecond);

} // namespace

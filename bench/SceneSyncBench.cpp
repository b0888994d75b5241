// C4dScene::SyncAll over a document of 10^4 host polygon objects on the
// stand-in host (100 top-level nodes, each with 9 children of 10 children
// less one: 100 + 900 + 9000 nodes), which walks the tree, meets each node's
// wrap of the last sync again and takes it back into the scene's lists, as
// at every new focus while the user has not changed the document; against a
// plain depth-first walk of the same tree through the host's calls that
// drops its last records and allocates one record per node into a
// std::vector. And SyncAll against a budget of 16 ms, a sixtieth of a
// second, since every new focus runs one.
#include <vector>

#include <benchmark/benchmark.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace {

constexpr int kSsTop = 100;
constexpr int kSsMiddle = 9;
constexpr int kSsLeaves = 10;
constexpr int kSsNodes = kSsTop * (1 + kSsMiddle * (1 + kSsLeaves));
constexpr double kSsBudgetNs = 16e6;

// A host of its own, its table handed to the module, with the document.
struct SsDocument {
    orbak_host::Host host;
    Int32 init = c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr);
    orbak_host::Document* doc = host.NewDocument("sync");

    SsDocument()
    {
        for (int t = 0; t < kSsTop; t++) {
            orbak_host::Node* top = Add(nullptr);
            for (int m = 0; m < kSsMiddle; m++) {
                orbak_host::Node* middle = Add(top);
                for (int l = 0; l < kSsLeaves; l++)
                    Add(middle);
            }
        }
    }
    orbak_host::Node* Add(orbak_host::Node* parent)
    {
        orbak_host::Node* op = host.NewPolygonObject(0, 0);
        host.InsertObject(doc, op, parent, parent != nullptr ? parent->last : doc->last);
        return op;
    }
    BaseDocument* Doc() const { return orbak_host::Out<BaseDocument>(doc); }
};

struct SsRecord {
    BaseObject* node;
    Int32 type;
};

void SsWalk(BaseObject* first, std::vector<SsRecord*>& out)
{
    for (BaseObject* op = first; op != nullptr; op = op->GetNext()) {
        out.push_back(new SsRecord{op, op->GetType()});
        SsWalk(op->GetDown(), out);
    }
}

// The reference replaces what its last run made.
void SsPlainSync(BaseDocument* doc, std::vector<SsRecord*>& records)
{
    for (SsRecord* r : records)
        delete r;
    records.clear();
    SsWalk(doc->GetFirstObject(), records);
}

void BM_SceneSyncAll_vs_PlainWalk(benchmark::State& state)
{
    SsDocument d;
    C4dScene scene(d.Doc());
    std::vector<SsRecord*> records;
    scene.SyncAll();
    SsPlainSync(d.Doc(), records);
    if (scene.m_wrap.Count() != kSsNodes || records.size() != std::size_t(kSsNodes)) {
        state.SkipWithError("the walks differ in nodes");
        return;
    }
    orbak_bench::SideBySide(
        state, 2.0, [&] { scene.SyncAll(); }, [&] { SsPlainSync(d.Doc(), records); });
    if (scene.m_wrap.Count() != kSsNodes)
        state.SkipWithError("SyncAll lost nodes");
    SsPlainSync(d.Doc(), records);
    for (SsRecord* r : records)
        delete r;
}
BENCHMARK(BM_SceneSyncAll_vs_PlainWalk)->Name("SceneSyncAll_vs_PlainWalk")->Unit(benchmark::kMillisecond);

void BM_SceneSyncAll_vs_Budget(benchmark::State& state)
{
    SsDocument d;
    C4dScene scene(d.Doc());
    scene.SyncAll();
    orbak_bench::AgainstBudget(state, kSsBudgetNs, [&] { scene.SyncAll(); });
}
BENCHMARK(BM_SceneSyncAll_vs_Budget)->Name("SceneSyncAll_vs_Budget")->Unit(benchmark::kMillisecond);

} // namespace

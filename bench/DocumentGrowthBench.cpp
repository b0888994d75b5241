// A document grown to 3,000 objects against the same at 1,000: boxes added
// to a document as plug-in objects, the document saved and loaded into a
// second one beside it, each step evaluated as the host does. The module is
// the driver's, loaded into the stand-in host and started as the host starts
// it. The ratio is the time at 3,000 over the time at 1,000; work that grows
// linearly gives 3, and the goal allows 3.6. The objects are freed untimed.
#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "platform/host/sim/Host.h"

namespace {

using orbak_host::Document;
using orbak_host::Host;
using orbak_host::Node;

constexpr Int32 kBoxType = 1037406;
constexpr int kSmall = 1000;
constexpr int kLarge = 3000;

using EntryFn = Int32 (*)(Int32, void*, void*, void*);

// The stand-in host with the module started in it; false when it could not be.
bool DgStarted()
{
    static const bool started = [] {
        Host& host = orbak_bench::BenchHost();
        void* lib = dlopen(ORBAK_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr)
            return false;
        auto entry = reinterpret_cast<EntryFn>(dlsym(lib, "c4d_main"));
        host.module_folder = std::string(ORBAK_MODULE_FILE).substr(0, std::string(ORBAK_MODULE_FILE).rfind('/'));
        return entry != nullptr && entry(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr) == 1 &&
               entry(2, nullptr, nullptr, nullptr) == 1;
    }();
    return started;
}

void DgFree(Document* doc)
{
    Host& host = orbak_bench::BenchHost();
    while (doc->first != nullptr) {
        Node* n = doc->first;
        host.Unlink(n);
        host.FreeNode(n);
    }
}

// Saved and loaded into the second document: false when the load refused.
bool DgSaveLoad(Document* doc, Document* beside)
{
    Host& host = orbak_bench::BenchHost();
    const std::vector<std::uint8_t> file = host.EncodeDocument(doc);
    const bool ok = host.DecodeDocument(file.data(), file.size(), beside);
    host.Evaluate();
    return ok && host.Objects(beside).size() == host.Objects(doc).size();
}

bool DgBoxes(Document* doc, int n)
{
    Host& host = orbak_bench::BenchHost();
    for (int i = 0; i < n; i++) {
        Node* op = host.NewPluginObject(kBoxType);
        if (op == nullptr)
            return false;
        host.InsertObject(doc, op, nullptr, doc->last);
    }
    return true;
}

template <class AddFn>
void DgGrowth(benchmark::State& state, AddFn add)
{
    if (!DgStarted()) {
        state.SkipWithError("the module did not start");
        return;
    }
    Host& host = orbak_bench::BenchHost();
    Document* doc = host.NewDocument("grown");
    Document* beside = host.NewDocument("beside");
    bool ok = true;
    const auto run = [&](int n) {
        host.SetActive(doc);
        // The host evaluates what was added: the objects connect and build.
        ok = add(doc, n) && host.Evaluate() > 0 && DgSaveLoad(doc, beside) && ok;
    };
    orbak_bench::SideBySide(
        state, 3.6, [&] { run(kLarge); }, [&] { run(kSmall); },
        [&] {
            DgFree(beside);
            DgFree(doc);
        });
    if (!ok)
        state.SkipWithError("a document was not made, saved or loaded whole");
}

void BM_DocumentBoxes3000_vs_1000(benchmark::State& state)
{
    DgGrowth(state, DgBoxes);
}

} // namespace

BENCHMARK(BM_DocumentBoxes3000_vs_1000)->Unit(benchmark::kMillisecond)->Iterations(2)->Name("DocumentBoxes3000_vs_1000");

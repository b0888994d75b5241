// A document grown to 3,000 objects against the same at 1,000: boxes added
// to a document as plug-in objects, or walls drawn by the wall command and
// two clicks each in a top view that the user moves along to where the next
// wall goes; then the document saved and loaded into a second one beside it,
// each step evaluated as the host does. The module is the driver's, loaded
// into the stand-in host and started as the host starts it. The ratio is the
// time at 3,000 over the time at 1,000; work that grows linearly gives 3, and
// the goal allows 3.6. The objects are freed untimed.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "bench/BenchModule.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/Views.h"

namespace {

using orbak_host::Document;
using orbak_host::Host;
using orbak_host::Node;

constexpr Int32 kBoxType = 1037406;
constexpr Int32 kWallCmd = 1038897;
// The walls: 2 long, in rows of 40 that lie 3 apart, 4 apart along a row.
constexpr int kWallsInRow = 40;
constexpr double kWallLength = 2;
constexpr double kWallStep = 4;
constexpr double kRowStep = 3;
// Units a pixel of the top view: 12.8 wide.
constexpr double kViewScale = 0.02;
constexpr int kSmall = 1000;
constexpr int kLarge = 3000;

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

bool DgWalls(Document* doc, int n)
{
    Host& host = orbak_bench::BenchHost();
    const orbak_host::Registration* cmd = host.FindRegistration(kWallCmd, orbak_host::RegKind::Command);
    if (cmd == nullptr || cmd->data == nullptr)
        return false;
    for (int i = 0; i < n; i++) {
        const double x = (i % kWallsInRow) * kWallStep, z = (i / kWallsInRow) * kRowStep;
        orbak_bench::TopViewAt(host, doc, x + kWallLength / 2, z, kViewScale);
        // The command comes from a palette, away from the view.
        orbak_host::PointerLeaves(doc);
        if (!static_cast<CommandData*>(cmd->data)->Execute(orbak_host::Out<BaseDocument>(doc), nullptr))
            return false;
        orbak_bench::AfterStep(host);
        const double half = kWallLength / 2 / kViewScale;
        if (!orbak_bench::ClickAt(host, doc, 320 - half, 240) || !orbak_bench::ClickAt(host, doc, 320 + half, 240))
            return false;
    }
    return true;
}

template <class AddFn>
void DgGrowth(benchmark::State& state, AddFn add)
{
    if (!orbak_bench::ModuleStarted()) {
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
        host.Mark("step");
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

// One user's step in a document of 10,000 boxes against the same in one of
// 1,000: the module's processor time inside the host's calls only (the
// host's evaluation walk and redraw around them not counted). Work that does
// not grow with the document gives 1; the goal allows 1.5. Each size's
// document is made, stepped and freed before the other's, since the option
// defaults are followed by every object of every open document.
constexpr int kStepSmall = 1000;
constexpr int kStepLarge = 10000;
constexpr int kStepsEach = 24;
// The boxes of a step benchmark in rows of 100, 1.5 apart, so that a click
// lies near a few of them.
constexpr int kBoxesInRow = 100;
constexpr double kBoxStep = 1.5;

bool DgBoxGrid(Document* doc, int n)
{
    Host& host = orbak_bench::BenchHost();
    if (!DgBoxes(doc, n))
        return false;
    int i = 0;
    for (Node* op : host.Objects(doc)) {
        op->ml.off = Vector((i % kBoxesInRow) * kBoxStep, 0, (i / kBoxesInRow) * kBoxStep);
        i++;
    }
    const bool ok = host.Evaluate() > 0;
    // The making's log goes now, as after every step: the heap it leaves to
    // sort out is the making's, not the next step's.
    host.Mark("step");
    return ok;
}

// step(doc, k) takes the k-th step; answers false when it failed.
template <class StepFn>
void DgPerStep(benchmark::State& state, StepFn step)
{
    if (!orbak_bench::ModuleStarted()) {
        state.SkipWithError("the module did not start");
        return;
    }
    Host& host = orbak_bench::BenchHost();
    Document* doc = host.NewDocument("stepped");
    bool ok = true;
    double small_ns = 0, large_ns = 0;
    bool small_first = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; turn++) {
            const bool small = (turn == 0) == small_first;
            host.SetActive(doc);
            ok = DgBoxGrid(doc, small ? kStepSmall : kStepLarge) && ok;
            // The first step after the document was made meets what its
            // making left (the logs the option lists read overrun): untimed.
            ok = step(doc, kStepsEach) && ok;
            const std::int64_t before = host.ModuleNs();
            for (int k = 0; k < kStepsEach && ok; k++)
                ok = step(doc, k);
            (small ? small_ns : large_ns) += double(host.ModuleNs() - before) / kStepsEach;
            DgFree(doc);
            host.Mark("step");
        }
        small_first = !small_first;
    }
    const double runs = double(state.iterations());
    state.counters["module_ns"] = large_ns / runs;
    state.counters["reference_ns"] = small_ns / runs;
    state.counters["ratio"] = small_ns > 0 ? large_ns / small_ns : 0;
    state.counters["goal"] = 1.5;
    if (!ok)
        state.SkipWithError("a step failed");
}

// A paste of the first box: the host's clone (the module's copy) inserted
// after it, then the evaluation that builds the new box.
bool DgPaste(Document* doc, int)
{
    Host& host = orbak_bench::BenchHost();
    Node* src = doc->first;
    Node* copy = src != nullptr ? host.Clone(src) : nullptr;
    if (copy == nullptr)
        return false;
    host.InsertObject(doc, copy, nullptr, src);
    host.SetDirty(copy);
    host.RunPending();
    host.Evaluate();
    host.Mark("step");
    return copy->cache != nullptr;
}

// A wall drawn by the command and two clicks among the boxes, the view
// brought over the middle of the grid's first rows.
bool DgWallClicks(Document* doc, int k)
{
    Host& host = orbak_bench::BenchHost();
    const orbak_host::Registration* cmd = host.FindRegistration(kWallCmd, orbak_host::RegKind::Command);
    if (cmd == nullptr || cmd->data == nullptr)
        return false;
    orbak_bench::TopViewAt(host, doc, (k % 8) * kBoxStep * 4 + 20, (k / 8) * kBoxStep * 2 + 3, kViewScale);
    orbak_host::PointerLeaves(doc);
    if (!static_cast<CommandData*>(cmd->data)->Execute(orbak_host::Out<BaseDocument>(doc), nullptr))
        return false;
    orbak_bench::AfterStep(host);
    const double half = kWallLength / 2 / kViewScale;
    return orbak_bench::ClickAt(host, doc, 320 - half, 240) && orbak_bench::ClickAt(host, doc, 320 + half, 240);
}

void BM_PasteBox10000_vs_1000(benchmark::State& state)
{
    DgPerStep(state, DgPaste);
}

void BM_DrawWallClicks10000_vs_1000(benchmark::State& state)
{
    DgPerStep(state, DgWallClicks);
}

void BM_DocumentBoxes3000_vs_1000(benchmark::State& state)
{
    DgGrowth(state, DgBoxes);
}

void BM_DocumentWalls3000_vs_1000(benchmark::State& state)
{
    DgGrowth(state, DgWalls);
}

} // namespace

BENCHMARK(BM_DocumentWalls3000_vs_1000)->Unit(benchmark::kMillisecond)->Iterations(2)->Name("DocumentWalls3000_vs_1000");
BENCHMARK(BM_DocumentBoxes3000_vs_1000)->Unit(benchmark::kMillisecond)->Iterations(2)->Name("DocumentBoxes3000_vs_1000");
BENCHMARK(BM_PasteBox10000_vs_1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Name("PasteBox10000_vs_1000");
BENCHMARK(BM_DrawWallClicks10000_vs_1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Name("DrawWallClicks10000_vs_1000");

// A document grown to 3,000 objects against the same at 1,000: boxes added
// to a document as plug-in objects, or walls drawn by the wall command and
// two clicks each in a top view that the user moves along to where the next
// wall goes; then the document saved and loaded into a second one beside it,
// each step evaluated as the host does. The module is the driver's, loaded
// into the stand-in host and started as the host starts it. The ratio is the
// time at 3,000 over the time at 1,000; work that grows linearly gives 3, and
// the goal allows 3.6. The objects are freed untimed.
#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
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
        // The host's log of every call is the tests' and the driver's; here
        // each step forgets it, as the driver writes it out.
        host.DropLog();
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

// What the host runs once a user's step is done: a new tool's start, and an
// evaluation when the module asked for one.
void DgAfterStep()
{
    Host& host = orbak_bench::BenchHost();
    host.RunPending();
    if (host.event_pending)
        host.Evaluate();
    host.Mark("step");
}

// The top view with (x, z) at its middle pixel, as the user scrolls it.
void DgTopView(Document* doc, double x, double z)
{
    orbak_host::View& view = orbak_host::ViewOf(orbak_bench::BenchHost(), doc);
    orbak_host::ViewCamera camera;
    orbak_host::AxisCamera(CAMERA_TOP, camera);
    camera.scale = kViewScale;
    camera.eye = {x - camera.forward[0] * 1000, -camera.forward[1] * 1000, z - camera.forward[2] * 1000};
    view.camera = camera;
    view.code = CAMERA_TOP;
    view.is_default = false;
}

// A click at the pixel (x, y), the pointer brought there first.
bool DgClick(Document* doc, double x, double y)
{
    Host& host = orbak_bench::BenchHost();
    orbak_host::Gesture gesture;
    gesture.x = x;
    gesture.y = y;
    std::string error;
    const bool ok = orbak_host::MovePointerTo(host, doc, x, y, error) && orbak_host::RunMouseInput(host, doc, gesture, error);
    DgAfterStep();
    return ok;
}

bool DgWalls(Document* doc, int n)
{
    Host& host = orbak_bench::BenchHost();
    const orbak_host::Registration* cmd = host.FindRegistration(kWallCmd, orbak_host::RegKind::Command);
    if (cmd == nullptr || cmd->data == nullptr)
        return false;
    for (int i = 0; i < n; i++) {
        const double x = (i % kWallsInRow) * kWallStep, z = (i / kWallsInRow) * kRowStep;
        DgTopView(doc, x + kWallLength / 2, z);
        // The command comes from a palette, away from the view.
        orbak_host::PointerLeaves(doc);
        if (!static_cast<CommandData*>(cmd->data)->Execute(orbak_host::Out<BaseDocument>(doc), nullptr))
            return false;
        DgAfterStep();
        const double half = kWallLength / 2 / kViewScale;
        if (!DgClick(doc, 320 - half, 240) || !DgClick(doc, 320 + half, 240))
            return false;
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
    if (!DgStarted()) {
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
    DgTopView(doc, (k % 8) * kBoxStep * 4 + 20, (k / 8) * kBoxStep * 2 + 3);
    orbak_host::PointerLeaves(doc);
    if (!static_cast<CommandData*>(cmd->data)->Execute(orbak_host::Out<BaseDocument>(doc), nullptr))
        return false;
    DgAfterStep();
    const double half = kWallLength / 2 / kViewScale;
    return DgClick(doc, 320 - half, 240) && DgClick(doc, 320 + half, 240);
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

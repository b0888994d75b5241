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

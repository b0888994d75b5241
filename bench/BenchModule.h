// The module the driver loads, started in the benchmarks' stand-in host as
// the host starts it, and a user's steps in it: a click in a top view and
// what the host runs once a step is done. The module is started once per
// process: a benchmark that drives it through the host's registrations asks
// ModuleStarted first, which leaves a module another path started (the host
// holds its registrations) as it is.
#pragma once

#include <dlfcn.h>

#include <string>

#include "bench/BenchHost.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/Views.h"

namespace orbak_bench {

// False when the module could not be loaded or refused to start.
inline bool ModuleStarted()
{
    using EntryFn = Int32 (*)(Int32, void*, void*, void*);
    static const bool started = [] {
        orbak_host::Host& host = BenchHost();
        if (!host.Registry().empty())
            return true;
        void* lib = dlopen(ORBAK_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr)
            return false;
        auto entry = reinterpret_cast<EntryFn>(dlsym(lib, "c4d_main"));
        const std::string file = ORBAK_MODULE_FILE;
        host.module_folder = file.substr(0, file.rfind('/'));
        // The host's log of every call is the tests' and the driver's; here
        // each step forgets it, as the driver writes it out.
        host.DropLog();
        return entry != nullptr && entry(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr) == 1 &&
               entry(2, nullptr, nullptr, nullptr) == 1;
    }();
    return started;
}

// What the host runs once a user's step is done: a new tool's start, and an
// evaluation when the module asked for one.
inline void AfterStep(orbak_host::Host& host)
{
    host.RunPending();
    if (host.event_pending)
        host.Evaluate();
    host.Mark("step");
}

// The top view with the world's (x, z) at its middle pixel, scale units a
// pixel, as the user scrolls it.
inline void TopViewAt(orbak_host::Host& host, orbak_host::Document* doc, double x, double z, double scale)
{
    orbak_host::View& view = orbak_host::ViewOf(host, doc);
    orbak_host::ViewCamera camera;
    orbak_host::AxisCamera(CAMERA_TOP, camera);
    camera.scale = scale;
    camera.eye = {x - camera.forward[0] * 1000, -camera.forward[1] * 1000, z - camera.forward[2] * 1000};
    view.camera = camera;
    view.code = CAMERA_TOP;
    view.is_default = false;
}

// A click at the pixel (x, y), the pointer brought there first, and the
// host's work after it.
inline bool ClickAt(orbak_host::Host& host, orbak_host::Document* doc, double x, double y)
{
    orbak_host::Gesture gesture;
    gesture.x = x;
    gesture.y = y;
    std::string error;
    const bool ok =
        orbak_host::MovePointerTo(host, doc, x, y, error) && orbak_host::RunMouseInput(host, doc, gesture, error);
    AfterStep(host);
    return ok;
}

} // namespace orbak_bench

// The module started once per test process on the stand-in host, as the host
// starts it (actions 1 and 2), under a HOME of its own. Every test of the
// host's layers shares it: a second start of the core in one process stops.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "testing/TempDir.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace orbak_testing {

struct StartedModule {
    TempHome home;
    orbak_host::Host host;
    Int32 init = c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr);
    Int32 start = c4d_main(2, nullptr, nullptr, nullptr);
};

inline StartedModule& Module()
{
    static StartedModule* started = [] {
        auto* made = new StartedModule();
        // The module is never stopped (a second start would stop the
        // process), but its HOME folder goes when the process ends.
        static const std::string home = made->home.Path();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(home, ignored);
        });
        return made;
    }();
    return *started;
}

inline orbak_host::Host& H()
{
    return Module().host;
}

// The calls logged since mark, as "name(args)=result".
inline std::vector<std::string> CallsSince(std::size_t mark)
{
    std::vector<std::string> out;
    for (std::size_t i = mark; i < H().Calls().size(); i++) {
        const auto& c = H().Calls()[i];
        out.push_back(c.name + "(" + c.args + ")" + (c.result.empty() ? "" : "=" + c.result));
    }
    return out;
}

// The calls of calls (as CallsSince gives them) that start with prefix.
inline std::size_t CountCalls(const std::vector<std::string>& calls, const std::string& prefix)
{
    std::size_t n = 0;
    for (const std::string& c : calls)
        n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

inline bool Logged(std::size_t mark, const std::string& name)
{
    for (std::size_t i = mark; i < H().Calls().size(); i++)
        if (H().Calls()[i].name == name)
            return true;
    return false;
}

} // namespace orbak_testing

// The module started once per fuzz process on the stand-in host, as the host
// starts it (actions 1 and 2), under a HOME of its own so that no options
// file of the user is read; that folder goes when the process ends.
#pragma once

#include "fuzz/FuzzHome.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

inline orbak_host::Host* StartedFuzzHost()
{
    static orbak_host::Host* host = [] {
        EnterFuzzHome();
        auto* h = new orbak_host::Host();
        if (c4d_main(1, const_cast<OrbakHostTable*>(h->Table()), nullptr, nullptr) != 1 ||
            c4d_main(2, nullptr, nullptr, nullptr) != 1)
            std::abort();
        return h;
    }();
    return host;
}

// The stand-in host of the benchmarks that run the module's host forms: its
// table handed to the module and the cell table filled, once per process.
#pragma once

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace orbak_bench {

inline orbak_host::Host& BenchHost()
{
    static orbak_host::Host* host = [] {
        auto* h = new orbak_host::Host();
        c4d_main(1, const_cast<OrbakHostTable*>(h->Table()), nullptr, nullptr);
        if (s_cell_table.m_array.Count() == 0) {
            s_cell_table.Alloc(64);
            s_gcelltable.Alloc(64);
            RegisterCells();
        }
        return h;
    }();
    return *host;
}

} // namespace orbak_bench

// Arbitrary bytes as the own stream of the chain tool's point list, imported
// into an empty list and into one holding points and a null entry: a refused
// stream leaves the list's exported bytes as they were; an accepted one
// exports bytes that, read into a new list, export the same again.
#include <cstddef>
#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ContNetPnt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "fuzz/ExportBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        s_cell_table.Alloc(64);
        RegisterCells();
        return true;
    }();
    (void)registered;
    ContNetPnt empty;
    ImportExportsStable(empty, data, size);
    ContNetPnt held;
    Container<NetPnt>& pnts = held.m_pnts;
    NetPnt* pnt = new NetPnt();
    pnt->Set(Vec3<double>(1, 2, 3));
    pnt->WeightM().m_value = 0.5;
    pnts.m_array = MoveItemToCont(pnts.m_array, pnts.m_count, pnts.m_count_mem, pnt, 2);
    pnts.m_array = MoveItemToCont<NetPnt>(pnts.m_array, pnts.m_count, pnts.m_count_mem, nullptr, 2);
    ImportExportsStable(held, data, size);
    return 0;
}

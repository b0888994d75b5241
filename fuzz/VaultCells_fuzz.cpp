// Arbitrary bytes as the own stream of a vault cell and of an edge-selection
// cell, each imported into an empty cell and into one already holding data.
// A refused stream leaves the cell's exported bytes as they were; an accepted
// one exports again exactly as the bytes it consumed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"

namespace {

void Check(Cell& cell, const uint8_t* data, size_t size)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);

    const std::vector<unsigned char> before = ExportBytes(cell);
    if (!cell.Import(reader, 1.0)) {
        if (ExportBytes(cell) != before)
            std::abort();
        return;
    }
    const std::vector<unsigned char> after = ExportBytes(cell);
    if (after.size() != reader.Position() || std::memcmp(after.data(), data, after.size()) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        VaultObj empty;
        Check(empty, data, size);
        VaultObj held(7, new IntCell(), new EtpsCell(), new IntCell(), new IntCell(), 0.5);
        Check(held, data, size);
    }
    {
        EtpsCell empty;
        Check(empty, data, size);
        EtpsCell held;
        DynamicArray<EdgTopo> list;
        list.AddItemToArray(EdgTopo(1, 0, 2), 2);
        list.AddItemToArray(EdgTopo(3, 1, 0), 2);
        held.SetEtps(list);
        Check(held, data, size);
    }
    return 0;
}

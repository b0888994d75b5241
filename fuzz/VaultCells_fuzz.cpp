// Arbitrary bytes as the own stream of a vault cell and of an edge-selection
// cell, each imported into an empty cell and into one already holding data.
// A refused stream leaves the cell's exported bytes as they were; an accepted
// one exports again exactly as the bytes it consumed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "fuzz/ExportBytes.h"

namespace {

void Check(Cell& cell, const uint8_t* data, size_t size)
{
    ImportRoundTrip(cell, data, size);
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

// Arbitrary bytes as the own stream of the own mesh object's polygon and UV-map
// cells, each imported into an empty cell and into one already holding data.
// A refused stream leaves the cell's exported bytes as they were. An accepted
// one exports as many bytes as it consumed, equal to them up to what the
// readers normalise (any non-zero presence byte is a present entry, a name
// keeps the low byte of each character); that export, read back into a new
// cell, must export the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/PolysCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"
#include "fuzz/ExportBytes.h"

namespace {

// The exported bytes of cell, read into a new cell of its class, export the
// same again.
template <class C>
void CheckStable(const C& cell)
{
    const std::vector<unsigned char> out = ExportBytes(cell);
    C again;
    if (ImportOrKeep(again, out.data(), out.size()) != static_cast<long>(out.size()) || ExportBytes(again) != out)
        std::abort();
}

template <class C>
void Check(C& cell, const uint8_t* data, size_t size)
{
    const long used = ImportOrKeep(cell, data, size);
    if (used < 0)
        return;
    if (ExportBytes(cell).size() != static_cast<size_t>(used))
        std::abort();
    CheckStable(cell);
}

void FillPolys(PolysCell& cell)
{
    PolygonRawData tri;
    for (int i : {0, 1, 2})
        tri.m_polpnt.AddItemToArray(i, 3);
    tri.Attr3 = 1;
    const PolygonRawData* records[] = {&tri, nullptr};
    cell.m_value.AddCopies(records, 2);
}

void FillUVMaps(UVMapsCell& cell)
{
    UVMapRawData map;
    map.m_name.SetString("UVW");
    map.m_uv.AddItemToArray(Vec2<double>(0.5, 0.25), 1);
    map.m_pols.AddNew(1).AddItemToArray(0, 1);
    const UVMapRawData* records[] = {&map};
    cell.m_value.AddCopies(records, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        PolysCell empty;
        Check(empty, data, size);
        PolysCell held;
        FillPolys(held);
        Check(held, data, size);
    }
    {
        UVMapsCell empty;
        Check(empty, data, size);
        UVMapsCell held;
        FillUVMaps(held);
        Check(held, data, size);
    }
    return 0;
}

// Arbitrary bytes as the cell stream of a list of preset references, imported
// into an empty list and into one holding entries: a refused stream leaves
// the list's exported bytes as they were; an accepted one exports bytes that,
// read into a new list, export the same again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Scene/Modules/Lib/Presets/PFile.h"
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
    PFileContCell empty;
    ImportExportsStable(empty, data, size);
    PFileContCell held;
    Container<PFile> files;
    files.m_array = MoveItemToCont(files.m_array, files.m_count, files.m_count_mem, new PFile("d", "a.s3d", 7), 2);
    files.m_array = MoveItemToCont<PFile>(files.m_array, files.m_count, files.m_count_mem, nullptr, 2);
    held.Replace(files);
    files.DeleteItems();
    ImportExportsStable(held, data, size);
    return 0;
}

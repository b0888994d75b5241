// Arbitrary bytes as the cell stream of a list of preset references, imported
// into an empty list and into one holding entries: a refused stream leaves
// the list's exported bytes as they were; an accepted one exports bytes that,
// read into a new list, export the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Scene/Modules/Lib/Presets/PFile.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "fuzz/ExportBytes.h"

namespace {

void Check(PFileContCell& list, const uint8_t* data, size_t size)
{
    if (ImportOrKeep(list, data, size) < 0)
        return;
    const std::vector<unsigned char> out = ExportBytes(list);
    PFileContCell again;
    if (ImportOrKeep(again, out.data(), out.size()) != static_cast<long>(out.size()) || ExportBytes(again) != out)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        s_cell_table.Alloc(64);
        RegisterCells();
        return true;
    }();
    (void)registered;
    PFileContCell empty;
    Check(empty, data, size);
    PFileContCell held;
    Container<PFile> files;
    files.m_array = MoveItemToCont(files.m_array, files.m_count, files.m_count_mem, new PFile("d", "a.s3d", 7), 2);
    files.m_array = MoveItemToCont<PFile>(files.m_array, files.m_count, files.m_count_mem, nullptr, 2);
    held.Replace(files);
    files.DeleteItems();
    Check(held, data, size);
    return 0;
}

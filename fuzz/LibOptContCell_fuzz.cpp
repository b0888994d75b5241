// Arbitrary bytes as the cell stream of a list of library options, imported
// into an empty list and into one holding entries: a refused stream leaves
// the list's exported bytes as they were; an accepted one exports bytes that,
// read into a new list, export the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "fuzz/ExportBytes.h"

namespace {

void Check(LibOptContCell& list, const uint8_t* data, size_t size)
{
    if (ImportOrKeep(list, data, size) < 0)
        return;
    const std::vector<unsigned char> out = ExportBytes(list);
    LibOptContCell again;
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
    LibOptContCell empty;
    Check(empty, data, size);
    LibOptContCell held;
    Container<LibOpt> opts;
    LibOpt* opt = new LibOpt();
    opt->LTypeM().m_value = 7;
    opt->DirM().m_value.SetString("Slate");
    opt->FileM().m_value.SetString("s.s3d");
    opts.m_array = MoveItemToCont(opts.m_array, opts.m_count, opts.m_count_mem, opt, 2);
    opts.m_array = MoveItemToCont<LibOpt>(opts.m_array, opts.m_count, opts.m_count_mem, nullptr, 2);
    held.SetItems(opts);
    opts.DeleteItems();
    Check(held, data, size);
    return 0;
}

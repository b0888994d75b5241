// Arbitrary bytes as the content of the option tree's file, imported into a
// freshly built tree as the loader imports it. The import never stops; a
// refused stream leaves a tree equal to a freshly built one; an accepted one
// leaves a tree whose stream imports into another fresh tree and writes the
// same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Scene/Modules/Opt/OptionsIO.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "fuzz/ExportBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<unsigned char> fresh = [] {
        s_cell_table.Alloc(64);
        RegisterCells();
        Opt opt;
        return ExportBytes(opt);
    }();

    SObject<Opt> tree;
    tree.MoveObj(new Opt());
    if (!ImportOptionsTree(tree, data, size)) {
        if (ExportBytes(tree.Obj()) != fresh)
            std::abort();
        return 0;
    }
    const std::vector<unsigned char> written = ExportBytes(tree.Obj());
    SObject<Opt> again;
    again.MoveObj(new Opt());
    if (!ImportOptionsTree(again, written.data(), written.size()) || ExportBytes(again.Obj()) != written)
        std::abort();
    return 0;
}

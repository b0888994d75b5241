// Arbitrary bytes as the content of the option tree's file, imported into a
// freshly built tree as the loader imports it. The import never stops; a
// refused stream leaves a tree that writes the bytes of a freshly built one
// (trees are not compared: they hold library views, whose links never are);
// an accepted one leaves a tree whose stream imports into another fresh tree
// and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Scene/Modules/Opt/OptionsIO.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "fuzz/ExportBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A tree is costly to build: the fresh tree's bytes are made once, and
    // the tree the bytes go into only when the last one took some.
    static const Opt* const fresh = [] {
        s_cell_table.Alloc(64);
        RegisterCells();
        return new Opt();
    }();
    static const std::vector<unsigned char> fresh_bytes = ExportBytes(*fresh);
    static SObject<Opt> tree;
    static SObject<Opt> again;
    if (!tree.IsObj())
        tree.MoveObj(new Opt());

    if (!ImportOptionsTree(tree, data, size)) {
        if (ExportBytes(tree.Obj()) != fresh_bytes)
            std::abort();
        return 0;
    }
    const std::vector<unsigned char> written = ExportBytes(tree.Obj());
    tree.ResetObj();
    again.ResetObj();
    again.MoveObj(new Opt());
    if (!ImportOptionsTree(again, written.data(), written.size()) || ExportBytes(again.Obj()) != written)
        std::abort();
    return 0;
}

// Arbitrary bytes as the stream form of a tag-path cell: the import answers
// false, leaving the path as it was, or true; a path it accepts exports bytes
// that read back as an equal path, and resolving it from a cell answers
// false or true, never stops.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/TagPathCell.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Lang/MemBlock.h"

namespace {

bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

TagPathCell Kept()
{
    TagPath path("HCell(3c9b5c209794d713)->Kept(0)");
    path.AddItem(CellKey::HCell, 0, 0, "Kept", 1);
    path.SetLastName("Kept");
    TagPathCell cell;
    cell.Set(path);
    return cell;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The classes the path's comparison and resolution meet; any other key
    // is one the table does not know.
    [[maybe_unused]] static const bool registered = [] {
        s_cell_table.Alloc(64);
        Register<Cell>();
        Register<HCell>();
        Register<TagPathCell>();
        return true;
    }();

    MemBlock in(1024);
    MemBlockWriter writer(in);
    writer.WriteNextRaw(data, size);

    const TagPathCell kept = Kept();
    TagPathCell cell = Kept();
    MemBlockReader reader(in);
    if (!cell.Import(reader, 2018.31)) {
        if (!Same(cell, kept) || cell.m_value.Text().Cmp(kept.m_value.Text()) != 0)
            std::abort();
        return 0;
    }

    MemBlock out(1024);
    MemBlockWriter back(out);
    if (!cell.Export(back))
        std::abort();
    MemBlockReader again(out);
    TagPathCell copy;
    copy.m_value.SetLastName(cell.m_value.LastName());
    if (!copy.Import(again, 2018.31) || !Same(copy, cell) || copy.m_value.Text().Cmp(cell.m_value.Text()) != 0)
        std::abort();

    HCell start;
    for (double version : {-1.0, 2018.31}) {
        SSlave<HCell> found;
        Index index;
        HCell::TagPathToTag(start, found, index, cell.m_value, version);
    }
    return 0;
}

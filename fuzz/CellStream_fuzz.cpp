// Arbitrary bytes as the cell stream of a small hierarchy (a cell with simple
// values, an option group and legacy tags), read as data of this version, of
// the legacy tags' version 5.5 and without a version. The import answers
// false or true and never stops; a false leaves every value and change mark
// as it was; a true leaves a cell whose stream reads back into a fresh cell
// and writes the same bytes again.
//
// Then the same bytes as the stream of each cell of a table of classes made
// by key, with the same rules for a refusal and a fixed point for an
// accepted stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"
#include "testing/CellStreamFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ExportOf(const HCell& cell)
{
    MemBlock mb(1024);
    MemBlockWriter writer(mb);
    if (!cell.Export(writer))
        std::abort();
    Bytes bytes(mb.Size());
    MemBlockReader reader(mb);
    if (!bytes.empty() && !reader.ReadNextRaw(bytes.data(), bytes.size()))
        std::abort();
    return bytes;
}

void AddMarks(const HCell& cell, std::vector<bool>& marks)
{
    marks.push_back(cell.IsDirt());
    for (int i = 0; i < cell.Tags().Count(); i++) {
        const BTag& tag = cell.Tags().Get(i);
        marks.push_back(tag.IsDirt());
        if (tag.IsTag() && Cell::IsInherited(static_cast<const Tag&>(tag).Get().CellSKey(), HCell::CellSKeyStat()))
            AddMarks(static_cast<const HCell&>(static_cast<const Tag&>(tag).Get()), marks);
    }
}

std::vector<bool> Marks(const HCell& cell)
{
    std::vector<bool> marks;
    AddMarks(cell, marks);
    return marks;
}

bool Import(HCell& cell, const Bytes& bytes, double version, std::uint64_t block_size)
{
    MemBlock mb(block_size);
    MemBlockWriter writer(mb);
    writer.WriteNextRaw(bytes.data(), bytes.size());
    MemBlockReader reader(mb);
    return cell.Import(reader, version);
}

// Classes whose streams come from outside with documents and options.
const std::uint64_t kCellTable[] = {
    CellKey::ArcToolSize, CellKey::CircToolSize, CellKey::RectToolSize, CellKey::PopupRectToolSize,
    CellKey::PopupUvSize, CellKey::NetPnt,       CellKey::ContNetPnt,   CellKey::ec_TQuadMode,
    CellKey::ec_SingleAll, CellKey::SegTool,     CellKey::RoundTool,    CellKey::ProfileTool,
    CellKey::PointTool,   CellKey::AdjustTool,   CellKey::ArrayTool,    CellKey::AngleTool,
    CellKey::VectorTool,  CellKey::ec_TAngleMode,
};

// A refused stream leaves the cell's bytes as they were; an accepted one
// exports bytes that a new cell of the class reads whole and writes again.
void CheckByKey(std::uint64_t key, const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<Cell> cell(Cell::Create(key));
    if (ImportOrKeep(*cell, data, size) < 0)
        return;
    const std::vector<unsigned char> out = ExportBytes(*cell);
    const std::unique_ptr<Cell> again(Cell::Create(key));
    if (ImportOrKeep(*again, out.data(), out.size()) != static_cast<long>(out.size()) || ExportBytes(*again) != out)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        s_cell_table.Alloc(64);
        RegisterCells();
        orbak_testing::RegisterStreamCells();
        return true;
    }();
    (void)registered;

    const Bytes input(data, data + size);
    for (double version : {kCellStreamVersion, 5.5, 0.0}) {
        orbak_testing::StreamCell cell;
        cell.Refresh();
        const Bytes before = ExportOf(cell);
        const std::vector<bool> marks = Marks(cell);
        // Small blocks, so that records straddle them.
        if (!Import(cell, input, version, 64)) {
            if (ExportOf(cell) != before || Marks(cell) != marks)
                std::abort();
            continue;
        }
        if (!cell.IsDirt())
            std::abort();
        const Bytes written = ExportOf(cell);
        orbak_testing::StreamCell again;
        if (!Import(again, written, kCellStreamVersion, 1024) || ExportOf(again) != written)
            std::abort();
    }
    for (std::uint64_t key : kCellTable)
        CheckByKey(key, data, size);
    return 0;
}

// Arbitrary bytes as the stream of a toolkit cell: the first byte picks the
// class (a software window for the window), the rest is the cell's own
// stream. The import never stops; a false leaves the cell's bytes as they
// were; a true leaves a cell whose stream reads back into a fresh one and
// writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"
#include "testing/ToolkitCellsFixture.h"

namespace {

bool Import(Cell& cell, const std::uint8_t* data, std::size_t size)
{
    MemBlock block(64);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);
    return cell.Import(reader, 2018.31);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        s_cell_table.Alloc(64);
        RegisterCells();
        return true;
    }();
    (void)registered;
    if (size == 0)
        return 0;
    const orbak_testing::ToolkitCellKind& kind = orbak_testing::kToolkitCells[data[0] % orbak_testing::kToolkitCellCount];
    std::unique_ptr<Cell> cell(kind.make());
    const std::vector<unsigned char> before = ExportBytes(*cell);
    if (!Import(*cell, data + 1, size - 1)) {
        if (ExportBytes(*cell) != before)
            std::abort();
        return 0;
    }
    const std::vector<unsigned char> written = ExportBytes(*cell);
    std::unique_ptr<Cell> again(kind.make());
    if (!Import(*again, written.data(), written.size()) || ExportBytes(*again) != written)
        std::abort();
    return 0;
}

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "testing/CellTesting.h"

namespace PathCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

class LibFolder : public PathCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestLibFolder"), PathCell::CellSKeyStat(), "TestLibFolder")
    static Cell* Create() { return new LibFolder(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<LibFolder>()});

template <class C = PathCell>
C Holding(const char* text)
{
    C cell;
    cell.Set(DynamicString<char>(text));
    return cell;
}

// Through the virtual operator of Cell, the form code compares cells in.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

TEST(PathCell, MadeByKeyHoldsTheEmptyPath)
{
    std::unique_ptr<Cell> cell(Cell::Create(0xb62694384b3a8912));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0xb62694384b3a8912u);
    EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_STREQ(cell->CellName(), "PathCell");
    EXPECT_TRUE(static_cast<const PathCell&>(*cell).m_value.IsEmpty());
    EXPECT_EQ(Exported(*cell), (Bytes{0, 0, 0, 0}));
}

TEST(PathCell, ExportWritesTheStringFormAndImportReadsItBack)
{
    const Bytes bytes = {0x05, 0, 0, 0, 'l', 0, 'i', 0, 'b', 0, '/', 0, 'a', 0};
    EXPECT_EQ(Exported(Holding("lib/a")), bytes);
    PathCell back = Holding("old");
    EXPECT_TRUE(ImportFrom(back, bytes));
    EXPECT_STREQ(back.m_value.String(), "lib/a");
}

TEST(PathCell, ImportRefusesAShortStreamAndKeepsThePath)
{
    const Bytes bad[] = {{}, {0x01, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF}, {0x02, 0, 0, 0, 'a', 0, 'b'}};
    for (const Bytes& bytes : bad) {
        SCOPED_TRACE(bytes.size());
        PathCell cell = Holding("keep/me");
        EXPECT_FALSE(ImportFrom(cell, bytes));
        EXPECT_STREQ(cell.m_value.String(), "keep/me");
    }
}

TEST(PathCell, EqualWhenTheClassAndTheTextAre)
{
    const PathCell lib = Holding("lib/a");
    EXPECT_TRUE(Same(lib, Holding("lib/a")));
    EXPECT_FALSE(Same(lib, Holding("lib/b")));
    StringCell text;
    text.Set(DynamicString<char>("lib/a"));
    EXPECT_FALSE(Same(lib, text));
    EXPECT_FALSE(Same(lib, Holding<LibFolder>("lib/a")));
    // Set from "" holds only the terminator; it streams as the empty path.
    EXPECT_TRUE(Same(Holding(""), PathCell()));
    EXPECT_TRUE(Same(PathCell(), Holding("")));
}

TEST(PathCell, CopyAndProcessingTakeTheTextOfTheFamily)
{
    PathCell cell;
    cell.Copy(Holding<LibFolder>("copied"));
    EXPECT_STREQ(cell.m_value.String(), "copied");
    EXPECT_FALSE(cell.Processing(Holding<LibFolder>("sent")).IsObj());
    EXPECT_STREQ(cell.m_value.String(), "sent");
    StringCell text;
    text.Set(DynamicString<char>("not a path"));
    cell.Processing(text);
    EXPECT_STREQ(cell.m_value.String(), "sent");
}

}  // namespace PathCell_test

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace StringCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

// Stands for a message carrying a text (a title).
class Title : public StringCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestTitle"), StringCell::CellSKeyStat(), "TestTitle")
    static Cell* Create() { return new Title(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Title>()});

template <class C = StringCell>
C Holding(const char* text)
{
    C cell;
    cell.Set(DynamicString<char>(text));
    return cell;
}

} // namespace

TEST(StringCell, IdentityAndCreateByKey)
{
    std::unique_ptr<Cell> cell(Cell::Create(0x4040a6c228bddfb5));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0x4040a6c228bddfb5u);
    EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_STREQ(cell->CellName(), "StringCell");
    EXPECT_TRUE(static_cast<const StringCell&>(*cell).m_value.IsEmpty());
    EXPECT_EQ(Exported(*cell), (Bytes{0, 0, 0, 0}));
}

TEST(StringCell, ExportWritesACountAndSixteenBitCharacters)
{
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"abc", {0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}},
        {"", {0x00, 0x00, 0x00, 0x00}},
        // An 8-bit character above 127 is sign-extended.
        {"\xE9", {0x01, 0x00, 0x00, 0x00, 0xE9, 0xFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Exported(Holding(c.text)), c.bytes) << c.text;
        StringCell back = Holding("old");
        EXPECT_TRUE(ImportFrom(back, c.bytes)) << c.text;
        EXPECT_STREQ(back.m_value.String(), c.text);
        EXPECT_TRUE(back == Holding(c.text)) << c.text;
    }
}

TEST(StringCell, ImportKeepsTheLowByteOfEachValue)
{
    StringCell cell;
    EXPECT_TRUE(ImportFrom(cell, {0x02, 0x00, 0x00, 0x00, 0x41, 0x12, 0x42, 0x00}));
    EXPECT_STREQ(cell.m_value.String(), "AB");
}

TEST(StringCell, ImportRefusesACountTheStreamCannotHoldAndKeepsTheText)
{
    const Bytes bad[] = {
        {},
        {0x01, 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF},
        {0x02, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42},
    };
    for (const Bytes& bytes : bad) {
        StringCell cell = Holding("keep");
        EXPECT_FALSE(ImportFrom(cell, bytes)) << bytes.size();
        EXPECT_STREQ(cell.m_value.String(), "keep");
    }
}

TEST(StringCell, ClearEmptiesTheTextAndKeepsTheMemory)
{
    StringCell cell = Holding("some text");
    const char* memory = cell.m_value.StringM();
    cell.Clear();
    EXPECT_EQ(cell.m_value.StrCount(), 0);
    EXPECT_EQ(cell.m_value.StringM(), memory);
    EXPECT_EQ(Exported(cell), (Bytes{0, 0, 0, 0}));
}

TEST(StringCell, SetCopiesTheTextAndAnEmptySourceEmptiesIt)
{
    DynamicString<char> source("abc");
    StringCell cell;
    cell.Set(source);
    source.SetString("xyz");
    EXPECT_STREQ(cell.m_value.String(), "abc");
    cell.Set(DynamicString<char>());
    EXPECT_EQ(cell.m_value.Count(), 0);
    cell = Holding("abc");
    cell.Set(DynamicString<char>(""));
    EXPECT_EQ(cell.m_value.Count(), 0);
}

TEST(StringCell, EqualWhenTheClassIsTheSameAndTheTextsAre)
{
    StringCell terminator_only;
    terminator_only.m_value.SetString("");
    ASSERT_EQ(terminator_only.m_value.Count(), 1);
    const StringCell empty;
    const Title title = Holding<Title>("abc");
    const StringCell abc = Holding("abc");

    EXPECT_TRUE(Holding("abc") == Holding("abc"));
    EXPECT_FALSE(Holding("abc") == Holding("abd"));
    EXPECT_FALSE(Holding("abc") == Holding("ab"));
    EXPECT_FALSE(Holding("abc") == empty);
    EXPECT_TRUE(empty == StringCell());
    EXPECT_TRUE(static_cast<const Cell&>(terminator_only) == static_cast<const Cell&>(empty));
    EXPECT_TRUE(static_cast<const Cell&>(empty) == static_cast<const Cell&>(terminator_only));
    // Through Cell the class must match; the StringCell form looks at texts alone.
    EXPECT_FALSE(static_cast<const Cell&>(abc) == static_cast<const Cell&>(title));
    EXPECT_TRUE(abc == static_cast<const StringCell&>(title));
}

TEST(StringCell, AssignmentCopiesTheText)
{
    StringCell cell = Holding("old");
    const Title title = Holding<Title>("new");
    StringCell& answer = (cell = title);
    EXPECT_EQ(&answer, &cell);
    EXPECT_STREQ(cell.m_value.String(), "new");
    const StringCell& same = cell;
    cell = same;
    EXPECT_STREQ(cell.m_value.String(), "new");
}

TEST(StringCell, CopyAndProcessingTakeTheTextOfTheFamily)
{
    StringCell cell;
    cell.Copy(Holding<Title>("copied"));
    EXPECT_STREQ(cell.m_value.String(), "copied");
    EXPECT_FALSE(cell.Processing(Holding<Title>("sent")).IsObj());
    EXPECT_STREQ(cell.m_value.String(), "sent");
    IntCell other;
    EXPECT_FALSE(cell.Processing(other).IsObj());
    EXPECT_STREQ(cell.m_value.String(), "sent");
    cell.Processing(StringCell());
    EXPECT_TRUE(cell.m_value.IsEmpty());
}

TEST(StringCellDeathTest, CopyFromABaseOrUnrelatedClassStops)
{
    EXPECT_ASRT(StringCell().Copy(IntCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    EXPECT_ASRT(Title().Copy(StringCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

}  // namespace StringCell_test

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace IdxCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

// Stands for a message carrying an index (a loaded shape).
class ShapeLoaded : public IdxCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestShapeLoaded"), IdxCell::CellSKeyStat(), "TestShapeLoaded")
    static Cell* Create() { return new ShapeLoaded(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<ShapeLoaded>()});

template <class C = IdxCell>
C Holding(int value)
{
    C cell;
    cell.Set(Index(value));
    return cell;
}

int ValueOf(const IdxCell& cell)
{
    return cell.m_value.Is() ? cell.m_value.Int() : (cell.m_value.Undefined() ? -1 : -2);
}

// Through the virtual operator of Cell, the form code compares cells in.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

TEST(IdxCell, MadeByKeyIsUndefinedAndExportsMinusOne)
{
    std::unique_ptr<Cell> cell(Cell::Create(0xba8ec47b8188bbd3));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0xba8ec47b8188bbd3u);
    EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_STREQ(cell->CellName(), "IdxCell");
    EXPECT_TRUE(static_cast<const IdxCell&>(*cell).m_value.Undefined());
    EXPECT_EQ(Exported(*cell), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(IdxCell, ExportAndImportTheNumberAsInt32)
{
    const struct {
        int value;
        Bytes bytes;
    } cases[] = {
        {4, {0x04, 0x00, 0x00, 0x00}},
        {0x01020304, {0x04, 0x03, 0x02, 0x01}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Exported(Holding(c.value)), c.bytes);
        IdxCell back = Holding(7);
        EXPECT_TRUE(ImportFrom(back, c.bytes));
        EXPECT_EQ(ValueOf(back), c.value);
    }
}

TEST(IdxCell, ImportRefusesAShortStreamAndTheErrorRangeKeepingTheValue)
{
    const Bytes bad[] = {
        {},
        {0x01, 0x00, 0x00},
        {0xFD, 0xFF, 0xFF, 0xFF},
        {0x00, 0x00, 0x00, 0x80},
    };
    for (const Bytes& bytes : bad) {
        SCOPED_TRACE(bytes.size());
        IdxCell cell = Holding(7);
        EXPECT_FALSE(ImportFrom(cell, bytes));
        EXPECT_EQ(ValueOf(cell), 7);
    }
}

TEST(IdxCell, EqualWhenTheClassAndTheNumberAre)
{
    EXPECT_TRUE(Same(Holding(3), Holding(3)));
    EXPECT_FALSE(Same(Holding(3), Holding(4)));
    EXPECT_TRUE(Same(Holding(-1), IdxCell()));
    EXPECT_FALSE(Same(Holding(-1), Holding(-2)));
    EXPECT_FALSE(Same(Holding(3), Holding<ShapeLoaded>(3)));
    IntCell three;
    three.Set(3);
    EXPECT_FALSE(Same(Holding(3), three));
}

TEST(IdxCell, CopyProcessingAndSetTakeTheNumberAndKeepTheFollowers)
{
    IdxCell cell;
    SSlave<Index> follower(&cell.m_value);
    cell.Copy(Holding<ShapeLoaded>(2));
    EXPECT_EQ(ValueOf(cell), 2);
    EXPECT_FALSE(cell.Processing(Holding<ShapeLoaded>(4)).IsObj());
    EXPECT_EQ(ValueOf(cell), 4);
    IntCell other;
    other.Set(9);
    cell.Processing(other);
    EXPECT_EQ(ValueOf(cell), 4);
    cell.Set(Index(-2));
    EXPECT_EQ(ValueOf(cell), -2);
    ASSERT_TRUE(follower.IsObj());
    EXPECT_EQ(follower.ObjP(), &cell.m_value);
}

TEST(IdxCell, DestroyingTheCellEmptiesTheFollowersOfItsIndex)
{
    auto* cell = new IdxCell();
    SSlave<Index> follower(&cell->m_value);
    ASSERT_TRUE(follower.IsObj());
    delete cell;
    EXPECT_FALSE(follower.IsObj());
}

TEST(IdxCellDeathTest, CopyFromABaseOrUnrelatedClassStops)
{
    EXPECT_ASRT(IdxCell().Copy(IntCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    EXPECT_ASRT(ShapeLoaded().Copy(IdxCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

}  // namespace IdxCell_test

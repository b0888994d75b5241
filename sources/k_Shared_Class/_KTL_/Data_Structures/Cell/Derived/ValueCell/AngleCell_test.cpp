#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace AngleCell_test {

namespace {

// Stands for a length cell, another class below DblCell.
class Length : public DblCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestLength"), DblCell::CellSKeyStat(), "TestLength")
    static Cell* Create() { return new Length(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Length>()});

} // namespace

TEST(AngleCell, IdentityIsItsOwnBelowDblCell)
{
    std::unique_ptr<Cell> cell(Cell::Create(0x9af290b1c96b460c));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0x9af290b1c96b460cu);
    EXPECT_EQ(cell->ParentSKey(), 0x8a5ac86916b5e1e4u);
    EXPECT_STREQ(cell->CellName(), "AngleCell");
    EXPECT_EQ(static_cast<const AngleCell&>(*cell).m_value, 0.0);
    EXPECT_TRUE(cell->IsInherited<DblCell>());
}

// Any cell of the DblCell family is a message it takes.
TEST(AngleCell, ProcessingTakesTheValueOfEveryDblCellMessage)
{
    AngleCell angle;
    Length length;
    length.Set(2.5);
    EXPECT_FALSE(angle.Processing(length).IsObj());
    EXPECT_EQ(angle.m_value, 2.5);

    DblCell plain;
    plain.Set(0.5);
    angle.Processing(plain);
    EXPECT_EQ(angle.m_value, 0.5);

    FloatCell other;
    other.Set(9.0f);
    angle.Processing(other);
    EXPECT_EQ(angle.m_value, 0.5);
}

TEST(AngleCell, StreamsAsADouble)
{
    AngleCell angle;
    angle.Set(std::numbers::pi);
    MemBlock block(1024);
    MemBlockWriter writer(block);
    EXPECT_TRUE(angle.Export(writer));
    std::vector<std::uint8_t> bytes(8);
    MemBlockReader reader(block);
    ASSERT_TRUE(reader.ReadNextRaw(bytes.data(), bytes.size()));
    EXPECT_EQ(reader.RemainingSize(), 0u);
    // pi is 0x400921FB54442D18.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x18, 0x2D, 0x44, 0x54, 0xFB, 0x21, 0x09, 0x40}));

    AngleCell back;
    MemBlockReader again(block);
    EXPECT_TRUE(back.Import(again, 2018.31));
    EXPECT_TRUE(static_cast<const Cell&>(back) == angle);
}

TEST(AngleCell, EqualOnlyToAnotherAngleCell)
{
    AngleCell a, b;
    DblCell d;
    a.Set(1.0);
    b.Set(1.0);
    d.Set(1.0);
    const Cell& angle = a;
    const Cell& dbl = d;
    EXPECT_TRUE(angle == b);
    EXPECT_FALSE(angle == d);
    EXPECT_FALSE(dbl == a);
}

TEST(AngleCellDeathTest, CopiesFromItsOwnClassOnly)
{
    AngleCell a;
    AngleCell src;
    src.Set(0.75);
    a.Copy(src);
    EXPECT_EQ(a.m_value, 0.75);
    DblCell d;
    d.Copy(a);
    EXPECT_EQ(d.m_value, 0.75);
    EXPECT_ASRT(a.Copy(DblCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    EXPECT_ASRT(a.Copy(Length()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

}  // namespace AngleCell_test

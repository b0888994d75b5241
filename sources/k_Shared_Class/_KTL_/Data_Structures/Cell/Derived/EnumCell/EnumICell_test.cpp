#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace EnumICell_test {

namespace {

using orbak_testing::Bytes;

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// Blocks of 3 bytes, so that every value spans a block boundary.
Bytes Exported(const Cell& cell)
{
    return orbak_testing::Exported(cell, 3);
}

// Imports bytes into cell; answers Import's answer.
bool Imported(Cell& cell, const Bytes& bytes)
{
    return orbak_testing::ImportFromBlocks(cell, bytes, 3);
}

} // namespace

TEST(EnumICell, StreamBytesAreTheValueLittleEndian)
{
    struct Case {
        std::int32_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0, {0x00, 0x00, 0x00, 0x00}},
        {3, {0x03, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        ec_RailProfile cell(c.value);
        EXPECT_EQ(Exported(cell), c.bytes) << c.value;
        ec_RailProfile back(2);
        EXPECT_TRUE(Imported(back, c.bytes)) << c.value;
        EXPECT_EQ(back.Get(), c.value);
    }
    EXPECT_EQ(Exported(ec_LayHV(1)), (Bytes{0x01, 0x00, 0x00, 0x00}));
}

TEST(EnumICell, ImportWithFewerThanFourBytesFailsAndKeepsTheValue)
{
    ec_RailProfile cell(2);
    EXPECT_FALSE(Imported(cell, {0x01, 0x00, 0x00}));
    EXPECT_EQ(cell.Get(), 2);
    EXPECT_FALSE(Imported(cell, {}));
    EXPECT_EQ(cell.Get(), 2);
}

// Readers of the value assert it lies in range, so stored data outside it is
// refused at the door and the cell keeps what it had.
TEST(EnumICell, ImportRefusesValuesOutsideTheEnumeration)
{
    const std::int32_t refused[] = {-2, 4, 5, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t v : refused) {
        ec_RailProfile cell(1);
        const std::uint32_t u = static_cast<std::uint32_t>(v);
        const Bytes bytes{std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
        EXPECT_FALSE(Imported(cell, bytes)) << v;
        EXPECT_EQ(cell.Get(), 1) << v;
    }
    ec_RailProfile last;
    EXPECT_TRUE(Imported(last, {0x03, 0x00, 0x00, 0x00}));
    EXPECT_EQ(last.Get(), 3);

    ec_LayHV layout(0);
    EXPECT_FALSE(Imported(layout, {0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(layout.m_value, 0);
    EXPECT_TRUE(Imported(layout, {0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(layout.m_value, -1);
}

// Every value means something to the readers of these two.
TEST(EnumICell, VisibilityAndAnchorImportAnyValue)
{
    ec_UiBoxVisibility visible(1);
    EXPECT_TRUE(Imported(visible, {0x07, 0x00, 0x00, 0x00}));
    EXPECT_EQ(visible.m_value, 7);
    ec_Cage9 anchor(0);
    EXPECT_TRUE(Imported(anchor, {0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(anchor.m_value, -2);
    EXPECT_FALSE(Imported(anchor, {0x09, 0x00}));
    EXPECT_EQ(anchor.m_value, -2);
}

TEST(EnumICell, ConstructionHoldsTheGivenValueUnwrapped)
{
    EXPECT_EQ(ec_LibType().Get(), -1);
    EXPECT_EQ(ec_LibType(ec_LibType::err).Get(), -1);
    EXPECT_EQ(ec_LibType(7).Get(), 7);
    EXPECT_EQ(ec_LayHV().m_value, -1);
    EXPECT_EQ(ec_UiBoxVisibility(-1).m_value, -1);
}

TEST(EnumICell, TypedValueWrapsInBothDirections)
{
    struct Case {
        int v;
        std::int32_t stored;
    };
    const Case cases[] = {{-1, 4}, {5, 0}, {-5, 0}, {0, 0}, {4, 4}, {9, 4}, {-3, 2}};
    for (const Case& c : cases) {
        const ec_TVecMode::Value value = c.v;
        EXPECT_EQ(std::int32_t(value), c.stored) << c.v;
        ec_TVecMode cell(2);
        cell = c.v;
        EXPECT_EQ(cell.Get(), c.stored) << c.v;
    }
    ec_LayHV layout;
    layout = 2;
    EXPECT_EQ(layout.m_value, 0);
}

TEST(EnumICellDeathTest, TypedValueBelowMinusCountStops)
{
    ec_TVecMode cell;
    EXPECT_ASRT(cell = -6, "Value", "v>=(-ec_TVecMode::count)");
    EXPECT_ASRT(ec_RailProfile::Value(-5), "Value", "v>=(-ec_RailProfile::count)");
    EXPECT_ASRT(ec_LayHV::Value(-3), "Value", "v>=(-ec_LayHV::count)");
}

TEST(EnumICell, AccessorsAddressTheValue)
{
    ec_StairRail cell(1);
    *cell.GetP() = 3;
    EXPECT_EQ(cell.Get(), 3);
    cell.GetM() = 4;
    EXPECT_EQ(cell.GetC(), 4);
    EXPECT_EQ(&cell.GetC(), cell.GetP());
    EXPECT_EQ(cell.ValueCount(), 5);
}

TEST(EnumICell, CopyAndCopyValueTakeTheSourceValue)
{
    const ec_HV source(1);
    ec_HV target(0);
    Cell& as_cell = target;
    as_cell.Copy(source);
    EXPECT_EQ(target.Get(), 1);
    target.m_value = 0;
    as_cell.CopyValue(source);
    EXPECT_EQ(target.Get(), 1);

    const ec_LayHV layout(1);
    ec_LayHV layout_target(0);
    static_cast<Cell&>(layout_target).Copy(layout);
    EXPECT_EQ(layout_target.m_value, 1);
}

// A source of another class has no value where the target would read one.
TEST(EnumICellDeathTest, CopyFromAnotherClassStops)
{
    ec_HV target(0);
    EXPECT_ASRT(target.Copy(ec_LRC(2)), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    EXPECT_ASRT(target.Copy(Cell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    ec_LayHV layout(0);
    EXPECT_ASRT(layout.Copy(ec_UiBoxVisibility(1)), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

TEST(EnumICell, CellsOfOneEnumerationCompareEqualWhateverTheirValues)
{
    EXPECT_TRUE(ec_HV(0) == ec_HV(1));
    EXPECT_FALSE(ec_HV(0) == ec_LRC(0));
    EXPECT_FALSE(ec_HV(0) == Cell());
}

TEST(EnumICell, OnlyEnumICellClassesInheritEnumICell)
{
    EXPECT_TRUE(ec_HV().IsInherited<EnumICell>());
    EXPECT_TRUE(ec_HV().IsInherited<Cell>());
    EXPECT_FALSE(ec_LayHV().IsInherited<EnumICell>());
    EXPECT_TRUE(ec_LayHV().IsInherited<Cell>());
    EXPECT_FALSE(Cell::IsInherited(CellKey::ec_LayHV, CellKey::EnumICell));
    EXPECT_FALSE(Cell::IsInherited(CellKey::Cell, CellKey::EnumICell));
    EXPECT_EQ(Cell::Create(CellKey::EnumICell), nullptr);
}

// Older data hands an integer or a value of the class over: taken within the
// enumeration, refused outside it; other messages change nothing.
TEST(EnumICell, ProcessingTakesAnIntegerInRange)
{
    struct Case {
        std::int32_t sent, held;
    } const cases[] = {{1, 1}, {0, 0}, {-1, -1}, {2, 0}, {-2, 0}};
    for (const Case& c : cases) {
        ec_2D3D cell(0);
        IntCell msg;
        msg.m_value = c.sent;
        cell.Processing(msg);
        EXPECT_EQ(cell.m_value, c.held) << c.sent;
    }
    ec_2D3D cell(1);
    cell.Processing(ec_HV(0));
    EXPECT_EQ(cell.m_value, 1);
    // One of its own class, as a legacy tag carries it.
    cell.Processing(ec_2D3D(0));
    EXPECT_EQ(cell.m_value, 0);
    cell.Processing(ec_2D3D(5));
    EXPECT_EQ(cell.m_value, 0);
}

}  // namespace EnumICell_test


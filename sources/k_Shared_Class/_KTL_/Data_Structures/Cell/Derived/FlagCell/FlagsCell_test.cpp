#include "_KTL_/Data_Structures/Cell/Derived/FlagCell/FlagsCell.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace FlagsCell_test {

namespace {

using orbak_testing::Bytes;

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// Blocks of 3 bytes, so that the word spans a block boundary.
Bytes Exported(const Cell& cell)
{
    return orbak_testing::Exported(cell, 3);
}

bool Imported(Cell& cell, const Bytes& bytes)
{
    return orbak_testing::ImportFromBlocks(cell, bytes, 3);
}

} // namespace

TEST(FlagsCell, CreateByKeyGivesAnEmptySetOfTheClass)
{
    EXPECT_EQ(Cell::Create(0xb42a081a5659f60c), nullptr);
    struct Case {
        const char* name;
        std::uint64_t key;
    };
    const Case cases[] = {
        {"fc_UiEditStyle", 0xb72df741f08d87e7},
        {"fc_UiButtMode", 0xa4f842e92a2ff2b4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key, Crc64WE(c.name));
        std::unique_ptr<Cell> cell(Cell::Create(c.key));
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->CellSKey(), c.key);
        EXPECT_STREQ(cell->CellName(), c.name);
        EXPECT_EQ(cell->ParentSKey(), 0xb42a081a5659f60cu) << c.name;
        EXPECT_TRUE(cell->IsInherited(CellKey::FlagsCell)) << c.name;
        EXPECT_EQ(static_cast<const FlagsCell&>(*cell).Get(), 0u) << c.name;
        EXPECT_EQ(Exported(*cell), (Bytes{0x00, 0x00, 0x00, 0x00})) << c.name;
    }
    EXPECT_STREQ(fc_UiEditStyle::CellNameStat(), "fc_UiEditStyle");
    EXPECT_EQ(fc_UiEditStyle::CellSKeyStat(), CellKey::fc_UiEditStyle);
    EXPECT_FALSE(Cell().IsInherited(CellKey::FlagsCell));
}

TEST(FlagsCell, StreamBytesAreTheWordLittleEndian)
{
    const fc_UiEditStyle style(0x80000001u);
    EXPECT_EQ(Exported(style), (Bytes{0x01, 0x00, 0x00, 0x80}));
    fc_UiEditStyle back;
    EXPECT_TRUE(Imported(back, {0x01, 0x00, 0x00, 0x80}));
    EXPECT_EQ(back.Get(), 0x80000001u);

    fc_UiButtMode all;
    EXPECT_TRUE(Imported(all, {0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(all.Get(), 0xFFFFFFFFu);
}

TEST(FlagsCell, ImportWithFewerThanFourBytesFailsAndKeepsTheBits)
{
    fc_UiButtMode mode(0x5u);
    EXPECT_FALSE(Imported(mode, {0x01, 0x02, 0x03}));
    EXPECT_EQ(mode.Get(), 0x5u);
    EXPECT_FALSE(Imported(mode, {}));
    EXPECT_EQ(mode.Get(), 0x5u);
}

TEST(FlagsCell, GetMSetsBitsInPlace)
{
    fc_UiButtMode mode;
    mode.GetM() |= 1u << 31;
    mode.GetM() |= 1u << 2;
    EXPECT_EQ(mode.Get(), 0x80000004u);
    mode.GetM() &= ~(1u << 31);
    EXPECT_EQ(mode.Get(), 0x4u);
}

TEST(FlagsCell, CopyTakesTheBitsAndComparisonIgnoresThem)
{
    const fc_UiEditStyle source(0x12u);
    fc_UiEditStyle target(0x3u);
    EXPECT_TRUE(target == source);
    static_cast<Cell&>(target).Copy(source);
    EXPECT_EQ(target.Get(), 0x12u);
    target.m_flags = 0;
    static_cast<Cell&>(target).CopyValue(source);
    EXPECT_EQ(target.Get(), 0x12u);
    EXPECT_FALSE(fc_UiEditStyle() == fc_UiButtMode());
}

// A source of another set has no bits where the target would read them.
TEST(FlagsCellDeathTest, CopyFromAnotherClassStops)
{
    fc_UiEditStyle target;
    EXPECT_ASRT(target.Copy(fc_UiButtMode(1u)), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    EXPECT_ASRT(target.Copy(Cell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

}  // namespace FlagsCell_test

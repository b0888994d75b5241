#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Lang/MemBlock.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"

namespace DistCell_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

using orbak_platform::RecordingSysIO;

class DistCellTest : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

std::vector<std::uint8_t> Bytes(const MemBlock& block)
{
    MemBlockReader reader(const_cast<MemBlock&>(block));
    std::vector<std::uint8_t> bytes(reader.RemainingSize());
    EXPECT_TRUE(reader.ReadNextRaw(bytes.data(), bytes.size()));
    return bytes;
}

// The little-endian bytes of a double, from its bit pattern.
std::vector<std::uint8_t> LeBytes(std::uint64_t bits)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return bytes;
}

} // namespace

TEST(DistCell, IdentityIsItsOwnBelowDblCell)
{
    std::unique_ptr<Cell> cell(Cell::Create(0xc192119123276a27));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0xc192119123276a27u);
    EXPECT_EQ(cell->ParentSKey(), 0x8a5ac86916b5e1e4u);
    EXPECT_STREQ(cell->CellName(), "DistCell");
    EXPECT_EQ(static_cast<const DistCell&>(*cell).m_value, 0.0);
    EXPECT_TRUE(cell->IsInherited<DblCell>());
}

TEST_F(DistCellTest, SetTakesMetres)
{
    RecordingSysIO::SetMasterScale(0.01);
    DistCell dist;
    dist.Set(1.0);
    EXPECT_DOUBLE_EQ(dist.m_value, 100.0);
    // Through the base class too: tags set their values that way.
    static_cast<DblCell&>(dist).Set(0.25);
    EXPECT_DOUBLE_EQ(dist.m_value, 25.0);
}

// Streams carry metres: written in a centimetre document, read in a
// millimetre one.
TEST_F(DistCellTest, StreamCarriesMetresAcrossDocumentUnits)
{
    RecordingSysIO::SetMasterScale(0.01);
    DistCell dist;
    dist.m_value = 250.0;
    MemBlock block(1024);
    MemBlockWriter writer(block);
    EXPECT_TRUE(dist.Export(writer));
    // 2.5 is 0x4004000000000000.
    EXPECT_EQ(Bytes(block), LeBytes(0x4004000000000000ull));
    EXPECT_EQ(dist.m_value, 250.0);

    RecordingSysIO::SetMasterScale(0.001);
    DistCell back;
    MemBlockReader reader(block);
    EXPECT_TRUE(back.Import(reader, 2018.31));
    EXPECT_DOUBLE_EQ(back.m_value, 2500.0);
    EXPECT_EQ(reader.RemainingSize(), 0u);
}

TEST_F(DistCellTest, ShortStreamLeavesTheValue)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    const std::uint32_t four = 0x01020304;
    writer.WriteNextRaw(&four, sizeof(four));
    DistCell dist;
    dist.m_value = 7.0;
    MemBlockReader reader(block);
    EXPECT_FALSE(dist.Import(reader, 2018.31));
    EXPECT_EQ(dist.m_value, 7.0);
}

// Copies and messages move document units, whatever the scale.
TEST_F(DistCellTest, CopyAndMessagesKeepDocumentUnits)
{
    RecordingSysIO::SetMasterScale(0.01);
    DistCell src;
    src.m_value = 3.0;
    DistCell dist;
    dist.Copy(src);
    EXPECT_EQ(dist.m_value, 3.0);
    EXPECT_TRUE(static_cast<const Cell&>(dist) == src);

    DblCell plain;
    plain.m_value = 4.0;
    EXPECT_FALSE(dist.Processing(plain).IsObj());
    EXPECT_EQ(dist.m_value, 4.0);
    EXPECT_FALSE(static_cast<const Cell&>(dist) == plain);
}

}  // namespace DistCell_test

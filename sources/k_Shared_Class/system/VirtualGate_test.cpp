#include "system/VirtualGate.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Lang/MemBlock.h"

TEST(VirtualGate, IsAnAbstractCellClass)
{
    EXPECT_EQ(VirtualGate::CellSKeyStat(), 0xefe87d631dc051bcULL);
    EXPECT_EQ(VirtualGate::ParentSKeyStat(), Cell::CellSKeyStat());
    EXPECT_STREQ(VirtualGate::CellNameStat(), "VirtualGate");
    EXPECT_EQ(VirtualGate::Create(), nullptr);
}

TEST(VirtualGate_Get_GateMode_Msg, NewMessageHoldsMinusOne)
{
    std::unique_ptr<Cell> msg(VirtualGate_Get_GateMode_Msg::Create());
    EXPECT_EQ(msg->CellSKey(), 0xbe1cd6488efe7a8cULL);
    EXPECT_EQ(msg->ParentSKey(), Cell::CellSKeyStat());
    EXPECT_EQ(static_cast<VirtualGate_Get_GateMode_Msg&>(*msg).m_mode, -1);
}

TEST(VirtualGate_Get_GateMode_Msg, ModeTravelsAsFourLittleEndianBytes)
{
    VirtualGate_Get_GateMode_Msg src;
    src.m_mode = 0x01020304;
    MemBlock mb(1024);
    MemBlockWriter writer(mb);
    ASSERT_TRUE(src.Export(writer));
    unsigned char bytes[4] = {};
    MemBlockReader raw(mb);
    ASSERT_TRUE(raw.ReadNextRaw(bytes, 4));
    EXPECT_EQ(mb.Size(), 4u);
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);

    VirtualGate_Get_GateMode_Msg dst;
    MemBlockReader reader(mb);
    ASSERT_TRUE(dst.Import(reader, 2018.31));
    EXPECT_EQ(dst.m_mode, 0x01020304);
}

TEST(VirtualGate_Get_GateMode_Msg, ShortStreamAnswersFalseAndKeepsTheMode)
{
    MemBlock mb(1024);
    MemBlockWriter writer(mb);
    writer.WriteNextRaw("\x01\x02", 2);
    VirtualGate_Get_GateMode_Msg msg;
    msg.m_mode = 1;
    MemBlockReader reader(mb);
    EXPECT_FALSE(msg.Import(reader, 2018.31));
    EXPECT_EQ(msg.m_mode, 1);
}

#include "system/VirtualGate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

namespace VirtualGate_test {

namespace {

// A gate that records every write and can be told to fail the n-th one;
// only writing and closing are used here.
class RecordingGate : public VirtualGate {
public:
    void Copy(const GateKey&) override {}
    bool Open(int) override { return true; }
    bool Read(void*, std::uint64_t) override { return false; }
    bool IsOpen() const override { return true; }
    const GateKey& Key() const override { AsrtInvalidRef(); }
    bool Write(const void* data, std::uint64_t size) override
    {
        sizes.push_back(size);
        if (static_cast<int>(sizes.size()) == fail_at)
            return false;
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        written.insert(written.end(), bytes, bytes + size);
        return true;
    }
    bool Close() override
    {
        closes++;
        return true;
    }

    std::vector<std::uint64_t> sizes;
    std::vector<unsigned char> written;
    int fail_at = -1;
    int closes = 0;
};

// Bytes that differ from their neighbours, so a misplaced piece shows.
std::vector<unsigned char> Pattern(std::size_t n)
{
    std::vector<unsigned char> bytes(n);
    for (std::size_t i = 0; i < n; i++)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

} // namespace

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

TEST(WriteMemBlockToStream, WritesOnePiecePerBlock)
{
    MemBlock mb(1024);
    MemBlockWriter w(mb);
    std::vector<unsigned char> data = Pattern(2500);
    w.WriteNextRaw(data.data(), data.size());

    RecordingGate gate;
    EXPECT_TRUE(WriteMemBlockToStream(gate, mb));
    EXPECT_EQ(gate.sizes, (std::vector<std::uint64_t>{1024, 1024, 452}));
    EXPECT_EQ(gate.written, data);
    EXPECT_EQ(gate.closes, 0); // the caller closes
}

TEST(WriteMemBlockToStream, EmptyBlockWritesNothing)
{
    MemBlock mb(1024);
    RecordingGate gate;
    EXPECT_TRUE(WriteMemBlockToStream(gate, mb));
    EXPECT_TRUE(gate.sizes.empty());
}

TEST(WriteMemBlockToStream, FailedWriteClosesTheGateAndAnswersFalse)
{
    MemBlock mb(1024);
    MemBlockWriter w(mb);
    std::vector<unsigned char> data = Pattern(2500);
    w.WriteNextRaw(data.data(), data.size());

    RecordingGate gate;
    gate.fail_at = 2;
    EXPECT_FALSE(WriteMemBlockToStream(gate, mb));
    EXPECT_EQ(gate.sizes.size(), 2u);
    EXPECT_EQ(gate.closes, 1);
    EXPECT_EQ(mb.Size(), 2500u);
}

}  // namespace VirtualGate_test

#include "system/Gates/ClipboardGate.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/GateKey.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/WndGx.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/ClipboardWnd.h"

namespace ClipboardGate_test {

namespace {

using orbak_testing::ClipboardWnd;

ClipboardWnd* g_wnd = nullptr;

void Enter(ClipboardWnd* wnd)
{
    ASSERT_TRUE(orbak_testing::EnterClipboardWnd(wnd));
}

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells});

// Each test has the window whose clipboard the gates use; other tests of the
// binary see no window.
class ClipboardGateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_wnd = new ClipboardWnd();
        g_wnd->clipboard = "untouched";
        Enter(g_wnd);
    }

    void TearDown() override
    {
        orbak_testing::LeaveClipboardWnd(*g_wnd);
        delete g_wnd;
        g_wnd = nullptr;
    }

    std::string WriteThrough(const std::string& bytes)
    {
        ClipboardGate gate;
        EXPECT_TRUE(gate.Open(1));
        EXPECT_TRUE(gate.Write(bytes.data(), bytes.size()));
        EXPECT_TRUE(gate.Close());
        return g_wnd->clipboard;
    }
};

} // namespace

TEST_F(ClipboardGateTest, IsARegisteredGateClassAnsweringTheStaticKey)
{
    EXPECT_EQ(ClipboardGate::CellSKeyStat(), 0xe369951d84d39b26ULL);
    EXPECT_EQ(ClipboardGate::ParentSKeyStat(), 0xefe87d631dc051bcULL);
    EXPECT_STREQ(ClipboardGate::CellNameStat(), "ClipboardGate");
    std::unique_ptr<Cell> made(Cell::Create(CellKey::ClipboardGate));
    ASSERT_NE(made, nullptr);
    ClipboardGate& gate = static_cast<ClipboardGate&>(*made);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(&gate.Key(), &s_clipboardgatekey);
    gate.Copy(ClipboardGateKey());
}

// RFC 4648, section 10, both ways; one byte more than the text holds is
// refused.
TEST_F(ClipboardGateTest, Rfc4648VectorsRoundTrip)
{
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteThrough(c.bytes), c.text) << c.bytes;

        ClipboardGate gate;
        ASSERT_TRUE(gate.Open(0));
        const std::size_t n = std::strlen(c.bytes);
        char got[8] = {};
        EXPECT_TRUE(gate.Read(got, n)) << c.text;
        EXPECT_STREQ(got, c.bytes);
        EXPECT_FALSE(gate.Read(got, 1)) << c.text;
        EXPECT_TRUE(gate.Close());
    }
    EXPECT_EQ(g_wnd->writes, 6);
}

TEST_F(ClipboardGateTest, ClosingWithoutBytesHandsNothingOver)
{
    ClipboardGate gate;
    ASSERT_TRUE(gate.Open(1));
    EXPECT_TRUE(gate.Close());
    EXPECT_EQ(g_wnd->clipboard, "untouched");
    EXPECT_EQ(g_wnd->writes, 0);
}

// Text that is not Base64 is no error: the gate opens with no bytes.
TEST_F(ClipboardGateTest, TextThatIsNotBase64OpensEmpty)
{
    const char* texts[] = {"", "abc", "ab=c", "Zm 9", "Zg=a", "=Zg=", "Zm9v\n"};
    for (const char* text : texts) {
        g_wnd->clipboard = text;
        ClipboardGate gate;
        ASSERT_TRUE(gate.Open(0)) << text;
        EXPECT_TRUE(gate.IsOpen()) << text;
        char c = 0;
        EXPECT_FALSE(gate.Read(&c, 1)) << text;
        EXPECT_TRUE(gate.Read(&c, 0)) << text;
        Container<Chunk> list;
        gate.Close();
        EXPECT_FALSE(ReadChunks(gate, list)) << text;
    }
}

// A size that would wrap the end position is refused like any read past
// the end.
TEST_F(ClipboardGateTest, AReadPastTheBytesAnswersFalseAndKeepsThePosition)
{
    g_wnd->clipboard = "Zm9vYmFy";
    ClipboardGate gate;
    ASSERT_TRUE(gate.Open(0));
    char got[5] = {};
    ASSERT_TRUE(gate.Read(got, 2));
    EXPECT_FALSE(gate.Read(got, std::numeric_limits<std::uint64_t>::max()));
    EXPECT_FALSE(gate.Read(got, 5));
    EXPECT_TRUE(gate.Read(got, 4));
    EXPECT_STREQ(got, "obar");
}

TEST_F(ClipboardGateTest, ChunkListRoundTrip)
{
    Container<Chunk> list;
    Chunk& chunk = list.AddNew(1);
    chunk.m_skey = CellKey::IntCell;
    chunk.m_version.SetString("2018.3100");
    MemBlockWriter writer(chunk.m_data);
    const std::int32_t value = 7;
    writer.WriteNextRaw(&value, sizeof(value));
    ClipboardGate gate;
    ASSERT_TRUE(WriteChunks(gate, list));
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(g_wnd->clipboard.size() % 4, 0u);

    Container<Chunk> read;
    ASSERT_TRUE(ReadChunks(gate, read));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Get(0).m_skey, CellKey::IntCell);
    EXPECT_EQ(read.Get(0).m_data.Size(), 4u);
}

TEST_F(ClipboardGateTest, DestroyingTheGateStillHandsTheBytesOver)
{
    {
        ClipboardGate gate;
        ASSERT_TRUE(gate.Open(1));
        gate.Write("foo", 3);
    }
    EXPECT_EQ(g_wnd->clipboard, "Zm9v");
}

// Bytes the clipboard did not take, or that have no window left to take
// them, make Close answer false.
TEST_F(ClipboardGateTest, CloseAnswersFalseWhenTheBytesCouldNotBeHandedOver)
{
    g_wnd->refuse = true;
    ClipboardGate refused;
    ASSERT_TRUE(refused.Open(1));
    refused.Write("foo", 3);
    EXPECT_FALSE(refused.Close());
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_EQ(g_wnd->clipboard, "untouched");

    const HddGateKey key(Path<char>("window.orbak"));
    s_gcelltable.ExcludeCell(key, *g_wnd);
    ClipboardWnd* passing = new ClipboardWnd();
    Enter(passing);
    ClipboardGate orphaned;
    ASSERT_TRUE(orphaned.Open(1));
    orphaned.Write("foo", 3);
    s_gcelltable.ExcludeCell(key, *passing);
    delete passing;
    EXPECT_FALSE(orphaned.Close());
    // Without a window and without bytes there is nothing to fail.
    EXPECT_TRUE(orphaned.Close());
    Enter(g_wnd);
}

TEST_F(ClipboardGateTest, BytesBeyondOneClipboardTextAreRefused)
{
    ClipboardGate gate;
    ASSERT_TRUE(gate.Open(1));
    EXPECT_FALSE(gate.Write("x", std::uint64_t{1} << 31));
    EXPECT_FALSE(gate.Write("x", std::numeric_limits<std::uint64_t>::max()));
    EXPECT_TRUE(gate.Write("x", 1));
    EXPECT_TRUE(gate.Close());
    EXPECT_EQ(g_wnd->clipboard, "eA==");
}

using ClipboardGateDeathTest = ClipboardGateTest;

TEST_F(ClipboardGateDeathTest, MisuseStops)
{
    {
        ClipboardGate gate;
        char c = 0;
        EXPECT_ASRT(gate.Write("x", 1), "Write", "false");
        EXPECT_ASRT(gate.Read(&c, 1), "Read", "false");
        ASSERT_TRUE(gate.Open(1));
        EXPECT_ASRT(gate.Open(0), "Open", "false");
        EXPECT_ASRT(gate.Read(&c, 1), "Read", "false");
        gate.Close();
        ASSERT_TRUE(gate.Open(0));
        EXPECT_ASRT(gate.Write("x", 1), "Write", "false");
        EXPECT_ASRT(gate.Copy(s_dragdropgatekey), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    }
    EXPECT_ASRT(
        {
            orbak_testing::LeaveClipboardWnd(*g_wnd);
            ClipboardGate gate;
        },
        "WndM", "\"WndGx is not in GCellTable? .. or has different path!\" && item != nullptr");
}

}  // namespace ClipboardGate_test

#include "system/Gates/HddGate.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Lang/MemBlock.h"
#include "platform/system/RecordingSysIO.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/RegisterGateCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/TempDir.h"

namespace HddGate_test {

namespace {

using orbak_platform::RecordingSysIO;
using orbak_testing::TempDir;

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells});

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A disk key whose path is empty, as a key read back from an empty string.
HddGateKey EmptyPathKey()
{
    MemBlock mb(64);
    MemBlockWriter writer(mb);
    DynamicString<char>().Export(writer);
    HddGateKey key(Path<char>("placeholder"));
    MemBlockReader reader(mb);
    EXPECT_TRUE(key.Import(reader, 2018.31));
    return key;
}

const std::string& PathOf(const HddGate& gate)
{
    static std::string path;
    path = static_cast<const HddGateKey&>(gate.Key()).GetPath().String();
    return path;
}

} // namespace

TEST(HddGate, IsARegisteredGateClass)
{
    EXPECT_EQ(HddGate::CellSKeyStat(), 0xf82f227a353dfff7ULL);
    EXPECT_EQ(HddGate::ParentSKeyStat(), 0xefe87d631dc051bcULL);
    EXPECT_STREQ(HddGate::CellNameStat(), "HddGate");
    std::unique_ptr<Cell> gate(Cell::Create(CellKey::HddGate));
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(static_cast<HddGate&>(*gate).IsOpen());
    // The default key names the next document of the counter.
    const std::string path = PathOf(static_cast<HddGate&>(*gate));
    EXPECT_EQ(path.rfind("document", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 6), ".orbak");
}

TEST(HddGate, BytesWrittenReadBackIdentically)
{
    TempDir dir;
    const std::string file = dir.File("bytes.orbak");
    HddGate gate(Path<char>(file.c_str()));
    ASSERT_TRUE(gate.Open(1));
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_TRUE(gate.Write("abc", 3));
    EXPECT_TRUE(gate.Write("de", 2));
    EXPECT_TRUE(gate.Close());
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(ReadAll(file), "abcde");

    HddGate reader(Path<char>(file.c_str()));
    ASSERT_TRUE(reader.Open(0));
    char got[6] = {};
    EXPECT_TRUE(reader.Read(got, 5));
    EXPECT_STREQ(got, "abcde");
    EXPECT_FALSE(reader.Read(got, 1));
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_TRUE(reader.Close());
}

TEST(HddGate, WritingCreatesMissingFoldersAndReadingAMissingFileFails)
{
    TempDir dir;
    const std::string file = dir.File("a/b/c.orbak");
    HddGate writer(Path<char>(file.c_str()));
    ASSERT_TRUE(writer.Open(1));
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));

    HddGate reader(Path<char>(dir.File("missing.orbak").c_str()));
    EXPECT_FALSE(reader.Open(0));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.Close());
}

// The old file stays as it was until the new one is whole, and nothing is
// left beside it; a device is written in place.
TEST(HddGate, AReplacingGateSwapsTheOldFileAtTheClose)
{
    TempDir dir;
    const std::string file = dir.File("p.orbak");
    HddGate gate(Path<char>(file.c_str()), true);
    ASSERT_TRUE(gate.Open(1));
    EXPECT_TRUE(gate.Write("old", 3));
    EXPECT_TRUE(gate.Close());
    ASSERT_TRUE(gate.Open(1));
    EXPECT_TRUE(gate.Write("new!", 4));
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_TRUE(gate.Close());
    EXPECT_EQ(ReadAll(file), "new!");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"p.orbak"});

    HddGate full(Path<char>("/dev/full"), true);
    ASSERT_TRUE(full.Open(1));
    full.Write("abc", 3);
    EXPECT_FALSE(full.Close());
}

TEST(HddGate, ZeroByteWriteAndReadTouchNothing)
{
    TempDir dir;
    const std::string file = dir.File("z.orbak");
    HddGate gate(Path<char>(file.c_str()));
    ASSERT_TRUE(gate.Open(1));
    EXPECT_TRUE(gate.Write("x", 1));
    EXPECT_TRUE(gate.Write(nullptr, 0));
    EXPECT_TRUE(gate.Close());
    EXPECT_EQ(ReadAll(file), "x");
    ASSERT_TRUE(gate.Open(0));
    EXPECT_TRUE(gate.Read(nullptr, 0));
    char c = 0;
    EXPECT_TRUE(gate.Read(&c, 1));
    EXPECT_EQ(c, 'x');
}

// A full disk is no success: the bytes fit the buffer, and the flush at the
// close fails.
TEST(HddGate, CloseAfterWritingToAFullDiskAnswersFalse)
{
    HddGate gate(Path<char>("/dev/full"));
    ASSERT_TRUE(gate.Open(1));
    gate.Write("abc", 3);
    EXPECT_FALSE(gate.Close());
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_TRUE(gate.Close());

    Container<Chunk> none;
    EXPECT_FALSE(WriteChunks(gate, none));
    EXPECT_FALSE(gate.IsOpen());
}

TEST(HddGate, CopyTakesTheKeysPathForTheNextOpen)
{
    TempDir dir;
    HddGate gate(Path<char>(dir.File("first.orbak").c_str()));
    const std::string second = dir.File("second.orbak");
    gate.Copy(HddGateKey(Path<char>(second.c_str())));
    EXPECT_EQ(PathOf(gate), second);
    ASSERT_TRUE(gate.Open(1));
    EXPECT_TRUE(gate.Close());
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_FALSE(std::filesystem::exists(dir.File("first.orbak")));
}

// An empty path asks for a file; a chosen path whose last part has no dot
// gets ".orbak".
TEST(HddGate, EmptyPathAsksForAFileThroughTheDialogs)
{
    TempDir dir;
    RecordingSysIO& sysio = RecordingSysIO::Installed();
    struct Case {
        int mode;
        std::string chosen;
        std::string opened;
    };
    std::filesystem::create_directories(dir.File("x.d"));
    const Case cases[] = {
        {1, dir.File("a"), dir.File("a.orbak")},
        {1, dir.File("a.b"), dir.File("a.b")},
        {1, dir.File("x.d/a"), dir.File("x.d/a.orbak")},
        {0, dir.File("a"), dir.File("a.orbak")},
    };
    for (const Case& c : cases) {
        sysio.Reset();
        sysio.AnswerSelection(c.chosen.c_str());
        HddGate gate(Path<char>("unused"));
        gate.Copy(EmptyPathKey());
        ASSERT_TRUE(gate.Open(c.mode)) << c.chosen;
        EXPECT_EQ(PathOf(gate), c.opened);
        EXPECT_TRUE(gate.Close());
        EXPECT_TRUE(std::filesystem::exists(c.opened)) << c.opened;
        ASSERT_EQ(sysio.Calls().size(), 1u);
        EXPECT_EQ(sysio.Calls()[0].op, c.mode == 1 ? "SelectFileSave" : "SelectFileLoad");
        EXPECT_EQ(sysio.Calls()[0].text, c.mode == 1 ? "Save ORbak file" : "Open ORbak file");
        EXPECT_EQ(sysio.Calls()[0].filter, SysIO::FILTER_ORBAK);
    }

    sysio.Reset();
    sysio.CancelSelection();
    HddGate gate(Path<char>("unused"));
    gate.Copy(EmptyPathKey());
    EXPECT_FALSE(gate.Open(1));
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_TRUE(gate.Key().CellSKey() == CellKey::HddGateKey);
    EXPECT_EQ(PathOf(gate), "");
}

// A list of two chunks, one of them over 3 MiB, through a file.
TEST(HddGate, ChunkListRoundTrip)
{
    TempDir dir;
    Container<Chunk> list;
    Chunk& big = list.AddNew(1);
    big.m_skey = CellKey::IntCell;
    big.m_version.SetString("2018.3100");
    std::vector<unsigned char> data(3 * 1048576 + 17);
    for (std::size_t i = 0; i < data.size(); i++)
        data[i] = static_cast<unsigned char>(i * 7 + (i >> 12));
    MemBlockWriter writer(big.m_data);
    writer.WriteNextRaw(data.data(), data.size());
    list.AddNew(1).m_skey = CellKey::HCell;

    HddGate gate(Path<char>(dir.File("list.orbak").c_str()));
    ASSERT_TRUE(WriteChunks(gate, list));
    EXPECT_FALSE(gate.IsOpen());
    Container<Chunk> read;
    ASSERT_TRUE(ReadChunks(gate, read));
    EXPECT_FALSE(gate.IsOpen());
    ASSERT_EQ(read.Count(), 2);
    std::vector<unsigned char> back(read.Get(0).m_data.Size());
    MemBlockReader reader(read.Get(0).m_data);
    ASSERT_TRUE(reader.ReadNextRaw(back.data(), back.size()));
    EXPECT_EQ(back, data);
    EXPECT_EQ(read.Get(1).m_skey, CellKey::HCell);
}

TEST(HddGateDeathTest, MisuseStops)
{
    TempDir dir;
    HddGate gate(Path<char>(dir.File("m.orbak").c_str()));
    char c = 0;
    EXPECT_ASRT(gate.Write("x", 1), "Write", "false");
    EXPECT_ASRT(gate.Read(&c, 1), "Read", "false");
    ASSERT_TRUE(gate.Open(1));
    EXPECT_ASRT(gate.Open(1), "Open", "false");
    EXPECT_ASRT(gate.Read(&c, 1), "Read", "false");
    gate.Close();
    ASSERT_TRUE(gate.Open(0));
    EXPECT_ASRT(gate.Write("x", 1), "Write", "false");
    EXPECT_ASRT(gate.Copy(s_clipboardgatekey), "Copy", "src.CellSKey() == 0xfe90b757aed0b450");
    EXPECT_ASRT(HddGate(Path<char>("")), "HddGateKey", "m_path.Count() != 0");
}

}  // namespace HddGate_test

#include "system/Gates/ChunkList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCellAct.h"
#include "system/Gates/GateKey.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/VirtualGate.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace ChunkList_test {

namespace {

using Bytes = std::vector<unsigned char>;

// A gate over bytes in memory that notes every read size and can be told to
// refuse opening or to fail its n-th write.
class MemGate : public VirtualGate {
    CELL_HEAD_IDENTITY(Crc64WE("TestMemGate"), VirtualGate::CellSKeyStat(), "TestMemGate")

    void Copy(const GateKey&) override {}
    bool Open(int mode) override
    {
        opens.push_back(mode);
        if (refuse_open)
            return false;
        m_mode = mode;
        m_pos = 0;
        if (mode == 1)
            bytes.clear();
        return true;
    }
    bool Close() override
    {
        if (m_mode != -1)
            closes++;
        m_mode = -1;
        return true;
    }
    bool Write(const void* data, std::uint64_t size) override
    {
        EXPECT_EQ(m_mode, 1);
        if (++writes == fail_write)
            return false;
        const unsigned char* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return true;
    }
    bool Read(void* data, std::uint64_t size) override
    {
        EXPECT_EQ(m_mode, 0);
        reads.push_back(size);
        if (size > bytes.size() - m_pos)
            return false;
        std::memcpy(data, bytes.data() + m_pos, size);
        m_pos += size;
        return true;
    }
    bool IsOpen() const override { return m_mode != -1; }
    const GateKey& Key() const override { return s_clipboardgatekey; }

    Bytes bytes;
    std::vector<std::uint64_t> reads;
    std::vector<int> opens;
    int closes = 0;
    int writes = 0;
    int fail_write = 0;
    bool refuse_open = false;

private:
    int m_mode = -1;
    std::uint64_t m_pos = 0;
};

// An HCell whose stream cannot be written.
class UnwritableCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestUnwritableCell"), HCell::CellSKeyStat(), "TestUnwritableCell")
    static Cell* Create() { return new UnwritableCell(); }
    bool Export(MemBlockWriter&) const override { return false; }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells}, {CellClass<UnwritableCell>()});

template <class T>
void Put(Bytes& out, T value)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

void PutText(Bytes& out, const char* text)
{
    Put(out, static_cast<std::int32_t>(std::strlen(text)));
    for (const char* c = text; *c != 0; c++)
        Put(out, static_cast<std::int16_t>(static_cast<signed char>(*c)));
}

Bytes Pattern(std::size_t n)
{
    Bytes data(n);
    for (std::size_t i = 0; i < n; i++)
        data[i] = static_cast<unsigned char>((i * 131) ^ (i >> 8));
    return data;
}

Bytes DataOf(const Chunk& chunk)
{
    Bytes data(chunk.m_data.Size());
    MemBlockReader reader(chunk.m_data);
    if (!data.empty()) {
        EXPECT_TRUE(reader.ReadNextRaw(data.data(), data.size()));
    }
    return data;
}

Chunk* NewChunk(std::uint64_t skey, std::int32_t child_count, const Bytes& data)
{
    Chunk* chunk = new Chunk(skey, child_count);
    MemBlockWriter writer(chunk->m_data);
    writer.WriteNextRaw(data.data(), data.size());
    return chunk;
}

void Append(Container<Chunk>& list, Chunk* chunk)
{
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, chunk, 1);
}

// The bytes of one chunk in the current layout, built field by field.
Bytes ChunkImage(std::uint64_t skey, std::int32_t marker, std::int32_t child_count, const Bytes& data,
                 std::uint64_t crc, const char* version)
{
    Bytes out;
    Put(out, skey);
    Put(out, marker);
    Put(out, std::uint64_t{0});
    Put(out, child_count);
    Put(out, static_cast<std::uint64_t>(data.size()));
    Put(out, crc);
    if (version != nullptr) {
        Put(out, static_cast<std::uint64_t>(4 + 2 * std::strlen(version)));
        PutText(out, version);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes ListImage(const std::vector<Bytes>& chunks)
{
    Bytes out;
    Put(out, static_cast<std::uint32_t>(chunks.size()));
    for (const Bytes& c : chunks)
        out.insert(out.end(), c.begin(), c.end());
    return out;
}

} // namespace

TEST(ChunkList, EmptyListIsFourZeroBytesAndReadsBackAsNoChunks)
{
    MemGate gate;
    Container<Chunk> none;
    EXPECT_TRUE(WriteChunks(gate, none));
    EXPECT_EQ(gate.bytes, (Bytes{0, 0, 0, 0}));
    EXPECT_FALSE(gate.IsOpen());

    Container<Chunk> read;
    EXPECT_TRUE(ReadChunks(gate, read));
    EXPECT_EQ(read.Count(), 0);
    EXPECT_FALSE(gate.IsOpen());
}

// The whole byte image, with the CRC taken by the byte-wise form apart from
// the writer's, and the chunk's fields read back.
TEST(ChunkList, WritesTheStatedLayoutAndReadsItBack)
{
    const Bytes data = Pattern(300);
    Container<Chunk> list;
    Append(list, NewChunk(CellKey::IntCell, 3, data));
    list.GetM(0).m_reserved = 0;
    MemGate gate;
    ASSERT_TRUE(WriteChunks(gate, list));
    const std::uint64_t crc = Crc64WE(data.data(), data.size());
    EXPECT_EQ(gate.bytes, ListImage({ChunkImage(CellKey::IntCell, -2, 3, data, crc, "2018.3100")}));
    EXPECT_EQ(gate.closes, 1);

    // The version block of "2018.3100": 22 bytes, the count then 16-bit units.
    const Bytes version(gate.bytes.begin() + 4 + 40, gate.bytes.begin() + 4 + 48 + 22);
    EXPECT_EQ(version[0], 22);
    const Bytes block(version.begin() + 8, version.end());
    EXPECT_EQ(block, (Bytes{9, 0, 0, 0, '2', 0, '0', 0, '1', 0, '8', 0, '.', 0, '3', 0, '1', 0, '0', 0, '0', 0}));

    Container<Chunk> read;
    ASSERT_TRUE(ReadChunks(gate, read));
    ASSERT_EQ(read.Count(), 1);
    const Chunk& c = read.Get(0);
    EXPECT_EQ(c.m_skey, CellKey::IntCell);
    EXPECT_STREQ(c.m_version.String(), "2018.3100");
    EXPECT_EQ(c.m_reserved, 0u);
    EXPECT_EQ(c.m_child_count, 3);
    EXPECT_EQ(DataOf(c), data);
    EXPECT_FALSE(gate.IsOpen());
}

TEST(ChunkList, ReadingAppendsAndKeepsWhatTheListHeld)
{
    Container<Chunk> list;
    Append(list, NewChunk(CellKey::IntCell, 0, {1, 2}));
    Append(list, NewChunk(CellKey::HCell, 1, {}));
    MemGate gate;
    ASSERT_TRUE(WriteChunks(gate, list));
    // An empty data block goes as size 0 and CRC 0.
    const Bytes second(gate.bytes.end() - 48 - 22, gate.bytes.end());
    EXPECT_EQ(second, ChunkImage(CellKey::HCell, -2, 1, {}, 0, "2018.3100"));

    Container<Chunk> read;
    Append(read, NewChunk(CellKey::DblCell, 0, {9}));
    ASSERT_TRUE(ReadChunks(gate, read));
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Get(0).m_skey, CellKey::DblCell);
    EXPECT_EQ(read.Get(1).m_skey, CellKey::IntCell);
    EXPECT_EQ(DataOf(read.Get(1)), (Bytes{1, 2}));
    EXPECT_EQ(read.Get(2).m_skey, CellKey::HCell);
    EXPECT_EQ(read.Get(2).m_data.Size(), 0u);
}

// Both older layouts read as version 5.2036; marker -1 still reads its block.
TEST(ChunkList, OlderLayoutsReadAsVersion52036)
{
    struct Case {
        const char* what;
        std::int32_t marker;
        const char* stored_version;
    };
    const Case cases[] = {
        {"marker -1", -1, "2018.3100"},
        {"marker 0, no version fields", 0, nullptr},
        {"marker 7, no version fields", 7, nullptr},
    };
    const Bytes data = {5, 6, 7};
    for (const Case& c : cases) {
        MemGate gate;
        gate.bytes = ListImage({ChunkImage(CellKey::IntCell, c.marker, 0, data, Crc64WE(data.data(), 3),
                                           c.stored_version)});
        Container<Chunk> read;
        ASSERT_TRUE(ReadChunks(gate, read)) << c.what;
        ASSERT_EQ(read.Count(), 1) << c.what;
        EXPECT_STREQ(read.Get(0).m_version.String(), "5.2036") << c.what;
        EXPECT_EQ(DataOf(read.Get(0)), data) << c.what;
    }
}

TEST(ChunkList, AStoredCrcOfZeroIsNotChecked)
{
    const Bytes data = {1, 2, 3, 4};
    MemGate gate;
    gate.bytes = ListImage({ChunkImage(CellKey::IntCell, -2, 0, data, 0, "2018.3100")});
    Container<Chunk> read;
    EXPECT_TRUE(ReadChunks(gate, read));
    EXPECT_EQ(DataOf(read.Get(0)), data);
}

// Damaged input of every kind: false, the gate closed, the list as it was.
TEST(ChunkList, DamagedInputAnswersFalseAndLeavesTheListAsItWas)
{
    const Bytes data = Pattern(40);
    const std::uint64_t crc = Crc64WE(data.data(), data.size());
    const Bytes good = ChunkImage(CellKey::IntCell, -2, 0, data, crc, "2018.3100");
    Bytes flipped = ListImage({good, good});
    flipped.back() ^= 0x10;
    Bytes zero_version = ListImage({ChunkImage(CellKey::IntCell, -2, 0, data, crc, nullptr)});
    zero_version.insert(zero_version.begin() + 4 + 40, 8, 0);
    Bytes zero_version_old = zero_version;
    zero_version_old[4 + 8] = 0xff; // marker -1
    Bytes bad_version = ListImage({ChunkImage(CellKey::IntCell, -2, 0, data, crc, "2018.3100")});
    bad_version[4 + 48] = 0xff; // a negative character count
    Bytes trailing = ListImage({good});
    trailing.push_back(0);
    Bytes more_chunks = ListImage({good});
    more_chunks[0] = 2;
    const struct {
        const char* what;
        Bytes input;
    } cases[] = {
        {"changed data byte", flipped},
        {"unregistered class key", ListImage({ChunkImage(Crc64WE("NoSuchClass"), -2, 0, data, crc, "2018.3100")})},
        {"version size 0", zero_version},
        {"version size 0, marker -1", zero_version_old},
        {"unreadable version text", bad_version},
        {"a byte after the list", trailing},
        {"fewer chunks than counted", more_chunks},
        {"nothing at all", {}},
    };
    for (const auto& c : cases) {
        MemGate gate;
        gate.bytes = c.input;
        Container<Chunk> read;
        Append(read, NewChunk(CellKey::DblCell, 0, {9}));
        EXPECT_FALSE(ReadChunks(gate, read)) << c.what;
        EXPECT_FALSE(gate.IsOpen()) << c.what;
        EXPECT_EQ(gate.closes, 1) << c.what;
        ASSERT_EQ(read.Count(), 1) << c.what;
        EXPECT_EQ(read.Get(0).m_skey, CellKey::DblCell) << c.what;
    }
}

TEST(ChunkList, UnregisteredKeyStopsRightAfterTheKey)
{
    MemGate gate;
    gate.bytes = ListImage({ChunkImage(Crc64WE("NoSuchClass"), -2, 0, {1}, 0, "2018.3100")});
    Container<Chunk> read;
    EXPECT_FALSE(ReadChunks(gate, read));
    EXPECT_EQ(gate.reads, (std::vector<std::uint64_t>{4, 8}));
}

TEST(ChunkList, ATruncationAtAnyOffsetAnswersFalse)
{
    Container<Chunk> list;
    Append(list, NewChunk(CellKey::IntCell, 0, Pattern(10)));
    Append(list, NewChunk(CellKey::HCell, 2, {}));
    Append(list, NewChunk(CellKey::StringCell, 0, Pattern(3)));
    MemGate written;
    ASSERT_TRUE(WriteChunks(written, list));
    for (std::size_t cut = 0; cut < written.bytes.size(); cut++) {
        MemGate gate;
        gate.bytes.assign(written.bytes.begin(), written.bytes.begin() + cut);
        Container<Chunk> read;
        EXPECT_FALSE(ReadChunks(gate, read)) << cut;
        EXPECT_FALSE(gate.IsOpen()) << cut;
        EXPECT_EQ(read.Count(), 0) << cut;
    }
}

// Large data comes in pieces of at most 1 MiB, which is also the block size;
// the pieces grow from 4 KiB with the bytes read, so that a size the input
// only claims costs nothing.
TEST(ChunkList, DataOverThreeMiBReadsInGrowingPiecesOfAtMostOneMiB)
{
    const std::uint64_t mib = 1048576;
    const Bytes data = Pattern(3 * mib + 5);
    Container<Chunk> list;
    Append(list, NewChunk(CellKey::IntCell, 0, data));
    MemGate gate;
    ASSERT_TRUE(WriteChunks(gate, list));

    gate.reads.clear();
    Container<Chunk> read;
    ASSERT_TRUE(ReadChunks(gate, read));
    std::vector<std::uint64_t> expected;
    for (std::uint64_t piece = 4096, done = 0; done < data.size(); done += piece) {
        piece = std::min({done < 4096 ? std::uint64_t{4096} : done, mib, data.size() - done});
        expected.push_back(piece);
    }
    expected.push_back(1);
    const std::vector<std::uint64_t> tail(gate.reads.end() - static_cast<long>(expected.size()), gate.reads.end());
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(expected.front(), 4096u);
    EXPECT_EQ(expected[expected.size() - 3], mib);
    EXPECT_EQ(read.Get(0).m_data.BlockSize(), mib);
    EXPECT_EQ(DataOf(read.Get(0)), data);

    // A data size far beyond the input is asked for in its first piece only.
    MemGate claimed;
    claimed.bytes = ListImage({ChunkImage(CellKey::IntCell, -2, 0, Pattern(10), 0, "2018.3100")});
    const std::uint64_t huge = std::uint64_t{1} << 60;
    std::memcpy(claimed.bytes.data() + 4 + 24, &huge, sizeof(huge));
    Container<Chunk> none;
    EXPECT_FALSE(ReadChunks(claimed, none));
    EXPECT_EQ(claimed.reads.back(), 4096u);
}

TEST(ChunkList, WriteFailuresAnswerFalseWithTheGateClosed)
{
    Container<Chunk> list;
    Append(list, NewChunk(CellKey::IntCell, 0, {1, 2, 3}));

    MemGate refusing;
    refusing.refuse_open = true;
    EXPECT_FALSE(WriteChunks(refusing, list));
    EXPECT_TRUE(refusing.bytes.empty());
    Container<Chunk> read;
    EXPECT_FALSE(ReadChunks(refusing, read));

    for (int fail = 1; fail <= 10; fail++) {
        MemGate gate;
        gate.fail_write = fail;
        EXPECT_FALSE(WriteChunks(gate, list)) << fail;
        EXPECT_FALSE(gate.IsOpen()) << fail;
    }
}

// A gate open before the call is used as it is, and closed afterwards.
TEST(ChunkList, AnOpenGateIsUsedAndClosed)
{
    MemGate gate;
    gate.Open(1);
    Container<Chunk> none;
    EXPECT_TRUE(WriteChunks(gate, none));
    EXPECT_EQ(gate.opens, (std::vector<int>{1}));
    EXPECT_FALSE(gate.IsOpen());
    gate.Open(0);
    EXPECT_TRUE(ReadChunks(gate, none));
    EXPECT_EQ(gate.opens, (std::vector<int>{1, 0}));
    EXPECT_FALSE(gate.IsOpen());
}

// Root with two children, the first with one child: pre-order, each chunk
// with its child count and the cell's own stream (a cell without tags: 4
// zero bytes).
TEST(ChunkList, HierarchyExportsDepthFirstInPreOrder)
{
    HCell root;
    GCell* first = new GCell();
    root.ConnectAdd(first);
    first->ConnectAdd(new HCell_AddChild_Act());
    root.ConnectAdd(new HCell_Replace_Act());

    Container<Chunk> list;
    ASSERT_TRUE(ExportHierarchyChunks(root, list));
    const std::uint64_t keys[] = {CellKey::HCell, CellKey::GCell, CellKey::HCell_AddChild_Act, CellKey::HCell_Replace_Act};
    const int children[] = {2, 1, 0, 0};
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(list.Get(i).m_skey, keys[i]) << i;
        EXPECT_EQ(list.Get(i).m_child_count, children[i]) << i;
        EXPECT_STREQ(list.Get(i).m_version.String(), "2018.3100") << i;
        EXPECT_EQ(list.Get(i).m_reserved, 0u) << i;
        EXPECT_EQ(DataOf(list.Get(i)), (Bytes{0, 0, 0, 0})) << i;
    }
}

TEST(ChunkList, AFailingCellEndsTheHierarchyExport)
{
    HCell root;
    root.ConnectAdd(new HCell());
    root.ConnectAdd(new UnwritableCell());
    root.ConnectAdd(new HCell());
    Container<Chunk> list;
    EXPECT_FALSE(ExportHierarchyChunks(root, list));
    EXPECT_EQ(list.Count(), 2);
}

TEST(ChunkListDeathTest, ReadingIntoABlockThatHoldsDataStops)
{
    MemGate gate;
    gate.bytes = {1, 2};
    gate.Open(0);
    MemBlock block(8);
    MemBlockWriter writer(block);
    writer.WriteNextRaw("x", 1);
    EXPECT_ASRT(ReadStreamToMemBlock(gate, block, 2, 0), "ReadStreamToMemBlock", "block.FirstP() == __null");
}

}  // namespace ChunkList_test

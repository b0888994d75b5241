#include "_KTL_/Lang/MemBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Lang/Asrt.h"
#include "testing/AsrtDeath.h"

namespace MemBlock_test {

namespace {

std::vector<unsigned char> Pattern(std::size_t n)
{
    std::vector<unsigned char> bytes(n);
    for (std::size_t i = 0; i < n; i++)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

int BlockCount(const MemBlock& mb)
{
    int n = 0;
    for (const Block* b = mb.FirstP(); b != nullptr; b = b->NextP())
        n++;
    return n;
}

} // namespace

TEST(MemBlock, NewBlockOnlyWhenBytesRemain)
{
    MemBlock mb(1024);
    MemBlockWriter w(mb);
    std::vector<unsigned char> data = Pattern(1025);
    w.WriteNextRaw(data.data(), 1024);
    EXPECT_EQ(BlockCount(mb), 1);
    EXPECT_EQ(mb.LastSize(), 1024u);
    w.WriteNextRaw(data.data() + 1024, 1);
    EXPECT_EQ(BlockCount(mb), 2);
    EXPECT_EQ(mb.LastSize(), 1u);
    EXPECT_EQ(mb.Size(), 1025u);
}

TEST(MemBlock, ValueStraddlingBlocksReadsBackIntact)
{
    MemBlock mb(1024);
    MemBlockWriter w(mb);
    std::vector<unsigned char> pad(1022, 0);
    w.WriteNextRaw(pad.data(), pad.size());
    std::int32_t value = 0x12345678;
    w.WriteNextRaw(&value, sizeof(value));
    EXPECT_EQ(BlockCount(mb), 2);

    MemBlockReader r(mb);
    std::vector<unsigned char> skip(1022);
    ASSERT_TRUE(r.ReadNextRaw(skip.data(), skip.size()));
    std::int32_t back = 0;
    ASSERT_TRUE(r.ReadNext(back));
    EXPECT_EQ(back, 0x12345678);
    EXPECT_EQ(r.RemainingSize(), 0u);
}

TEST(MemBlock, RoundTripOverManyBlocksAndIndependentReaders)
{
    MemBlock mb(16);
    std::vector<unsigned char> data = Pattern(1000);
    {
        MemBlockWriter w(mb);
        for (std::size_t at = 0; at < data.size(); at += 13)
            w.WriteNextRaw(data.data() + at, std::min<std::size_t>(13, data.size() - at));
    }
    // A later writer appends after the last written byte.
    MemBlockWriter more(mb);
    unsigned char tail = 0xAB;
    more.WriteNextRaw(&tail, 1);
    data.push_back(tail);
    ASSERT_EQ(mb.Size(), data.size());

    MemBlockReader first(mb);
    std::vector<unsigned char> part(100);
    ASSERT_TRUE(first.ReadNextRaw(part.data(), part.size()));

    MemBlockReader second(mb); // starts at the first byte whatever the first has read
    std::vector<unsigned char> all(data.size());
    ASSERT_TRUE(second.ReadNextRaw(all.data(), all.size()));
    EXPECT_EQ(all, data);
    EXPECT_EQ(first.RemainingSize(), data.size() - 100);
}

// A writer left standing at a full block while another one appends takes up
// after the other's bytes: in the stream's last block, at its end, for a
// write and for a mark.
TEST(MemBlock, WritersTakingTurnsAtABlockEndAppendInOrder)
{
    MemBlock mb(8);
    const std::vector<unsigned char> data = Pattern(24);
    MemBlockWriter first(mb);
    first.WriteNextRaw(data.data(), 8);
    {
        MemBlockWriter second(mb);
        second.WriteNextRaw(data.data() + 8, 5);
    }
    ASSERT_TRUE(first.WriteNextRaw(data.data() + 13, 3));
    const MemBlockMark mark = first.Mark();
    MemBlockWriter third(mb);
    third.WriteNextRaw(data.data() + 16, 8);
    unsigned char value = 0xAB;
    ASSERT_TRUE(first.WriteAtRaw(mark, &value, 1));
    std::vector<unsigned char> expected = data;
    expected[16] = value;

    ASSERT_EQ(mb.Size(), expected.size());
    EXPECT_EQ(BlockCount(mb), 3);
    std::vector<unsigned char> all(expected.size());
    MemBlockReader r(mb);
    ASSERT_TRUE(r.ReadNextRaw(all.data(), all.size()));
    EXPECT_EQ(all, expected);
}

// Long writes and reads copy whole runs of blocks at once; the runs end
// where a slab ends (or, for a block size that is no multiple of 16, at every
// block), and whatever the pieces, the bytes, the chain and every position
// stay those of a block-by-block copy.
TEST(MemBlock, LongPiecesAcrossSlabsKeepBytesAndPositions)
{
    struct Case {
        std::uint64_t block_size;
        std::vector<std::size_t> writes;
        std::vector<std::size_t> reads;
    };
    const Case cases[] = {
        // Small writes part-fill a slab, a long one uses its rest and a new
        // slab; the write of 771 then fills the long one's last block
        // exactly.
        {1024, {5, 3000, 200000, 771, 9, 70000}, {3, 4000, 200000, 1, 1024, 66000, 2757}},
        {1024, {1024, 1024 * 300}, {1024 * 301}},
        {1000, {7, 150000, 1, 90001}, {150008, 89000, 1001}},
        {16, {3, 5000, 17, 40000}, {1, 45018, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block_size);
        std::size_t total = 0;
        for (std::size_t n : c.writes)
            total += n;
        const std::vector<unsigned char> data = Pattern(total);
        MemBlock mb(c.block_size);
        MemBlockWriter w(mb);
        std::size_t at = 0;
        for (std::size_t n : c.writes) {
            ASSERT_TRUE(w.WriteNextRaw(data.data() + at, n));
            at += n;
            ASSERT_EQ(mb.Size(), at);
        }
        EXPECT_EQ(static_cast<std::uint64_t>(BlockCount(mb)), (total + c.block_size - 1) / c.block_size);
        EXPECT_EQ(mb.LastSize(), total - (BlockCount(mb) - 1) * c.block_size);

        std::vector<unsigned char> back;
        std::size_t read = 0;
        MemBlockReader r(mb);
        for (std::size_t n : c.reads) {
            std::vector<unsigned char> piece(n);
            ASSERT_TRUE(r.ReadNextRaw(piece.data(), n));
            read += n;
            ASSERT_EQ(r.Position(), read);
            ASSERT_EQ(r.RemainingSize(), total - read);
            back.insert(back.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(back, data);
        unsigned char extra = 0;
        EXPECT_FALSE(r.ReadNextRaw(&extra, 1));
    }
}

TEST(MemBlock, RemainingSizeCountsFromTheReaderPosition)
{
    MemBlock mb(1024);
    MemBlockWriter w(mb);
    std::vector<unsigned char> data = Pattern(3000);
    w.WriteNextRaw(data.data(), data.size());
    MemBlockReader r(mb);
    EXPECT_EQ(r.RemainingSize(), 3000u);
    std::vector<unsigned char> sink(1030);
    ASSERT_TRUE(r.ReadNextRaw(sink.data(), sink.size()));
    EXPECT_EQ(r.RemainingSize(), 1970u);
}

TEST(MemBlock, ShortReadFailsAndEveryLaterReadFails)
{
    MemBlock mb(1024);
    MemBlockWriter w(mb);
    std::uint16_t two = 7;
    w.WriteNextRaw(&two, sizeof(two));

    MemBlockReader r(mb);
    std::int32_t value = 0;
    EXPECT_FALSE(r.ReadNext(value));
    unsigned char byte = 0;
    EXPECT_FALSE(r.ReadNext(byte));
    EXPECT_TRUE(r.ReadNextRaw(&byte, 0));
    EXPECT_EQ(r.RemainingSize(), 0u);
}

TEST(MemBlock, EmptyStreams)
{
    MemBlock none(1024);
    MemBlockReader r0(none);
    unsigned char byte = 0;
    EXPECT_FALSE(r0.ReadNext(byte)); // no block at all: a false answer, no stop
    EXPECT_EQ(none.Size(), 0u);

    MemBlock empty(1024);
    MemBlockWriter w(empty);
    EXPECT_TRUE(w.WriteNextRaw(nullptr, 0));
    EXPECT_EQ(BlockCount(empty), 1);
    EXPECT_EQ(empty.Size(), 0u);
    MemBlockReader r1(empty);
    EXPECT_FALSE(r1.ReadNext(byte));
}

TEST(MemBlock, AllocBuildsTheWholeChain)
{
    MemBlock a(1024);
    a.Alloc(2049);
    EXPECT_EQ(BlockCount(a), 3);
    EXPECT_EQ(a.LastSize(), 1u);
    EXPECT_EQ(a.Size(), 2049u);

    MemBlock b(1024);
    b.Alloc(2048);
    EXPECT_EQ(BlockCount(b), 2);
    EXPECT_EQ(b.LastSize(), 1024u);
}

TEST(MemBlock, OverwriteAtAMarkSpansBlocks)
{
    // Small blocks, so the eight bytes at the mark cross two boundaries.
    MemBlock mb(3);
    MemBlockWriter w(mb);
    unsigned char head = 0xAA;
    w.WriteNextRaw(&head, 1);
    MemBlockMark mark = w.Mark();
    EXPECT_EQ(w.Position(), 1u);
    std::uint64_t zero = 0;
    w.WriteNextRaw(&zero, sizeof(zero));
    unsigned char tail = 0xBB;
    w.WriteNextRaw(&tail, 1);

    const std::uint64_t value = 0x0102030405060708ULL;
    EXPECT_TRUE(w.WriteAtRaw(mark, &value, sizeof(value)));
    EXPECT_EQ(mb.Size(), 10u);
    MemBlockReader r(mb);
    unsigned char b = 0;
    std::uint64_t read = 0;
    ASSERT_TRUE(r.ReadNext(b) && r.ReadNext(read));
    EXPECT_EQ(b, 0xAA);
    EXPECT_EQ(read, value);
    ASSERT_TRUE(r.ReadNext(b));
    EXPECT_EQ(b, 0xBB);

    // Past the written data nothing is written.
    EXPECT_FALSE(w.WriteAtRaw(mark, Pattern(10).data(), 10));
    r.SetPosition(1);
    ASSERT_TRUE(r.ReadNext(read));
    EXPECT_EQ(read, value);
}

TEST(MemBlock, MarkOnAFullBlockPointsAtTheNextOne)
{
    MemBlock mb(4);
    MemBlockWriter w(mb);
    std::uint32_t first = 1;
    w.WriteNextRaw(&first, sizeof(first));
    MemBlockMark mark = w.Mark();
    std::uint32_t second = 0;
    w.WriteNextRaw(&second, sizeof(second));
    std::uint32_t value = 0xDEADBEEF;
    EXPECT_TRUE(w.WriteAtRaw(mark, &value, sizeof(value)));
    MemBlockReader r(mb);
    std::uint32_t a = 0, b = 0;
    ASSERT_TRUE(r.ReadNext(a) && r.ReadNext(b));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, value);
}

TEST(MemBlock, ReaderMovesToAbsolutePositionsAndSaturatesAtTheEnd)
{
    MemBlock mb(16);
    MemBlockWriter w(mb);
    std::vector<unsigned char> data = Pattern(50);
    w.WriteNextRaw(data.data(), data.size());
    MemBlockReader r(mb);
    EXPECT_EQ(r.Position(), 0u);
    struct Case {
        std::uint64_t pos;
        std::uint64_t expect;
    } cases[] = {{33, 33}, {16, 16}, {47, 47}, {2, 2}, {32, 32}, {50, 50}, {51, 50}, {~0ULL, 50}, {0, 0}};
    for (const Case& c : cases) {
        r.SetPosition(c.pos);
        EXPECT_EQ(r.Position(), c.expect) << c.pos;
        EXPECT_EQ(r.RemainingSize(), 50 - c.expect) << c.pos;
        unsigned char b = 0;
        if (c.expect < 50) {
            ASSERT_TRUE(r.ReadNext(b));
            EXPECT_EQ(b, data[c.expect]) << c.pos;
        } else {
            EXPECT_FALSE(r.ReadNext(b));
        }
    }
    MemBlock empty(16);
    MemBlockReader e(empty);
    e.SetPosition(5);
    EXPECT_EQ(e.Position(), 0u);
}

namespace {

// The bytes of a stream handed over block by block, failing at one call
// when fail_at says so; it checks the size of every block asked for.
class ScriptSource final : public MemBlockSource {
public:
    ScriptSource(const std::vector<unsigned char>& bytes, std::uint64_t block_size, int fail_at = -1)
        : m_bytes(bytes), m_block_size(block_size), m_fail_at(fail_at)
    {
    }
    bool NextBlock(unsigned char* to, std::uint64_t size) override
    {
        EXPECT_EQ(size, std::min<std::uint64_t>(m_block_size, m_bytes.size() - m_given));
        if (m_calls++ == m_fail_at)
            return false;
        std::memcpy(to, m_bytes.data() + m_given, size);
        m_given += size;
        return true;
    }
    int m_calls = 0;

private:
    const std::vector<unsigned char>& m_bytes;
    std::uint64_t m_block_size;
    int m_fail_at;
    std::uint64_t m_given = 0;
};

std::vector<unsigned char> ReadAll(MemBlockReader& r, std::uint64_t total, std::uint64_t piece)
{
    std::vector<unsigned char> out(total);
    for (std::uint64_t at = 0; at < total; at += piece)
        EXPECT_TRUE(r.ReadNextRaw(out.data() + at, std::min(piece, total - at))) << at;
    return out;
}

} // namespace

TEST(MemBlock, ArrivingStreamReadsAsOneWrittenWholeAndTakesBlocksWhenReached)
{
    const std::vector<unsigned char> data = Pattern(1000);
    for (std::uint64_t piece : {1, 13, 64, 200, 1000}) {
        MemBlock mb(64);
        ScriptSource source(data, 64);
        mb.ReadFrom(source, data.size());
        EXPECT_EQ(mb.Size(), 1000u);
        MemBlockReader r = MemBlockReader::Taking(mb);
        EXPECT_EQ(source.m_calls, 0);
        EXPECT_EQ(ReadAll(r, data.size(), piece), data) << piece;
        EXPECT_EQ(source.m_calls, 16) << piece;
        EXPECT_EQ(r.Position(), 1000u) << piece;
        EXPECT_EQ(r.RemainingSize(), 0u) << piece;
        unsigned char b = 0;
        EXPECT_FALSE(r.ReadNext(b));
    }
    // Moving the reader takes the blocks up to the place.
    MemBlock mb(64);
    ScriptSource source(data, 64);
    mb.ReadFrom(source, data.size());
    MemBlockReader r = MemBlockReader::Taking(mb);
    r.SetPosition(130);
    EXPECT_EQ(source.m_calls, 3);
    EXPECT_EQ(r.Position(), 130u);
    unsigned char b = 0;
    ASSERT_TRUE(r.ReadNext(b));
    EXPECT_EQ(b, data[130]);
}

// Bytes 64 to 448 go straight into the target: the reader that read them
// and the bytes around them are as before; whoever comes back to them fails.
TEST(MemBlock, WholeBlocksOfAnArrivingStreamGoStraightAndAreNotKept)
{
    const std::vector<unsigned char> data = Pattern(1000);
    MemBlock mb(64);
    ScriptSource source(data, 64);
    mb.ReadFrom(source, data.size());
    MemBlockReader r = MemBlockReader::Taking(mb);
    std::vector<unsigned char> head(10), middle(500);
    ASSERT_TRUE(r.ReadNextRaw(head.data(), head.size()));
    MemBlockReader early = r;
    ASSERT_TRUE(r.ReadNextRaw(middle.data(), middle.size()));
    EXPECT_TRUE(std::equal(middle.begin(), middle.end(), data.begin() + 10));
    EXPECT_EQ(r.Position(), 510u);
    EXPECT_EQ(mb.Size(), 1000u);

    std::vector<unsigned char> again(100);
    EXPECT_FALSE(early.ReadNextRaw(again.data(), again.size()));
    struct Case {
        std::uint64_t pos;
        bool readable;
    } cases[] = {{5, true}, {63, true}, {64, false}, {300, false}, {447, false}, {448, true}, {900, true}};
    for (const Case& c : cases) {
        MemBlockReader s = MemBlockReader::Taking(mb);
        s.SetPosition(c.pos);
        unsigned char b = 0;
        EXPECT_EQ(s.ReadNext(b), c.readable) << c.pos;
        if (c.readable) {
            EXPECT_EQ(b, data[c.pos]) << c.pos;
        }
    }
    std::vector<unsigned char> tail(490);
    ASSERT_TRUE(r.ReadNextRaw(tail.data(), tail.size()));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), data.begin() + 510));
}

// The source fails at one of its blocks: the stream ends after the ones it
// gave, whether the read that met the failure went block by block or
// straight, and whether the failure came at the first block a straight read
// asked for or later. The reader stays at that end, where reads of any size
// fail.
TEST(MemBlock, FailingSourceEndsTheArrivingStreamWhereItFailed)
{
    const std::vector<unsigned char> data = Pattern(1000);
    for (int fail_at : {0, 1, 3}) {
        for (std::uint64_t piece : {13, 64, 500}) {
            const std::uint64_t given = 64 * std::uint64_t(fail_at);
            MemBlock mb(64);
            ScriptSource source(data, 64, fail_at);
            mb.ReadFrom(source, data.size());
            MemBlockReader r = MemBlockReader::Taking(mb);
            std::vector<unsigned char> out(500);
            std::uint64_t at = 0;
            while (at + piece <= data.size() && r.ReadNextRaw(out.data(), piece))
                at += piece;
            EXPECT_LE(at, given) << fail_at << " " << piece;
            EXPECT_GT(at + piece, given) << fail_at << " " << piece;
            EXPECT_EQ(mb.Size(), given) << fail_at << " " << piece;
            EXPECT_EQ(r.Position(), given) << fail_at << " " << piece;
            for (std::uint64_t size : {1, 64, 500})
                EXPECT_FALSE(r.ReadNextRaw(out.data(), size)) << fail_at << " " << piece << " " << size;
            EXPECT_EQ(r.Position(), given) << fail_at << " " << piece;
            MemBlockReader fresh = MemBlockReader::Taking(mb);
            fresh.SetPosition(data.size());
            EXPECT_EQ(fresh.Position(), given) << fail_at << " " << piece;
        }
    }

    // A value that meets the failure holds the bytes before it and keeps the
    // rest, whether its size is known where it is read or not.
    for (bool typed : {true, false}) {
        MemBlock mb(64);
        ScriptSource source(data, 64, 3);
        mb.ReadFrom(source, data.size());
        MemBlockReader r = MemBlockReader::Taking(mb);
        r.SetPosition(188);
        std::vector<unsigned char> raw(8, 0xEE);
        std::uint64_t value = ~std::uint64_t(0);
        EXPECT_FALSE(typed ? r.ReadNext(value) : r.ReadNextRaw(raw.data(), raw.size())) << typed;
        if (typed)
            std::memcpy(raw.data(), &value, sizeof(value));
        const unsigned char rest = typed ? 0xFF : 0xEE;
        const std::vector<unsigned char> expected = {data[188], data[189], data[190], data[191], rest, rest, rest, rest};
        EXPECT_EQ(raw, expected) << typed;
    }
}

// Lends blocks of its own, up to a number, and keeps account of them.
class TestLender final : public MemBlockLender {
public:
    explicit TestLender(int most) : m_most(most) {}
    ~TestLender()
    {
        for (unsigned char* mem : m_out)
            delete[] mem;
    }
    unsigned char* LendBlockMem(std::uint64_t size) override
    {
        if (static_cast<int>(m_lent.size()) == m_most)
            return nullptr;
        m_lent.push_back(new unsigned char[size]);
        m_out.push_back(m_lent.back());
        return m_lent.back();
    }
    void FreeBlockMem(unsigned char* mem) override
    {
        m_out.erase(std::find(m_out.begin(), m_out.end(), mem));
        delete[] mem;
        m_freed++;
    }
    bool IsLent(const unsigned char* mem) const { return std::find(m_lent.begin(), m_lent.end(), mem) != m_lent.end(); }

    std::vector<unsigned char*> m_lent;
    // Lent and not taken back: the owner's after a hand-over.
    std::vector<unsigned char*> m_out;
    int m_freed = 0;

private:
    int m_most;
};

// Values, a long write across blocks and an overwrite at a mark: the bytes
// the stream must hold after it.
std::vector<unsigned char> WriteMixed(MemBlock& mb)
{
    std::vector<unsigned char> data = Pattern(700);
    MemBlockWriter w(mb);
    const std::int64_t size_place = 0;
    const MemBlockMark mark = w.Mark();
    w.WriteNextRaw(&size_place, sizeof(size_place));
    for (std::size_t at = 8; at < 100; at += 4)
        w.WriteNextRaw(data.data() + at, 4);
    w.WriteNextRaw(data.data() + 100, 600);
    const std::int64_t size = 692;
    EXPECT_TRUE(w.WriteAtRaw(mark, &size, sizeof(size)));
    std::memcpy(data.data(), &size, sizeof(size));
    return data;
}

std::vector<unsigned char> ReadAll(const MemBlock& mb)
{
    std::vector<unsigned char> out(mb.Size());
    MemBlockReader r(mb);
    EXPECT_TRUE(r.ReadNextRaw(out.data(), out.size()));
    return out;
}

TEST(MemBlock, LentBlocksHoldTheStreamAndGoToTheOwnerOnlyWhenHandedOver)
{
    for (const bool hand_over : {false, true}) {
        TestLender lender(1000);
        {
            MemBlock mb(64);
            mb.LendFrom(lender);
            const std::vector<unsigned char> data = WriteMixed(mb);
            EXPECT_EQ(ReadAll(mb), data);
            for (const Block* b = mb.FirstP(); b != nullptr; b = b->NextP())
                EXPECT_TRUE(lender.IsLent(b->RawDataP()));
            EXPECT_EQ(static_cast<int>(lender.m_lent.size()), BlockCount(mb));
            EXPECT_FALSE(mb.LendRefused());
            if (hand_over)
                mb.HandOverLent();
        }
        EXPECT_EQ(lender.m_freed, hand_over ? 0 : static_cast<int>(lender.m_lent.size())) << hand_over;
        EXPECT_EQ(lender.m_out.size(), hand_over ? lender.m_lent.size() : 0u) << hand_over;
    }
}

TEST(MemBlock, RefusedLendingPutsTheRestInTheStreamsOwnMemory)
{
    // Refused at the first block and at a later one.
    for (const int most : {0, 3}) {
        TestLender lender(most);
        {
            MemBlock mb(64);
            mb.LendFrom(lender);
            const std::vector<unsigned char> data = WriteMixed(mb);
            EXPECT_TRUE(mb.LendRefused()) << most;
            EXPECT_EQ(ReadAll(mb), data) << most;
            int lent = 0;
            for (const Block* b = mb.FirstP(); b != nullptr; b = b->NextP())
                lent += lender.IsLent(b->RawDataP()) ? 1 : 0;
            EXPECT_EQ(lent, most);
        }
        EXPECT_EQ(lender.m_freed, most);
    }
}

TEST(MemBlock, StableLongWritesKeepWholeBlocksInTheCallersBytes)
{
    const std::vector<unsigned char> data = Pattern(1000);
    const auto in_data = [&data](const Block* b) {
        return b->RawDataP() >= data.data() && b->RawDataP() < data.data() + data.size();
    };
    struct Case {
        bool borrows;
        std::size_t size;
        int borrowed;
    };
    // Three bytes first, so that the long write starts inside a block; the
    // last byte of a write always lies in a block of the stream's own.
    const Case cases[] = {{true, 997, 14}, {true, 893, 12}, {true, 125, 0}, {false, 997, 0}};
    for (const Case& c : cases) {
        MemBlock mb(64);
        if (c.borrows)
            mb.BorrowStable();
        MemBlockWriter w(mb);
        const unsigned char head[3] = {9, 8, 7};
        const MemBlockMark mark = w.Mark();
        w.WriteNextRaw(head, 3);
        w.WriteNextRawStable(data.data() + 3, c.size);
        const unsigned char tail = 5;
        w.WriteNextRaw(&tail, 1);
        std::vector<unsigned char> want(head, head + 3);
        want.insert(want.end(), data.begin() + 3, data.begin() + 3 + static_cast<std::ptrdiff_t>(c.size));
        want.push_back(tail);
        EXPECT_EQ(ReadAll(mb), want) << c.size;
        int borrowed = 0;
        for (const Block* b = mb.FirstP(); b != nullptr; b = b->NextP())
            borrowed += in_data(b) ? 1 : 0;
        EXPECT_EQ(borrowed, c.borrowed) << c.size;
        // An overwrite reaching into borrowed bytes is refused and changes
        // nothing; one in the stream's own block still lands.
        std::vector<unsigned char> ones(100, 1);
        EXPECT_EQ(w.WriteAtRaw(mark, ones.data(), ones.size()), c.borrowed == 0) << c.size;
        EXPECT_TRUE(w.WriteAtRaw(mark, ones.data(), 3));
        if (c.borrowed > 0) {
            std::fill(want.begin(), want.begin() + 3, 1);
            EXPECT_EQ(ReadAll(mb), want) << c.size;
            EXPECT_EQ(data, Pattern(1000));
        }
    }
}

TEST(MemBlock, ProgrammingErrorsStop)
{
    EXPECT_ASRT(MemBlock(0), "MemBlock", "block_size>0");
    EXPECT_ASRT(Block(0), "Block", "block_size>0");

    MemBlock mb(8);
    mb.Alloc(4);
    EXPECT_ASRT(mb.ChangeBlockSize(16), "ChangeBlockSize", "m_first == __null");
    EXPECT_ASRT(mb.Alloc(4), "Alloc", "m_first==__null");
    MemBlock fresh(8);
    EXPECT_ASRT(fresh.Alloc(0), "Alloc", "size > 0");

    MemBlock mb2(8);
    MemBlockWriter w(mb2);
    EXPECT_ASRT(w.WriteNextRaw(nullptr, 1), "Add", "data != __null");
}

}  // namespace MemBlock_test

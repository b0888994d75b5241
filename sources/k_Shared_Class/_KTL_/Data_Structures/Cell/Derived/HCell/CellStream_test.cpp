#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellStreamFixture.h"
#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"
#include "testing/SeedWriters.h"

namespace CellStream_test {

using orbak_testing::Bytes;
using orbak_testing::Contents;
using orbak_testing::Exported;
using orbak_testing::Prefix;
using orbak_testing::StreamCell;
using orbak_testing::StreamGroup;

namespace {

// One tag "Size" holding an IntCell.
class SizeCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestSizeCell"), HCell::CellSKeyStat(), "TestSizeCell")
    static Cell* Create() { return new SizeCell(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9801, Base, Size, IntCell, 7, 7)
    TAGS_BLOCK_END(9801)
    SizeCell() { AllocTags(); }
};

// SizeCell's block grown by a tag at its end: a record of the block before
// it still reads.
class GrownSizeCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestGrownSizeCell"), HCell::CellSKeyStat(), "TestGrownSizeCell")
    static Cell* Create() { return new GrownSizeCell(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9802, Base, Size, IntCell, 7, 7)
    TAG_VALUE(9803, 9802, Added, IntCell, 5, 5)
    TAGS_BLOCK_END(9803)
    GrownSizeCell() { AllocTags(); }
    int OlderTagsBlockCount() const override { return TAGS_BLOCK_INDEX_9803; }
};

// A tag whose name has a character above 127.
class HighNameCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestHighNameCell"), HCell::CellSKeyStat(), "TestHighNameCell")
    static Cell* Create() { return new HighNameCell(); }
    HighNameCell() { AllocTags(); }
    void AllocTags() override
    {
        if (Tags().Count() == 0)
            AddTag("\xE9t\xE9", new IntCell());
    }
    IntCell& Value() { return static_cast<Tag&>(TagsM().GetM(0)).CellTM<IntCell>(); }
};

// A Tag, an ExTag, a Tag: only the Tags are written.
class LinkCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestLinkCell"), HCell::CellSKeyStat(), "TestLinkCell")
    static Cell* Create() { return new LinkCell(); }
    LinkCell() { AllocTags(); }
    void AllocTags() override
    {
        if (Tags().Count() != 0)
            return;
        AddTag("A", new IntCell());
        Container<BTag>& tags = TagsM();
        tags.m_array = MoveItemToCont(tags.m_array, tags.m_count, tags.m_count_mem, new ExTag("Link", this), 1);
        AddTag("B", new IntCell());
    }
    IntCell& Value(int index) { return static_cast<Tag&>(TagsM().GetM(index)).CellTM<IntCell>(); }
};

// Notes the version its value was read with.
class VersionProbe : public IntCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestVersionProbe"), IntCell::CellSKeyStat(), "TestVersionProbe")
    static Cell* Create() { return new VersionProbe(); }
    bool Import(MemBlockReader& reader, double version) override
    {
        s_version = version;
        return IntCell::Import(reader, version);
    }
    static inline double s_version = -1;
};

class ProbeCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestProbeCell"), HCell::CellSKeyStat(), "TestProbeCell")
    static Cell* Create() { return new ProbeCell(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9811, Base, Probe, VersionProbe, 0, 0)
    TAGS_BLOCK_END(9811)
    ProbeCell() { AllocTags(); }
};

// A length-like value: the stream holds three times the value, so the bytes
// alone do not give every value back exactly.
class TripledCell : public DblCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestTripledCell"), DblCell::CellSKeyStat(), "TestTripledCell")
    static Cell* Create() { return new TripledCell(); }
    bool Import(MemBlockReader& reader, double) override
    {
        double stored = 0;
        if (!reader.ReadNext(stored))
            return false;
        m_value = stored / 3.0;
        return true;
    }
    bool Export(MemBlockWriter& writer) const override
    {
        const double stored = m_value * 3.0;
        return writer.WriteNextRaw(&stored, sizeof(stored));
    }
};

// A box-like value whose Copy copies nothing, and whose Import writes its
// first member before it finds the second missing.
class PairCell : public Cell {
    CELL_HEAD_IDENTITY(Crc64WE("TestPairCell"), Cell::CellSKeyStat(), "TestPairCell")
    static Cell* Create() { return new PairCell(); }
    bool Import(MemBlockReader& reader, double) override { return reader.ReadNext(m_a) && reader.ReadNext(m_b); }
    bool Export(MemBlockWriter& writer) const override
    {
        return writer.WriteNextRaw(&m_a, sizeof(m_a)) && writer.WriteNextRaw(&m_b, sizeof(m_b));
    }
    std::int32_t m_a = 0;
    std::int32_t m_b = 0;
};

class AwkwardCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestAwkwardCell"), HCell::CellSKeyStat(), "TestAwkwardCell")
    static Cell* Create() { return new AwkwardCell(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9821, Base, Length, TripledCell, 0.1, 0.1)
    TAG_ITEM_(9822, 9821, Pair, PairCell, (value->m_a = 11, value->m_b = 12), TAG_ITEM_PLAIN_)
    TAG_NO_DEFAULT_(Pair)
    TAG_VALUE(9823, 9822, Size, IntCell, 1, 1)
    TAGS_BLOCK_END(9823)
    AwkwardCell() { AllocTags(); }
};

// One tag of each scalar value class.
class ScalarsCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestScalarsCell"), HCell::CellSKeyStat(), "TestScalarsCell")
    static Cell* Create() { return new ScalarsCell(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9831, Base, Number, IntCell, 3, 3)
    TAG_VALUE(9832, 9831, Width, DblCell, 0.5, 0.5)
    TAG_VALUE(9833, 9832, Shown, BoolCell, true, true)
    TAG_VALUE(9834, 9833, Scale, FloatCell, 0.25f, 0.25f)
    TAG_VALUE(9835, 9834, Serial, U64Cell, 0x1122334455667788u, 0x1122334455667788u)
    TAGS_BLOCK_END(9835)
    ScalarsCell() { AllocTags(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<orbak_testing::StreamGroup>(), CellClass<orbak_testing::StreamCell>(), CellClass<SizeCell>(), CellClass<HighNameCell>(), CellClass<LinkCell>(), CellClass<VersionProbe>(), CellClass<ProbeCell>(), CellClass<TripledCell>(), CellClass<PairCell>(), CellClass<AwkwardCell>(), CellClass<ScalarsCell>()});

constexpr std::uint64_t kIntKey = 0xdf95f7aa8d070204;
constexpr std::uint64_t kDblKey = 0x8a5ac86916b5e1e4;
using orbak_testing::kCurrentText;
using orbak_testing::StreamBuilder;
using orbak_testing::ValueBytes;

// The stream in a memory block of small blocks, so that records straddle them.
struct Stream {
    explicit Stream(const Bytes& bytes, std::uint64_t block_size = 16) : mb(block_size), reader(mb)
    {
        MemBlockWriter writer(mb);
        writer.WriteNextRaw(bytes.data(), bytes.size());
    }
    MemBlock mb;
    MemBlockReader reader;
};

bool ImportBytes(HCell& cell, const Bytes& bytes, double version)
{
    Stream stream(bytes);
    return cell.Import(stream.reader, version);
}

// What an import must leave alone when it fails: the bytes of every value
// and every change mark, of the cell, its tags and the groups they hold.
struct Snapshot {
    Bytes bytes;
    std::vector<bool> marks;

    explicit Snapshot(const HCell& cell) : bytes(Exported(cell)) { AddMarks(cell); }
    void AddMarks(const HCell& cell)
    {
        marks.push_back(cell.IsDirt());
        for (int i = 0; i < cell.Tags().Count(); i++) {
            const BTag& tag = cell.Tags().Get(i);
            marks.push_back(tag.IsDirt());
            if (tag.IsTag() && Cell::IsInherited(static_cast<const Tag&>(tag).Get().CellSKey(), HCell::CellSKeyStat()))
                AddMarks(static_cast<const HCell&>(static_cast<const Tag&>(tag).Get()));
        }
    }
    bool operator==(const Snapshot& other) const { return bytes == other.bytes && marks == other.marks; }
};

// A StreamCell whose values all differ from the defaults.
Bytes ChangedStreamCell()
{
    StreamCell cell;
    cell.SizeM().m_value = -42;
    cell.WidthM().m_value = 2.25;
    cell.TitleM().m_value.SetString("changed");
    cell.ModeM() = 1;
    cell.StyleM().m_flags = 0x80000001u;
    cell.VisibleM().m_value = false;
    cell.GroupM().CountM().m_value = 9;
    cell.GroupM().LabelM().m_value.SetString("inner");
    cell.GroupM().LengthM().m_value = -0.125;
    return Exported(cell);
}

// Older data: the group first, a record no tag has, Size last.
Bytes OlderStreamCell()
{
    const Bytes group = StreamBuilder()
                            .Count(2)
                            .Record("Length", kDblKey, ValueBytes(4.5), "5.2036")
                            .Record("Count", kIntKey, ValueBytes(std::int32_t{5}), "5.2036")
                            .Get();
    return StreamBuilder()
        .Count(4)
        .Record("Group", StreamGroup::CellSKeyStat(), group, "5.2036")
        .Record("Unknown", kIntKey, ValueBytes(std::int32_t{1}), "5.2036")
        .Record("Width", kDblKey, ValueBytes(8.0), "5.2036")
        .Record("Size", kIntKey, ValueBytes(std::int32_t{99}), "5.2036")
        .Get();
}

// Records of version 5.5 that legacy tags carry: OldCount into the group,
// Gone nowhere, OldSize into Size.
Bytes LegacyStreamCell()
{
    return StreamBuilder()
        .Count(4)
        .Record("OldCount", kIntKey, ValueBytes(std::int32_t{21}), "5.500000")
        .Record("Gone", StringCell::CellSKeyStat(), StreamBuilder().Text("dropped").Get(), "5.500000")
        .Record("Width", kDblKey, ValueBytes(3.0), "5.500000")
        .Record("OldSize", kIntKey, ValueBytes(std::int32_t{12}), "5.500000")
        .Get();
}

// A fresh StreamCell with its marks cleared.
struct Clean {
    Clean() { cell.Refresh(); }
    StreamCell cell;
};

} // namespace

TEST(CellStreamExport, IntTagSizeSevenWritesTheGoldenBytes)
{
    const Bytes golden = {
        0x01, 0x00, 0x00, 0x00,                                     // count
        0x04, 0x00, 0x00, 0x00, 0x53, 0x00, 0x69, 0x00, 0x7A, 0x00, 0x65, 0x00, // "Size"
        0x04, 0x02, 0x07, 0x8D, 0xAA, 0xF7, 0x95, 0xDF,             // IntCell key
        0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // record size 31
        0x0B, 0x00, 0x00, 0x00, 0x32, 0x00, 0x30, 0x00, 0x31, 0x00, 0x38, 0x00, 0x2E, 0x00, 0x33, 0x00,
        0x31, 0x00, 0x30, 0x00, 0x30, 0x00, 0x30, 0x00, 0x30, 0x00, // "2018.310000"
        0x07, 0x00, 0x00, 0x00,                                     // the value
        0x00,                                                       // closing byte
    };
    SizeCell cell;
    EXPECT_EQ(Exported(cell), golden);

    SizeCell back;
    back.SizeM().m_value = 0;
    EXPECT_TRUE(ImportBytes(back, golden, kCellStreamVersion));
    EXPECT_EQ(back.Size().m_value, 7);
}

TEST(CellStreamExport, EmptyHCellWritesFourZeroBytesAndReadsThemBack)
{
    HCell cell;
    EXPECT_EQ(Exported(cell), (Bytes{0, 0, 0, 0}));
    for (double version : {kCellStreamVersion, 0.0}) {
        Stream stream(Bytes{0, 0, 0, 0});
        EXPECT_TRUE(cell.Import(stream.reader, version));
        EXPECT_EQ(stream.reader.RemainingSize(), 0u);
    }
}

TEST(CellStreamExport, CharacterAbove127RoundTrips)
{
    HighNameCell cell;
    cell.Value().m_value = 5;
    const Bytes bytes = Exported(cell);
    const Bytes name = {0x03, 0x00, 0x00, 0x00, 0xE9, 0xFF, 0x74, 0x00, 0xE9, 0xFF};
    ASSERT_GE(bytes.size(), 4 + name.size());
    EXPECT_TRUE(std::equal(name.begin(), name.end(), bytes.begin() + 4));

    for (double version : {kCellStreamVersion, 0.0}) {
        HighNameCell back;
        EXPECT_TRUE(ImportBytes(back, bytes, version));
        EXPECT_EQ(back.Value().m_value, 5);
    }
}

TEST(CellStreamExport, ExTagsAreNotWrittenAndPositionsPassOverThem)
{
    LinkCell cell;
    cell.Value(0).m_value = 1;
    cell.Value(2).m_value = 2;
    const Bytes bytes = Exported(cell);
    EXPECT_EQ(bytes, StreamBuilder()
                         .Count(2)
                         .Record("A", kIntKey, ValueBytes(std::int32_t{1}))
                         .Record("B", kIntKey, ValueBytes(std::int32_t{2}))
                         .Get());
    LinkCell back;
    EXPECT_TRUE(ImportBytes(back, bytes, kCellStreamVersion));
    EXPECT_EQ(back.Value(0).m_value, 1);
    EXPECT_EQ(back.Value(2).m_value, 2);
}

// The size goes in after the value: wherever the 8 bytes fall in the blocks,
// it is the number of bytes after them, and the stream reads back.
TEST(CellStreamExport, RecordSizesSpanningBlocksReadBack)
{
    const Bytes expected = ChangedStreamCell();
    StreamCell cell;
    ASSERT_TRUE(ImportBytes(cell, expected, kCellStreamVersion));
    for (std::uint64_t block_size : {1u, 7u, 8u, 64u}) {
        for (std::uint64_t prefix = 0; prefix < 2 * block_size + 9; prefix++) {
            MemBlock mb(block_size);
            MemBlockWriter writer(mb);
            const Bytes filler(prefix, 0xEE);
            writer.WriteNextRaw(filler.data(), filler.size());
            ASSERT_TRUE(cell.Export(writer));
            Bytes all = Contents(mb);
            ASSERT_EQ(Bytes(all.begin() + static_cast<long>(prefix), all.end()), expected) << block_size << " " << prefix;

            MemBlockReader reader(mb);
            reader.SetPosition(prefix);
            StreamCell back;
            ASSERT_TRUE(back.Import(reader, kCellStreamVersion));
            EXPECT_EQ(Exported(back), expected);
        }
    }
}

TEST(CellStreamExport, GroupWithChildrenUnderATagStops)
{
    StreamCell cell;
    cell.GroupM().ConnectChild(new HCell(), 1);
    EXPECT_ASRT(Exported(cell), "Export",
                "\"HCell in tag must have child count == 0(no children), Hierarchy will be NOT exported!\" && "
                "(IsRoot() || Parent().CellSKey() != 0xddf17e4cd14042e7 || ChildCount() == 0)");
}

TEST(CellStreamImport, CurrentVersionReadsEveryValueBack)
{
    const Bytes bytes = ChangedStreamCell();
    Clean fresh;
    ASSERT_TRUE(ImportBytes(fresh.cell, bytes, kCellStreamVersion));
    EXPECT_EQ(Exported(fresh.cell), bytes);
    EXPECT_EQ(fresh.cell.Size().m_value, -42);
    EXPECT_EQ(fresh.cell.Group().Label().m_value.Cmp("inner"), 0);
    // Every tag read is marked, and so are the cells up to the root.
    EXPECT_TRUE(fresh.cell.IsDirt());
    EXPECT_TRUE(fresh.cell.SizeTag().IsDirt());
    EXPECT_TRUE(fresh.cell.GroupTag().IsDirt());
    EXPECT_TRUE(fresh.cell.Group().IsDirt());
    EXPECT_TRUE(fresh.cell.Group().CountTag().IsDirt());
}

// The reader's version table: newer data is refused unread; this version's
// pairs by position and skips a record of another key exactly; older data
// and 0.0 place records by name and key, skipping what matches no tag.
TEST(CellStreamImport, VersionTable)
{
    const Bytes current = StreamBuilder()
                              .Count(2)
                              .Record("Size", kDblKey, ValueBytes(1.0))
                              .Record("Title", StringCell::CellSKeyStat(), StreamBuilder().Text("next").Get())
                              .Get();
    // Pairs by position: 2 records for a cell of 7 tags do not fit.
    Clean a;
    EXPECT_FALSE(ImportBytes(a.cell, current, kCellStreamVersion));

    SizeCell one;
    one.SizeM().m_value = 3;
    const Bytes other_key =
        StreamBuilder().Count(1).Record("Size", kDblKey, ValueBytes(1.0)).Raw(std::uint32_t{0xCAFE}).Get();
    Stream skipped(other_key);
    EXPECT_TRUE(one.Import(skipped.reader, kCellStreamVersion));
    EXPECT_EQ(one.Size().m_value, 3);
    std::uint32_t after = 0;
    EXPECT_TRUE(skipped.reader.ReadNext(after));
    EXPECT_EQ(after, 0xCAFEu);

    const Bytes newer = ChangedStreamCell();
    Clean b;
    const Snapshot before(b.cell);
    Stream unread(newer);
    EXPECT_FALSE(b.cell.Import(unread.reader, 2018.32));
    EXPECT_EQ(unread.reader.Position(), 0u);
    EXPECT_TRUE(Snapshot(b.cell) == before);

    for (double version : {0.0, 5.2036, 2018.3}) {
        Clean c;
        EXPECT_TRUE(ImportBytes(c.cell, OlderStreamCell(), version)) << version;
        EXPECT_EQ(c.cell.Size().m_value, 99) << version;
        EXPECT_EQ(c.cell.Width().m_value, 8.0) << version;
        EXPECT_EQ(c.cell.Group().Count().m_value, 5) << version;
        EXPECT_EQ(c.cell.Group().Length().m_value, 4.5) << version;
        EXPECT_EQ(c.cell.Title().m_value.Cmp("title"), 0) << version;
        EXPECT_FALSE(c.cell.TitleTag().IsDirt()) << version;
        EXPECT_TRUE(c.cell.SizeTag().IsDirt()) << version;
    }
}

// A block grown at its end reads this version's records of the whole block
// or of the tags before the new ones, which keep their values unmarked; any
// other count is refused, as it is for a block that never grew.
TEST(CellStreamImport, GrownBlockReadsTheRecordsOfTheBlockBefore)
{
    const auto size = [](std::int32_t v) { return ValueBytes(v); };
    const struct Case {
        const char* name;
        Bytes bytes;
        bool grown_reads;
        std::int32_t size, added;
        bool sized_reads;
    } cases[] = {
        {"whole block", StreamBuilder().Count(2).Record("Size", kIntKey, size(3)).Record("Added", kIntKey, size(4)).Get(),
         true, 3, 4, false},
        {"block before", StreamBuilder().Count(1).Record("Size", kIntKey, size(3)).Get(), true, 3, 9, true},
        {"no record", StreamBuilder().Count(0).Get(), false, 1, 9, false},
        {"one too many",
         StreamBuilder()
             .Count(3)
             .Record("Size", kIntKey, size(3))
             .Record("Added", kIntKey, size(4))
             .Record("More", kIntKey, size(6))
             .Get(),
         false, 1, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrownSizeCell grown;
        grown.SizeM().m_value = 1;
        grown.AddedM().m_value = 9;
        grown.Refresh();
        EXPECT_EQ(ImportBytes(grown, c.bytes, kCellStreamVersion), c.grown_reads);
        EXPECT_EQ(grown.Size().m_value, c.size);
        EXPECT_EQ(grown.Added().m_value, c.added);
        EXPECT_EQ(grown.AddedTag().IsDirt(), c.grown_reads && c.added != 9);
        SizeCell sized;
        EXPECT_EQ(ImportBytes(sized, c.bytes, kCellStreamVersion), c.sized_reads);
    }
}

TEST(CellStreamImport, VersionTextsGiveTheValuesVersion)
{
    struct Case {
        const char* text;
        double version;
    } cases[] = {
        {"2018.310000", 2018.31}, {"0", 5.2036},   {"", 5.2036},       {"0.75", 5.2036},
        {"5.500000", 5.5},        {"abc", 0.0},    {"2019.5", 2019.5}, {"-1", -1.0},
    };
    for (const Case& c : cases) {
        ProbeCell cell;
        VersionProbe::s_version = -100;
        const Bytes bytes =
            StreamBuilder().Count(1).Record("Probe", VersionProbe::CellSKeyStat(), ValueBytes(std::int32_t{4}), c.text).Get();
        EXPECT_TRUE(ImportBytes(cell, bytes, kCellStreamVersion)) << c.text;
        EXPECT_EQ(VersionProbe::s_version, c.version) << c.text;
        EXPECT_EQ(cell.Probe().m_value, 4) << c.text;
    }
}

// The rule on its own, as the host object's record reads its version text;
// the count decides emptiness, not a stored zero.
TEST(CellStreamImport, ParseVersionTable)
{
    struct Case {
        const char* text;
        int count;
        double version;
    } cases[] = {
        {"", 0, 5.2036},  {"0", 1, 5.2036},     {"0.75", 4, 5.2036}, {"012", 3, 5.2036},
        {"5.5", 3, 5.5},  {"2018.1", 6, 2018.1}, {"abc", 3, 0.0},    {"\0" "5", 2, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersion(c.text, c.count), c.version) << c.text << " " << c.count;
}

// A stored character is the low byte of its 16-bit value: values with a high
// byte set name the same tag and give the same version, also for a version
// text longer than most; a name that differs in a low byte is skipped.
TEST(CellStreamImport, StoredTextsKeepTheLowByteOfEachValue)
{
    constexpr const char* kLong = "5.5000000000000000000000000000000000000000";
    struct Case {
        const char* name;
        const char* version;
        std::uint16_t high;
        double version_read;
        std::int32_t value;
    } cases[] = {
        {"Probe", "2018.310000", 0x0100, 2018.31, 6},
        {"Probe", kLong, 0x0000, 5.5, 6},
        {"Probe", kLong, 0x7F00, 5.5, 6},
        {"Probf", "2018.310000", 0x0100, -100, 0},
    };
    for (const Case& c : cases) {
        StreamBuilder stream;
        const auto add_text = [&stream, &c](const char* chars) {
            stream.Raw(static_cast<std::int32_t>(std::strlen(chars)));
            for (const char* ch = chars; *ch != 0; ch++)
                stream.Raw(static_cast<std::uint16_t>(c.high | static_cast<unsigned char>(*ch)));
        };
        stream.Count(1);
        add_text(c.name);
        stream.Raw(VersionProbe::CellSKeyStat()).Raw(std::uint64_t{4 + 2 * std::strlen(c.version) + 4 + 1});
        add_text(c.version);
        stream.Raw(std::int32_t{6}).Raw(std::uint8_t{0});
        ProbeCell cell;
        VersionProbe::s_version = -100;
        EXPECT_TRUE(ImportBytes(cell, stream.Get(), kCellStreamVersion)) << c.name << " " << c.version;
        EXPECT_EQ(VersionProbe::s_version, c.version_read) << c.name << " " << c.version;
        EXPECT_EQ(cell.Probe().m_value, c.value) << c.name << " " << c.version;
    }
}

// Version 0.0 with records in another order than the tags, one of which
// cannot be read: it is skipped by its size and the rest still arrive.
TEST(CellStreamImport, UnversionedDataSkipsAValueThatCannotBeRead)
{
    const Bytes bytes = StreamBuilder()
                            .Count(4)
                            .Record("Visible", BoolCell::CellSKeyStat(), ValueBytes(std::uint8_t{0}))
                            .Record("Mode", ec_HV::CellSKeyStat(), ValueBytes(std::int32_t{5}))
                            .Record("Title", StringCell::CellSKeyStat(), ValueBytes(std::int32_t{1000}))
                            .Record("Size", kIntKey, ValueBytes(std::int32_t{-3}))
                            .Get();
    Clean fresh;
    fresh.cell.ModeM() = 1;
    fresh.cell.Refresh();
    ASSERT_TRUE(ImportBytes(fresh.cell, bytes, 0.0));
    EXPECT_FALSE(fresh.cell.Visible().m_value);
    EXPECT_EQ(fresh.cell.Mode().Get(), 1);
    EXPECT_FALSE(fresh.cell.ModeTag().IsDirt());
    EXPECT_EQ(fresh.cell.Title().m_value.Cmp("title"), 0);
    EXPECT_EQ(fresh.cell.Size().m_value, -3);
}

// A group whose own stream fails is skipped under older data and keeps its
// values and marks; under this version the whole import fails.
TEST(CellStreamImport, FailingGroupIsSkippedOrFailsTheImport)
{
    // Count is read before Label's text turns out longer than the data.
    const Bytes broken_group = StreamBuilder()
                                   .Count(3)
                                   .Record("Count", kIntKey, ValueBytes(std::int32_t{77}))
                                   .Record("Label", StringCell::CellSKeyStat(), ValueBytes(std::int32_t{1000}))
                                   .Record("Length", kDblKey, ValueBytes(1.0))
                                   .Get();
    const Bytes older = StreamBuilder()
                            .Count(2)
                            .Record("Group", StreamGroup::CellSKeyStat(), broken_group)
                            .Record("Size", kIntKey, ValueBytes(std::int32_t{31}), "1.0")
                            .Get();
    Clean a;
    ASSERT_TRUE(ImportBytes(a.cell, older, 1.0));
    EXPECT_EQ(a.cell.Size().m_value, 31);
    EXPECT_EQ(a.cell.Group().Count().m_value, 3);
    EXPECT_FALSE(a.cell.GroupTag().IsDirt());
    EXPECT_FALSE(a.cell.Group().IsDirt());
    EXPECT_FALSE(a.cell.Group().CountTag().IsDirt());

    Clean b;
    const Snapshot before(b.cell);
    StreamCell source;
    source.SizeM().m_value = 1;
    Bytes with_broken_group = Exported(source);
    // The group, read last, claims two tags of its three: the values read
    // before it go back.
    const Bytes group_head = StreamBuilder().Text("Group").Raw(StreamGroup::CellSKeyStat()).Get();
    auto at = std::search(with_broken_group.begin(), with_broken_group.end(), group_head.begin(), group_head.end());
    ASSERT_NE(at, with_broken_group.end());
    const std::size_t count_at = static_cast<std::size_t>(at - with_broken_group.begin()) + group_head.size() + 8 + 26;
    with_broken_group[count_at] = 2;
    EXPECT_FALSE(ImportBytes(b.cell, with_broken_group, kCellStreamVersion));
    EXPECT_TRUE(Snapshot(b.cell) == before);
}

TEST(CellStreamImport, LegacyRecordsReachTheirCurrentPlaces)
{
    for (double version : {5.5, 5.2036, 0.0}) {
        Clean fresh;
        ASSERT_TRUE(ImportBytes(fresh.cell, LegacyStreamCell(), version)) << version;
        EXPECT_EQ(fresh.cell.Size().m_value, 12) << version;
        EXPECT_EQ(fresh.cell.Group().Count().m_value, 21) << version;
        EXPECT_EQ(fresh.cell.Width().m_value, 3.0) << version;
        EXPECT_EQ(fresh.cell.Title().m_value.Cmp("title"), 0) << version;
        EXPECT_TRUE(fresh.cell.IsDirt()) << version;
    }
    // Newer than the legacy tags' last version, the records match no tag.
    Clean later;
    ASSERT_TRUE(ImportBytes(later.cell, LegacyStreamCell(), 2018.0));
    EXPECT_EQ(later.cell.Size().m_value, 7);
    EXPECT_EQ(later.cell.Group().Count().m_value, 3);
    EXPECT_EQ(later.cell.Width().m_value, 3.0);
}

// A legacy path that reaches no tag fails the import after values were
// already carried; they go back.
TEST(CellStreamImport, LegacyPathToNoTagFailsAndPutsCarriedValuesBack)
{
    Bytes bytes = StreamBuilder()
                      .Count(3)
                      .Record("OldCount", kIntKey, ValueBytes(std::int32_t{21}), "5.500000")
                      .Record("OldSize", kIntKey, ValueBytes(std::int32_t{12}), "5.500000")
                      .Record("Lost", kIntKey, ValueBytes(std::int32_t{1}), "5.500000")
                      .Get();
    Clean fresh;
    const Snapshot before(fresh.cell);
    EXPECT_FALSE(ImportBytes(fresh.cell, bytes, 5.5));
    EXPECT_TRUE(Snapshot(fresh.cell) == before);
    EXPECT_EQ(fresh.cell.Size().m_value, 7);
}

// Every cut of a valid stream fails and leaves the cell as it was, under
// this version and under older data: values, groups and marks.
TEST(CellStreamImport, TruncatedStreamsLeaveTheCellAsItWas)
{
    struct Case {
        Bytes bytes;
        double version;
    } cases[] = {{ChangedStreamCell(), kCellStreamVersion}, {ChangedStreamCell(), 0.0},
                 {OlderStreamCell(), 0.0},                 {LegacyStreamCell(), 5.5}};
    for (const Case& c : cases) {
        int failed = 0;
        for (std::size_t cut = 0; cut < c.bytes.size(); cut++) {
            Clean fresh;
            const Snapshot before(fresh.cell);
            // Older data skips a last record it cannot read, and may succeed.
            if (ImportBytes(fresh.cell, Prefix(c.bytes, cut), c.version)) {
                ASSERT_NE(c.version, kCellStreamVersion) << cut;
                continue;
            }
            failed++;
            ASSERT_TRUE(Snapshot(fresh.cell) == before) << cut << " of " << c.bytes.size() << " at " << c.version;
        }
        EXPECT_GT(failed, static_cast<int>(c.bytes.size()) / 2);
    }
}

// keep is asked once the whole record is read, and only its answer decides
// whether the cell keeps it; a record that fails does not ask.
TEST(CellStreamImport, ImportIfKeepsTheRecordOnlyWhenKeepSaysSo)
{
    const Bytes bytes = ChangedStreamCell();
    struct Ask {
        bool answer;
        bool asked;
        std::uint64_t at;
        const MemBlockReader* reader;
    };
    struct Case {
        Bytes bytes;
        bool answer;
        bool kept;
        bool asked;
    } cases[] = {{bytes, true, true, true}, {bytes, false, false, true}, {Prefix(bytes, bytes.size() - 1), true, false, false}};
    for (const Case& c : cases) {
        Clean fresh;
        const Snapshot before(fresh.cell);
        Stream stream(c.bytes);
        Ask ask{c.answer, false, 0, &stream.reader};
        const auto keep = [](void* context) {
            Ask& a = *static_cast<Ask*>(context);
            a.asked = true;
            a.at = a.reader->Position();
            return a.answer;
        };
        EXPECT_EQ(fresh.cell.ImportIf(stream.reader, kCellStreamVersion, keep, &ask), c.kept);
        EXPECT_EQ(ask.asked, c.asked);
        if (c.asked) {
            EXPECT_EQ(ask.at, bytes.size());
        }
        if (c.kept) {
            EXPECT_EQ(Exported(fresh.cell), bytes);
            EXPECT_TRUE(fresh.cell.Group().CountTag().IsDirt());
        } else {
            EXPECT_TRUE(Snapshot(fresh.cell) == before);
        }
    }
}

TEST(CellStreamImport, OversizedCountsAndSizesFailWithoutReadingPastTheData)
{
    const std::uint64_t huge = ~0ULL;
    struct Case {
        const char* what;
        Bytes bytes;
        double version;
    } cases[] = {
        {"negative count", StreamBuilder().Count(-1).Get(), 0.0},
        {"count beyond the data", StreamBuilder().Count(INT32_MAX).Get(), 0.0},
        {"count beyond the tags", StreamBuilder().Count(INT32_MAX).Get(), kCellStreamVersion},
        {"name longer than the data", StreamBuilder().Count(1).Raw(INT32_MAX).Get(), 0.0},
        {"negative name", StreamBuilder().Count(1).Raw(std::int32_t{-5}).Get(), 0.0},
        {"size past the end", StreamBuilder().Count(2).SizedRecord("Nothing", kIntKey, {}, kCurrentText, 1000).Get(), 0.0},
        {"size that overflows", StreamBuilder().Count(2).SizedRecord("Nothing", kIntKey, {}, kCurrentText, huge - 3).Get(),
         0.0},
        {"version text longer than the data",
         StreamBuilder().Count(2).Text("Size").Raw(kIntKey).Raw(std::uint64_t{8}).Raw(INT32_MAX).Get(), 0.0},
    };
    for (const Case& c : cases) {
        Clean fresh;
        const Snapshot before(fresh.cell);
        EXPECT_FALSE(ImportBytes(fresh.cell, c.bytes, c.version)) << c.what;
        EXPECT_TRUE(Snapshot(fresh.cell) == before) << c.what;
    }
    // A stored size as large as an unsigned 64-bit value can be saturates.
    SizeCell cell;
    Bytes all_ones = StreamBuilder().Count(1).Text("Other").Raw(kIntKey).Raw(huge).Get();
    Stream stream(all_ones);
    EXPECT_TRUE(cell.Import(stream.reader, kCellStreamVersion));
    EXPECT_EQ(stream.reader.RemainingSize(), 0u);
}

// What the bytes do not give back exactly (a tripled double) and what Copy
// does not copy (a pair) both come back after a failure.
TEST(CellStreamImport, FailureGivesBackValuesTheirBytesOrCopyMiss)
{
    AwkwardCell cell;
    cell.Refresh();
    const double length = cell.Length().m_value;
    ASSERT_NE(length * 3.0 / 3.0, length);
    // Three records of four: the import fails after the first two were read.
    const Bytes bytes = StreamBuilder()
                            .Count(4)
                            .Record("Length", TripledCell::CellSKeyStat(), ValueBytes(6.0))
                            .Record("Pair", PairCell::CellSKeyStat(), ValueBytes(std::int64_t{0x0000000200000001}))
                            .Record("Size", kIntKey, ValueBytes(std::int32_t{2}))
                            .Get();
    for (double version : {kCellStreamVersion, 0.0}) {
        EXPECT_FALSE(ImportBytes(cell, bytes, version));
        EXPECT_EQ(cell.Length().m_value, length);
        EXPECT_EQ(cell.Pair().m_a, 11);
        EXPECT_EQ(cell.Pair().m_b, 12);
        EXPECT_FALSE(cell.IsDirt());
    }
    // Under older data a pair cut after its first member is skipped whole: it
    // keeps what the record before it for the same tag gave it.
    const Bytes half = StreamBuilder()
                           .Count(3)
                           .Record("Pair", PairCell::CellSKeyStat(), ValueBytes(std::int64_t{0x0000000200000001}))
                           .Record("Size", kIntKey, ValueBytes(std::int32_t{6}))
                           .Record("Pair", PairCell::CellSKeyStat(), ValueBytes(std::int32_t{5}))
                           .Get();
    EXPECT_TRUE(ImportBytes(cell, half, 0.0));
    EXPECT_EQ(cell.Pair().m_a, 1);
    EXPECT_EQ(cell.Pair().m_b, 2);
    EXPECT_EQ(cell.Size().m_value, 6);
}

// The stream of changed values lacks only its closing byte: every value was
// read when the import fails, and each scalar class gets back what it held.
TEST(CellStreamImport, FailurePutsBackEveryScalarClass)
{
    ScalarsCell changed;
    changed.NumberM().m_value = -3;
    changed.WidthM().m_value = -2.5;
    changed.ShownM().m_value = false;
    changed.ScaleM().m_value = 8.5f;
    changed.SerialM().m_value = 0x8877665544332211u;
    const Bytes bytes = Exported(changed);
    ScalarsCell cell;
    cell.Refresh();
    const Snapshot before(cell);
    EXPECT_FALSE(ImportBytes(cell, Prefix(bytes, bytes.size() - 1), kCellStreamVersion));
    EXPECT_TRUE(Snapshot(cell) == before);
    EXPECT_TRUE(ImportBytes(cell, bytes, kCellStreamVersion));
    EXPECT_EQ(Exported(cell), bytes);
}

// The fuzz target's seed inputs are streams of these tests; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(CellStreams)
{
    const std::string seed_folder = orbak_testing::SeedFolder("CellStream");
    const char* folder = seed_folder.c_str();
    StreamCell plain;
    struct Seed {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"default", Exported(plain)},   {"changed", ChangedStreamCell()}, {"older", OlderStreamCell()},
        {"legacy", LegacyStreamCell()}, {"empty", Bytes{0, 0, 0, 0}},
    };
    for (const Seed& seed : seeds) {
        std::ofstream out(std::string(folder) + "/" + seed.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        ASSERT_TRUE(out.good()) << seed.name;
    }
}

}  // namespace CellStream_test

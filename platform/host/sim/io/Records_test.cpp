#include "platform/host/sim/io/Records.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace Records_test {

using orbak_host::RecordReader;
using orbak_host::RecordWriter;

std::vector<std::uint8_t> BytesOf(const RecordWriter& w)
{
    return {w.Data(), w.Data() + w.Size()};
}

TEST(Records, NumbersAreLittleEndianAndCountedItemsLeadWithTheirCount)
{
    RecordWriter w;
    w.WriteInt16(0x0102);
    w.WriteInt32(-2);
    w.WriteUInt64(0x0102030405060708u);
    w.WriteDouble(1.0);
    w.WriteFloat(-2.0f);
    w.WriteBool(true);
    w.WriteBytes("ab");
    w.WriteString16(u"\u00e9Z");
    const std::int32_t ints[2] = {1, -1};
    w.WriteArray(ints, 2);
    const std::vector<std::uint8_t> expected = {
        0x02, 0x01,                                     // int16
        0xFE, 0xFF, 0xFF, 0xFF,                         // int32 -2
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // uint64
        0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                   // 1.0
        0, 0, 0, 0xC0,                                  // -2.0f
        1,                                              // true
        2, 0, 0, 0, 'a', 'b',                           // byte string
        2, 0, 0, 0, 0xE9, 0, 'Z', 0,                    // 16-bit string
        2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, // array
    };
    EXPECT_EQ(BytesOf(w), expected);
}

// Every kind of item once, with the read that checks it back.
struct Item {
    std::function<void(RecordWriter&)> write;
    // Reads the item into a target that starts as a sentinel; answers the
    // read's result and whether the target still is the sentinel.
    std::function<bool(RecordReader&, bool& unchanged)> read;
};

template <class T, class Read>
std::function<bool(RecordReader&, bool&)> ReadInto(T sentinel, T expected, Read read)
{
    return [=](RecordReader& r, bool& unchanged) {
        T target = sentinel;
        const bool ok = read(r, target);
        unchanged = target == sentinel;
        return ok && target == expected;
    };
}

std::vector<Item> AllItems()
{
    return {
        {[](RecordWriter& w) { w.WriteInt8(-5); },
         ReadInto<std::int8_t>(7, -5, [](RecordReader& r, std::int8_t& v) { return r.ReadInt8(v); })},
        {[](RecordWriter& w) { w.WriteUInt16(65000); },
         ReadInto<std::uint16_t>(7, 65000, [](RecordReader& r, std::uint16_t& v) { return r.ReadUInt16(v); })},
        {[](RecordWriter& w) { w.WriteInt32(-123456); },
         ReadInto<std::int32_t>(7, -123456, [](RecordReader& r, std::int32_t& v) { return r.ReadInt32(v); })},
        {[](RecordWriter& w) { w.WriteInt64(std::numeric_limits<std::int64_t>::min()); },
         ReadInto<std::int64_t>(7, std::numeric_limits<std::int64_t>::min(),
                                [](RecordReader& r, std::int64_t& v) { return r.ReadInt64(v); })},
        {[](RecordWriter& w) { w.WriteDouble(-0.1); },
         ReadInto<double>(7, -0.1, [](RecordReader& r, double& v) { return r.ReadDouble(v); })},
        {[](RecordWriter& w) { w.WriteFloat(0.5f); },
         ReadInto<float>(7, 0.5f, [](RecordReader& r, float& v) { return r.ReadFloat(v); })},
        {[](RecordWriter& w) { w.WriteBool(false); },
         ReadInto<bool>(true, false, [](RecordReader& r, bool& v) { return r.ReadBool(v); })},
        {[](RecordWriter& w) { w.WriteBytes("hello"); },
         ReadInto<std::string>("x", "hello", [](RecordReader& r, std::string& v) { return r.ReadBytes(v, 100); })},
        {[](RecordWriter& w) { w.WriteString16(u"W\u00e4nde"); },
         ReadInto<std::u16string>(u"x", u"W\u00e4nde",
                                  [](RecordReader& r, std::u16string& v) { return r.ReadString16(v, 100); })},
        {[](RecordWriter& w) {
             const double d[3] = {1, 2, 3};
             w.WriteArray(d, 3);
         },
         ReadInto<std::vector<double>>({9}, {1, 2, 3},
                                       [](RecordReader& r, std::vector<double>& v) { return r.ReadArray(v, 3); })},
        {[](RecordWriter& w) {
             const std::int32_t p[4] = {0, 1, 2, 2};
             w.WriteArray(p, 4);
         },
         ReadInto<std::vector<std::int32_t>>(
             {9}, {0, 1, 2, 2}, [](RecordReader& r, std::vector<std::int32_t>& v) { return r.ReadArrayExact(v, 4); })},
        {[](RecordWriter& w) { w.WriteBytes(""); },
         ReadInto<std::string>("x", "", [](RecordReader& r, std::string& v) { return r.ReadBytes(v, 0); })},
    };
}

TEST(Records, EveryItemReadsBackAndTheReaderEndsAtTheEnd)
{
    const std::vector<Item> items = AllItems();
    RecordWriter w;
    for (const Item& item : items)
        item.write(w);
    RecordReader r(w.Bytes());
    for (std::size_t i = 0; i < items.size(); i++) {
        bool unchanged = false;
        EXPECT_TRUE(items[i].read(r, unchanged)) << "item " << i;
    }
    EXPECT_TRUE(r.AtEnd());
}

// Cut at every byte, the items before the cut read back, the one it cuts is
// refused with its target and the reader's position as they were, and the
// reader never reads past the cut.
TEST(Records, ACutAtEveryByteIsRefusedAtTheItemItCuts)
{
    const std::vector<Item> items = AllItems();
    RecordWriter w;
    std::vector<std::size_t> ends;
    for (const Item& item : items) {
        item.write(w);
        ends.push_back(w.Size());
    }
    for (std::size_t cut = 0; cut < w.Size(); cut++) {
        // A copy of just the bytes before the cut, so that the sanitizers see
        // any read beyond it.
        const std::vector<std::uint8_t> head(w.Data(), w.Data() + cut);
        RecordReader r(head.data(), head.size());
        std::size_t i = 0;
        for (; ends[i] <= cut; i++) {
            bool unchanged = false;
            ASSERT_TRUE(items[i].read(r, unchanged)) << "cut " << cut << ", item " << i;
        }
        const std::size_t before = r.Position();
        bool unchanged = false;
        EXPECT_FALSE(items[i].read(r, unchanged)) << "cut " << cut << ", item " << i;
        EXPECT_TRUE(unchanged) << "cut " << cut << ", item " << i;
        EXPECT_EQ(r.Position(), before) << "cut " << cut;
    }
}

TEST(Records, BadCountsAreRefusedBeforeAnythingIsRead)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::function<bool(RecordReader&, bool& unchanged)> read;
    };
    auto array_of_doubles = [](std::int32_t limit) {
        return [limit](RecordReader& r, bool& unchanged) {
            std::vector<double> v = {42};
            const bool ok = r.ReadArray(v, limit);
            unchanged = v == std::vector<double>{42};
            return ok;
        };
    };
    auto text = [](std::int32_t limit) {
        return [limit](RecordReader& r, bool& unchanged) {
            std::u16string v = u"keep";
            const bool ok = r.ReadString16(v, limit);
            unchanged = v == u"keep";
            return ok;
        };
    };
    const std::vector<Case> cases = {
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, array_of_doubles(100)},
        {"most negative count", {0, 0, 0, 0x80}, text(100)},
        {"count past the end", {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, array_of_doubles(100)},
        {"largest count", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, text(std::numeric_limits<std::int32_t>::max())},
        {"count above the limit", {3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0}, text(2)},
        {"count with its own bytes cut", {3, 0, 0}, text(100)},
        {"count other than the expected one",
         {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0},
         [](RecordReader& r, bool& unchanged) {
             std::vector<std::int32_t> v = {42};
             const bool ok = r.ReadArrayExact(v, 4);
             unchanged = v == std::vector<std::int32_t>{42};
             return ok;
         }},
        {"byte view past the end", {5, 0, 0, 0, 'a'},
         [](RecordReader& r, bool& unchanged) {
             std::span<const std::uint8_t> v;
             const bool ok = r.ReadBytesView(v, 100);
             unchanged = v.empty();
             return ok;
         }},
        {"boolean other than 0 or 1", {2},
         [](RecordReader& r, bool& unchanged) {
             bool v = true;
             const bool ok = r.ReadBool(v);
             unchanged = v;
             return ok;
         }},
    };
    for (const Case& c : cases) {
        RecordReader r(c.bytes.data(), c.bytes.size());
        bool unchanged = false;
        EXPECT_FALSE(c.read(r, unchanged)) << c.what;
        EXPECT_TRUE(unchanged) << c.what;
        EXPECT_EQ(r.Position(), 0u) << c.what;
    }
}

TEST(Records, ACountThatExactlyFillsTheRestIsTaken)
{
    const std::vector<std::uint8_t> bytes = {2, 0, 0, 0, 'a', 0, 'b', 0};
    RecordReader r(bytes.data(), bytes.size());
    std::u16string text;
    EXPECT_TRUE(r.ReadString16(text, 2));
    EXPECT_EQ(text, u"ab");
    EXPECT_TRUE(r.AtEnd());
}

TEST(Records, ReserveAndGrowthKeepWhatWasWritten)
{
    RecordWriter w;
    for (std::int32_t i = 0; i < 1000; i++) {
        w.WriteInt32(i);
        if (i == 10)
            w.Reserve(100000);
    }
    RecordReader r(w.Bytes());
    for (std::int32_t i = 0; i < 1000; i++) {
        std::int32_t v = -1;
        ASSERT_TRUE(r.ReadInt32(v));
        ASSERT_EQ(v, i);
    }
    w.Clear();
    EXPECT_EQ(w.Size(), 0u);
}

} // namespace Records_test

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace DynamicString_test {

namespace {

using Str = DynamicString<char>;

// Exposes the triple so that tests can see counts and capacity.
struct Probe : Str {
    using Str::Str;
    int ArrayCount() const { return m_array.m_count; }
    int Capacity() const { return m_array.m_count_mem; }
    const char* Memory() const { return m_array.m_array; }
};

// A string with memory and array count 0.
struct ResetProbe : Probe {
    explicit ResetProbe(const char* text) : Probe(text) { Reset(); }
};

std::vector<unsigned char> Bytes(const MemBlock& block)
{
    MemBlockReader reader(block);
    std::vector<unsigned char> out(reader.RemainingSize());
    if (!out.empty())
        reader.ReadNextRaw(out.data(), out.size());
    return out;
}

std::vector<unsigned char> Exported(const Str& s)
{
    MemBlock block(5);
    MemBlockWriter writer(block);
    EXPECT_TRUE(s.Export(writer));
    return Bytes(block);
}

// A stream assembled by hand, with a small block size so that values straddle blocks.
struct Stream {
    MemBlock block{3};
    MemBlockWriter writer{block};
    Stream& Raw(std::vector<unsigned char> bytes)
    {
        writer.WriteNextRaw(bytes.data(), bytes.size());
        return *this;
    }
    template <class V>
    Stream& Put(const V& value)
    {
        writer.WriteNextRaw(&value, sizeof(V));
        return *this;
    }
};

std::string Text(const Str& s)
{
    return std::string(s.String());
}

std::string FullPrintf(const char* fmt, double v)
{
    int n = std::snprintf(nullptr, 0, fmt, v);
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, v);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

TEST(DynamicString, EmptyFormsAndAccessors)
{
    Probe none;
    EXPECT_EQ(none.ArrayCount(), 0);
    EXPECT_EQ(none.Capacity(), 0);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.StrCount(), 0);
    ASSERT_NE(none.String(), nullptr);
    EXPECT_STREQ(none.String(), "");
    EXPECT_EQ(none.StringM(), nullptr);
    EXPECT_TRUE(none.IsEmpty());

    Probe empty("");
    EXPECT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.StrCount(), 0);
    EXPECT_TRUE(empty.IsEmpty());

    Probe abc("abc");
    EXPECT_EQ(abc.Count(), 4);
    EXPECT_EQ(abc.StrCount(), 3);
    EXPECT_EQ(abc[3], 0);
    abc[1] = 'X';
    EXPECT_STREQ(abc.String(), "aXc");
    EXPECT_ASRT((void)abc[4], "operator[]", "index>=0 && index<m_array.Count()");
    EXPECT_ASRT((void)abc[-1], "operator[]", "index>=0 && index<m_array.Count()");
}

TEST(DynamicString, BrokenInvariantStopsAccessors)
{
    EXPECT_DEATH(
        {
            Probe s("ab");
            s.StringM()[2] = 'x';
            (void)s.StrCount();
        },
        orbak_testing::AsrtReportRegex("StrCount", "IsValid()"));
}

TEST(DynamicString, CopyHoldsExactlyTheSourceCount)
{
    Probe src("abc");
    src.AddString("defgh");
    Probe copy(src);
    EXPECT_STREQ(copy.String(), "abcdefgh");
    EXPECT_EQ(copy.Capacity(), 9);
    EXPECT_NE(copy.Memory(), src.Memory());

    ResetProbe reset("abc");
    Probe from_reset(reset);
    EXPECT_EQ(from_reset.Capacity(), 0);
    EXPECT_EQ(from_reset.Memory(), nullptr);
}

TEST(DynamicString, CmpOrdersEmptyFirstAndPassesStrcmp)
{
    struct Case {
        const char* a;  // nullptr: a count-0 string
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {nullptr, "", 0}, {"", nullptr, 0}, {nullptr, nullptr, 0}, {"", "a", -1},
        {nullptr, "a", -1}, {"a", "", 1}, {"a", nullptr, 1}, {"abc", "abc", 0},
    };
    for (const Case& c : cases) {
        Str a(c.a);
        Str b(c.b);
        EXPECT_EQ(a.Cmp(b), c.expected) << (c.a ? c.a : "(none)") << " vs " << (c.b ? c.b : "(none)");
    }
    // strcmp's own value, not only its sign (taken at run time, since the
    // compiler folds a constant strcmp to -1 or 1).
    Str a("a");
    Str d("d");
    EXPECT_EQ(a.Cmp(d), std::strcmp(a.String(), d.String()));
    EXPECT_EQ(d.Cmp(a.String()), std::strcmp(d.String(), a.String()));
    EXPECT_EQ(Str().Cmp(""), 0);
    EXPECT_ASRT(a.Cmp(static_cast<const char*>(nullptr)), "Cmp", "IsValid() && str!=nullptr");
}

TEST(DynamicString, ICmpIgnoresCase)
{
    EXPECT_EQ(Str("Hello").ICmp(Str("hELLO")), 0);
    EXPECT_LT(Str("apple").ICmp(Str("BANANA")), 0);
    EXPECT_GT(Str("apple").Cmp(Str("BANANA")), 0);
    EXPECT_EQ(Str().ICmp(Str("")), 0);
    EXPECT_EQ(Str("").ICmp(Str("x")), -1);
    EXPECT_EQ(Str("x").ICmp(Str()), 1);
}

TEST(DynamicString, EqualityTellsCountZeroFromTerminatorOnly)
{
    EXPECT_FALSE(Str() == Str(""));
    EXPECT_FALSE(Str("") == Str());
    EXPECT_TRUE(Str() == Str());
    EXPECT_TRUE(Str("") == Str(""));
    EXPECT_TRUE(Str("ab") == Str("ab"));
    EXPECT_FALSE(Str("ab") == Str("abc"));
    EXPECT_EQ(Str().Cmp(Str("")), 0);
}

TEST(DynamicString, SetStringCountsAndZeroFilledSpare)
{
    Probe s;
    s.SetString("");
    EXPECT_EQ(s.ArrayCount(), 1);
    s.SetString(static_cast<const char*>(nullptr));
    EXPECT_EQ(s.ArrayCount(), 0);

    Probe long_text("abcdefgh");
    long_text.SetString("xy");
    EXPECT_EQ(long_text.ArrayCount(), 3);
    EXPECT_EQ(long_text.Capacity(), 9);
    for (int i = 2; i < 9; i++)
        EXPECT_EQ(long_text.Memory()[i], 0) << i;

    long_text.SetString(Str());
    EXPECT_EQ(long_text.ArrayCount(), 0);
    long_text.SetString(Str("hello"));
    EXPECT_STREQ(long_text.String(), "hello");
    EXPECT_EQ(long_text.ArrayCount(), 6);
    long_text.SetString(ResetProbe("zzz"));
    EXPECT_EQ(long_text.ArrayCount(), 0);
}

TEST(DynamicString, SetStringNTakesExactlyNCharacters)
{
    Probe s;
    s.SetStringN("abcdef", 3);
    EXPECT_STREQ(s.String(), "abc");
    EXPECT_EQ(s.ArrayCount(), 4);
    EXPECT_EQ(s.Capacity(), 4);
    s.SetStringN("zz", 0);
    EXPECT_EQ(s.ArrayCount(), 1);
    EXPECT_STREQ(s.String(), "");
}

// Texts that lie in the string's own memory survive its growth.
TEST(DynamicString, OwnTextAsArgument)
{
    Probe s("abc");
    s.AddString(s.String());
    EXPECT_STREQ(s.String(), "abcabc");
    s.AddString(s);
    EXPECT_STREQ(s.String(), "abcabcabcabc");
    s.SetString(s.String() + 9);
    EXPECT_STREQ(s.String(), "abc");
    s.SetString(s);
    EXPECT_STREQ(s.String(), "abc");
    EXPECT_EQ(s.ArrayCount(), 4);
}

TEST(DynamicString, NumberTexts)
{
    EXPECT_STREQ(Str().SetInt(INT_MIN).String(), "-2147483648");
    EXPECT_STREQ(Str().SetU64(UINT64_MAX).String(), "18446744073709551615");
    EXPECT_STREQ(Str().SetDouble(2.5).String(), "2.500000");
    EXPECT_STREQ(Str().SetDouble(-0.0000004).String(), "-0.000000");
}

// 1e55 fills 63 characters of "%f"; from 1e56 on the text is longer than the
// number buffer and must still be the whole number.
TEST(DynamicString, SetDoubleKeepsEveryDigitOfLargeValues)
{
    const double values[] = {1e55, 1e56, -1e56, 123456789e60, 1.7976931348623157e308, -1.7976931348623157e308};
    for (double v : values) {
        Str s;
        s.SetDouble(v);
        EXPECT_EQ(Text(s), FullPrintf("%f", v)) << v;
        EXPECT_EQ(s.GetDouble(), v) << v;
    }
    EXPECT_EQ(FullPrintf("%f", 1e55).size(), 63u);
    EXPECT_EQ(FullPrintf("%f", 1e56).size(), 64u);
}

TEST(DynamicString, GetDoubleReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {{"3.25", 3.25}, {"  -7e2 mm", -700}, {"12abc", 12}, {"abc", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.text).GetDouble(), c.expected) << (c.text ? c.text : "(none)");
}

TEST(DynamicString, AllocFillPreparesABuffer)
{
    Probe s;
    s.AllocFill(' ', 3);
    EXPECT_STREQ(s.String(), "   ");
    EXPECT_EQ(s.ArrayCount(), 4);
    EXPECT_EQ(s.Capacity(), 4);
    EXPECT_ASRT(ResetProbe("a").AllocFill(' ', 3), "AllocArray", "m_count==0 && m_count_mem==0");
}

TEST(DynamicString, AddStringOfTexts)
{
    Probe s("a");
    s.AddString(static_cast<const char*>(nullptr));
    s.AddString("");
    EXPECT_EQ(s.ArrayCount(), 2);
    EXPECT_EQ(s.Capacity(), 2);

    Probe none;
    none.AddString("b");
    EXPECT_STREQ(none.String(), "b");
    EXPECT_EQ(none.ArrayCount(), 2);

    // One spare character when appending to a string with characters.
    s.AddString("bcd");
    EXPECT_STREQ(s.String(), "abcd");
    EXPECT_EQ(s.ArrayCount(), 5);
    EXPECT_EQ(s.Capacity(), 6);

    ResetProbe reused("abcdef");
    reused.AddString("xy");
    EXPECT_STREQ(reused.String(), "xy");
    EXPECT_EQ(reused.Capacity(), 7);
}

TEST(DynamicString, AddStringOfStrings)
{
    Probe s("ab");
    s.AddString(Str());
    EXPECT_EQ(s.ArrayCount(), 3);
    s.AddString(Str(""));
    EXPECT_STREQ(s.String(), "ab");
    EXPECT_EQ(s.ArrayCount(), 3);
    s.AddString(Str("cd"));
    EXPECT_STREQ(s.String(), "abcd");
    EXPECT_EQ(s.ArrayCount(), 5);

    Probe none;
    none.AddString(Str("xyz"));
    EXPECT_STREQ(none.String(), "xyz");
    EXPECT_EQ(none.ArrayCount(), 4);
}

TEST(DynamicString, AddStringOfSeveralParts)
{
    const char* null_text = nullptr;
    Str s("<");
    s.AddString("a", "b");
    s.AddString(Str("c"), null_text, "d");
    s.AddString("e", Str("f"), "g", "h");
    s.AddString("i", "j", Str("k"), "l", "m");
    s.AddString(null_text, Str("n"));
    s.AddString(Str("o"), "p", Str("q"));
    EXPECT_STREQ(s.String(), "<abcdefghijklmnopq");
}

TEST(DynamicString, AddGrowsByTheCallerStep)
{
    Probe s;
    s.Add('x', 1);
    EXPECT_STREQ(s.String(), "x");
    EXPECT_EQ(s.ArrayCount(), 2);
    EXPECT_EQ(s.Capacity(), 2);
    // The step is the room past the current count that Add makes sure of.
    s.Add('y', 5);
    EXPECT_EQ(s.Capacity(), 7);
    for (char c = 'a'; c < 'e'; c++)
        s.Add(c, 1);
    EXPECT_STREQ(s.String(), "xyabcd");
    EXPECT_EQ(s.Capacity(), 7);
    s.Add('e', 2);
    EXPECT_EQ(s.Capacity(), 9);
    EXPECT_ASRT(s.Add('z', 0), "Add", "IsValid() && countplus>0");
}

TEST(DynamicString, PrintfCutsToTheHintAndAnswersTheFullLength)
{
    Probe s;
    EXPECT_EQ(s.Printf(4, "%d", 123456), 6);
    EXPECT_STREQ(s.String(), "1234");
    EXPECT_EQ(s.ArrayCount(), 5);

    Probe big("0123456789");
    EXPECT_EQ(big.Printf(2, "%d-%s", 0, "ab"), 4);
    EXPECT_STREQ(big.String(), "0-ab");
    EXPECT_EQ(big.Capacity(), 11);

    Probe more("x=");
    EXPECT_EQ(more.AddPrintf(3, "%d", 12345), 5);
    EXPECT_STREQ(more.String(), "x=123");
}

TEST(DynamicString, DeleteMovesTheRestDown)
{
    Str s("abcd");
    s.Delete(0);
    EXPECT_STREQ(s.String(), "bcd");
    s.Delete(2);
    EXPECT_STREQ(s.String(), "bc");
    EXPECT_EQ(s.Count(), 3);
}

TEST(DynamicString, DelIntervalPlainAndWrapped)
{
    struct Case {
        int start;
        int end;
        const char* expected;  // nullptr: array count 0
    };
    const Case cases[] = {
        {1, 2, "ad"}, {0, 3, ""}, {2, 2, "abd"}, {3, 0, "bc"}, {1, 0, nullptr}, {4, 1, "cd"}, {2, 0, "b"},
    };
    for (const Case& c : cases) {
        Probe s("abcd");
        s.DelInterval(c.start, c.end);
        if (c.expected == nullptr) {
            EXPECT_EQ(s.ArrayCount(), 0) << c.start << ".." << c.end;
        } else {
            EXPECT_STREQ(s.String(), c.expected) << c.start << ".." << c.end;
            EXPECT_EQ(s.ArrayCount(), static_cast<int>(std::strlen(c.expected)) + 1);
        }
    }
    Str s("abcd");
    EXPECT_ASRT(s.DelInterval(1, 4), "DelInterval", "endI < (m_array.Count()-1)");
    EXPECT_ASRT(s.DelInterval(-1, 2), "DeleteArrayInterval",
                "startIndex>=0 && endIndex>=0 && startIndex<m_count && endIndex<m_count");
}

TEST(DynamicString, ExportWritesCountAndSignExtendedCharacters)
{
    using B = std::vector<unsigned char>;
    EXPECT_EQ(Exported(Str()), (B{0, 0, 0, 0}));
    EXPECT_EQ(Exported(Str("")), (B{0, 0, 0, 0}));
    EXPECT_EQ(Exported(Str("\xE9")), (B{1, 0, 0, 0, 0xE9, 0xFF}));
    EXPECT_EQ(Exported(Str("A\x7F\x80")), (B{3, 0, 0, 0, 0x41, 0, 0x7F, 0, 0x80, 0xFF}));

    std::string text(300, 'q');
    text[299] = '\xFF';
    B bytes = Exported(Str(text.c_str()));
    ASSERT_EQ(bytes.size(), 4u + 600u);
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 300);
    EXPECT_EQ(bytes[4 + 2 * 150], 'q');
    EXPECT_EQ(bytes[4 + 2 * 299], 0xFF);
    EXPECT_EQ(bytes[5 + 2 * 299], 0xFF);
}

TEST(DynamicString, ImportKeepsTheLowByte)
{
    Stream in;
    in.Put<std::int32_t>(3).Put<std::uint16_t>(0x41C3).Put<std::uint16_t>(0xFFE9).Put<std::uint16_t>(0x0062);
    MemBlockReader reader(in.block);
    Probe s("old text");
    ASSERT_TRUE(s.Import(reader));
    EXPECT_STREQ(s.String(), "\xC3\xE9" "b");
    EXPECT_EQ(s.ArrayCount(), 4);
    EXPECT_EQ(reader.RemainingSize(), 0u);
}

TEST(DynamicString, ImportOfCountZeroEmptiesTheString)
{
    Stream in;
    in.Raw({0, 0, 0, 0});
    MemBlockReader reader(in.block);
    Probe s("old");
    ASSERT_TRUE(s.Import(reader));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.ArrayCount(), 0);
    EXPECT_EQ(s.Capacity(), 4);
}

TEST(DynamicString, ExportImportRoundTrip)
{
    const char* texts[] = {"", "a", "Wall \xC4\xFC\xDF\x80\xFF", "path/to/file.txt"};
    for (const char* t : texts) {
        MemBlock block(4);
        MemBlockWriter writer(block);
        Str(t).Export(writer);
        MemBlockReader reader(block);
        Str back("xyz");
        ASSERT_TRUE(back.Import(reader)) << t;
        EXPECT_STREQ(back.String(), t);
    }
}

// Every cut of a valid stream is refused and leaves the string as it was.
TEST(DynamicString, ImportOfAShortStreamLeavesTheStringUnchanged)
{
    MemBlock whole(64);
    MemBlockWriter writer(whole);
    Str("hello").Export(writer);
    std::vector<unsigned char> bytes = Bytes(whole);
    ASSERT_EQ(bytes.size(), 14u);
    for (std::size_t cut = 0; cut < bytes.size(); cut++) {
        Stream in;
        in.Raw(std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        MemBlockReader reader(in.block);
        Probe s("previous");
        EXPECT_FALSE(s.Import(reader)) << cut;
        EXPECT_STREQ(s.String(), "previous") << cut;
        EXPECT_EQ(s.Capacity(), 9) << cut;
    }
}

TEST(DynamicString, ImportRefusesBadCounts)
{
    const std::int32_t counts[] = {-1, INT32_MIN, 5, INT32_MAX};
    for (std::int32_t count : counts) {
        Stream in;
        in.Put(count).Raw(std::vector<unsigned char>(9, 'a'));
        MemBlockReader reader(in.block);
        Probe s("keep");
        EXPECT_FALSE(s.Import(reader)) << count;
        EXPECT_STREQ(s.String(), "keep");
        EXPECT_EQ(s.Capacity(), 5);
    }
}

// The largest count passes the size check only with 4 GiB behind it; its
// terminator cannot be counted, so it is refused before any allocation. The
// stream's block is reserved but never touched.
TEST(DynamicString, ImportRefusesACountWithoutRoomForTheTerminator)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps shadow memory for the whole block";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer maps shadow memory for the whole block";
#endif
#endif
    const std::uint64_t size = 4 + 2 * static_cast<std::uint64_t>(INT32_MAX);
    MemBlock block(size);
    block.Alloc(size);
    std::int32_t count = INT32_MAX;
    std::memcpy(block.FirstMP()->RawDataMP(), &count, sizeof(count));
    MemBlockReader reader(block);
    Probe s("keep");
    EXPECT_FALSE(s.Import(reader));
    EXPECT_STREQ(s.String(), "keep");
}

struct Vector {
    const char* bytes;
    const char* text;
};
// RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(DynamicString, ImportBase64MatchesTheRfcVectors)
{
    for (const Vector& v : kRfcVectors) {
        Probe s("previous text");
        s.ImportBase64(reinterpret_cast<const unsigned char*>(v.bytes), std::strlen(v.bytes));
        EXPECT_STREQ(s.String(), v.text) << v.bytes;
        EXPECT_EQ(s.ArrayCount(), static_cast<int>(std::strlen(v.text)) + 1);
    }
    Probe none;
    none.ImportBase64(nullptr, 0);
    EXPECT_EQ(none.ArrayCount(), 1);
    EXPECT_EQ(none.Capacity(), 1);
    const unsigned char four[] = {0, 0xFF, 0x80, 0x7F};
    none.ImportBase64(four, 4);
    EXPECT_STREQ(none.String(), "AP+Afw==");
    EXPECT_EQ(none.Capacity(), 9);
}

TEST(DynamicString, ExportBase64MatchesTheRfcVectors)
{
    for (const Vector& v : kRfcVectors) {
        Str s(v.text);
        std::size_t n = std::strlen(v.bytes);
        ASSERT_EQ(s.Base64BytesCount(), n) << v.text;
        if (n == 0) {
            unsigned char dummy = 0;
            EXPECT_FALSE(s.ExportBase64(&dummy, 0));
            continue;
        }
        std::vector<unsigned char> out(n);
        ASSERT_TRUE(s.ExportBase64(out.data(), n)) << v.text;
        EXPECT_EQ(std::string(out.begin(), out.end()), v.bytes);
    }
}

TEST(DynamicString, Base64BytesCountOfTexts)
{
    struct Case {
        const char* text;
        std::size_t expected;
    };
    const Case cases[] = {
        {"", 0},         {"Zm9vY", 0},    {"Zg==", 1},     {"Zm8=", 2},     {"Zm9v", 3},    {"A===", 0},
        {"====", 0},     {"Zm-v", 0},     {"Zm9vYg==", 4}, {"Zm=v", 0},     {"Zm8=Zm8=", 0}, {"Zg==Zm9v", 0},
        {"Zm9\xC3", 0},  {"Zm9v\n", 0},   {"ab/+", 3},     {"Z===", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.text).Base64BytesCount(), c.expected) << c.text;
    EXPECT_EQ(Str().Base64BytesCount(), 0u);
}

TEST(DynamicString, ExportBase64RefusesAnyOtherSize)
{
    Str s("Zm9vYmE=");
    unsigned char out[8];
    const std::size_t sizes[] = {0, 4, 6, 8};
    for (std::size_t size : sizes) {
        std::memset(out, 0xAB, sizeof(out));
        EXPECT_FALSE(s.ExportBase64(out, size)) << size;
        for (unsigned char b : out)
            EXPECT_EQ(b, 0xAB);
    }
}

// Outside text: any characters either decode to the bytes whose encoding
// decodes the same way, or are refused with nothing written; never a stop.
TEST(DynamicString, Base64OfArbitraryTextsNeverStops)
{
    const char alphabet[] = {'A', 'z', '0', '+', '/', '=', '-', ' ', '\0', '\x80', '\xFF', '9'};
    const int n = sizeof(alphabet);
    const int all_groups = n * n * n * n;
    std::mt19937 rng(2018);
    int decoded = 0;
    // Every group of four over the alphabet, then random texts of 0 to 12 characters.
    for (int round = 0; round < all_groups + 10000; round++) {
        bool group = round < all_groups;
        int len = group ? 4 : static_cast<int>(rng() % 13);
        std::vector<std::uint16_t> chars;
        for (int i = 0, digits = round; i < len; i++, digits /= n) {
            int pick = group ? digits % n : static_cast<int>(rng() % n);
            chars.push_back(static_cast<unsigned char>(alphabet[pick]));
        }
        // Through the stream, as text from a document arrives.
        Stream in;
        in.Put<std::int32_t>(len);
        for (std::uint16_t c : chars)
            in.Put(c);
        MemBlockReader reader(in.block);
        Str text;
        ASSERT_TRUE(text.Import(reader));

        std::size_t count = text.Base64BytesCount();
        std::vector<unsigned char> out(count + 3, 0xAB);
        if (count == 0) {
            EXPECT_FALSE(text.ExportBase64(out.data(), out.size()));
            EXPECT_FALSE(text.ExportBase64(out.data(), 1));
            for (unsigned char b : out)
                EXPECT_EQ(b, 0xAB);
            continue;
        }
        decoded++;
        ASSERT_TRUE(text.ExportBase64(out.data(), count));
        EXPECT_EQ(out[count], 0xAB);
        Str again;
        again.ImportBase64(out.data(), count);
        EXPECT_EQ(again.Base64BytesCount(), count);
        std::vector<unsigned char> back(count);
        ASSERT_TRUE(again.ExportBase64(back.data(), count));
        EXPECT_TRUE(std::equal(back.begin(), back.end(), out.begin()));
    }
    EXPECT_GT(decoded, 1000);
}

TEST(DynamicString, Base64RoundTripOfEveryByteValue)
{
    std::vector<unsigned char> data(256 * 3 + 1);
    for (std::size_t i = 0; i < data.size(); i++)
        data[i] = static_cast<unsigned char>(i * 7 + i / 256);
    for (std::size_t n = 1; n <= data.size(); n += n < 12 ? 1 : 97) {
        Str s;
        s.ImportBase64(data.data(), n);
        EXPECT_EQ(static_cast<std::size_t>(s.StrCount()), 4 * ((n + 2) / 3));
        ASSERT_EQ(s.Base64BytesCount(), n);
        std::vector<unsigned char> back(n);
        ASSERT_TRUE(s.ExportBase64(back.data(), n));
        EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin())) << n;
    }
}

// The whole list, as the name lists' callers sort it: the network for 2 to 15
// names, the smoothsort beyond.
std::vector<std::string> SortNames(const std::vector<std::string>& names)
{
    std::vector<DynamicString<char> > store(names.size());
    std::vector<DynamicString<char>*> list;
    for (std::size_t i = 0; i < names.size(); i++) {
        if (!names[i].empty())
            store[i].SetString(names[i].c_str());
        list.push_back(&store[i]);
    }
    const int n = static_cast<int>(list.size());
    if (n > 15)
        SmoothSortP<DynamicString<char> >(list.data(), 0, n - 1);
    else if (n >= 2)
        SortNetworkP<DynamicString<char> >(list.data(), 0, n - 1);
    std::vector<std::string> out;
    for (const DynamicString<char>* s : list)
        out.push_back(s->IsEmpty() ? std::string() : std::string(s->String()));
    return out;
}

TEST(DynamicString, NameListsSortByBytesWithEmptyNamesFirst)
{
    std::vector<std::string> fifteen;
    for (int i = 0; i < 15; i++)
        fifteen.push_back("m" + std::to_string(10 + i));
    std::vector<std::string> sixteen = fifteen;
    sixteen.push_back("a");
    std::vector<std::string> sixteen_sorted = {"a"};
    sixteen_sorted.insert(sixteen_sorted.end(), fifteen.begin(), fifteen.end());

    const struct {
        std::vector<std::string> in, out;
    } cases[] = {
        {{}, {}},
        {{"b"}, {"b"}},
        {{"uvmap", "UVMap"}, {"UVMap", "uvmap"}},
        {{"a", "Z"}, {"Z", "a"}},
        {{"Wood2", "Wood10"}, {"Wood10", "Wood2"}},
        {{"Wood 2", "Wood"}, {"Wood", "Wood 2"}},
        {{"b", "", "a", ""}, {"", "", "a", "b"}},
        {{"\xE9", "z"}, {"z", "\xE9"}},
        {sixteen, sixteen_sorted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortNames(c.in), c.out) << (c.in.empty() ? std::string("(none)") : c.in.front());
}

TEST(DynamicString, NameListSortsKeepTheStringsWhereTheyAre)
{
    DynamicString<char> b, a;
    b.SetString("b");
    a.SetString("a");
    DynamicString<char>* list[] = {&b, &a};
    SortNetworkP<DynamicString<char> >(list, 0, 1);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_STREQ(b.String(), "b");
}

}  // namespace

}  // namespace DynamicString_test

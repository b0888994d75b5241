#include "_KTL_/Data_Structures/Cell/Crc64WE.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace Crc64WE_test {

// The published check value and the keys the system states for three names.
TEST(Crc64WE, MatchesPublishedCheckValueAndStatedKeys)
{
    static_assert(Crc64WE("123456789") == 0x62EC59E3F1A4F00Aull);
    struct Case {
        const char* text;
        std::uint64_t crc;
    };
    const Case cases[] = {
        {"123456789", 0x62EC59E3F1A4F00Aull},
        {"Cell", 0x002531b29ce02fc7ull},
        {"HCell", 0x3c9b5c209794d713ull},
        {"WndGx", 0xe3e92fc1dca177d9ull},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crc64WE(c.text), c.crc) << '"' << c.text << '"';
}

// Entries of the most-significant-bit-first table, worked out apart from the
// code: entry 1 is the polynomial itself.
TEST(Crc64WE, TableHoldsShiftRegisterValues)
{
    EXPECT_EQ(kCrc64WETable.m_entry[0], 0u);
    EXPECT_EQ(kCrc64WETable.m_entry[1], 0x42F0E1EBA9EA3693ull);
    EXPECT_EQ(kCrc64WETable.m_entry[2], 0x85e1c3d753d46d26ull);
    EXPECT_EQ(kCrc64WETable.m_entry[128], 0xf6fae5c07d3274cdull);
    EXPECT_EQ(kCrc64WETable.m_entry[255], 0x9afce626ce85b507ull);
}

// Data fed in pieces, at every split point, gives the CRC of the whole.
TEST(Crc64WE, ContinuesAcrossPieces)
{
    const char* text = "123456789";
    const std::uint64_t n = std::strlen(text);
    for (std::uint64_t split = 0; split <= n; split++) {
        std::uint64_t first = Crc64WE(text, split);
        EXPECT_EQ(Crc64WE(text + split, n - split, first), 0x62EC59E3F1A4F00Aull) << split;
    }
}

// Bytes above 127 count as unsigned whatever the character type.
TEST(Crc64WE, HighBytesCountAsUnsigned)
{
    const unsigned char ubytes[] = {0x00, 0x7f, 0x80, 0xff};
    const char cbytes[] = {0x00, 0x7f, static_cast<char>(0x80), static_cast<char>(0xff)};
    EXPECT_EQ(Crc64WE(cbytes, 4), Crc64WE(ubytes, 4));
    EXPECT_NE(Crc64WE(ubytes, 4), Crc64WE(ubytes, 3));
}

// The table lanes and the fast form (folding on this machine when it has
// carry-less multiplication) must give the byte form's value for every
// length around their rounds of 48 and 64 bytes, at every alignment, and when
// continuing an earlier run.
TEST(Crc64WE, StreamFormsGiveTheSameValues)
{
    std::vector<unsigned char> data(5000);
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (unsigned char& b : data) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = static_cast<unsigned char>(x >> 56);
    }
    struct Form {
        const char* name;
        std::uint64_t (*crc)(const void*, std::uint64_t, std::uint64_t);
    };
    const Form forms[] = {{"lanes", &Crc64WELanes}, {"fast", &Crc64WEFast}};
    const std::uint64_t whole = Crc64WE(data.data(), data.size());
    for (const Form& f : forms) {
        EXPECT_EQ(f.crc("123456789", 9, 0), 0x62EC59E3F1A4F00Aull) << f.name;
        EXPECT_EQ(f.crc("", 0, 0), 0u) << f.name;
        for (std::uint64_t n = 0; n <= 400; n++)
            for (std::uint64_t offset : {0, 1, 3, 7})
                ASSERT_EQ(f.crc(data.data() + offset, n, 0), Crc64WE(data.data() + offset, n))
                    << f.name << " " << n << " at " << offset;
        EXPECT_EQ(f.crc(data.data(), data.size(), 0), whole) << f.name;
        for (std::uint64_t split : {1, 47, 48, 63, 64, 96, 500, 4999}) {
            std::uint64_t first = f.crc(data.data(), split, 0);
            EXPECT_EQ(f.crc(data.data() + split, data.size() - split, first), whole) << f.name << " " << split;
        }
    }
}

}  // namespace Crc64WE_test

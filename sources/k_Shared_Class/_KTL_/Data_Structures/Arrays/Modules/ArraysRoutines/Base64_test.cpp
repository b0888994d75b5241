#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/Base64.h"

#include <string>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Base64_test {

namespace {

std::string Encode(const char* bytes, std::size_t count)
{
    char out[4];
    Base64_EncodeChunk(reinterpret_cast<const unsigned char*>(bytes), count, out);
    return std::string(out, 4);
}

std::string Decode(const char* text, std::size_t room = 3)
{
    unsigned char out[3] = {0, 0, 0};
    std::size_t n = Base64_DecodeChunk(out, room, text);
    return std::string(reinterpret_cast<const char*>(out), n);
}

// RFC 4648, section 10, and groups that use every bit of the alphabet.
TEST(Base64, ChunksOfOneToThreeBytes)
{
    struct Case {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"f", "Zg=="},          {"fo", "Zm8="},         {"foo", "Zm9v"},         {"bar", "YmFy"},
        {"\xFF\xFF\xFF", "////"}, {"\xFB\xEF\xBE", "++++"}, {std::string(3, '\0'), "AAAA"}, {"\xFF", "/w=="},
        {std::string("\x00\x10\x83", 3), "ABCD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.bytes.data(), c.bytes.size()), c.text);
        EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
    }
    // Only three bytes make a group.
    EXPECT_EQ(Encode("foobar", 6), "Zm9v");
}

TEST(Base64, EveryByteValueRoundTrips)
{
    for (int b = 0; b < 256; b++) {
        unsigned char in[3] = {static_cast<unsigned char>(b), static_cast<unsigned char>(255 - b),
                               static_cast<unsigned char>(b * 37)};
        for (std::size_t n = 1; n <= 3; n++) {
            char text[4];
            Base64_EncodeChunk(in, n, text);
            unsigned char out[3];
            ASSERT_EQ(Base64_DecodeChunk(out, 3, text), n);
            for (std::size_t i = 0; i < n; i++)
                EXPECT_EQ(out[i], in[i]) << b << " " << n;
        }
    }
}

TEST(Base64, ChunkChecks)
{
    unsigned char in[1] = {1};
    char out[4];
    EXPECT_ASRT(Base64_EncodeChunk(in, 0, out), "Base64_EncodeChunk", "\"Count is zero!\" && count!=0");
    const char* invalid[] = {"=AAA", "A===", "AB=C", "A-AA"};
    for (const char* text : invalid)
        EXPECT_ASRT(Decode(text), "Base64_DecodeChunk", "\"Invalid Base64 data!\" && IsValidChunk(in)");
    EXPECT_ASRT(Decode("Zm9v", 2), "Base64_DecodeChunk", "available_bytes_in_raw_data_out >= 3");
    EXPECT_ASRT(Decode("Zm8=", 1), "Base64_DecodeChunk", "available_bytes_in_raw_data_out >= 2");
    EXPECT_ASRT(Decode("Zg==", 0), "Base64_DecodeChunk", "available_bytes_in_raw_data_out >= 1");
}

}  // namespace

}  // namespace Base64_test

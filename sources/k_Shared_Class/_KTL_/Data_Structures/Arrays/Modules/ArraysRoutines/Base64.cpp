#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/Base64.h"

#include <array>

#include "_KTL_/Lang/Asrt.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 6-bit value of each byte; -1 outside the alphabet. Indexed by unsigned
// byte, so no character can read outside the table.
constexpr std::array<signed char, 256> MakeDecodeTable()
{
    std::array<signed char, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; i++)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr std::array<signed char, 256> kDecode = MakeDecodeTable();

int Sextet(char c)
{
    return kDecode[static_cast<unsigned char>(c)];
}

// Alphabet characters, with "=" only as the last one or the last two.
bool IsValidChunk(const char* in)
{
    int last = in[3] != '=' ? 4 : (in[2] != '=' ? 3 : 2);
    for (int i = 0; i < last; i++)
        if (Sextet(in[i]) < 0)
            return false;
    return true;
}

} // namespace

void Base64_EncodeChunk(const unsigned char* in, std::size_t count, char* out)
{
    ASRT("Count is zero!" && count!=0);
    unsigned b0 = in[0];
    unsigned b1 = count > 1 ? in[1] : 0;
    unsigned b2 = count > 2 ? in[2] : 0;
    out[0] = kAlphabet[b0 >> 2];
    out[1] = kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
    out[2] = count > 1 ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=';
    out[3] = count > 2 ? kAlphabet[b2 & 0x3F] : '=';
}

std::size_t Base64_DecodeChunk(unsigned char* out, std::size_t available_bytes_in_raw_data_out, const char* in)
{
    ASRT("Invalid Base64 data!" && IsValidChunk(in));
    unsigned s0 = static_cast<unsigned>(Sextet(in[0]));
    unsigned s1 = static_cast<unsigned>(Sextet(in[1]));
    if (in[2] == '=') {
        ASRT(available_bytes_in_raw_data_out >= 1);
        out[0] = static_cast<unsigned char>((s0 << 2) | (s1 >> 4));
        return 1;
    }
    unsigned s2 = static_cast<unsigned>(Sextet(in[2]));
    if (in[3] == '=') {
        ASRT(available_bytes_in_raw_data_out >= 2);
        out[0] = static_cast<unsigned char>((s0 << 2) | (s1 >> 4));
        out[1] = static_cast<unsigned char>(((s1 & 0x0F) << 4) | (s2 >> 2));
        return 2;
    }
    unsigned s3 = static_cast<unsigned>(Sextet(in[3]));
    ASRT(available_bytes_in_raw_data_out >= 3);
    out[0] = static_cast<unsigned char>((s0 << 2) | (s1 >> 4));
    out[1] = static_cast<unsigned char>(((s1 & 0x0F) << 4) | (s2 >> 2));
    out[2] = static_cast<unsigned char>(((s2 & 0x03) << 6) | s3);
    return 3;
}

#include "_KTL_/Data_Structures/Cell/Crc64WE.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int kLanes = 6;

// Table j holds the register that a byte, put at the top of an empty register,
// leaves after j + 1 zero bytes: a byte k places before the register's last
// byte is absorbed by table k, and one followed by the words of the other
// lanes by a table further on.
struct Crc64WEShiftTables {
    std::uint64_t m_step[8][256];
    std::uint64_t m_lane[8][256];
};

constexpr Crc64WEShiftTables MakeShiftTables()
{
    Crc64WEShiftTables tables{};
    std::uint64_t shifted[256] = {};
    for (int v = 0; v < 256; v++)
        shifted[v] = kCrc64WETable.m_entry[v];
    for (int j = 0; j < 8 * kLanes; j++) {
        for (int v = 0; v < 256; v++) {
            if (j < 8)
                tables.m_step[j][v] = shifted[v];
            if (j >= 8 * kLanes - 8)
                tables.m_lane[8 * kLanes - 1 - j][v] = shifted[v];
        }
        for (int v = 0; v < 256; v++)
            shifted[v] = (shifted[v] << 8) ^ kCrc64WETable.m_entry[shifted[v] >> 56];
    }
    return tables;
}

constexpr Crc64WEShiftTables kShift = MakeShiftTables();

// The eight bytes as the register meets them, the first at the top.
inline std::uint64_t LoadBigEndian(const unsigned char* p)
{
    return (static_cast<std::uint64_t>(p[0]) << 56) | (static_cast<std::uint64_t>(p[1]) << 48) |
           (static_cast<std::uint64_t>(p[2]) << 40) | (static_cast<std::uint64_t>(p[3]) << 32) |
           (static_cast<std::uint64_t>(p[4]) << 24) | (static_cast<std::uint64_t>(p[5]) << 16) |
           (static_cast<std::uint64_t>(p[6]) << 8) | static_cast<std::uint64_t>(p[7]);
}

// Register x (already holding the next eight data bytes) after those bytes.
inline std::uint64_t StepWord(std::uint64_t x)
{
    const auto& t = kShift.m_step;
    return t[7][x >> 56] ^ t[6][(x >> 48) & 0xff] ^ t[5][(x >> 40) & 0xff] ^ t[4][(x >> 32) & 0xff] ^
           t[3][(x >> 24) & 0xff] ^ t[2][(x >> 16) & 0xff] ^ t[1][(x >> 8) & 0xff] ^ t[0][x & 0xff];
}

// The bytes after the last full word, one table step each.
inline std::uint64_t StepBytes(std::uint64_t reg, const unsigned char* p, std::uint64_t count)
{
    for (; count >= 8; count -= 8, p += 8)
        reg = StepWord(reg ^ LoadBigEndian(p));
    for (; count > 0; count--, p++)
        reg = (reg << 8) ^ kCrc64WETable.m_entry[(reg >> 56) ^ *p];
    return reg;
}

// The same, carried past the words of the other lanes as well.
inline std::uint64_t StepLane(std::uint64_t x)
{
    const auto& t = kShift.m_lane;
    return t[0][x >> 56] ^ t[1][(x >> 48) & 0xff] ^ t[2][(x >> 40) & 0xff] ^ t[3][(x >> 32) & 0xff] ^
           t[4][(x >> 24) & 0xff] ^ t[5][(x >> 16) & 0xff] ^ t[6][(x >> 8) & 0xff] ^ t[7][x & 0xff];
}

} // namespace

// Lane j takes words j, j + 6, j + 12, ...; its register stays due at its
// next word. The last round joins the lanes word by word, since the CRC is
// linear: a lane's register adds to the data word where it is due.
std::uint64_t Crc64WELanes(const void* data, std::uint64_t count, std::uint64_t crc)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::uint64_t reg = ~crc;
    constexpr std::uint64_t round = 8 * kLanes;
    const std::uint64_t rounds = count / round;
    if (rounds >= 2) {
        std::uint64_t lane[kLanes] = {reg};
        for (std::uint64_t r = 0; r + 1 < rounds; r++) {
            for (int j = 0; j < kLanes; j++)
                lane[j] = StepLane(lane[j] ^ LoadBigEndian(p + 8 * j));
            p += round;
        }
        reg = 0;
        for (int j = 0; j < kLanes; j++)
            reg = StepWord(reg ^ lane[j] ^ LoadBigEndian(p + 8 * j));
        p += round;
        count -= rounds * round;
    }
    return ~StepBytes(reg, p, count);
}

#if defined(__x86_64__)

namespace {

// x^n modulo the polynomial, n >= 64: the register shifted bit by bit.
constexpr std::uint64_t XPowMod(int n)
{
    constexpr std::uint64_t poly = 0x42F0E1EBA9EA3693ull;
    std::uint64_t r = poly;
    for (int i = 64; i < n; i++)
        r = (r & 0x8000000000000000ull) != 0 ? (r << 1) ^ poly : r << 1;
    return r;
}

#define CRC64WE_FOLD_TARGET __attribute__((target("pclmul,ssse3")))

// Sixteen bytes as one polynomial of degree below 128, the first byte on top.
CRC64WE_FOLD_TARGET inline __m128i LoadBlock(const unsigned char* p)
{
    const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), reverse);
}

// a moved past the distance whose factors k holds (x^(d+64) and x^d modulo
// the polynomial, high and low), plus b: congruent to a x^d + b.
CRC64WE_FOLD_TARGET inline __m128i Fold(__m128i a, __m128i k, __m128i b)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), _mm_clmulepi64_si128(a, k, 0x00)), b);
}

// Four accumulators take the 16-byte blocks of each 64 bytes in turn; the
// start value goes into the first eight bytes, where the register would meet
// them. Joined into one, the accumulator's 16 bytes run through the table
// like data, since a register of 0 after them is their product with x^64.
CRC64WE_FOLD_TARGET std::uint64_t Crc64WEFolded(const unsigned char* p, std::uint64_t count, std::uint64_t reg)
{
    const __m128i by64 = _mm_set_epi64x(static_cast<long long>(XPowMod(576)), static_cast<long long>(XPowMod(512)));
    const __m128i by16 = _mm_set_epi64x(static_cast<long long>(XPowMod(192)), static_cast<long long>(XPowMod(128)));
    __m128i a0 = _mm_xor_si128(LoadBlock(p), _mm_set_epi64x(static_cast<long long>(reg), 0));
    __m128i a1 = LoadBlock(p + 16);
    __m128i a2 = LoadBlock(p + 32);
    __m128i a3 = LoadBlock(p + 48);
    p += 64;
    count -= 64;
    for (; count >= 64; count -= 64, p += 64) {
        a0 = Fold(a0, by64, LoadBlock(p));
        a1 = Fold(a1, by64, LoadBlock(p + 16));
        a2 = Fold(a2, by64, LoadBlock(p + 32));
        a3 = Fold(a3, by64, LoadBlock(p + 48));
    }
    a3 = Fold(Fold(Fold(a0, by16, a1), by16, a2), by16, a3);
    for (; count >= 16; count -= 16, p += 16)
        a3 = Fold(a3, by16, LoadBlock(p));
    const std::uint64_t high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(a3, a3)));
    const std::uint64_t low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(a3));
    return StepBytes(StepWord(StepWord(high) ^ low), p, count);
}

} // namespace

std::uint64_t Crc64WEFast(const void* data, std::uint64_t count, std::uint64_t crc)
{
    static const bool folding = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    if (!folding || count < 64)
        return Crc64WELanes(data, count, crc);
    return ~Crc64WEFolded(static_cast<const unsigned char*>(data), count, ~crc);
}

#else

std::uint64_t Crc64WEFast(const void* data, std::uint64_t count, std::uint64_t crc)
{
    return Crc64WELanes(data, count, crc);
}

#endif

// CRC-64/WE: polynomial 0x42F0E1EBA9EA3693, register started and finished
// with all ones, most significant bit first, no reflection. Class keys are the
// CRC of the class name; chunk lists check their data with it.
//
// One lookup in a 256-entry table per byte. A CRC handed in as crc continues
// that earlier run, so data read in pieces gives the CRC of the whole; the CRC
// of no bytes is 0. Everything is constexpr, so keys fold at compile time.
// Crc64WEFast gives the same values for streams of data at many bytes a step.
#pragma once

#include <cstdint>

struct Crc64WETable {
    std::uint64_t m_entry[256];
};

constexpr Crc64WETable MakeCrc64WETable()
{
    constexpr std::uint64_t poly = 0x42F0E1EBA9EA3693ull;
    Crc64WETable table{};
    for (int byte = 0; byte < 256; byte++) {
        std::uint64_t reg = static_cast<std::uint64_t>(byte) << 56;
        for (int bit = 0; bit < 8; bit++)
            reg = (reg & 0x8000000000000000ull) != 0 ? (reg << 1) ^ poly : reg << 1;
        table.m_entry[byte] = reg;
    }
    return table;
}

inline constexpr Crc64WETable kCrc64WETable = MakeCrc64WETable();

// Byte is char, signed char or unsigned char; each byte counts as unsigned.
template <class Byte>
constexpr std::uint64_t Crc64WE(const Byte* data, std::uint64_t count, std::uint64_t crc = 0)
{
    static_assert(sizeof(Byte) == 1, "the CRC runs over bytes");
    std::uint64_t reg = ~crc;
    for (std::uint64_t i = 0; i < count; i++)
        reg = (reg << 8) ^ kCrc64WETable.m_entry[(reg >> 56) ^ static_cast<unsigned char>(data[i])];
    return ~reg;
}

// The characters of a zero-terminated text, without the terminator.
constexpr std::uint64_t Crc64WE(const char* text)
{
    std::uint64_t count = 0;
    while (text[count] != 0)
        count++;
    return Crc64WE(text, count);
}

// The same CRC as Crc64WE, for streams of data: folding by carry-less
// multiplication where the processor has it, Crc64WELanes otherwise.
std::uint64_t Crc64WEFast(const void* data, std::uint64_t count, std::uint64_t crc = 0);
// The same CRC by tables alone: eight bytes a lookup step in six interleaved
// lanes, so that the table lookups of the lanes overlap.
std::uint64_t Crc64WELanes(const void* data, std::uint64_t count, std::uint64_t crc = 0);

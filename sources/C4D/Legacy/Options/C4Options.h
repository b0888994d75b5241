// s_C4Options: the 488-byte options record of an older generation of the
// options, kept in "options.cfg" as its exact memory image (little-endian, no
// header). Only its first UV block is still in use: the UV mapping of the
// faces that a wall's boolean cut creates. Everything else is carried
// through a load and a save unchanged.
//
// Plain data: the record is read from and written to the file as it lies in
// memory, so every offset is pinned. The eight bytes at +8 of each UV block
// carry nothing; they are zero in memory and in the file. A new record is
// zero but for the four stretch modes, which are -1 (unset).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "_KTL_/Data_Structures/Smart/SObject.h"

// One UV block: the six values of the UV option group in their order.
struct s_C4UVParams {
    std::int32_t active = 0;        // non-zero: UV mapping on
    std::int32_t real_world = 0;    // non-zero: scaled by size_u and size_v
    std::uint64_t reserved = 0;     // no information; always zero
    std::int32_t stretch_mode = -1; // an ec_UVStretchMode value; -1 unset
    std::int32_t padding = 0;
    double size_u = 0;
    double size_v = 0;
    double ratio = 0;
};

struct s_C4Options {
    // The version every loaded record carries, and so every saved one.
    static constexpr double kVersion = 2018.31;
    static constexpr std::uint64_t kFileSize = 488;
    // A file shorter than the record still gives this much; one shorter than
    // that gives nothing, and the first kClearedSize bytes become zero.
    static constexpr std::uint64_t kHeadSize = 32;
    static constexpr std::uint64_t kClearedSize = 24;

    double version = 0;
    std::uint64_t reserved[3] = {};
    std::uint8_t reserved_bytes[264] = {};
    // Block 0: the boolean cut's faces; blocks 1 to 3 reserved.
    s_C4UVParams uv[4] = {};

    // Takes the record from the size bytes of a file (none when the file is
    // missing): all of it from 488 bytes or more, else its first 32 bytes
    // from 32 or more, else the first 24 bytes become zero. Whatever the file
    // said, the version becomes 2018.31 and the blocks' empty bytes zero.
    // True when the whole record came from the file.
    bool ImportFileBytes(const unsigned char* data, std::uint64_t size)
    {
        const bool whole = size >= kFileSize;
        if (whole)
            std::memcpy(static_cast<void*>(this), data, kFileSize);
        else if (size >= kHeadSize)
            std::memcpy(static_cast<void*>(this), data, kHeadSize);
        else
            std::memset(static_cast<void*>(this), 0, kClearedSize);
        // Not a number fails the comparison too.
        if (!(version == kVersion))
            version = kVersion;
        for (s_C4UVParams& block : uv)
            block.reserved = 0;
        return whole;
    }
};

static_assert(std::is_trivially_copyable_v<s_C4UVParams> && std::is_standard_layout_v<s_C4UVParams>);
static_assert(sizeof(s_C4UVParams) == 48 && offsetof(s_C4UVParams, real_world) == 4);
static_assert(offsetof(s_C4UVParams, reserved) == 8 && offsetof(s_C4UVParams, stretch_mode) == 16);
static_assert(offsetof(s_C4UVParams, size_u) == 24 && offsetof(s_C4UVParams, size_v) == 32);
static_assert(offsetof(s_C4UVParams, ratio) == 40);
static_assert(std::is_trivially_copyable_v<s_C4Options> && std::is_standard_layout_v<s_C4Options>);
static_assert(sizeof(s_C4Options) == s_C4Options::kFileSize && offsetof(s_C4Options, reserved) == 8);
static_assert(offsetof(s_C4Options, reserved_bytes) == 32 && offsetof(s_C4Options, uv) == 296);

// The process-wide record, made at start-up and deleted at shut-down.
inline SObject<s_C4Options> g_c4options;

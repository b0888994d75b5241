// s_C4Options: the 488-byte options record of an older generation of the
// options, kept in "options.cfg" as its exact memory image (little-endian, no
// header). Only its first UV block is still in use: the UV mapping of the
// faces that a wall's boolean cut creates. Everything else is carried
// through a load and a save unchanged.
//
// Plain data: the record is read from and written to the file as it lies in
// memory, so every offset is pinned. Its four UV blocks are UVParams records;
// the eight bytes at +8 of each carry nothing and are zero in memory and in
// the file. A new record is zero but for the four stretch modes, which are -1
// (unset).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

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
    UVParams uv[4] = {};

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
        for (UVParams& block : uv)
            block.m_unused = 0;
        return whole;
    }
};

// The blocks are UVParams, whose own layout is pinned beside it.
static_assert(std::is_trivially_copyable_v<UVParams> && std::is_standard_layout_v<UVParams>);
static_assert(offsetof(UVParams, m_unused) == 8 && sizeof(UVParams) == 48);
static_assert(std::is_trivially_copyable_v<s_C4Options> && std::is_standard_layout_v<s_C4Options>);
static_assert(sizeof(s_C4Options) == s_C4Options::kFileSize && offsetof(s_C4Options, reserved) == 8);
static_assert(offsetof(s_C4Options, reserved_bytes) == 32 && offsetof(s_C4Options, uv) == 296);

// The process-wide record, made at start-up and deleted at shut-down.
inline SObject<s_C4Options> g_c4options;

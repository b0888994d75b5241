// Arbitrary bytes as the content of the options record's file, read into a
// record whose every byte is known. The read never stops; it takes the whole
// record from 488 bytes or more, the first 32 bytes from 32 or more, and
// otherwise zeroes the first 24; the version is always 2018.31 and each UV
// block's empty eight bytes zero; every other byte is the file's or the
// record's own, as the length says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "C4D/Legacy/Options/C4Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A record unlike a new one in every byte, so that each kept byte shows.
    s_C4Options record;
    unsigned char* image = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof(record); i++)
        image[i] = static_cast<unsigned char>(0xa5 ^ i);
    unsigned char before[sizeof(record)];
    std::memcpy(before, image, sizeof(record));

    const bool whole = record.ImportFileBytes(data, size);
    if (whole != (size >= s_C4Options::kFileSize) || !(record.version == s_C4Options::kVersion))
        std::abort();
    for (std::size_t i = sizeof(double); i < sizeof(record); i++) {
        const std::size_t in_block = (i - offsetof(s_C4Options, uv)) % sizeof(UVParams);
        const bool empty = i >= offsetof(s_C4Options, uv) && in_block >= 8 && in_block < 16;
        unsigned char expected = before[i];
        if (empty)
            expected = 0;
        else if (size >= s_C4Options::kFileSize || (size >= s_C4Options::kHeadSize && i < s_C4Options::kHeadSize))
            expected = data[i];
        else if (size < s_C4Options::kHeadSize && i < s_C4Options::kClearedSize)
            expected = 0;
        if (image[i] != expected)
            std::abort();
    }
    return 0;
}

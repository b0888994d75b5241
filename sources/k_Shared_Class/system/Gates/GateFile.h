// What the disk-file and drag-and-drop gates share: moving bytes through their
// open file and closing it. The gates keep their own checks of the mode.
#pragma once

#include <cstdint>
#include <cstdio>

// A file written to answers false when its flush or close failed: a full disk
// is not success. A file read from closes with true.
inline bool CloseGateFile(std::FILE*& file, std::int32_t& mode)
{
    // An earlier write may have failed in a flush of its own.
    bool success = std::ferror(file) == 0;
    success = std::fclose(file) == 0 && success;
    const bool wrote = mode == 1;
    file = nullptr;
    mode = -1;
    return success || !wrote;
}

inline bool WriteGateFile(std::FILE* file, const void* data, std::uint64_t size)
{
    return size == 0 || std::fwrite(data, size, 1, file) == 1;
}

inline bool ReadGateFile(std::FILE* file, void* data, std::uint64_t size)
{
    return size == 0 || std::fread(data, size, 1, file) == 1;
}

// The bytes an object exports: the fuzz targets compare what they read back
// with what the object writes again. A failed export of what was read is a
// finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "_KTL_/Lang/MemBlock.h"

template <class O>
std::vector<unsigned char> ExportBytes(const O& obj)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    if (!obj.Export(writer))
        std::abort();
    std::vector<unsigned char> out(block.Size());
    MemBlockReader reader(block);
    if (!out.empty() && !reader.ReadNextRaw(out.data(), out.size()))
        std::abort();
    return out;
}

// Imports data as obj's own stream. A refused stream must leave obj's
// exported bytes as they were. Answers the bytes the import consumed, or -1
// when obj refused the stream.
template <class O>
long ImportOrKeep(O& obj, const uint8_t* data, size_t size)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);

    const std::vector<unsigned char> before = ExportBytes(obj);
    if (!obj.Import(reader, 1.0)) {
        if (ExportBytes(obj) != before)
            std::abort();
        return -1;
    }
    return static_cast<long>(reader.Position());
}

// ImportOrKeep, and an accepted stream must export again exactly as the
// bytes it consumed. Answers whether obj took the stream.
template <class O>
bool ImportRoundTrip(O& obj, const uint8_t* data, size_t size)
{
    const long used = ImportOrKeep(obj, data, size);
    if (used < 0)
        return false;
    const std::vector<unsigned char> after = ExportBytes(obj);
    if (after.size() != static_cast<size_t>(used) || std::memcmp(after.data(), data, after.size()) != 0)
        std::abort();
    return true;
}

// ImportOrKeep, and the bytes that an accepted stream exports must read into
// a new O whole and export the same again: an export is a fixed point, even
// where the stream held bytes the export does not keep.
template <class O>
void ImportExportsStable(O& obj, const uint8_t* data, size_t size)
{
    if (ImportOrKeep(obj, data, size) < 0)
        return;
    const std::vector<unsigned char> out = ExportBytes(obj);
    O again;
    if (ImportOrKeep(again, out.data(), out.size()) != static_cast<long>(out.size()) || ExportBytes(again) != out)
        std::abort();
}

// The bytes an object exports: the fuzz targets compare what they read back
// with what the object writes again. A failed export of what was read is a
// finding.
#pragma once

#include <cstdlib>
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

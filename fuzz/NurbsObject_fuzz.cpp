// Arbitrary bytes as the stream of a NURBS object cell, on both real types.
// A refused stream leaves the object empty; an accepted one exports its
// store and elements exactly as the bytes it consumed, and its whole image
// reads back to the same image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"

namespace {

template <class T>
std::size_t NamesSize(const Nurbs<T>& obj)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    if (!obj.UvNames().Export(writer) || !obj.Names().Export(writer))
        std::abort();
    return block.Size();
}

template <class T>
void Check(const std::uint8_t* data, std::size_t size)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);

    Nurbs<T> obj;
    if (!obj.Import(reader, 1.0)) {
        if (obj.ElemCount() != 0 || obj.Pnts().PntsArray().Count() != 0 || obj.Pnts().Uv().Count() != 0 ||
            obj.UvNames().Count() != 0 || obj.Names().Count() != 0)
            std::abort();
        return;
    }
    // The store and the elements export exactly as read; names come back as
    // the string reader keeps them (one byte per 16-bit unit), so the whole
    // image must read back to itself.
    const std::vector<unsigned char> after = ExportBytes(obj);
    const std::size_t names = NamesSize(obj);
    if (after.size() < names || std::memcmp(after.data(), data, after.size() - names) != 0)
        std::abort();
    MemBlock again(1024);
    MemBlockWriter again_writer(again);
    again_writer.WriteNextRaw(after.data(), after.size());
    MemBlockReader again_reader(again);
    Nurbs<T> copy;
    if (!copy.Import(again_reader, 1.0) || ExportBytes(copy) != after)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Check<double>(data, size);
    Check<float>(data, size);
    return 0;
}

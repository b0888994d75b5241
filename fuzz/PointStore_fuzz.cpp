// Arbitrary bytes as the point store of a document object, on both real
// types: imported into an empty store and into one holding two points. A
// refused stream leaves the store's exported bytes as they were; a stream the
// empty store accepts exports again exactly as the bytes it consumed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"

namespace {

template <class T>
void Check(const uint8_t* data, size_t size, bool held)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);

    Points<T> pnts;
    if (held) {
        pnts.AddPnt(Vec3<T>(1, 2, 3));
        pnts.AddPnt(Vec3<T>(4, 5, 6));
    }
    const std::vector<unsigned char> before = ExportBytes(pnts);
    if (!pnts.Import(reader)) {
        if (ExportBytes(pnts) != before || pnts.Uv().m_count_mem != 0)
            std::abort();
        return;
    }
    if (!held) {
        const std::vector<unsigned char> after = ExportBytes(pnts);
        if (after.size() != reader.Position() || std::memcmp(after.data(), data, after.size()) != 0)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool held : {false, true}) {
        Check<double>(data, size, held);
        Check<float>(data, size, held);
    }
    return 0;
}

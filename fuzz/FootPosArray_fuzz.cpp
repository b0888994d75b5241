// Arbitrary bytes as an array of iso-division foot records, read into an
// empty array and into one holding a record. A refused stream leaves the
// array empty; an accepted one exports again exactly as the bytes it consumed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"

namespace {

void Check(const uint8_t* data, size_t size, bool held)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);

    DynamicArray<SegIsoDivFootPos<double>> feet;
    if (held)
        feet.AddItemToArray(SegIsoDivFootPos<double>{1, 0, 0.5, Vec3<double>(1, 2, 3)}, 1);
    if (!feet.Import(reader)) {
        if (feet.Count() != 0)
            std::abort();
        return;
    }
    const std::vector<unsigned char> after = ExportBytes(feet);
    if (after.size() != reader.Position() || std::memcmp(after.data(), data, after.size()) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(data, size, false);
    Check(data, size, true);
    return 0;
}

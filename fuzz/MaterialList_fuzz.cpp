// Arbitrary bytes as a material record and as a material list: the readers
// answer false or true, never stop and never read past the input. A refused
// read leaves its target as it was; an accepted one writes back the bytes it
// consumed, in their written form: characters as their sign-extended low
// byte, presence bytes as 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"
#include "testing/TestMaterial.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct List {
    const Container<BMaterial>& mats;
    bool Export(MemBlockWriter& writer) const { return WriteMaterialList(mats, writer); }
};

// The written form of the record at at (accepted, so whole); the offset
// after it.
std::size_t CanonicalRecord(Bytes& bytes, std::size_t at)
{
    std::int32_t count = 0;
    std::memcpy(&count, bytes.data() + at, sizeof(count));
    at += sizeof(count);
    for (std::int32_t i = 0; i < count; i++, at += 2) {
        const auto written = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(bytes[at])));
        bytes[at] = static_cast<unsigned char>(written & 0xFF);
        bytes[at + 1] = static_cast<unsigned char>(written >> 8);
    }
    return at + 3 * sizeof(double);
}

std::size_t CanonicalList(Bytes& bytes)
{
    std::int32_t count = 0;
    std::memcpy(&count, bytes.data(), sizeof(count));
    std::size_t at = sizeof(count);
    for (std::int32_t i = 0; i < count; i++) {
        const bool present = bytes[at] != 0;
        bytes[at++] = present ? 1 : 0;
        if (present)
            at = CanonicalRecord(bytes, at);
    }
    return at;
}

template <class Read, class Exported, class Canonical>
void Check(const std::uint8_t* data, std::size_t size, Read read, Exported exported, Canonical canonical)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);
    const Bytes before = exported();
    if (!read(reader)) {
        if (exported() != before)
            std::abort();
        return;
    }
    Bytes consumed(data, data + reader.Position());
    if (canonical(consumed) != consumed.size() || exported() != consumed)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orbak_testing::TestMaterial mat("Kept", {0.25, 0.5, 0.75});
    Check(
        data, size, [&](MemBlockReader& reader) { return mat.Import(reader, 2018.31); },
        [&] { return ExportBytes(mat); }, [](Bytes& bytes) { return CanonicalRecord(bytes, 0); });

    Container<BMaterial> mats;
    mats.m_array = MoveItemToCont(mats.m_array, mats.m_count, mats.m_count_mem, mat.Clone(), 2);
    mats.m_array = MoveItemToCont<BMaterial>(mats.m_array, mats.m_count, mats.m_count_mem, nullptr, 2);
    Check(
        data, size, [&](MemBlockReader& reader) { return ReadMaterialList(mats, reader, 2018.31); },
        [&] { return ExportBytes(List{mats}); }, [](Bytes& bytes) { return CanonicalList(bytes); });
    return 0;
}

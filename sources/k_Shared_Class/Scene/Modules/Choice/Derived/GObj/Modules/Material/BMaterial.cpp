#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ContainerSwap.h"
#include "_KTL_/Lang/Asrt.h"

// The host form's factory, or the test material's, replaces this one; a
// program that links neither stops at its first new material rather than
// failing to load for a material it may never make.
__attribute__((weak)) BMaterial* CreateMaterial()
{
    ASRT("No material form!" && false);
    return nullptr;
}

bool BMaterial::Import(MemBlockReader& reader, double)
{
    // The whole record must be there before any of it is taken, so that a
    // refused one leaves the material as it was.
    MemBlockReader probe = reader;
    std::int32_t count = 0;
    if (!probe.ReadNext(count) || count < 0 || count == INT32_MAX)
        return false;
    if (probe.RemainingSize() < 2 * static_cast<std::uint64_t>(count) + 3 * sizeof(double))
        return false;
    Vec3<double> color;
    if (!m_value.Import(reader) || !reader.ReadNext(color.x) || !reader.ReadNext(color.y) || !reader.ReadNext(color.z))
        return false;
    SetColor(color);
    return true;
}

bool BMaterial::Export(MemBlockWriter& writer) const
{
    const Vec3<double> color = Color();
    return m_value.Export(writer) && writer.WriteNextRaw(&color.x, sizeof(double)) &&
           writer.WriteNextRaw(&color.y, sizeof(double)) && writer.WriteNextRaw(&color.z, sizeof(double));
}

bool BMaterial::operator==(const StringCell& other) const
{
    return other.CellSKey() == CellKey::BMaterial && IsEqual(static_cast<const BMaterial&>(other));
}

bool WriteMaterialList(const Container<BMaterial>& mats, MemBlockWriter& writer)
{
    const std::int32_t count = mats.Count();
    if (!writer.WriteNextRaw(&count, sizeof(count)))
        return false;
    for (int i = 0; i < mats.Count(); i++) {
        const std::uint8_t present = mats.IsObj(i) ? 1 : 0;
        if (!writer.WriteNextRaw(&present, sizeof(present)))
            return false;
        if (present != 0 && !mats.Get(i).Export(writer))
            return false;
    }
    return true;
}

bool ReadMaterialList(Container<BMaterial>& mats, MemBlockReader& reader, double version)
{
    // Read aside: a refused list must not leave a part of itself behind.
    Container<BMaterial> read;
    std::int32_t count = 0;
    if (!reader.ReadNext(count) || count < 0)
        return false;
    // Each entry takes at least its presence byte.
    if (reader.RemainingSize() < static_cast<std::uint64_t>(count))
        return false;
    read.Reserve(count);
    for (std::int32_t i = 0; i < count; i++) {
        std::uint8_t present = 0;
        if (!reader.ReadNext(present))
            return false;
        BMaterial* mat = nullptr;
        if (present != 0) {
            mat = CreateMaterial();
            if (!mat->Import(reader, version)) {
                delete mat;
                return false;
            }
        }
        read.m_array[read.m_count] = mat;
        read.m_count = read.m_count + 1;
    }
    SwapContainers(mats, read);
    return true;
}

template void SortNetworkP<BMaterial>(BMaterial**, int, int);
template void SmoothSortP<BMaterial>(BMaterial**, int, int);

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"

#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

// Coordinates go to the stream as their memory images: two little-endian
// IEEE doubles, nothing else.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Vec2<double>) == 16 && std::numeric_limits<double>::is_iec559);
static_assert(!std::is_polymorphic_v<Vec2<double>>);
static_assert(sizeof(int) == 4);

bool UVMapRawData::operator==(const UVMapRawData& other) const
{
    const int n = m_name.StrCount();
    if (n != other.m_name.StrCount() || std::memcmp(m_name.String(), other.m_name.String(), static_cast<std::size_t>(n)) != 0)
        return false;
    if (m_uv.Count() != other.m_uv.Count() || m_pols.Count() != other.m_pols.Count())
        return false;
    for (int i = 0; i < m_uv.Count(); i++)
        if (!(m_uv.Get(i) == other.m_uv.Get(i)))
            return false;
    for (int i = 0; i < m_pols.Count(); i++) {
        const DynamicArray<int>* a = m_pols.GetP(i);
        const DynamicArray<int>* b = other.m_pols.GetP(i);
        if (a == nullptr || b == nullptr) {
            if (a != b)
                return false;
            continue;
        }
        if (!SameIndices(*a, *b))
            return false;
    }
    return true;
}

bool UVMapRawData::Export(MemBlockWriter& writer) const
{
    return m_name.Export(writer) && m_uv.Export(writer) && m_pols.Export(writer);
}

// Each part refuses a count its bytes cannot hold before allocating.
bool UVMapRawData::Import(MemBlockReader& reader)
{
    return m_name.Import(reader) && m_uv.Import(reader) && m_pols.Import(reader);
}

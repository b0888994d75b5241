#include "_KTL_/Data_Structures/Cell/Derived/ContCell/DAV3DCell.h"

#include <bit>
#include <limits>
#include <type_traits>
#include <utility>

#include "_KTL_/Lang/MemBlock.h"

// The array streams each vector as its memory image: three little-endian
// IEEE doubles, nothing else.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Vec3<double>) == 24 && std::numeric_limits<double>::is_iec559);
static_assert(!std::is_polymorphic_v<Vec3<double>>);

void DAV3DCell::Set(const VectorArray<Vec3<double>, double>& value)
{
    // Resetting first would leave nothing to copy from.
    if (&value == &m_value)
        return;
    m_value.Reset();
    m_value.AddArrayToArray(value.m_array, value.m_count, value.m_count_mem);
}

// The source's class is DAV3DCell or derives from it (checked first).
void DAV3DCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    Set(static_cast<const DAV3DCell&>(old).m_value);
}

SSlave<Cell> DAV3DCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        Set(static_cast<const DAV3DCell&>(msg).m_value);
    return SSlave<Cell>();
}

bool DAV3DCell::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    const VectorArray<Vec3<double>, double>& b = static_cast<const DAV3DCell&>(other).m_value;
    if (m_value.Count() != b.Count())
        return false;
    for (int i = 0; i < m_value.Count(); i++) {
        const Vec3<double>& p = m_value.Get(i);
        const Vec3<double>& q = b.Get(i);
        if (!(p.x == q.x) || !(p.y == q.y) || !(p.z == q.z))
            return false;
    }
    return true;
}

// The array's own Import refuses a count the rest of the stream cannot hold
// before it allocates. The version does not change the bytes.
bool DAV3DCell::Import(MemBlockReader& reader, double)
{
    VectorArray<Vec3<double>, double> read;
    if (!read.Import(reader))
        return false;
    std::swap(m_value.m_array, read.m_array);
    std::swap(m_value.m_count, read.m_count);
    std::swap(m_value.m_count_mem, read.m_count_mem);
    return true;
}

// The cell holds its value while its object is exported.
bool DAV3DCell::Export(MemBlockWriter& writer) const
{
    return m_value.ExportStable(writer);
}

#include "_KTL_/Data_Structures/Cell/Derived/VecCell/Vec3DIoCell.h"

#include <bit>
#include <limits>

#include "_KTL_/Lang/MemBlock.h"

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);

// HCell::Copy checks the contract first, so the source is a Vec3DIoCell.
void Vec3DIoCell::Copy(const Cell& old)
{
    HCell::Copy(old);
    m_value = static_cast<const Vec3DIoCell&>(old).m_value;
}

SSlave<Cell> Vec3DIoCell::Processing(const Cell&)
{
    return SSlave<Cell>();
}

bool Vec3DIoCell::operator==(const Cell& other) const
{
    if (!HCell::operator==(other))
        return false;
    return m_value == static_cast<const Vec3DIoCell&>(other).m_value;
}

// The vector is taken only once the tags have been read: HCell::Import
// leaves the tags as they were when it fails, and so the vector stays too.
bool Vec3DIoCell::Import(MemBlockReader& reader, double version)
{
    double x = 0;
    double y = 0;
    double z = 0;
    if (!reader.ReadNext(x) || !reader.ReadNext(y) || !reader.ReadNext(z))
        return false;
    if (!HCell::Import(reader, version))
        return false;
    m_value = Vec3<double>(x, y, z);
    return true;
}

bool Vec3DIoCell::Export(MemBlockWriter& writer) const
{
    return writer.WriteNextRaw(&m_value.x, sizeof(double)) && writer.WriteNextRaw(&m_value.y, sizeof(double)) &&
           writer.WriteNextRaw(&m_value.z, sizeof(double)) && HCell::Export(writer);
}

void Vec3DIoCell::Set(const Vec3<double>& value)
{
    m_value = value;
}

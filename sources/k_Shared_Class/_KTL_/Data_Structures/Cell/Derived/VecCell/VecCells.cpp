#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"

#include <bit>
#include <limits>

#include "_KTL_/Lang/MemBlock.h"

// Components go to the stream as their raw bytes, which must be the
// little-endian, IEEE 754 images of the stated widths.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(int) == 4);
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

// Component by component, so that a ray keeps its own virtual table.
template <class Cls, class V>
void VecValueCell<Cls, V>::Take(const V& value)
{
    for (int i = 0; i < Reals::count; i++)
        Reals::At(m_value, i) = Reals::At(value, i);
}

// The source's class is this one or derives from it (checked first), so the
// source holds the same member.
template <class Cls, class V>
void VecValueCell<Cls, V>::Copy(const Cell& old)
{
    Cell::Copy(old);
    Take(static_cast<const VecValueCell&>(old).m_value);
}

// The defining class's key, not the receiver's own.
template <class Cls, class V>
SSlave<Cell> VecValueCell<Cls, V>::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), Cls::CellSKeyStat()))
        Take(static_cast<const VecValueCell&>(msg).m_value);
    return SSlave<Cell>();
}

template <class Cls, class V>
bool VecValueCell<Cls, V>::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    const V& b = static_cast<const VecValueCell&>(other).m_value;
    for (int i = 0; i < Reals::count; i++)
        if (!(Reals::At(m_value, i) == Reals::At(b, i)))
            return false;
    return true;
}

// Into a local first, so that a short stream leaves the value alone. The
// version does not change the bytes.
template <class Cls, class V>
bool VecValueCell<Cls, V>::Import(MemBlockReader& reader, double)
{
    Real reals[Reals::count];
    for (Real& real : reals)
        if (!reader.ReadNext(real))
            return false;
    for (int i = 0; i < Reals::count; i++)
        Reals::At(m_value, i) = reals[i];
    return true;
}

template <class Cls, class V>
bool VecValueCell<Cls, V>::Export(MemBlockWriter& writer) const
{
    for (int i = 0; i < Reals::count; i++)
        writer.WriteNextRaw(&Reals::At(m_value, i), sizeof(Real));
    return true;
}

template <class Cls, class V>
void VecValueCell<Cls, V>::Set(const V& value)
{
    Take(value);
}

template class VecValueCell<Vec2DCell, Vec2<double>>;
template class VecValueCell<Vec2FCell, Vec2<float>>;
template class VecValueCell<Vec2ICell, Vec2<int>>;
template class VecValueCell<Vec3DCell, Vec3<double>>;
template class VecValueCell<Vec4DCell, Vec4<double>>;
template class VecValueCell<RayDCell, BRay<double>>;
template class VecValueCell<CSysDCell, CSys<double>>;

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

#include <bit>
#include <limits>
#include <type_traits>

#include "_KTL_/Lang/MemBlock.h"

// The values go to the stream as their raw bytes, which must be the
// little-endian, IEEE 754 images of the stated widths.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(std::int32_t) == 4 && sizeof(std::uint64_t) == 8);
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

// The source's class is this one or derives from it (checked first), so the
// source holds the same member.
template <class Cls, class T>
void ValueCell<Cls, T>::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_value = static_cast<const ValueCell&>(old).m_value;
}

// The defining class's key, not the receiver's own: a cell derived from Cls
// takes the value of a plain Cls message too.
template <class Cls, class T>
SSlave<Cell> ValueCell<Cls, T>::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), Cls::CellSKeyStat()))
        m_value = static_cast<const ValueCell&>(msg).m_value;
    return SSlave<Cell>();
}

// Equal keys mean the same class, so the other cell holds the same member.
template <class Cls, class T>
bool ValueCell<Cls, T>::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    return m_value == static_cast<const ValueCell&>(other).m_value;
}

// Read into a local first, so that a short stream leaves the value alone.
// The version does not change the bytes of a scalar.
template <class Cls, class T>
bool ValueCell<Cls, T>::Import(MemBlockReader& reader, double)
{
    if constexpr (std::is_same_v<T, bool>) {
        std::uint8_t byte = 0;
        if (!reader.ReadNext(byte))
            return false;
        m_value = byte != 0;
    } else {
        T value{};
        if (!reader.ReadNext(value))
            return false;
        m_value = value;
    }
    return true;
}

template <class Cls, class T>
bool ValueCell<Cls, T>::Export(MemBlockWriter& writer) const
{
    if constexpr (std::is_same_v<T, bool>) {
        const std::uint8_t byte = m_value ? 1 : 0;
        writer.WriteNextRaw(&byte, sizeof(byte));
    } else {
        writer.WriteNextRaw(&m_value, sizeof(m_value));
    }
    return true;
}

template class ValueCell<IntCell, std::int32_t>;
template class ValueCell<DblCell, double>;
template class ValueCell<FloatCell, float>;
template class ValueCell<BoolCell, bool>;
template class ValueCell<U64Cell, std::uint64_t>;

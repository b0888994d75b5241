#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "_KTL_/Lang/MemBlock.h"

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

// Into locals first, so that a short stream leaves the box alone. The
// version does not change the bytes.
template <class T>
bool BBox2DCell<T>::Import(MemBlockReader& reader, double)
{
    std::uint8_t flag = 0;
    T reals[4];
    if (!reader.ReadNext(flag))
        return false;
    for (T& real : reals)
        if (!reader.ReadNext(real))
            return false;
    active = flag != 0;
    min = Vec2<T>(reals[0], reals[1]);
    max = Vec2<T>(reals[2], reals[3]);
    return true;
}

template <class T>
bool BBox2DCell<T>::Export(MemBlockWriter& writer) const
{
    const std::uint8_t flag = active ? 1 : 0;
    writer.WriteNextRaw(&flag, sizeof(flag));
    writer.WriteNextRaw(&min.x, sizeof(T));
    writer.WriteNextRaw(&min.y, sizeof(T));
    writer.WriteNextRaw(&max.x, sizeof(T));
    writer.WriteNextRaw(&max.y, sizeof(T));
    return true;
}

template class BBox2DCell<float>;

// The source is a FltBox2 or derives from it (checked first). An inactive
// box copies as well: only the copy constructor insists on an active one.
void FltBox2::Copy(const Cell& old)
{
    Cell::Copy(old);
    BBox2DCell<float>::operator=(static_cast<const FltBox2&>(old));
}

bool FltBox2::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    const FltBox2& box = static_cast<const FltBox2&>(other);
    return active == box.active && min == box.min && max == box.max;
}

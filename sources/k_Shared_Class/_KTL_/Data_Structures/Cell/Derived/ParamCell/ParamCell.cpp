#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

#include <limits>

#include "_KTL_/Lang/MemBlock.h"

// The fields go to the stream as their raw little-endian bytes.
static_assert(sizeof(int) == 4 && sizeof(float) == 4 && sizeof(double) == 8);

template <class T>
ParamCell<T>::ParamCell(const T& value, const T& min, const T& max)
    requires(!std::is_same_v<T, float>)
    : ParamCell()
{
    SetRange(value, min, max, RANGE_INTERVAL);
}

template <class T>
ParamCell<T>::ParamCell(const ParamCell& src)
    : ParamCellBase<T>::type(src), m_default(src.m_default), m_range_type(src.m_range_type), m_extra(src.m_extra),
      m_range(src.m_range)
{
}

// Through the virtual Copy, so that the copy contract holds for the classes
// that derive from this one.
template <class T>
ParamCell<T>& ParamCell<T>::operator=(const ParamCell& src)
{
    if (this == &src)
        return *this;
    this->Copy(src);
    this->m_value = src.m_value;
    m_default = src.m_default;
    m_range_type = src.m_range_type;
    m_extra = src.m_extra;
    m_range.Reset();
    m_range.AddArrayToArray(src.m_range.m_array, src.m_range.Count(), src.m_range.m_count_mem);
    return *this;
}

// Everything is read into locals first, so that a refused stream leaves the
// cell as it was. A range that clamping or layout would stop on is refused
// here: an empty one, or a kind other than the four that layout knows
// (single value, interval, step, list). The version is not looked at.
template <class T>
bool ParamCell<T>::Import(MemBlockReader& reader, double)
{
    T default_value{};
    std::int32_t range_type = 0;
    T extra{};
    if (!reader.ReadNext(default_value) || !reader.ReadNext(range_type) || !reader.ReadNext(extra))
        return false;
    if (range_type < 0 || range_type > 3)
        return false;
    DynamicArray<T> range;
    if (!range.Import(reader) || range.IsEmpty())
        return false;
    T value{};
    if (!reader.ReadNext(value))
        return false;
    m_default = default_value;
    m_range_type = range_type;
    m_extra = extra;
    m_range.Reset();
    m_range.AddArrayToArray(range.m_array, range.Count(), range.m_count_mem);
    this->m_value = value;
    return true;
}

template <class T>
bool ParamCell<T>::Export(MemBlockWriter& writer) const
{
    writer.WriteNextRaw(&m_default, sizeof(m_default));
    writer.WriteNextRaw(&m_range_type, sizeof(m_range_type));
    writer.WriteNextRaw(&m_extra, sizeof(m_extra));
    const std::int32_t count = m_range.Count();
    writer.WriteNextRaw(&count, sizeof(count));
    for (int i = 0; i < count; i++)
        writer.WriteNextRaw(m_range.GetP(i), sizeof(T));
    writer.WriteNextRaw(&this->m_value, sizeof(this->m_value));
    return true;
}

template <class T>
void ParamCell<T>::SetUnbounded(const T& v)
{
    SetRange(v, T(0), std::numeric_limits<T>::max(), RANGE_INTERVAL);
}

template <class T>
void ParamCell<T>::SetValue(const T& v)
    requires std::is_same_v<T, float>
{
    SetRange(v, v, v, RANGE_SINGLE);
}

// Bounds by value: the caller may pass a member of this cell.
template <class T>
void ParamCell<T>::SetRange(const T& v, const T& min, const T& max, std::int32_t range_type)
{
    const T lower = min;
    const T upper = max;
    this->m_value = v;
    m_default = this->m_value;
    m_range.Reset();
    m_range.AddItemToArray(lower, 2);
    m_range.AddItemToArray(upper, 2);
    m_range_type = range_type;
    m_extra = T(0);
    Clamp(this->m_value);
    Clamp(m_default);
}

// The upper bound first, so that with min > max the lower one wins. A NaN
// compares false both times and stays.
template <class T>
void ParamCell<T>::Clamp(T& v) const
{
    const T& last = m_range.Get(m_range.Count() - 1);
    if (v > last)
        v = last;
    const T& first = m_range.Get(0);
    if (v < first)
        v = first;
}

template class ParamCell<int>;
template class ParamCell<double>;
template class ParamCell<float>;

Cell* IntParamCell::Create()
{
    IntParamCell* cell = new IntParamCell();
    cell->SetUnbounded(100);
    return cell;
}

Cell* DblParamCell::Create()
{
    DblParamCell* cell = new DblParamCell();
    cell->SetUnbounded(100.0);
    return cell;
}

FltParamCell::FltParamCell(float v) : SizeKind(6)
{
    SetUnbounded(100.0f);
    SetValue(v);
}

Cell* FltParamCell::Create()
{
    FltParamCell* cell = new FltParamCell();
    cell->SetUnbounded(100.0f);
    return cell;
}

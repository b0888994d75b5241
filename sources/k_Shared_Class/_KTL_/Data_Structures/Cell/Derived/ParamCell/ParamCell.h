// ParamCell<T>: the value cell of T (IntCell, DblCell or FloatCell) with a
// default value and the range of values it may take. The registered classes
// IntParamCell, DblParamCell and FltParamCell add only their identity.
//
// Invariant kept by the setters (the constructor from value and bounds,
// SetUnbounded, SetValue), not by Set, Copy, Processing or Import: the range
// holds exactly two values, its first the lower and its last the upper bound,
// and both value and default lie between them (a NaN stays NaN).
//
// Everything but the bytes is the base value cell's: Copy, Processing and
// operator== look at the value only, Set stores it unclamped. The copy
// constructor and the assignment copy the whole cell.
//
// Own bytes: default, range kind (signed 32-bit), extra, the count of allowed
// values (signed 32-bit) and each value, then the value; T as 4 bytes for int
// and float, 8 for double. Import takes all of it or nothing: a short stream,
// a count the stream cannot hold, an empty range or a range kind that layout
// does not know answers false and leaves the cell as it was.
#pragma once

#include <cstdint>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

template <class T>
struct ParamCellBase;

template <>
struct ParamCellBase<int> {
    using type = IntCell;
};

template <>
struct ParamCellBase<double> {
    using type = DblCell;
};

template <>
struct ParamCellBase<float> {
    using type = FloatCell;
};

template <class T>
class ParamCell : public ParamCellBase<T>::type {
public:
    // How the range was set.
    static constexpr std::int32_t RANGE_NONE = -1;
    static constexpr std::int32_t RANGE_SINGLE = 0;
    static constexpr std::int32_t RANGE_INTERVAL = 1;

    // Value 0, no range yet: a setter must run before the range is used.
    ParamCell() : m_default(), m_range_type(RANGE_NONE), m_extra() {}
    // min > max is not checked: the value then ends at min.
    ParamCell(const T& value, const T& min, const T& max)
        requires(!std::is_same_v<T, float>);
    ParamCell(const ParamCell& src);
    ParamCell& operator=(const ParamCell& src);

    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // Value and default v, range from 0 to the largest T.
    void SetUnbounded(const T& v);
    // Value, default and both range ends v.
    void SetValue(const T& v)
        requires std::is_same_v<T, float>;

    T m_default;
    std::int32_t m_range_type;
    T m_extra;
    DynamicArray<T> m_range;

private:
    void SetRange(const T& v, const T& min, const T& max, std::int32_t range_type);
    void Clamp(T& v) const;
};

extern template class ParamCell<int>;
extern template class ParamCell<double>;
extern template class ParamCell<float>;

// Created with SetUnbounded(100): value and default 100, range {0, 2147483647}.
class IntParamCell : public ParamCell<int> {
    CELL_HEAD_CLASS_NO_CREATE(IntParamCell, IntCell)
    static Cell* Create();

    using ParamCell<int>::ParamCell;
};

// Created with SetUnbounded(100.0): range {0.0, largest double}.
class DblParamCell : public ParamCell<double> {
    CELL_HEAD_CLASS_NO_CREATE(DblParamCell, DblCell)
    static Cell* Create();

    using ParamCell<double>::ParamCell;
};

// Created with SetUnbounded(100.0f): range {0.0f, largest float}.
//
// As a box size of the toolkit it carries a size kind, which tells how the
// box turns it into its Layout cell (6: the cell as it is). The kind is
// copied with the cell but not streamed, and only whoever sets it changes it.
class FltParamCell : public ParamCell<float> {
    CELL_HEAD_CLASS_NO_CREATE(FltParamCell, FloatCell)
    static Cell* Create();

    FltParamCell() = default;
    // The fixed size v: value, default and both range ends v, kind 6.
    explicit FltParamCell(float v);

    std::int32_t SizeKind = 0;
};

// The scalar value cells: IntCell, DblCell, FloatCell, BoolCell and U64Cell,
// each a Cell holding one value in the public member m_value.
//
// A value cell has no change mark of its own: the tag that holds it carries
// the mark, so Set, Copy, Processing and Import change the value and tell no
// one. Copy takes the value of a cell of the same class or a derived one;
// Processing takes the value of a message whose class is, or derives from,
// the class that defines it (Cls below, also for classes derived from Cls);
// operator== wants the very same class key and an equal value, compared as
// the value type compares (IEEE for the reals: NaN never equal, 0.0 equal to
// -0.0).
//
// Own bytes in a cell stream: the value's bytes, little-endian; a BoolCell
// writes one byte 1 or 0 and reads any non-zero byte as true. A short stream
// makes Import answer false and leaves the value as it was.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"

// Cls is the class with the identity (its key is the one Processing looks
// for); T the value type.
template <class Cls, class T>
class ValueCell : public Cell {
public:
    ValueCell() : m_value() {}

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // Marks nothing: the holding tag's modifying accessor does that.
    virtual void Set(T value) { m_value = value; }

    T m_value;
};

class IntCell : public ValueCell<IntCell, std::int32_t> {
    CELL_HEAD_CLASS(IntCell, Cell)
};

class DblCell : public ValueCell<DblCell, double> {
    CELL_HEAD_CLASS(DblCell, Cell)
};

class FloatCell : public ValueCell<FloatCell, float> {
    CELL_HEAD_CLASS(FloatCell, Cell)
};

class BoolCell : public ValueCell<BoolCell, bool> {
    CELL_HEAD_CLASS(BoolCell, Cell)
};

class U64Cell : public ValueCell<U64Cell, std::uint64_t> {
    CELL_HEAD_CLASS(U64Cell, Cell)
};

extern template class ValueCell<IntCell, std::int32_t>;
extern template class ValueCell<DblCell, double>;
extern template class ValueCell<FloatCell, float>;
extern template class ValueCell<BoolCell, bool>;
extern template class ValueCell<U64Cell, std::uint64_t>;

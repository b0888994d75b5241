// IdxCell: a Cell holding one index, m_value, -1 (undefined) when created:
// the value of selection tags and the base of messages carrying an index.
//
// The Index embeds its own master, so SSlave<Index> references may follow
// the cell's value; they become empty when the cell is destroyed. As every
// value cell it has no change mark of its own: Set, Copy, Processing and
// Import change the number and tell no one. operator== wants the same class
// key and the same number.
//
// Own bytes: the number as a signed 32-bit value. Import refuses a short
// stream and a number below -2 (the error state of an Index, which only
// damaged data can hold), keeping the value it had.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"

class IdxCell : public Cell {
    CELL_HEAD_CLASS(IdxCell, Cell)

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // The number only; the slaves stay with this cell's index.
    virtual void Set(const Index& value);

    Index m_value;
};

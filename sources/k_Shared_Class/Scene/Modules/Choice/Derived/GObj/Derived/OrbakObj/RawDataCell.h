// RawDataCell<Cls, R>: a Cell owning a list of plain records R in the public
// member m_value, the form of the own mesh object's polygon and UV-map tags
// (PolysCell.h, UVMapsCell.h). Cls is the class with the identity.
//
// Invariants: every slot of m_value is null (an empty entry, which keeps its
// place) or a record the cell owns.
//
// Copy, Processing and Set replace the list by deep copies of the source's
// records, empty entries staying empty; operator== wants the same class key,
// equal counts and, slot by slot, both empty or equal records.
//
// Own bytes: the count (int32), then per slot a presence byte (1 or 0) and,
// for a record, its own bytes. Import comes from outside: it reads into a
// list of its own and takes it over only when the whole list was read, so a
// short, oversized or corrupt stream answers false and leaves the cell as it
// was. A count the unread bytes cannot hold, at one byte a slot, is refused
// before anything is allocated; so is a record's count at its items' size.
//
// R provides a deep copy constructor, operator==, Export(writer) and
// Import(reader), which may leave a half-read record on false.
#pragma once

#include <cstddef>
#include <cstring>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContCellList.h"
#include "_KTL_/Lang/MemBlock.h"

// Two index lists of the records: the same indices in the same order.
inline bool SameIndices(const DynamicArray<int>& a, const DynamicArray<int>& b)
{
    return a.Count() == b.Count() &&
           (a.Count() == 0 || std::memcmp(a.m_array, b.m_array, sizeof(int) * static_cast<std::size_t>(a.Count())) == 0);
}

template <class Cls, class R>
class RawDataCell : public Cell {
public:
    RawDataCell() = default;
    RawDataCell(const RawDataCell&) = delete;
    RawDataCell& operator=(const RawDataCell&) = delete;

    // The source's class is Cls or derives from it (checked first).
    void Copy(const Cell& old) override
    {
        Cell::Copy(old);
        Set(static_cast<const RawDataCell&>(old).m_value);
    }

    SSlave<Cell> Processing(const Cell& msg) override
    {
        if (Cell::IsInherited(msg.CellSKey(), Cls::CellSKeyStat()))
            Set(static_cast<const RawDataCell&>(msg).m_value);
        return SSlave<Cell>();
    }

    bool operator==(const Cell& other) const override
    {
        return Cell::operator==(other) && m_value.IsEqual(static_cast<const RawDataCell&>(other).m_value);
    }

    // The version does not change the bytes.
    bool Import(MemBlockReader& reader, double) override
    {
        Container<R> read;
        if (!read.Import(reader))
            return false;
        ContCellList::TakeOver(m_value, read);
        return true;
    }

    bool Export(MemBlockWriter& writer) const override { return m_value.Export(writer); }

    // Deep copies of the source's records; marks nothing.
    virtual void Set(const Container<R>& value)
    {
        // Emptying first would leave nothing to copy from.
        if (&value == &m_value)
            return;
        m_value.DeleteItems();
        m_value.AddCopies(value.m_array, value.Count());
    }

    Container<R> m_value;
};

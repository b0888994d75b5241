#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"

#include <cstdint>
#include <memory>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Lang/Asrt.h"

GCellTable s_gcelltable;

// Each entry leaves its slot before it is deleted, so the dying cell, looking
// for its entry, finds none and leaves the table to this loop.
GCellTable::~GCellTable()
{
    for (int i = 0; i < m_array.Count(); i++) {
        if (m_array.IsEmpty(i))
            continue;
        GCellTableItem* item = ExcludeItemFromCont(m_array.m_array, m_array.m_count, i);
        m_item_count = m_item_count - 1;
        delete item;
    }
}

const GCellTableItem* GCellTable::FindP(const GateKey& key) const
{
    int slot = FindSlot(key);
    return slot >= 0 ? m_array.GetP(slot) : nullptr;
}

void GCellTable::ExcludeCell(const GateKey& key, const GCell& cell)
{
    int slot = FindSlot(key);
    if (slot < 0 || &m_array.GetP(slot)->m_second.Obj() != &cell)
        return;
    GCellTableItem* item = TakeOut(slot);
    // The cell is being destroyed already: an empty owner takes the place of
    // the one holding it, so deleting the entry deletes the key copy alone.
    std::construct_at(&item->m_second);
    delete item;
}

// The stored key answers the equality, as in every lookup of the table.
int GCellTable::FindSlot(const GateKey& key) const
{
    ASRT(m_array.Count() > 0 && "Alloc() was not called!");
    const int size = m_array.Count();
    const std::uint64_t mask = static_cast<std::uint64_t>(size) - 1;
    int slot = static_cast<int>(key.Hash() & mask);
    for (int probe = 0; probe < size; probe++) {
        if (m_array.IsEmpty(slot))
            return -1;
        if (m_array.GetP(slot)->m_first.Obj() == key)
            return slot;
        slot = static_cast<int>((static_cast<std::uint64_t>(slot) + 1) & mask);
    }
    return -1;
}

// An entry further on in the run may have passed the emptied slot on its way
// from its home slot; re-inserted, it lands at or before its old slot, never
// beyond the empty slot that ends the run. The count only falls, so no
// re-insertion grows the table.
GCellTableItem* GCellTable::TakeOut(int slot)
{
    const std::uint64_t mask = static_cast<std::uint64_t>(m_array.Count()) - 1;
    GCellTableItem* item = ExcludeItemFromCont(m_array.m_array, m_array.m_count, slot);
    m_item_count = m_item_count - 1;
    for (int s = static_cast<int>((static_cast<std::uint64_t>(slot) + 1) & mask); !m_array.IsEmpty(s);
         s = static_cast<int>((static_cast<std::uint64_t>(s) + 1) & mask)) {
        GCellTableItem* moved = ExcludeItemFromCont(m_array.m_array, m_array.m_count, s);
        m_item_count = m_item_count - 1;
        bool res = Move(moved, 1);
        ASRT(res);
    }
    return item;
}

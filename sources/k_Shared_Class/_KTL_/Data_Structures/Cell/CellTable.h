// The cell table s_cell_table: the process-wide registry from class key to
// the record that creates the class and names its parent's key.
//
// Start-up gives the table 64 buckets and then calls RegisterCells once,
// before any cell is created; the table grows by doubling while it fills
// and is only read afterwards. Records are never removed; a key is
// registered once. Cell::Create, Cell::CreateFromStream and
// Cell::IsInherited (Cell.h) read it.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/HashContainer.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/DataTypes/HashKeySimple.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "_KTL_/Lang/Asrt.h"

// What the table knows of a class besides its key: its Create, the same
// followed by the check Cell::Create makes of the new cell, and its parent's
// key. The check is compiled with the class, so that it folds away where
// Create is the class head's own and the new cell's class is known.
struct s_CellDesc {
    Cell* (*m_create)();
    Cell* (*m_create_checked)();
    std::uint64_t (*m_parent_skey)();
};

template <class T>
struct CellCreation {
    // A class that inherits its base's Create builds the base.
    static Cell* Create()
    {
        Cell* cell = T::Create();
        if (cell != nullptr && cell->CellSKey() != T::CellSKeyStat())
            ASRT("Wrong cell created! Missing Create function?" && false);
        return cell;
    }
};

using CellTableKey = HashKeySimple<unsigned long long, unsigned long long>;
// The class key and what the table knows of the class.
using CellClassRecord = Pair<CellTableKey, s_CellDesc>;
using CellTable = HashContainer<CellClassRecord>;

extern CellTable s_cell_table;

// Enters class T. A key found already means two classes share it, or T has
// no class head of its own and repeats its base's key.
template <class T>
void Register()
{
    const CellTableKey key{T::CellSKeyStat()};
    if (s_cell_table.FindP(key) != nullptr)
        ASRT("Cell already registered or cell has invalid CELL_HEAD_CLASS()." && false);
    bool success = s_cell_table.Move(new CellClassRecord{key, s_CellDesc{&T::Create, &CellCreation<T>::Create, &T::ParentSKeyStat}}, 1);
    ASRT(success);
}

// Registers every class of CELL_CLASS_LIST that exists, in the list's order.
void RegisterCells();

// The cell table s_cell_table: the process-wide registry from class key to
// the record that creates the class and names its parent's key.
//
// Start-up gives the table 64 buckets and then calls RegisterCells once,
// before any cell is created; the table grows by doubling while it fills
// and is only read afterwards. Records are never removed; a key is
// registered once. Cell::Create, Cell::CreateFromStream and
// Cell::IsInherited (Cell.h) read it. Besides the registered classes the
// table holds ancestry-only records for the classes that their owners build
// directly (CELL_UNREGISTERED_CLASS_LIST): a parent key and no Create.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/HashContainer.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/DataTypes/HashKeySimple.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "_KTL_/Lang/Asrt.h"

// What the table knows of a class besides its key: its Create, the same
// followed by the check Cell::Create makes of the new cell, and its parent's
// key. The check is compiled with the class, so that it folds away where
// Create is the class head's own and the new cell's class is known.
// An ancestry-only record (a class of CELL_UNREGISTERED_CLASS_LIST) has neither
// Create.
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

// Enters class T for ancestry walks only: a class that its owners build
// directly and that is never made by key, but whose key Cell::IsInherited
// meets (a tag's class check, the group tests of tags and of the stream).
// Cell::Create stops on its key as on an unknown one; CreateFromStream
// refuses it.
template <class T>
void RegisterAncestry()
{
    const CellTableKey key{T::CellSKeyStat()};
    if (s_cell_table.FindP(key) != nullptr)
        ASRT("Cell already registered or cell has invalid CELL_HEAD_CLASS()." && false);
    bool success = s_cell_table.Move(new CellClassRecord{key, s_CellDesc{nullptr, nullptr, &T::ParentSKeyStat}}, 1);
    ASRT(success);
}

// A class as its area's registration names it: its key and how to enter it.
struct CellRegistration {
    std::uint64_t m_key;
    void (*m_register)();
    bool m_ancestry_only = false;
};

template <class T>
constexpr CellRegistration CellClass()
{
    return {T::CellSKeyStat(), &Register<T>};
}

// A class of CELL_UNREGISTERED_CLASS_LIST, entered by RegisterAncestry.
template <class T>
constexpr CellRegistration AncestryClass()
{
    return {T::CellSKeyStat(), &RegisterAncestry<T>, true};
}

// An area's registration: appends the classes of one area of the system.
// Each area has its own, beside its code, so that a program registers the
// areas it links and no others.
using CellArea = void (*)(DynamicArray<CellRegistration>& classes);

// Enters the classes of the count areas, all of them in the order of
// CELL_CLASS_LIST whatever the order of the areas, then their ancestry-only
// classes in the order of CELL_UNREGISTERED_CLASS_LIST. Every class must be
// in the list of its kind.
void RegisterCellAreas(const CellArea* areas, int count);

// The cells area: the framework, the typed cells, the gate interface and keys.
void RegisterCoreCells(DynamicArray<CellRegistration>& classes);

// Registers every class of CELL_CLASS_LIST that exists, in the list's order:
// the areas of every layer, so only a program that links them all calls it.
void RegisterCells();

// Cell::IsInherited without its stop, for keys from outside (an imported
// path, a class to present) that may name no registered class: an unknown
// key ends the walk as key 0 does.
bool IsInheritedKnown(std::uint64_t key, std::uint64_t base);

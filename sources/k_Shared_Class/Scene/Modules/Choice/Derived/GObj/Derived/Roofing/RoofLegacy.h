// The roofs' old records: values that documents up to 5.5103 kept on the
// roof object itself, each read through a legacy tag of the object and moved
// into one of its option groups by a path of tag names, or (no group) read
// and dropped. Row i is legacy index i; row 0, "ParentName", is Choice's
// (its tag made by the base), with 5.5 as its last version.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

struct RoofLegacyTable {
    const CsToolParts::LegacyRow* rows;
    // Per row, the group the value moves into; null where it is dropped.
    const char* const* groups;
    int count;
    // The object class that heads the rows' paths.
    const char* class_name;
    std::uint64_t class_key;

    static constexpr double kLastVersion = 5.5103;
    static constexpr double kPathVersion = 2018.1;

    // The row for a stored record: the least distance from version up to a
    // row's last version, below bound; -1 for none. Without key any value
    // class matches.
    int Find(const char* name, const std::uint64_t* key, double version, double bound) const
    {
        return CsToolParts::FindLegacyRow(rows, count, name, key, version, bound);
    }
    // The legacy tag of row index (from 1) on owner into holder, which must
    // be empty; nothing for an index the table lacks.
    void Alloc(HCell& owner, int index, SObject<LegacyTag>& holder) const;
};

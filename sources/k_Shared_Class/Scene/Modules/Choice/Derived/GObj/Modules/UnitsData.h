// UnitsData: the display units of distances, the value of the global
// options' "Units" tag: "System" (the unit, an ec_DistUnits value), "Digits"
// (decimals of a shown distance, -1 by its size) and "KnotDigits", which is
// stored and reset but read by nothing.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class UnitsData : public HCell {
    CELL_HEAD_CLASS(UnitsData, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(151, Base, System, ec_DistUnits, 0, 0)
    TAG_VALUE(152, 151, Digits, IntCell, 2, 2)
    TAG_VALUE(153, 152, KnotDigits, IntCell, 2, 2)
    TAGS_BLOCK_END(153)

    UnitsData() { AllocTags(); }
};

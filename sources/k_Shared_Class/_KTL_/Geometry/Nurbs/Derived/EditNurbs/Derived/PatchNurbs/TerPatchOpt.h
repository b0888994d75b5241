// TerPatchOpt: the options of the NURBS terrain patch, the value of the
// option tree's "TerPatch" tag, with the enumeration of its "Mode" tag. Held,
// stored and reset with the tree; no editor reads them.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

// The projection of a terrain patch; its two values are unnamed.
ENUM_I_CELL_CLASS(ec_TerProjMode, 2);

class TerPatchOpt : public HCell {
    CELL_HEAD_CLASS(TerPatchOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(65, Base, Mode, ec_TerProjMode, 1, 1)
    TAG_VALUE(66, 65, CountU, IntCell, 3, 3)
    TAG_VALUE(67, 66, CountV, IntCell, 3, 3)
    TAG_VALUE(68, 67, ShowPnt, IntCell, 0, 0)
    TAG_VALUE(69, 68, ShowIso, IntCell, 0, 0)
    TAGS_BLOCK_END(69)

    TerPatchOpt() { AllocTags(); }
};

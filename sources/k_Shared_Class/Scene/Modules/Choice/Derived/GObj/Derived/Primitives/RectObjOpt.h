// RectObjOpt: the rectangle settings, the value of the option tree's "Rect" tag.
// Stored settings only: no tool, object or panel reads them; they are built,
// defaulted, copied and stored with the option tree. The tag names, order
// and value classes are the stored format of the options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class RectObjOpt : public HCell {
    CELL_HEAD_CLASS(RectObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(323, Base, Mode, ec_TRectMode, 1, 1)
    TAG_VALUE(324, 323, OrientHV, ec_HV, 0, 0)
    TAG_VALUE(325, 324, Prim, IntCell, 0, 0)
    TAG_VALUE(326, 325, ShowDim, IntCell, 0, 0)
    TAGS_BLOCK_END(326)

    RectObjOpt() { AllocTags(); }
};

// BoxObjOpt: the options of the box, its "Data" and the value of the option
// tree's "Box" tag: the rectangle tool's Mode and OrientHV, the kind Prim
// (ec_BoxPrim: 0 box, 1 pyramid; 2 and 3 build nothing) and ShowDim, the
// switch of the tool's size texts. Mode is an option tag: the tool's "Mode"
// follows it. The tag names, order and value classes are the stored format
// of boxes and of the options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class BoxObjOpt : public HCell {
    CELL_HEAD_CLASS(BoxObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE_OPT(269, Base, Mode, ec_TRectMode, 1, 1)
    TAG_VALUE(270, 269, OrientHV, ec_HV, 0, 0)
    TAG_VALUE(271, 270, Prim, ec_BoxPrim, 0, 0)
    TAG_VALUE(272, 271, ShowDim, IntCell, 0, 0)
    TAGS_BLOCK_END(272)

    BoxObjOpt() { AllocTags(); }
};

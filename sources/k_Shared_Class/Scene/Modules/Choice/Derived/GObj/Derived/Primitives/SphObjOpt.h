// SphObjOpt: the options of the sphere, the value of the option tree's "Sph"
// tag: every sphere's circle tool follows Mode, every sphere its Sides
// (segments per quarter circle) and ShowRad (the tool's dimension texts).
// The tag names, order and value classes are the stored format of the
// options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class SphObjOpt : public HCell {
    CELL_HEAD_CLASS(SphObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(329, Base, Mode, ec_TCirMode, 0, 0)
    TAG_VALUE(330, 329, Sides, IntCell, 4, 4)
    TAG_VALUE(331, 330, ShowRad, IntCell, 0, 0)
    TAGS_BLOCK_END(331)

    SphObjOpt() { AllocTags(); }
};

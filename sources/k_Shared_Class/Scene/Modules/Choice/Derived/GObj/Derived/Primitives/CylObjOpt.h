// CylObjOpt: the options of the cylinder, the value of the option tree's
// "Cyl" tag. Every cylinder's circle tool follows Mode and every cylinder
// its Prim, Sides (segments per quarter turn) and Offset (the tube's wall,
// metres); ShowDim is stored and defaulted only. The tag names, order and
// value classes are the stored format of the options file.
//
// ec_CylPrim, the cylinder's kind: 0 "Cylinder", 1 "Cone", 2 "Tube"; any
// other value builds a cylinder.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

ENUM_I_CELL_CLASS(ec_CylPrim, 3,
                  static constexpr std::int32_t cone = 1;
                  static constexpr std::int32_t tube = 2;);

class CylObjOpt : public HCell {
    CELL_HEAD_CLASS(CylObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(279, Base, Mode, ec_TCirMode, 0, 0)
    TAG_VALUE(280, 279, Prim, ec_CylPrim, 0, 0)
    TAG_VALUE(281, 280, Sides, IntCell, 4, 4)
    TAG_VALUE(282, 281, Offset, DistCell, 0.1, 0.1)
    TAG_VALUE(283, 282, ShowDim, IntCell, 0, 0)
    TAGS_BLOCK_END(283)

    CylObjOpt() { AllocTags(); }
};

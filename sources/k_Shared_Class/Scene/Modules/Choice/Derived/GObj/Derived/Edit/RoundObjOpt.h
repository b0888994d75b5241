// RoundObjOpt: the options of the edge rounding, the value of the option
// tree's "Round" tag and of the rounding tool's "Data". Mode goes to every
// rounding zone; an edge is rounded when its angle is at least AngleThresh
// (radians; 0.0349 is a little under two degrees). ShowHnd and ShowRadius
// are stored and defaulted only. The tag names, order and value classes are
// the stored format of the options file.
//
// ec_RoundMode, the corner rounding of curve sets: 0 radius, 1 chord,
// 2 distance.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

ENUM_I_CELL_CLASS(ec_RoundMode, 3);

class RoundObjOpt : public HCell {
    CELL_HEAD_CLASS(RoundObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(402, Base, Mode, ec_RoundMode, 0, 0)
    TAG_VALUE(403, 402, AngleThresh, DblCell, 0.0349, 0.0349)
    TAG_VALUE(404, 403, ShowHnd, IntCell, 1, 1)
    TAG_VALUE(405, 404, ShowRadius, IntCell, 1, 1)
    TAGS_BLOCK_END(405)

    RoundObjOpt() { AllocTags(); }
};

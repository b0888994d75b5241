// ExplodeOpt: the options of the NURBS explode, the value of the option
// tree's "Explode" tag. ExplCurTo says where the explode cuts a curve;
// ExplCur and ExplSur are stored and reset but no explode step reads them.
//
// ec_ExplCurTo, by the edge-table word of each segment (1 selected, 0 not,
// 2 left out by the calling editor; runs of 2 are always cut away):
//   0 a selected segment ends its piece
//   1 a piece is a run of segments with equal words
//   2 one piece per segment
//   3 no cut beyond the runs that are left out
//
// The items are numbered within the class (1 to 3).
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

ENUM_I_CELL_CLASS(ec_ExplCurTo, 4);

class ExplodeOpt : public HCell {
    CELL_HEAD_CLASS(ExplodeOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(1, Base, ExplCur, IntCell, 1, 1)
    TAG_VALUE(2, 1, ExplCurTo, ec_ExplCurTo, 0, 0)
    TAG_VALUE(3, 2, ExplSur, IntCell, 1, 1)
    TAGS_BLOCK_END(3)

    ExplodeOpt() { AllocTags(); }
};

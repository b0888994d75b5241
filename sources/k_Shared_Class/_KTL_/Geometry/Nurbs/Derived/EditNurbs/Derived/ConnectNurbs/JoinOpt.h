// JoinOpt: the options of the NURBS join, the value of the option tree's
// "Join" tag. "IntCur", "MergePnt" and "JoinCur" switch the intersect, merge
// and join stages, "MergeCurSeg" and "MergeSur" add the segment and surface
// merges; an integer option counts as set when it is not 0. "ThreshType",
// "ThreshCustom" and "JoinSur" are kept and stored, but the join reads none
// of them: its tolerance is the editor's own.
//
// ec_MergeThresh: the kind of the join's tolerance, two values (unnamed).
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

ENUM_I_CELL_CLASS(ec_MergeThresh, 2);

class JoinOpt : public HCell {
    CELL_HEAD_CLASS(JoinOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(28, Base, MergePnt, IntCell, 1, 1)
    TAG_VALUE(29, 28, ThreshType, ec_MergeThresh, 0, 0)
    // 1e-5 as single precision holds it, widened.
    TAG_VALUE(30, 29, ThreshCustom, DblCell, double(1e-5f), double(1e-5f))
    TAG_VALUE(31, 30, JoinCur, IntCell, 1, 1)
    TAG_VALUE(32, 31, MergeCurSeg, IntCell, 1, 1)
    TAG_VALUE(33, 32, IntCur, IntCell, 1, 1)
    TAG_VALUE(34, 33, JoinSur, IntCell, 1, 1)
    TAG_VALUE(35, 34, MergeSur, IntCell, 1, 1)
    TAGS_BLOCK_END(35)

    JoinOpt() { AllocTags(); }
};

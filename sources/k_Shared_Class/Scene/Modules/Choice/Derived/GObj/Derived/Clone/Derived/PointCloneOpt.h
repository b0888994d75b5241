// PointCloneOpt: the options of clones at points; held, stored and reset
// with the option tree, read by nothing.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class PointCloneOpt : public HCell {
    CELL_HEAD_CLASS(PointCloneOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(363, Base, RotHnd, IntCell, 0, 0)
    TAG_VALUE(364, 363, RandRot, DblCell, 0.0, 0.0)
    TAG_VALUE(365, 364, RandScale, DblCell, 0.0, 0.0)
    TAGS_BLOCK_END(365)

    PointCloneOpt() { AllocTags(); }
};

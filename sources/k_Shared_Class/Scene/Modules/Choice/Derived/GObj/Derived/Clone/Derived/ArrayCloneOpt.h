// ArrayCloneOpt: the options of clones in a grid; held, stored and reset with
// the option tree, read by nothing. Only X has a drift.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class ArrayCloneOpt : public HCell {
    CELL_HEAD_CLASS(ArrayCloneOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(372, Base, Spacing, ec_CloneSpacing, 0, 0)
    TAG_VALUE(373, 372, Priority, ec_ClonePriority, 0, 0)
    TAG_VALUE(374, 373, Scaling, IntCell, 1, 1)
    TAG_VALUE(375, 374, CountX, IntCell, 3, 3)
    TAG_VALUE(376, 375, CountY, IntCell, 3, 3)
    TAG_VALUE(377, 376, CountZ, IntCell, 1, 1)
    TAG_VALUE(378, 377, GapX, DistCell, 0.0, 0.0)
    TAG_VALUE(379, 378, GapY, DistCell, 0.0, 0.0)
    TAG_VALUE(380, 379, GapZ, DistCell, 0.0, 0.0)
    TAG_VALUE(381, 380, DriftX, DistCell, 0.0, 0.0)
    TAG_VALUE(382, 381, Zipper, IntCell, 1, 1)
    TAG_VALUE(383, 382, ShowDim, IntCell, 0, 0)
    TAGS_BLOCK_END(383)

    ArrayCloneOpt() { AllocTags(); }
};

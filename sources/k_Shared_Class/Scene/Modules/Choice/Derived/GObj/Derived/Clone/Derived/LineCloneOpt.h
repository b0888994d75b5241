// LineCloneOpt: the options of clones along a line; held, stored and reset
// with the option tree, read by nothing.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class LineCloneOpt : public HCell {
    CELL_HEAD_CLASS(LineCloneOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(368, Base, Mode, ec_LineType, 0, 0)
    TAG_VALUE(369, 368, ScaleEnd, DblCell, 1.0, 1.0)
    TAGS_BLOCK_END(369)

    LineCloneOpt() { AllocTags(); }
};

// OffsetOpt: the options of the NURBS offset, the value of the option tree's
// "Offset" tag; held, stored and reset with the tree. The offset editor does
// not read it.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class OffsetOpt : public HCell {
    CELL_HEAD_CLASS(OffsetOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(78, Base, Axis, IntCell, 1, 1)
    TAGS_BLOCK_END(78)

    OffsetOpt() { AllocTags(); }
};

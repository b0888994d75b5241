// SoftOpt: the options of the NURBS soft edges, the value of the option
// tree's "SoftEdg" tag. Held, stored and reset with the tree; no editor
// reads it.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class SoftOpt : public HCell {
    CELL_HEAD_CLASS(SoftOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(72, Base, ResetWght, IntCell, 1, 1)
    TAG_VALUE(73, 72, ShowNorm, IntCell, 1, 1)
    TAG_VALUE(74, 73, ShowTan, IntCell, 1, 1)
    TAG_VALUE(75, 74, ShowWght, IntCell, 0, 0)
    TAGS_BLOCK_END(75)

    SoftOpt() { AllocTags(); }
};

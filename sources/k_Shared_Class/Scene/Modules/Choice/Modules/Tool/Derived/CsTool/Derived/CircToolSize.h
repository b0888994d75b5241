// CircToolSize: the two radii the circle tool draws (a circle uses the
// first), the value of its "Size" tag and of the option tree's "CircSize"
// tag. Both are 0 when made and by default.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class CircToolSize : public HCell {
    CELL_HEAD_CLASS(CircToolSize, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(168, Base, RadiusA, DistCell, 0.0, 0.0)
    TAG_VALUE(169, 168, RadiusB, DistCell, 0.0, 0.0)
    TAGS_BLOCK_END(169)

    CircToolSize() { AllocTags(); }
};

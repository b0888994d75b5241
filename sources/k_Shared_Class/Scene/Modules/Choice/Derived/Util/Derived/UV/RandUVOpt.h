// RandUVOpt: the limits of the random UV mapping, the value of the option
// tree's "RandUV" tag: the largest offset along U and V, the largest turn in
// radians and the largest change of scale as a fraction, each drawn in
// either direction.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class RandUVOpt : public HCell {
    CELL_HEAD_CLASS(RandUVOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(755, Base, PosU, DblCell, 0.0, 0.0)
    TAG_VALUE(756, 755, PosV, DblCell, 0.0, 0.0)
    TAG_VALUE(757, 756, Rotate, DblCell, 0.0, 0.0)
    TAG_VALUE(758, 757, Scale, DblCell, 0.0, 0.0)
    TAGS_BLOCK_END(758)

    RandUVOpt() { AllocTags(); }

    // The index of the tag of that name, -1 for a name not in the block.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

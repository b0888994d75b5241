// QuadUVOpt: the options of the quad UV mapping, the value of the option
// tree's "QuadUV" tag: the grid's orientation, its flips and stretches.
// "Mode" and "QuadTri" are stored and read by nothing. The flags are ints,
// non-zero meaning on.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolEnums.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class QuadUVOpt : public HCell {
    CELL_HEAD_CLASS(QuadUVOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(746, Base, Mode, ec_TQuadMode, 0, 0)
    TAG_VALUE(747, 746, QuadTri, IntCell, 0, 0)
    TAG_VALUE(748, 747, OrientHV, ec_HV, 0, 0)
    TAG_VALUE(749, 748, FlipU, IntCell, 0, 0)
    TAG_VALUE(750, 749, FlipV, IntCell, 0, 0)
    TAG_VALUE(751, 750, StretchU, IntCell, 0, 0)
    TAG_VALUE(752, 751, StretchV, IntCell, 0, 0)
    TAGS_BLOCK_END(752)

    QuadUVOpt() { AllocTags(); }

    // The index of the tag of that name, -1 for a name not in the block.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

// PolObjOpt: the polygon settings, the value of the option tree's "Pol" tag.
// Stored settings only: no tool, object or panel reads them; they are built,
// defaulted, copied and stored with the option tree. The tag names, order
// and value classes are the stored format of the options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class PolObjOpt : public HCell {
    CELL_HEAD_CLASS(PolObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(309, Base, Join, IntCell, 1, 1)
    TAG_VALUE(310, 309, Align, IntCell, 1, 1)
    TAG_VALUE(311, 310, ShowDist, IntCell, 0, 0)
    TAG_VALUE(312, 311, ShowAng, IntCell, 0, 0)
    TAG_VALUE(313, 312, ShowId, IntCell, 0, 0)
    TAGS_BLOCK_END(313)

    PolObjOpt() { AllocTags(); }
};

// CircObjOpt: the circle settings, the value of the option tree's "Circ" tag.
// Stored settings only: no tool, object or panel reads them; they are built,
// defaulted, copied and stored with the option tree. The tag names, order
// and value classes are the stored format of the options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class CircObjOpt : public HCell {
    CELL_HEAD_CLASS(CircObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(275, Base, Mode, ec_TCirMode, 0, 0)
    TAG_VALUE(276, 275, ShowRad, IntCell, 0, 0)
    TAGS_BLOCK_END(276)

    CircObjOpt() { AllocTags(); }
};

// LineObjOpt: the line settings, the value of the option tree's "Line" tag.
// Stored settings only: no tool, object or panel reads them; they are built,
// defaulted, copied and stored with the option tree. The tag names, order
// and value classes are the stored format of the options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class LineObjOpt : public HCell {
    CELL_HEAD_CLASS(LineObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(286, Base, Mode, IntCell, 0, 0)
    TAG_VALUE(287, 286, LegacySpline, IntCell, 0, 0)
    TAG_VALUE(288, 287, Degree, IntCell, 3, 3)
    TAG_VALUE(289, 288, ShowDist, IntCell, 0, 0)
    TAG_VALUE(290, 289, ShowAng, IntCell, 0, 0)
    TAG_VALUE(291, 290, ShowWi, IntCell, 0, 0)
    TAG_VALUE(292, 291, ShowId, IntCell, 0, 0)
    TAGS_BLOCK_END(292)

    LineObjOpt() { AllocTags(); }
};

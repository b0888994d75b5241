// LineRailingOpt: the options of the line railing, its "Data" and the value
// of the option tree's "LineRailing" tag: how the chain becomes a path
// ("Mode": 0 a polyline, 1 one NURBS curve with the points as weighted
// control points, 2 a spline fitted through them) and the three switches of
// the chain's drawing. The tag names, order and value classes are the stored
// format of line railings and of the options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class LineRailingOpt : public HCell {
    CELL_HEAD_CLASS(LineRailingOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(1240, Base, Mode, ec_LineType, 0, 0)
    TAG_VALUE(1241, 1240, ShowDist, IntCell, 0, 0)
    TAG_VALUE(1242, 1241, ShowAng, IntCell, 0, 0)
    TAG_VALUE(1243, 1242, ShowWght, IntCell, 0, 0)
    TAGS_BLOCK_END(1243)

    LineRailingOpt() { AllocTags(); }
};

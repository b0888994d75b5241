// NGonRoofObjOpt: the n-gon roof's own options, its "Data" and the value of
// the option tree's "NGonRoof" tag: the circle tool's mode (an option tag,
// which the tool's own follows), whether a corner ("Tip") or an edge's
// middle ("Edge") lies on the tool's +X axis, and the number of sides. The
// tag names, order and value classes are the stored format of n-gon roofs
// and of the options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class NGonRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(NGonRoofObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE_OPT(530, Base, Mode, ec_TCirMode, 0, 0)
    TAG_VALUE(531, 530, TipEdge, ec_RoofTipEdge, 0, 0)
    TAG_VALUE(532, 531, Sides, IntCell, 8, 8)
    TAGS_BLOCK_END(532)

    NGonRoofObjOpt() { AllocTags(); }
};

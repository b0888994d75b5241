// CutUtilOpt: the options of the cut utilities, the value of the option tree's
// "Cut" tag. They are global: every cut utility, every document and every
// later start share the cut mode, the slice type, the curve division and each
// cut's own settings.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class CutUtilOpt : public HCell {
    CELL_HEAD_CLASS(CutUtilOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(705, Base, CutMode, ec_CutMode, 0, 0)
    TAG_VALUE(706, 705, SlcType, ec_2D3D, 0, 0)
    TAG_VALUE(707, 706, CurDiv, IntCell, 4, 4)
    TAG_VALUE(708, 707, KnifeBlades, IntCell, 0, 0)
    TAG_VALUE(709, 708, KnifeBladeCount, IntCell, 1, 1)
    TAG_VALUE(710, 709, KnifeBladeDist, DistCell, 0.1, 0.1)
    TAG_VALUE(711, 710, LineMode, ec_LineType, 0, 0)
    TAG_VALUE(712, 711, RectMode, ec_TRectMode, 1, 1)
    TAG_VALUE(713, 712, CircMode, ec_TCirMode, 0, 0)
    TAG_VALUE(714, 713, ArcMode, ec_TArcMode, 1, 1)
    TAG_VALUE(715, 714, RectShowDim, BoolCell, false, false)
    TAG_VALUE(716, 715, LineShowDist, BoolCell, false, false)
    TAG_VALUE(717, 716, LineShowAng, BoolCell, false, false)
    TAG_VALUE(718, 717, LineShowWght, BoolCell, false, false)
    TAG_VALUE(719, 718, CircShowDim, BoolCell, false, false)
    TAG_VALUE(720, 719, ArcShowDim, BoolCell, false, false)
    TAG_VALUE(721, 720, ArcShowAng, BoolCell, false, false)
    TAGS_BLOCK_END(721)

    CutUtilOpt() { AllocTags(); }

    // The index of the tag of that name, -1 for a name not in the block.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

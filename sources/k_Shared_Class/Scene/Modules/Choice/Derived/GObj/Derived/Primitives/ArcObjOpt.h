// ArcObjOpt: the arc settings, the value of the option tree's "Arc" tag.
// Stored settings only: no tool, object or panel reads them; they are built,
// defaulted, copied and stored with the option tree. The tag names, order
// and value classes are the stored format of the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class ArcObjOpt : public HCell {
    CELL_HEAD_CLASS(ArcObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(240, Base, Mode, ec_TArcMode, 0, 0)
    TAG_VALUE(241, 240, DepthType, ec_2D3D, 0, 0)
    TAG_VALUE(242, 241, Depth, DistCell, 0.0, 0.0)
    TAG_VALUE(243, 242, ShowDim, IntCell, 0, 0)
    TAG_VALUE(244, 243, ShowAng, IntCell, 0, 0)
    TAGS_BLOCK_END(244)

    ArcObjOpt() { AllocTags(); }
};

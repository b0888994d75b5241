// RectUVOpt: the options of the rectangle UV mapping, the value of the option
// tree's "RectUV" tag: the mapping type and its thresholds, and the settings
// that the rectangle tool of the utility follows ("RectMode", "OrientHV",
// "Fix"). "Linked", "Size" and "ShowDim" are stored and read by nothing. The
// tags are option tags themselves (the tree's "RectUV" is not), so that the
// tool's tags can follow them.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class RectUVOpt : public HCell {
    CELL_HEAD_CLASS(RectUVOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE_OPT(733, Base, UvMode, ec_UVRectMode, 0, 0)
    TAG_VALUE_OPT(734, 733, DistPerc, DblCell, 0.01, 0.01)
    TAG_VALUE_OPT(735, 734, Align, BoolCell, false, false)
    TAG_VALUE_OPT(736, 735, Angle, AngleCell, 0.017453292519943295, 0.017453292519943295)
    TAG_VALUE_OPT(737, 736, Back, BoolCell, false, false)
    TAG_VALUE_OPT(738, 737, Linked, IntCell, 0, 0)
    TAG_GROUP_OPT(739, 738, Size, PopupUvSize)
    TAG_VALUE_OPT(740, 739, RectMode, ec_TRectMode, 1, 1)
    TAG_VALUE_OPT(741, 740, OrientHV, ec_HV, 0, 0)
    TAG_VALUE_OPT(742, 741, Fix, IntCell, 0, 0)
    TAG_VALUE_OPT(743, 742, ShowDim, IntCell, 0, 0)
    TAGS_BLOCK_END(743)

    RectUVOpt() { AllocTags(); }

    // The index of the tag of that name, -1 for a name not in the block.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

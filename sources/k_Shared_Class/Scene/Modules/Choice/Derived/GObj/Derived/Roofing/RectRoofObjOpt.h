// RectRoofObjOpt: the rectangle roof's own options, its "Data" and the value
// of the option tree's "RectRoof" tag: the rectangle tool's mode (Corner
// when new) and size, and OrientHV, which turns the ridge onto the
// rectangle's Y side. Mode and OrientHV are option tags: the tool's own
// follow them. The tag names, order and value classes are the stored format
// of rectangle roofs and of the options file.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class RectRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(RectRoofObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE_OPT(535, Base, Mode, ec_TRectMode, 1, 1)
    TAG_GROUP(536, 535, Size, PopupRectToolSize)
    TAG_VALUE_OPT(537, 536, OrientHV, ec_HV, 0, 0)
    TAGS_BLOCK_END(537)

    RectRoofObjOpt() { AllocTags(); }
};

// WindowShapeOpt: the glazing divisions and the form of a window's top, the
// value of the window options' "WindowShape" tag. HCount fields lie side by
// side across the width, VCount one above the other; a count below 1 counts
// as 1. TopSlope is the top's slope angle (radians), read through its
// tangent. Names, order and classes are the stored format.
#pragma once

#include <numbers>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class WindowShapeOpt : public HCell {
    CELL_HEAD_CLASS(WindowShapeOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(433, Base, HCount, IntCell, 1, 1)
    TAG_VALUE(434, 433, VCount, IntCell, 1, 1)
    TAG_VALUE(435, 434, TopType, ec_WindowTopType, 0, 0)
    TAG_VALUE(436, 435, TopSlope, AngleCell, std::numbers::pi / 4, std::numbers::pi / 4)
    TAGS_BLOCK_END(436)

    WindowShapeOpt() { AllocTags(); }
};

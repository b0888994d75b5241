// ValType: what kind of number a handle's value is, how a drag changes it and
// how far it may go. Tools and objects keep one in a tag, and their handles
// link to it.
//
// Type: -1 none (a value drag changes nothing), 0 weight, 1 distance, 2 angle
// (radians). Adjust (ec_ValAdjust): 0 the drag changes the value, 1 only while
// the event's first modifier flag is set, -1 the handle follows the snapped
// cursor. Range: -1 and 0 unlimited, 1 not negative, 2 not positive, 3 the
// handle's own interval.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class ValType : public HCell {
    CELL_HEAD_CLASS(ValType, HCell)

    TAGS_BLOCK(HCell)
    // Type and Adjust start unset (-1, which an enum assignment would count
    // from the end); the default keeps them and makes the range unlimited.
    TAG_VALUE_NO_DEFAULT(967, Base, Type, ec_ValType, ec_ValType(-1))
    TAG_VALUE_NO_DEFAULT(968, 967, Adjust, ec_ValAdjust, ec_ValAdjust(-1))
    TAG_VALUE(969, 968, Range, ec_ValRange, 0, 0)
    TAGS_BLOCK_END(969)

    ValType() { AllocTags(); }
};

// BoolObjOpt: the options of a boolean object, the value of its "BoolOpt"
// tag and of the option tree's (the defaults new boolean objects follow).
// BoolMode: how the object treats its parent's mesh; Reduce: non-zero merges
// the coplanar neighbouring polygons of a cut's result. The tag names, order
// and value classes are the stored format of the options file.
//
// ec_BoolMode: 0 "Off" (an ordinary solid), 1 "Add" (union with the
// parent), 2 "Sub" (cut out of the parent), 3 "Int" (intersection); the
// values 1 to 3 are the mesh boolean operations of the same numbers.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

ENUM_I_CELL_CLASS(ec_BoolMode, 4);

class BoolObjOpt : public HCell {
    CELL_HEAD_CLASS(BoolObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(225, Base, BoolMode, ec_BoolMode, 0, 0)
    TAG_VALUE(226, 225, Reduce, IntCell, 1, 1)
    TAGS_BLOCK_END(226)

    BoolObjOpt() { AllocTags(); }
};

// ProfileObjOpt: the options of the profile edits, the value of the option
// tree's "Profile" tag. Nothing reads them beyond the stream, the copy and
// the defaults: the profile tool keeps its own placement. The tag names,
// order and value classes are the stored format of the options file.
//
// ec_ProfHndPlace: where the profile handles are placed (three places, named
// by the profile tool).
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"

ENUM_I_CELL_CLASS(ec_ProfHndPlace, 3);

class ProfileObjOpt : public HCell {
    CELL_HEAD_CLASS(ProfileObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(408, Base, Placement, ec_ProfHndPlace, 0, 0)
    // A point of the profile's unit square.
    TAG_VALUE(409, 408, Pivot, Vec2DCell, (Vec2<double>(0.5, 0.5)), (Vec2<double>(0.5, 0.5)))
    TAGS_BLOCK_END(409)

    ProfileObjOpt() { AllocTags(); }
};

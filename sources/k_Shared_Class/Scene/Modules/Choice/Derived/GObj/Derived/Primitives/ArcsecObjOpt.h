// ArcsecObjOpt: the options of the arc section, its "Data" and the value of
// the option tree's "Arcsec" tag: the arc tool's Mode (an option tag in both
// uses: the tool's "Mode" follows it), Sides (segments per started quarter
// turn), Invert (a ring sector of width InvRad instead of the circular
// sector) and the switches of the tool's dimension and angle texts. The tag
// names, order and value classes are the stored format of arc sections and
// of the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class ArcsecObjOpt : public HCell {
    CELL_HEAD_CLASS(ArcsecObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE_OPT(247, Base, Mode, ec_TArcMode, 2, 2)
    TAG_VALUE(248, 247, Sides, IntCell, 4, 4)
    TAG_VALUE(249, 248, Invert, IntCell, 0, 0)
    TAG_VALUE(250, 249, InvRad, DistCell, 1.0, 1.0)
    TAG_VALUE(251, 250, ShowDim, IntCell, 0, 0)
    TAG_VALUE(252, 251, ShowAng, IntCell, 0, 0)
    TAGS_BLOCK_END(252)

    ArcsecObjOpt() { AllocTags(); }

    // The block index of the tag of that name; -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

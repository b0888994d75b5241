// AutoParentOpt: the auto-parent mode of one family of objects, "Mode" (an
// ec_Suggest: 0 manual, 1 the first selected object, 2 the object under the
// cursor). The option tree holds one group per family.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class AutoParentOpt : public HCell {
    CELL_HEAD_CLASS(AutoParentOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(172, Base, Mode, ec_Suggest, 0, 0)
    TAGS_BLOCK_END(172)

    AutoParentOpt() { AllocTags(); }
};

// AutoParentOpt: the auto-parent mode of one family of objects, "Mode" (an
// ec_Suggest: 0 manual, 1 the first selected object, 2 the object under the
// cursor). The option tree holds one group per family.
//
// AddParentPanel: the parent rows of an object's panel, in a row under the
// builder's current parent: the button "Change Parent" (a Choice_SetSuggest
// to the panel's choice) and the combo "Auto Parent" over the family's mode.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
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

void AddParentPanel(NumPanel& panel, s_PanGenHelper& helper);

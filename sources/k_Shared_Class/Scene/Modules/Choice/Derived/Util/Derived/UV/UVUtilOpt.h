// UVUtilOpt: the options of the UV utilities, the value of the option tree's
// "UtilUV" tag. Every UV utility, document and later start shares the name
// of the UV map they write, the two material options and the UV tile size.
// The materials are the host's form of BMaterial (CreateMaterial), stored
// by name and colour; their link is never stored. The tags are option tags
// themselves (the tree's "UtilUV" is not), so that the utilities' tags can
// follow them.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class UVUtilOpt : public HCell {
    CELL_HEAD_CLASS(UVUtilOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT_OPT(724, Base, UvMapPointer, StringCell, "")
    TAG_VALUE_OPT(725, 724, Apply, BoolCell, false, false)
    TAG_VALUE_OPT(726, 725, Only, BoolCell, false, false)
    TAG_VALUE_MADE_NO_DEFAULT_OPT(727, 726, ApplyMat, BMaterial, CreateMaterial())
    TAG_VALUE_MADE_NO_DEFAULT_OPT(728, 727, OnlyMat, BMaterial, CreateMaterial())
    TAG_GROUP_OPT(729, 728, UvSize, PopupUvSize)
    TAG_VALUE_NO_DEFAULT_OPT(730, 729, ShowDim, BoolCell, false)
    TAGS_BLOCK_END(730)

    UVUtilOpt() { AllocTags(); }

    // The index of the tag of that name, -1 for a name not in the block.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

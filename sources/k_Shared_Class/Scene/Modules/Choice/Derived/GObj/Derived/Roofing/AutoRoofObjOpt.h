// AutoRoofObjOpt: the automatic roof's own options, its "Data" and the value
// of the option tree's "AutoRoof" tag. ObjPortAxis names the world direction
// the roof rises along (the panel's ground viewport); MaxIter bounds the
// solver's steps for each outline loop. The tag names, order and value
// classes are the stored format of automatic roofs and of the options file.
#pragma once

#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class AutoRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(AutoRoofObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_GROUP(516, Base, ObjPortAxis, PortAxisOpt)
    TAG_VALUE(517, 516, MaxIter, IntCell, 10000, 10000)
    TAGS_BLOCK_END(517)

    AutoRoofObjOpt() { AllocTags(); }
};

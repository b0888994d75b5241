// ExtendRoofObjOpt: the extended roof's own options, its "Data" and the value
// of the option tree's "ExtendRoof" tag. ObjPortAxis names the ground
// viewport (the world direction the roof rises along); Extend is how far the
// eaves and gables reach out, Thickness the skin's, and Reduce merges
// coplanar faces. The tag names, order and value classes are the stored
// format of extended roofs and of the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class ExtendRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(ExtendRoofObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_GROUP(520, Base, ObjPortAxis, PortAxisOpt)
    TAG_VALUE(521, 520, Extend, DistCell, 0.5, 0.5)
    TAG_VALUE(522, 521, Thickness, DistCell, 0.1, 0.1)
    TAG_VALUE(523, 522, Reduce, IntCell, 1, 1)
    TAGS_BLOCK_END(523)

    ExtendRoofObjOpt() { AllocTags(); }
};

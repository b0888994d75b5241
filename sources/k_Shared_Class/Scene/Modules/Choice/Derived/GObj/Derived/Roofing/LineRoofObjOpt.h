// LineRoofObjOpt: the line roof's own options, its "Data" and the value of
// the option tree's "LineRoof" tag. Side places the roof strip relative to
// its chain (0 left, 1 right, 2 centred, seen from above walking from the
// first point); Width is the strip's full width square to the chain. The
// tag names, order and value classes are the stored format of line roofs and
// of the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class LineRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(LineRoofObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(526, Base, Side, ec_LRC, 2, 2)
    TAG_VALUE(527, 526, Width, DistCell, 1.0, 1.0)
    TAGS_BLOCK_END(527)

    LineRoofObjOpt() { AllocTags(); }
};

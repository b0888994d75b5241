// FloorObjOpt: the options of a floor, its "Floor" and the value of the
// option tree's "Floor" tag. Mode takes the slab from the parent's end
// against ("Floor") or along ("Ceiling") the build axis; Reduce simplifies
// an offset outline and merges coplanar polygons; Offset moves the outline
// loops before filling; Count spreads that many slabs over the parent's
// extent; Mode2D3D 0 leaves flat polygons, otherwise the slab is Thickness
// (metres) thick. ShowDim is stored only. The tag names, order and value
// classes are the stored format of floors and of the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class FloorObjOpt : public HCell {
    CELL_HEAD_CLASS(FloorObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(424, Base, Mode, ec_FloorMode, 1, 1)
    TAG_VALUE(425, 424, Reduce, IntCell, 1, 1)
    TAG_VALUE(426, 425, Offset, DistCell, 0.0, 0.0)
    TAG_VALUE(427, 426, Count, IntCell, 1, 1)
    TAG_VALUE(428, 427, Mode2D3D, IntCell, 1, 1)
    TAG_VALUE(429, 428, Thickness, DistCell, 0.2, 0.2)
    TAG_VALUE(430, 429, ShowDim, IntCell, 1, 1)
    TAGS_BLOCK_END(430)

    FloorObjOpt() { AllocTags(); }
};

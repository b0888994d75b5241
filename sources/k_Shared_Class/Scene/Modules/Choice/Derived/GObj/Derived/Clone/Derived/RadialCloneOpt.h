// RadialCloneOpt: the options of clones around a centre; held, stored and
// reset with the option tree, read by nothing. Depth is a distance; RadiusEnd
// and ScaleEnd are plain numbers.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class RadialCloneOpt : public HCell {
    CELL_HEAD_CLASS(RadialCloneOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(386, Base, Count, IntCell, 3, 3)
    TAG_VALUE(387, 386, DepthType, ec_2D3D, 0, 0)
    TAG_VALUE(388, 387, Depth, DistCell, 0.0, 0.0)
    TAG_VALUE(389, 388, Spiral, IntCell, 0, 0)
    TAG_VALUE(390, 389, RadiusEnd, DblCell, 0.0, 0.0)
    TAG_VALUE(391, 390, ScaleEnd, DblCell, 1.0, 1.0)
    TAG_VALUE(392, 391, ShowRad, IntCell, 0, 0)
    TAG_VALUE(393, 392, ShowAng, IntCell, 0, 0)
    TAGS_BLOCK_END(393)

    RadialCloneOpt() { AllocTags(); }
};

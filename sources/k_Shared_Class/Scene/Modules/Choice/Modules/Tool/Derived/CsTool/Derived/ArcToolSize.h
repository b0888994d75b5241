// ArcToolSize: the size the arc tool draws, the value of its "Size" tag and
// of the option tree's "ArcSize" tag, so that every arc tool starts from the
// size last used. "Spiral" and "RadiusEnd" are only carried and stored:
// older data kept them on the arc tool itself. Every value is 0 when made
// and by default.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class ArcToolSize : public HCell {
    CELL_HEAD_CLASS(ArcToolSize, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(162, Base, Radius, DistCell, 0.0, 0.0)
    TAG_VALUE(163, 162, Angle, DblCell, 0.0, 0.0)
    TAG_VALUE(164, 163, Spiral, IntCell, 0, 0)
    TAG_VALUE(165, 164, RadiusEnd, DblCell, 0.0, 0.0)
    TAGS_BLOCK_END(165)

    ArcToolSize() { AllocTags(); }
};

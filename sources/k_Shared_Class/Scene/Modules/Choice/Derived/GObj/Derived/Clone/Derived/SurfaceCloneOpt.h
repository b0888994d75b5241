// SurfaceCloneOpt: the options of clones over a surface; held, stored and
// reset with the option tree, read by nothing.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class SurfaceCloneOpt : public HCell {
    CELL_HEAD_CLASS(SurfaceCloneOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(396, Base, CountMode, ec_CloneSurCount, 0, 0)
    TAG_VALUE(397, 396, Count, IntCell, 16, 16)
    TAG_VALUE(398, 397, RandRot, IntCell, 0, 0)
    TAG_VALUE(399, 398, RandScale, DblCell, 0.0, 0.0)
    TAGS_BLOCK_END(399)

    SurfaceCloneOpt() { AllocTags(); }
};

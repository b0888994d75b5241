// The option groups that every kind of clone shares: the clone source, clones
// along a rail, random variation and collision. They are held, stored, loaded
// and reset with the option tree; nothing reads them, and the enumerations'
// values carry no meaning beyond their number.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "_KTL_/Geometry/Vec.h"

class CloneSrcOpt : public HCell {
    CELL_HEAD_CLASS(CloneSrcOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(334, Base, Type, ec_SceneLib, 0, 0)
    TAG_VALUE(335, 334, Axis, IntCell, 0, 0)
    TAG_VALUE(336, 335, Pivot, Vec3DCell, (Vec3<double>(0.5, 0.5, 0.0)), (Vec3<double>(0.5, 0.5, 0.0)))
    TAG_VALUE(337, 336, Scale, DblCell, 1.0, 1.0)
    TAG_VALUE_NO_DEFAULT(338, 337, Instance, IntCell, 0)
    TAG_VALUE(339, 338, NurbsDiv, IntCell, 16, 16)
    TAGS_BLOCK_END(339)

    CloneSrcOpt() { AllocTags(); }
};

class CloneRailOpt : public HCell {
    CELL_HEAD_CLASS(CloneRailOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(342, Base, Spacing, ec_CloneSpacing, 0, 0)
    TAG_VALUE(343, 342, Priority, ec_ClonePriority, 0, 0)
    TAG_VALUE(344, 343, Scaling, IntCell, 1, 1)
    TAG_VALUE(345, 344, Count, IntCell, 3, 3)
    TAG_VALUE(346, 345, Gap, DistCell, 0.0, 0.0)
    TAG_VALUE(347, 346, Align, ec_CloneAlign, 1, 1)
    TAGS_BLOCK_END(347)

    CloneRailOpt() { AllocTags(); }
};

class CloneRandOpt : public HCell {
    CELL_HEAD_CLASS(CloneRandOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(350, Base, Enabled, IntCell, 0, 0)
    TAG_VALUE_NO_DEFAULT(351, 350, Pos, Vec3DCell, (Vec3<double>(0.0, 0.0, 0.0)))
    TAG_VALUE(352, 351, Rot, DblCell, 0.0, 0.0)
    TAG_VALUE(353, 352, Scale, DblCell, 0.0, 0.0)
    TAGS_BLOCK_END(353)

    CloneRandOpt() { AllocTags(); }
};

class CloneCollOpt : public HCell {
    CELL_HEAD_CLASS(CloneCollOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(356, Base, Type, ec_CollType, 0, 0)
    TAG_VALUE(357, 356, Ratio, DblCell, 1.0, 1.0)
    TAG_VALUE(358, 357, Self, ec_CloneColl, 0, 0)
    TAG_VALUE(359, 358, Scene, ec_CloneColl, 0, 0)
    TAG_VALUE(360, 359, Boolean, IntCell, 1, 1)
    TAGS_BLOCK_END(360)

    CloneCollOpt() { AllocTags(); }
};

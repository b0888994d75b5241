// StairsOpt: the construction settings the stair objects remember from one
// stair to the next, the value of the option tree's "Stairs" tag: step
// snapping, the rectangle tool's orientation and mode, the 2D / 3D height
// type, the arc tool's mode, the line stair's width and side and the
// display switches. "Height", "ChainShowId", "AutoHeight", "ShowHeight" and
// "ForceHeight" are read by nothing; they keep their places, as the tag
// names, order and value classes are the stored format of the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class StairsOpt : public HCell {
    CELL_HEAD_CLASS(StairsOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(626, Base, Snap, IntCell, 0, 0)
    TAG_VALUE(627, 626, OrientHV, ec_HV, 0, 0)
    TAG_VALUE(628, 627, HeightType, ec_2D3D, 1, 1)
    TAG_VALUE(629, 628, Height, DistCell, 0.0, 0.0)
    TAG_VALUE(630, 629, RectMode, ec_TRectMode, 1, 1)
    TAG_VALUE(631, 630, RectShowDim, IntCell, 0, 0)
    TAG_VALUE(632, 631, ChainWidth, DistCell, 1.0, 1.0)
    TAG_VALUE(633, 632, ChainSide, ec_LRC, 0, 0)
    TAG_VALUE(634, 633, ChainShowDist, IntCell, 0, 0)
    TAG_VALUE(635, 634, ChainShowAng, IntCell, 0, 0)
    TAG_VALUE(636, 635, ChainShowId, IntCell, 0, 0)
    TAG_VALUE(637, 636, SpiralShowDim, IntCell, 0, 0)
    TAG_VALUE(638, 637, SpiralShowAng, IntCell, 0, 0)
    TAG_VALUE(639, 638, ArcMode, ec_TArcMode, 2, 2)
    TAG_VALUE(640, 639, ArcShowDim, IntCell, 0, 0)
    TAG_VALUE(641, 640, ArcShowAng, IntCell, 0, 0)
    TAG_VALUE(642, 641, AutoHeight, BoolCell, false, false)
    TAG_VALUE(643, 642, ShowHeight, BoolCell, true, true)
    TAG_VALUE(644, 643, ForceHeight, BoolCell, false, false)
    TAGS_BLOCK_END(644)

    StairsOpt() { AllocTags(); }

    // The block index of the tag of that name; -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

// StairsOpt: the options of the stair tools and objects, the value of the option tree's "Stairs" tag.
// The block is empty until the stair tools and objects define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class StairsOpt : public HCell {
    CELL_HEAD_CLASS(StairsOpt, HCell)
};

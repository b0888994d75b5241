// StairRailingOpt: the options of the stair railing, the value of the option tree's "StairRailing" tag.
// The block is empty until the stair railing define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class StairRailingOpt : public HCell {
    CELL_HEAD_CLASS(StairRailingOpt, HCell)
};

// StepsOpt: the options of the stair steps, the value of the option tree's "Steps" tag.
// The block is empty until the stair steps define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class StepsOpt : public HCell {
    CELL_HEAD_CLASS(StepsOpt, HCell)
};

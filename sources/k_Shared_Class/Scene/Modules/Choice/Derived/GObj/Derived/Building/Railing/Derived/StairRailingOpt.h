// StairRailingOpt: the stair railing's option block, the value of the option
// tree's "StairRailing" tag and of every stair railing's "Data". It carries
// no value: rails, posts and fillings are the railing options'.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class StairRailingOpt : public HCell {
    CELL_HEAD_CLASS(StairRailingOpt, HCell)
};

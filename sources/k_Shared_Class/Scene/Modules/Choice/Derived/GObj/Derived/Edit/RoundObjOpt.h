// RoundObjOpt: the options of the round objects, the value of the option tree's "Round" tag.
// The block is empty until the round objects define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RoundObjOpt : public HCell {
    CELL_HEAD_CLASS(RoundObjOpt, HCell)
};

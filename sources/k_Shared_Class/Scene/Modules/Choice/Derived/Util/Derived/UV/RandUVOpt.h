// RandUVOpt: the options of the random UV mapping, the value of the option tree's "RandUV" tag.
// The block is empty until the random UV mapping define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RandUVOpt : public HCell {
    CELL_HEAD_CLASS(RandUVOpt, HCell)
};

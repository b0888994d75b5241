// RectUVOpt: the options of the rectangle UV mapping, the value of the option tree's "RectUV" tag.
// The block is empty until the rectangle UV mapping define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RectUVOpt : public HCell {
    CELL_HEAD_CLASS(RectUVOpt, HCell)
};

// QuadUVOpt: the options of the quad UV mapping, the value of the option tree's "QuadUV" tag.
// The block is empty until the quad UV mapping define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class QuadUVOpt : public HCell {
    CELL_HEAD_CLASS(QuadUVOpt, HCell)
};

// NGonRoofObjOpt: the options of the n-gon roof, the value of the option tree's "NGonRoof" tag.
// The block is empty until the n-gon roof define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class NGonRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(NGonRoofObjOpt, HCell)
};

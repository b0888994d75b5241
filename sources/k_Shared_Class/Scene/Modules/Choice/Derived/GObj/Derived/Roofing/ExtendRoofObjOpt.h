// ExtendRoofObjOpt: the options of the extended roof, the value of the option tree's "ExtendRoof" tag.
// The block is empty until the extended roof define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ExtendRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(ExtendRoofObjOpt, HCell)
};

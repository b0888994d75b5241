// FloorObjOpt: the options of the floors, the value of the option tree's "Floor" tag.
// The block is empty until the floors define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class FloorObjOpt : public HCell {
    CELL_HEAD_CLASS(FloorObjOpt, HCell)
};

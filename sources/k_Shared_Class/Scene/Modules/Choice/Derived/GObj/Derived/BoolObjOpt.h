// BoolObjOpt: the options of the boolean objects, the value of the option tree's "BoolOpt" tag.
// The block is empty until the boolean objects define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class BoolObjOpt : public HCell {
    CELL_HEAD_CLASS(BoolObjOpt, HCell)
};

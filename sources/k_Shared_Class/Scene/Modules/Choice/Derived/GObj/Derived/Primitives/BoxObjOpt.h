// BoxObjOpt: the options of the box, the value of the option tree's "Box" tag.
// The block is empty until the box define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class BoxObjOpt : public HCell {
    CELL_HEAD_CLASS(BoxObjOpt, HCell)
};

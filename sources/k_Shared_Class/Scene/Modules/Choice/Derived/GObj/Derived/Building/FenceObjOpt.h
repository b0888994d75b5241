// FenceObjOpt: the options of the fences, the value of the option tree's "Fence" tag.
// The block is empty until the fences define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class FenceObjOpt : public HCell {
    CELL_HEAD_CLASS(FenceObjOpt, HCell)
};

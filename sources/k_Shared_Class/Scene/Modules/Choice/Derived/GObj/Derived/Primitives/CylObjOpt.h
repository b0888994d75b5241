// CylObjOpt: the options of the cylinder, the value of the option tree's "Cyl" tag.
// The block is empty until the cylinder define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class CylObjOpt : public HCell {
    CELL_HEAD_CLASS(CylObjOpt, HCell)
};

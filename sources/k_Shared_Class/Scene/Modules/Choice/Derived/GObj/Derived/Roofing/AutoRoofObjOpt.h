// AutoRoofObjOpt: the options of the automatic roof, the value of the option tree's "AutoRoof" tag.
// The block is empty until the automatic roof define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class AutoRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(AutoRoofObjOpt, HCell)
};

// WallObjOpt: the options of the walls, the value of the option tree's "Wall" tag.
// The block is empty until the walls define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class WallObjOpt : public HCell {
    CELL_HEAD_CLASS(WallObjOpt, HCell)
};

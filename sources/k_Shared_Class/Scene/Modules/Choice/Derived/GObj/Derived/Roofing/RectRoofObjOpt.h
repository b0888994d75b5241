// RectRoofObjOpt: the options of the rectangle roof, the value of the option tree's "RectRoof" tag.
// The block is empty until the rectangle roof define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RectRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(RectRoofObjOpt, HCell)
};

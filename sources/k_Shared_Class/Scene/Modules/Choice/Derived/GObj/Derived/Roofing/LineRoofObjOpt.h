// LineRoofObjOpt: the options of the line roof, the value of the option tree's "LineRoof" tag.
// The block is empty until the line roof define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class LineRoofObjOpt : public HCell {
    CELL_HEAD_CLASS(LineRoofObjOpt, HCell)
};

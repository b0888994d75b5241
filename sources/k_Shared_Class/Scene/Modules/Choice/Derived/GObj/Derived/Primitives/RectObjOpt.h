// RectObjOpt: the options of the rectangle object and tool, the value of the option tree's "Rect" tag.
// The block is empty until the rectangle object and tool define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RectObjOpt : public HCell {
    CELL_HEAD_CLASS(RectObjOpt, HCell)
};

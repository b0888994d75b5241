// CircToolSize: the options of the circle tool's size, the value of the option tree's "CircSize" tag.
// The block is empty until the circle tool's size define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class CircToolSize : public HCell {
    CELL_HEAD_CLASS(CircToolSize, HCell)
};

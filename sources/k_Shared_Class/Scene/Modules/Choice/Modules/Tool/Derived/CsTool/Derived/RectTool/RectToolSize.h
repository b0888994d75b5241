// The rectangle tool's size. RectToolSize is the size itself;
// PopupRectToolSize, the same size with its presets, is the value of the
// option tree's "RectSize" tag. Both blocks are empty until the rectangle
// tool defines their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RectToolSize : public HCell {
    CELL_HEAD_CLASS(RectToolSize, HCell)
};

class PopupRectToolSize : public RectToolSize {
    CELL_HEAD_CLASS(PopupRectToolSize, RectToolSize)
};

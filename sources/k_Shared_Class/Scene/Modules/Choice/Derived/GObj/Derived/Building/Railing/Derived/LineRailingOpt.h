// LineRailingOpt: the options of the line railing, the value of the option tree's "LineRailing" tag.
// The block is empty until the line railing define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class LineRailingOpt : public HCell {
    CELL_HEAD_CLASS(LineRailingOpt, HCell)
};

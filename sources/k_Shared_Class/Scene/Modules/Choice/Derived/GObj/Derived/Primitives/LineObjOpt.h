// LineObjOpt: the options of the line object and tool, the value of the option tree's "Line" tag.
// The block is empty until the line object and tool define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class LineObjOpt : public HCell {
    CELL_HEAD_CLASS(LineObjOpt, HCell)
};

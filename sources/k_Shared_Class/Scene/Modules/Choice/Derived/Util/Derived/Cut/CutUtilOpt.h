// CutUtilOpt: the options of the cut utilities, the value of the option tree's "Cut" tag.
// The block is empty until the cut utilities define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class CutUtilOpt : public HCell {
    CELL_HEAD_CLASS(CutUtilOpt, HCell)
};

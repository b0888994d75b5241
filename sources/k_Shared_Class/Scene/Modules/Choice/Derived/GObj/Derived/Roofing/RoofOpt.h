// RoofOpt: the options of all roofs, the value of the option tree's "Roof" tag.
// The block is empty until all roofs define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RoofOpt : public HCell {
    CELL_HEAD_CLASS(RoofOpt, HCell)
};

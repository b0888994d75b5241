// PolObjOpt: the options of the polygon object and tool, the value of the option tree's "Pol" tag.
// The block is empty until the polygon object and tool define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class PolObjOpt : public HCell {
    CELL_HEAD_CLASS(PolObjOpt, HCell)
};

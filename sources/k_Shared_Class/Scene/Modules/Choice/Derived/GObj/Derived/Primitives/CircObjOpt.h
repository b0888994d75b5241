// CircObjOpt: the options of the circle object and tool, the value of the option tree's "Circ" tag.
// The block is empty until the circle object and tool define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class CircObjOpt : public HCell {
    CELL_HEAD_CLASS(CircObjOpt, HCell)
};

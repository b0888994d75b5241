// RefineOpt: the options of the NURBS refine, the value of the option tree's "Refine" tag.
// The block is empty until the NURBS refine define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RefineOpt : public HCell {
    CELL_HEAD_CLASS(RefineOpt, HCell)
};

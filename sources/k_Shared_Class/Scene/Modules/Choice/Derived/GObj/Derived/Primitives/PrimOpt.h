// PrimOpt: the options of all primitives, the value of the option tree's "Prim" tag.
// The block is empty until all primitives define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class PrimOpt : public HCell {
    CELL_HEAD_CLASS(PrimOpt, HCell)
};

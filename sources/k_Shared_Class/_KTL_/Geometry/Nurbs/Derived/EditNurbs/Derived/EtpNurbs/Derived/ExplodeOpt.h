// ExplodeOpt: the options of the NURBS explode, the value of the option tree's "Explode" tag.
// The block is empty until the NURBS explode define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ExplodeOpt : public HCell {
    CELL_HEAD_CLASS(ExplodeOpt, HCell)
};

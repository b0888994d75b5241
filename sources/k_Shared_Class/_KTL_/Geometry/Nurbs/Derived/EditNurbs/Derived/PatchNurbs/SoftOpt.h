// SoftOpt: the options of the NURBS soft patch, the value of the option tree's "SoftEdg" tag.
// The block is empty until the NURBS soft patch define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class SoftOpt : public HCell {
    CELL_HEAD_CLASS(SoftOpt, HCell)
};

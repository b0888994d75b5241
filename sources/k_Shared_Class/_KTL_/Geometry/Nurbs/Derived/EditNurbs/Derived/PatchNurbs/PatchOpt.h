// PatchOpt: the options of the NURBS patch, the value of the option tree's "Patch" tag.
// The block is empty until the NURBS patch define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class PatchOpt : public HCell {
    CELL_HEAD_CLASS(PatchOpt, HCell)
};

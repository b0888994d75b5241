// TerPatchOpt: the options of the NURBS terrain patch, the value of the option tree's "TerPatch" tag.
// The block is empty until the NURBS terrain patch define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class TerPatchOpt : public HCell {
    CELL_HEAD_CLASS(TerPatchOpt, HCell)
};

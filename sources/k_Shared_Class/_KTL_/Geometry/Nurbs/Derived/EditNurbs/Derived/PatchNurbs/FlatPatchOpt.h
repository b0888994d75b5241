// FlatPatchOpt: the options of the NURBS flat patch, the value of the option tree's "FlatPatch" tag.
// The block is empty until the NURBS flat patch define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class FlatPatchOpt : public HCell {
    CELL_HEAD_CLASS(FlatPatchOpt, HCell)
};

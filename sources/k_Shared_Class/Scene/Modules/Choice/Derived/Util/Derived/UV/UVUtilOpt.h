// UVUtilOpt: the options of the UV utilities, the value of the option tree's "UtilUV" tag.
// The block is empty until the UV utilities define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class UVUtilOpt : public HCell {
    CELL_HEAD_CLASS(UVUtilOpt, HCell)
};

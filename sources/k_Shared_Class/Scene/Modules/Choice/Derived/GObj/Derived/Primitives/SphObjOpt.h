// SphObjOpt: the options of the sphere, the value of the option tree's "Sph" tag.
// The block is empty until the sphere define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class SphObjOpt : public HCell {
    CELL_HEAD_CLASS(SphObjOpt, HCell)
};

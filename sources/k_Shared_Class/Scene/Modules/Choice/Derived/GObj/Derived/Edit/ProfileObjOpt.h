// ProfileObjOpt: the options of the profile objects, the value of the option tree's "Profile" tag.
// The block is empty until the profile objects define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ProfileObjOpt : public HCell {
    CELL_HEAD_CLASS(ProfileObjOpt, HCell)
};

// WinDoorObjOpt: the options of the library windows and doors, the value of the option tree's "WinDoor" tag.
// The block is empty until the library windows and doors define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class WinDoorObjOpt : public HCell {
    CELL_HEAD_CLASS(WinDoorObjOpt, HCell)
};

// WindowObjOpt: the options of the parametric windows, the value of the option tree's "Window" tag.
// The block is empty until the parametric windows define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class WindowObjOpt : public HCell {
    CELL_HEAD_CLASS(WindowObjOpt, HCell)
};

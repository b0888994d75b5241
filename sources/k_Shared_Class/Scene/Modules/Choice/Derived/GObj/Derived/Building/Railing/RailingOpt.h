// The railings' options. RailingOpt is what every railing shares;
// PopupRailingObjOpt, the same with the railing presets, is the value of the
// option tree's "Railing" tag. Both blocks are empty until the railings
// define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class RailingOpt : public HCell {
    CELL_HEAD_CLASS(RailingOpt, HCell)
};

class PopupRailingObjOpt : public RailingOpt {
    CELL_HEAD_CLASS(PopupRailingObjOpt, RailingOpt)
};

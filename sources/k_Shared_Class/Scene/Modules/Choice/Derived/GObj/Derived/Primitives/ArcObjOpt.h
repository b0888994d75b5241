// ArcObjOpt: the options of the arc object and tool, the value of the option tree's "Arc" tag.
// The block is empty until the arc object and tool define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ArcObjOpt : public HCell {
    CELL_HEAD_CLASS(ArcObjOpt, HCell)
};

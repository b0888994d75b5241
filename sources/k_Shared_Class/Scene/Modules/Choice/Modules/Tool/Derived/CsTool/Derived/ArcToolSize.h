// ArcToolSize: the options of the arc tool's size, the value of the option tree's "ArcSize" tag.
// The block is empty until the arc tool's size define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ArcToolSize : public HCell {
    CELL_HEAD_CLASS(ArcToolSize, HCell)
};

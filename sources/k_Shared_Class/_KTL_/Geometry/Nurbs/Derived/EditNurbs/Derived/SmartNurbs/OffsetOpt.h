// OffsetOpt: the options of the NURBS offset, the value of the option tree's "Offset" tag.
// The block is empty until the NURBS offset define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class OffsetOpt : public HCell {
    CELL_HEAD_CLASS(OffsetOpt, HCell)
};

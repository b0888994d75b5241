// JoinOpt: the options of the NURBS join, the value of the option tree's "Join" tag.
// The block is empty until the NURBS join define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class JoinOpt : public HCell {
    CELL_HEAD_CLASS(JoinOpt, HCell)
};

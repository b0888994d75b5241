// Two option groups of the utilities, the values of the option tree's
// "Extrude" and "Info" tags. Their blocks are empty until the utilities
// define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ExtrudeOpt : public HCell {
    CELL_HEAD_CLASS(ExtrudeOpt, HCell)
};

class InfoOpt : public HCell {
    CELL_HEAD_CLASS(InfoOpt, HCell)
};

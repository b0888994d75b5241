// ArcsecObjOpt: the options of the arc section, the value of the option tree's "Arcsec" tag.
// The block is empty until the arc section define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ArcsecObjOpt : public HCell {
    CELL_HEAD_CLASS(ArcsecObjOpt, HCell)
};

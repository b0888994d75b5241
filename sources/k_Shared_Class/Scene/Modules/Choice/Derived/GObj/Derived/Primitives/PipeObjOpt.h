// PipeObjOpt: the options of the pipe, the value of the option tree's "Pipe" tag.
// The block is empty until the pipe define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class PipeObjOpt : public HCell {
    CELL_HEAD_CLASS(PipeObjOpt, HCell)
};

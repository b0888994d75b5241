// DocObjData: the options of the debug document object, the value of the option tree's "Doctor" tag.
// The block is empty until the debug document object define their tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class DocObjData : public HCell {
    CELL_HEAD_CLASS(DocObjData, HCell)
};

// LibView: the base of the views that show and edit one library entry. It is
// never made by key; its block is empty until the shape library defines its
// tags here.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class LibView : public HCell {
    CELL_HEAD_CLASS_ABSTRACT(LibView, HCell)
};

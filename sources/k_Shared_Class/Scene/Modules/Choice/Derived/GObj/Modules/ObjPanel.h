// ObjPanel: the class of the legacy tag "Pan" that objects of older versions
// carried. It exists so that such data can be read and dropped: an HCell
// without tags whose Import consumes nothing; the cell stream skips the rest
// of the record by its stored size.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class ObjPanel : public HCell {
    CELL_HEAD_CLASS(ObjPanel, HCell)

    ObjPanel() = default;

    bool Import(MemBlockReader&, double) override { return true; }
};

// AngleCell: a DblCell holding an angle in radians. Only its identity is its
// own; value, copy, comparison, messages and bytes are DblCell's, so it takes
// the value of any message that is a DblCell or derives from one.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class AngleCell : public DblCell {
    CELL_HEAD_CLASS(AngleCell, DblCell)
};

// Hierarchy action cells: messages asking a receiving HCell to add a child,
// or to replace something by a child, where the child travels inside the
// message. Each is an HCell without tags whose children are the payload (as
// a rule one): deep copies of the cells the sender loaded into it with the
// message's own Processing. A receiver tells them apart by their class keys
// and finds the payload as the message's first child; what it does with it is
// its own rule. A message stays its sender's and goes with its payload.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class HCell_AddChild_Act : public HCell {
    CELL_HEAD_CLASS(HCell_AddChild_Act, HCell)

    // Loads a copy of cell's hierarchy as the next child when cell is an
    // HCell; ignores any other cell. Answers an empty reference.
    SSlave<Cell> Processing(const Cell& cell) override;
};

class HCell_Replace_Act : public HCell {
    CELL_HEAD_CLASS(HCell_Replace_Act, HCell)

    // As HCell_AddChild_Act's.
    SSlave<Cell> Processing(const Cell& cell) override;
};

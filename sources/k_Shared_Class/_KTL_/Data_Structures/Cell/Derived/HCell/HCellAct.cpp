#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCellAct.h"

namespace {

// The copy is the cell with its descendants, its synapser connections inside
// the copy pointing into the copy.
void LoadPayload(HCell& msg, const Cell& cell)
{
    if (!Cell::IsInherited(cell.CellSKey(), CellKey::HCell))
        return;
    msg.ConnectAdd(HCell::CloneHierarchy(static_cast<const HCell&>(cell)));
}

} // namespace

SSlave<Cell> HCell_AddChild_Act::Processing(const Cell& cell)
{
    LoadPayload(*this, cell);
    return SSlave<Cell>();
}

SSlave<Cell> HCell_Replace_Act::Processing(const Cell& cell)
{
    LoadPayload(*this, cell);
    return SSlave<Cell>();
}

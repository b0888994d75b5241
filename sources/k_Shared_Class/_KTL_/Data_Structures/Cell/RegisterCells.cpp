#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

// Each class goes in at its place in CELL_CLASS_LIST, so that the calls keep
// the list's order as the system grows towards the whole list.
void RegisterCells()
{
    Register<Cell>();
}

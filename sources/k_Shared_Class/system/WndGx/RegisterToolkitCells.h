// The cell classes of the GUI toolkit: the boxes, the window and the box
// message and action cells.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterToolkitCells(DynamicArray<CellRegistration>& classes);

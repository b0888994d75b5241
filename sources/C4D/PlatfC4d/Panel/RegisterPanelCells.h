// The panel area of the host adapter: the control base, the controls in
// their core and host classes, the choice tool's options cell and its edit
// message.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterPanelCells(DynamicArray<CellRegistration>& classes);

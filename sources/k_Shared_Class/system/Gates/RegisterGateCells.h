// The cell classes of the gates area: the clipboard, drag-and-drop and disk
// gates with their keys.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterGateCells(DynamicArray<CellRegistration>& classes);

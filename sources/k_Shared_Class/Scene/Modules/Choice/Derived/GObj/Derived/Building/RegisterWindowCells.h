// The cell classes of the windows and library window-doors that no option
// tree holds (the options, views and size pop-ups enter with the scene's
// classes, since the option tree is made of them).
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterWindowCells(DynamicArray<CellRegistration>& classes);

// The cell classes of the stair objects.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterStairCells(DynamicArray<CellRegistration>& classes);

// The cell classes of the roof objects and of the shingles.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterRoofCells(DynamicArray<CellRegistration>& classes);

// The cell classes of the railing objects, each with its Create.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterRailingCells(DynamicArray<CellRegistration>& classes);

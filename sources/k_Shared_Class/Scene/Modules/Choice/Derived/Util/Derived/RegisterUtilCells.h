// The cell classes of the utilities, one line each.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterUtilCells(DynamicArray<CellRegistration>& classes);

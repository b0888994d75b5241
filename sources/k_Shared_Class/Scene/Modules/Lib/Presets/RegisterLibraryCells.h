// The cell classes of the shape library's area.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterLibraryCells(DynamicArray<CellRegistration>& classes);

// The arc section's cell class.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterArcsecObjCells(DynamicArray<CellRegistration>& classes);

// The cell classes of the scene area.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterSceneCells(DynamicArray<CellRegistration>& classes);

// The cell classes of the building objects: each enters with its Create, in
// place of the ancestry-only record its entry would otherwise get.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterBuildingCells(DynamicArray<CellRegistration>& classes);

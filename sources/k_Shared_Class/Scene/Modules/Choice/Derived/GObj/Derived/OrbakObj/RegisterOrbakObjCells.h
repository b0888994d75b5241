// The cell classes of the own mesh object's area.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterOrbakObjCells(DynamicArray<CellRegistration>& classes);

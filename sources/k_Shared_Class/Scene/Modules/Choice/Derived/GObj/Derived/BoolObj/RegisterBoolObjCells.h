// The cell classes of the boolean objects' base.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterBoolObjCells(DynamicArray<CellRegistration>& classes);

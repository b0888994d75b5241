// The cylinder's cell class.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterCylObjCells(DynamicArray<CellRegistration>& classes);

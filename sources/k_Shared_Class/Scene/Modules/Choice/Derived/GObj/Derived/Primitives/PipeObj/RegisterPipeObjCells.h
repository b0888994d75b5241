// The pipe's cell classes: the object and its panel's two messages.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterPipeObjCells(DynamicArray<CellRegistration>& classes);

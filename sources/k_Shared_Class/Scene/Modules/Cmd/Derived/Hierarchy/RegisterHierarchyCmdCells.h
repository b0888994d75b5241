// The cell classes of the hierarchy commands.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterHierarchyCmdCells(DynamicArray<CellRegistration>& classes);

// The cell classes of the geometry area: the NURBS objects and the options
// of the NURBS editors.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"

void RegisterGeometryCells(DynamicArray<CellRegistration>& classes);

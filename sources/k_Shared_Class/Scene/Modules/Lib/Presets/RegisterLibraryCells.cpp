#include "Scene/Modules/Lib/Presets/RegisterLibraryCells.h"

#include "Scene/Modules/Lib/Presets/PFile.h"

void RegisterLibraryCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<PFileContCell>(), 8);
}

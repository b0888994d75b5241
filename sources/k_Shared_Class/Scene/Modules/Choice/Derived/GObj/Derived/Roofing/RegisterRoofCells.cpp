#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RegisterRoofCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"

void RegisterRoofCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<LineRoofObj>(), 8);
}

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RegisterRoofCells.h"

void RegisterRoofCells(DynamicArray<CellRegistration>& classes)
{
    (void)classes;
}

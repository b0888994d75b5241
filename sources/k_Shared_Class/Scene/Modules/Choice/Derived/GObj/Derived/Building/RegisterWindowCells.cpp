#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/RegisterWindowCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObjOpt.h"

void RegisterWindowCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<WinDoorObj_Rot90>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

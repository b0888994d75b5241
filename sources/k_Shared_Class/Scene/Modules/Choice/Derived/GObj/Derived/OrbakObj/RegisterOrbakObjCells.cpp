#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/RegisterOrbakObjCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/PolysCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"

void RegisterOrbakObjCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<PolysCell>(),
        CellClass<UVMapsCell>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

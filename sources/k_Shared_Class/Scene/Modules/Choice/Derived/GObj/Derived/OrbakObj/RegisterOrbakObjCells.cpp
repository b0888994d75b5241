#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/RegisterOrbakObjCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/MaterialsCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/PolysCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"

void RegisterOrbakObjCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<MaterialsCell>(),
        CellClass<OrbakObj>(),
        CellClass<PolysCell>(),
        CellClass<UVMapsCell>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

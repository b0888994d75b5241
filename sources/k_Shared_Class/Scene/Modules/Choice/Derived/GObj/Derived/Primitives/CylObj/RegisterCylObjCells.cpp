#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/RegisterCylObjCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"

void RegisterCylObjCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<CylObj>(), 8);
}

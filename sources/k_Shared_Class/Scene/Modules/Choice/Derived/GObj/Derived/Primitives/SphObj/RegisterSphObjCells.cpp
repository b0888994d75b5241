#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/RegisterSphObjCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/SphObj.h"

void RegisterSphObjCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<SphObj>(), 8);
}

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/RegisterArcsecObjCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/ArcsecObj.h"

void RegisterArcsecObjCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<ArcsecObj>(), 8);
}

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/RegisterBoxObjCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/BoxObj.h"

void RegisterBoxObjCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<BoxObj>(), 8);
}

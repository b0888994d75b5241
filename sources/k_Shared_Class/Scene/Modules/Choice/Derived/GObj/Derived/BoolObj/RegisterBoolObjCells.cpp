#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/RegisterBoolObjCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"

void RegisterBoolObjCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<BoolObj>(), 8);
}

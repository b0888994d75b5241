#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/RegisterPipeObjCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/PipeObj.h"

void RegisterPipeObjCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<PipeObj>(), 8);
    classes.AddItemToArray(CellClass<PipeObj_Close>(), 8);
    classes.AddItemToArray(CellClass<PipeObj_DeleteLast>(), 8);
}

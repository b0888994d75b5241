#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/RegisterStairCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"

void RegisterStairCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<StairObj>(),
        CellClass<RectStairObj>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

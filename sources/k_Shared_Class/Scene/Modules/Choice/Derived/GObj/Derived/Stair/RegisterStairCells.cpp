#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/RegisterStairCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"

void RegisterStairCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<StairObj>(),
        CellClass<RectStairObj>(),
        CellClass<ArcStairObj>(),
        CellClass<SpiralStairObj>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

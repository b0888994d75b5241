#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/RegisterStairCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObjActions.h"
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
        CellClass<LineStairObj>(),
        CellClass<LineStairObj_Close>(),
        CellClass<LineStairObj_DeleteLast>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/RegisterBuildingCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainMemoCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"

void RegisterBuildingCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<WallObj>(),
        CellClass<FloorObj>(),
        CellClass<WindowObj>(),
        CellClass<ElementObj>(),
        CellClass<FenceObj>(),
        CellClass<WinDoorObj>(),
        CellClass<WallChainMemoCell>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

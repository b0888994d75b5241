#include "Scene/RegisterSceneCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistSize1D.h"

void RegisterSceneCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<DistCell>(),
        CellClass<DistSize1D>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 16);
}

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RegisterRailingCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingObj.h"

void RegisterRailingCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<RailingObj>(),
        CellClass<LineRailingObj>(),
        CellClass<StairRailingObj>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

#include "Scene/Modules/Choice/Derived/Util/Derived/RegisterUtilCells.h"

#include <initializer_list>

#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/ExplodeUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MoveUtil.h"

void RegisterUtilCells(DynamicArray<CellRegistration>& classes)
{
    const std::initializer_list<CellRegistration> mine = {
        CellClass<MoveUtil>(),
        CellClass<ExplodeUtil>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

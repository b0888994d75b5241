#include "Scene/Modules/Choice/Derived/Util/Derived/RegisterUtilCells.h"

#include <initializer_list>

void RegisterUtilCells(DynamicArray<CellRegistration>& classes)
{
    const std::initializer_list<CellRegistration> mine = {
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

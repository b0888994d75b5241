#include "Scene/Modules/Cmd/Derived/Hierarchy/RegisterHierarchyCmdCells.h"

#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"

void RegisterHierarchyCmdCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<CleanupCmd>(),
        CellClass<CollapseCmd>(),
        CellClass<ConvertCmd>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

#include "_KTL_/Geometry/RegisterGeometryCells.h"

#include "_KTL_/Geometry/Nurbs/Modules/Selection/HPick.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

void RegisterGeometryCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<Nurbs<double>>(),
        CellClass<Nurbs<float>>(),
        CellClass<HPick>(),
        CellClass<PosHPick>(),
        CellClass<ChainHPick>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

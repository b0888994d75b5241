#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RegisterRoofCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"

void RegisterRoofCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<LineRoofObj>(),
        CellClass<RectRoofObj>(),
        CellClass<NGonRoofObj>(),
        CellClass<AutoRoofObj>(),
        CellClass<ExtendRoofObj>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

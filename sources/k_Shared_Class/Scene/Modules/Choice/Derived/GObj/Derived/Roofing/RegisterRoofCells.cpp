#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RegisterRoofCells.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ShinglesObj.h"

void RegisterRoofCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<LineRoofObj>(),
        CellClass<RectRoofObj>(),
        CellClass<NGonRoofObj>(),
        CellClass<AutoRoofObj>(),
        CellClass<ExtendRoofObj>(),
        // The shingles, their button messages, then their parameters.
        CellClass<ShinglesObj>(),
        CellClass<ShinglesObj_AddConnector>(),
        CellClass<ShinglesObj_DeleteConnector>(),
        CellClass<ShinglesObj_DeleteLib>(),
        CellClass<ShinglesObj_DeletePreset>(),
        CellClass<ShinglesObj_NewLib>(),
        CellClass<ShinglesObj_NewPreset>(),
        CellClass<ShinglesObj_SavePreset>(),
        CellClass<ShinglesPresetCell>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 8);
}

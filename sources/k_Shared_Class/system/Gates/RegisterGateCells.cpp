#include "system/Gates/RegisterGateCells.h"

#include "system/Arg.h"
#include "system/Gates/ClipboardGate.h"
#include "system/Gates/DragDropGate.h"
#include "system/Gates/HddGate.h"

void RegisterGateCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<Arg>(),
        CellClass<ClipboardGate>(),
        CellClass<ClipboardGateKey>(),
        CellClass<DragDropGate>(),
        CellClass<DragDropGateKey>(),
        CellClass<HddGate>(),
        CellClass<HddGateKey>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 16);
}

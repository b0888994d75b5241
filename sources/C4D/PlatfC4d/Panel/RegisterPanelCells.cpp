#include "C4D/PlatfC4d/Panel/RegisterPanelCells.h"

#include <iterator>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGroupControl.h"
#include "C4D/_Tools/C4dPlatfChoiceToolHCell.h"

void RegisterPanelCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<C4dBtnControl>(),
        CellClass<C4dChoiceToolHCell_Edit>(),
        CellClass<C4dControl>(),
        CellClass<C4dGroupControl>(),
        CellClass<C4dHGroupControl>(),
        CellClass<C4dPlatfChoiceToolHCell>(),
        CellClass<C4dSeparatorControl>(),
        CellClass<C4dStaticTextControl>(),
        CellClass<PanBtnControl>(),
        CellClass<PanGroupControl>(),
        CellClass<PanHGroupControl>(),
        CellClass<PanSeparatorControl>(),
        CellClass<PanStaticTextControl>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, static_cast<int>(std::size(mine)));
}

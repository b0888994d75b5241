#include "C4D/PlatfC4d/Panel/RegisterPanelCells.h"

#include <iterator>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBoolControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dComboControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dEnumControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGroupControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGxControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHGroupControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHiddenDataControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntVec2Control.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dLibViewControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dSeparatorControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStaticTextControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStringControl.h"
#include "C4D/_Tools/C4dPlatfChoiceToolHCell.h"

namespace {

// By key the options cell's class makes a plain HCell: only the tool makes
// the real cell, so the table's creation is the plain one, unchecked.
void RegisterChoiceToolHCell()
{
    using T = C4dPlatfChoiceToolHCell;
    const CellTableKey key{T::CellSKeyStat()};
    if (s_cell_table.FindP(key) != nullptr)
        ASRT("Cell already registered or cell has invalid CELL_HEAD_CLASS()." && false);
    const bool success = s_cell_table.Move(new CellClassRecord{key, s_CellDesc{&T::Create, &T::Create, &T::ParentSKeyStat}}, 1);
    ASRT(success);
}

} // namespace

void RegisterPanelCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<C4dBoolControl>(),
        CellClass<C4dBtnControl>(),
        CellClass<C4dChoiceToolHCell_Edit>(),
        CellClass<C4dComboControl>(),
        CellClass<C4dControl>(),
        CellClass<C4dDblControl>(),
        CellClass<C4dEnumControl>(),
        CellClass<C4dGroupControl>(),
        CellClass<C4dGxControl>(),
        CellClass<C4dHGroupControl>(),
        CellClass<C4dHiddenDataControl>(),
        CellClass<C4dIntControl>(),
        CellClass<C4dIntVec2Control>(),
        CellClass<C4dLibViewControl>(),
        {CellKey::C4dPlatfChoiceToolHCell, &RegisterChoiceToolHCell},
        CellClass<C4dSeparatorControl>(),
        CellClass<C4dStaticTextControl>(),
        CellClass<C4dStringControl>(),
        CellClass<PanBoolControl>(),
        CellClass<PanBtnControl>(),
        CellClass<PanComboControl>(),
        CellClass<PanDblControl>(),
        CellClass<PanEnumControl>(),
        CellClass<PanGroupControl>(),
        CellClass<PanGxControl>(),
        CellClass<PanGxControl_RefreshMesh>(),
        CellClass<PanHGroupControl>(),
        CellClass<PanHiddenDataControl>(),
        CellClass<PanIntControl>(),
        CellClass<PanIntVec2Control>(),
        CellClass<PanLibViewControl>(),
        CellClass<PanSeparatorControl>(),
        CellClass<PanStaticTextControl>(),
        CellClass<PanStringControl>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, static_cast<int>(std::size(mine)));
}

// The toolkit classes whose streams the fuzz target reads, in the order its
// first byte picks them; the seeds are written from the same list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiCombo.h"
#include "system/WndGx/Ui/Controls/UiEdit.h"
#include "system/WndGx/Ui/Controls/UiEnum.h"
#include "system/WndGx/Ui/Controls/UiGrid.h"
#include "system/WndGx/Ui/Controls/UiImage.h"
#include "system/WndGx/Ui/Controls/UiMasterCell.h"
#include "system/WndGx/Ui/Controls/UiPanel.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiSKey.h"
#include "system/WndGx/Ui/Controls/UiScroll.h"
#include "system/WndGx/Ui/Controls/UiScrollView.h"
#include "system/WndGx/Ui/Controls/UiSplitter.h"
#include "system/WndGx/Ui/Controls/UiText.h"
#include "system/WndGx/Ui/Controls/UiViewport.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiBoxMsg.h"

namespace orbak_testing {

struct ToolkitCellKind {
    const char* name;
    Cell* (*make)();
};

inline const ToolkitCellKind kToolkitCells[] = {
    {"UiBox", [] { return static_cast<Cell*>(new UiBox()); }},
    {"UiRoot", [] { return UiRoot::Create(); }},
    {"UiSplitter", [] { return static_cast<Cell*>(new UiSplitter()); }},
    {"UiViewport", [] { return static_cast<Cell*>(new UiViewport()); }},
    {"SfWndGx", [] { return static_cast<Cell*>(new SfWndGx()); }},
    {"UiBox_Visibility", [] { return static_cast<Cell*>(new UiBox_Visibility(1)); }},
    {"UiBox_Process_TimeDelta_Act", [] { return UiBox_Process_TimeDelta_Act::Create(); }},
    {"UiBox_Title", [] { return UiBox_Title::Create(); }},
    {"UiEnum_Button_State_Act", [] { return UiEnum_Button_State_Act::Create(); }},
    {"UiEnum_Button_Visibility_Act", [] { return UiEnum_Button_Visibility_Act::Create(); }},
    {"UiScrollView_Button_Vis_Act", [] { return UiScrollView_Button_Vis_Act::Create(); }},
    {"UiBox_SplitTo2_Msg", [] { return UiBox_SplitTo2_Msg::Create(); }},
    {"UiText", [] { return static_cast<Cell*>(new UiText()); }},
    {"ec_UiTextType", [] { return static_cast<Cell*>(new ec_UiTextType(3)); }},
    {"UiEdit", [] { return static_cast<Cell*>(new UiEdit()); }},
    {"UiButton", [] { return static_cast<Cell*>(new UiButton()); }},
    {"ec_UiSymbol", [] { return static_cast<Cell*>(new ec_UiSymbol(3)); }},
    {"UiPanel", [] { return static_cast<Cell*>(new UiPanel()); }},
    {"UiImage", [] { return static_cast<Cell*>(new UiImage()); }},
    {"UiEnum", [] { return static_cast<Cell*>(new UiEnum()); }},
    {"UiScroll", [] { return static_cast<Cell*>(new UiScroll()); }},
    {"UiCombo", [] { return static_cast<Cell*>(new UiCombo()); }},
    {"ec_UiComboState", [] { return static_cast<Cell*>(new ec_UiComboState(2)); }},
    {"UiSKey", [] { return static_cast<Cell*>(new UiSKey()); }},
    {"UiScrollView", [] { return static_cast<Cell*>(new UiScrollView()); }},
    {"UiGrid", [] { return static_cast<Cell*>(new UiGrid()); }},
    {"UiMasterCell", [] { return static_cast<Cell*>(new UiMasterCell()); }},
    {"UiSlaveCell", [] { return static_cast<Cell*>(new UiSlaveCell()); }},
};

inline constexpr std::size_t kToolkitCellCount = sizeof(kToolkitCells) / sizeof(kToolkitCells[0]);

}  // namespace orbak_testing

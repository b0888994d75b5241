#include "system/WndGx/RegisterToolkitCells.h"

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
#include "system/WndGx/WndGx.h"

void RegisterToolkitCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<UiBox>(),
        CellClass<UiRoot>(),
        CellClass<UiSplitter>(),
        CellClass<UiViewport>(),
        CellClass<UiText>(),
        CellClass<ec_UiTextType>(),
        CellClass<UiEdit>(),
        CellClass<UiButton>(),
        CellClass<ec_UiSymbol>(),
        CellClass<UiPanel>(),
        CellClass<UiImage>(),
        CellClass<UiEnum>(),
        CellClass<UiScroll>(),
        CellClass<UiScrollView>(),
        CellClass<UiCombo>(),
        CellClass<ec_UiComboState>(),
        CellClass<UiSKey>(),
        CellClass<UiGrid>(),
        CellClass<UiMasterCell>(),
        CellClass<UiSlaveCell>(),
        // Abstract: made by key it is nothing; owners build an SfWndGx.
        CellClass<WndGx>(),
        CellClass<UiBox_SplitTo2_Msg>(),
        CellClass<UiBox_SplitTo3_Msg>(),
        CellClass<UiBox_Set_ChildLayout_Horizontal_Msg>(),
        CellClass<UiBox_Set_ChildLayout_Vertical_Msg>(),
        CellClass<UiBox_Delete_Msg>(),
        CellClass<UiBox_DeleteAllChildren_Msg>(),
        CellClass<UiBox_Generate_CellsList_Msg>(),
        CellClass<UiBox_Visibility>(),
        CellClass<UiBox_Process_TimeDelta_Act>(),
        CellClass<UiBox_Title>(),
        CellClass<WndGx_CreateNew_Msg>(),
        CellClass<UiEnum_Button_State_Act>(),
        CellClass<UiEnum_Button_Visibility_Act>(),
        CellClass<UiScrollView_Button_Vis_Act>(),
        CellClass<UiScrollView_ScrollUp_Msg>(),
        CellClass<UiScrollView_ScrollDown_Msg>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 32);
}

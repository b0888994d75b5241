#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"

void AddParentPanel(NumPanel& panel, s_PanGenHelper& helper)
{
    panel.BeginHGroup(helper);
    // The panel's root that is a choice: the object or tool it serves.
    TagPath choice;
    choice.SetText("Choice", CellKey::Choice);
    choice.AddItem(CellKey::Choice, -1, 0, "", 1);
    SObject<Cell> msg;
    msg.MoveObj(new Choice_SetSuggest());
    panel.AddBtnControl(helper, choice, msg, "Change Parent", nullptr);
    TagPath mode;
    mode.SetText("AutoParentOpt", CellKey::AutoParentOpt, "Mode", CellKey::ec_Suggest);
    mode.AddItem(CellKey::AutoParentOpt, AutoParentOpt::TAGS_BLOCK_INDEX_172, CellKey::ec_Suggest, "Mode", 1);
    mode.SetLastName("Mode");
    const PanStrItems items(3, "manual", "selected", "picked");
    panel.AddComboControl(helper, mode, items, "Auto Parent", nullptr);
    panel.EndHGroup(helper);
}

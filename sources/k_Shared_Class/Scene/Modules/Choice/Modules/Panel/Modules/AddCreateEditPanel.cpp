#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

namespace {

// Enabled while the choice tool is not editing.
class EnableIf : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIf(); }
    bool IsTrue(NumPanel& panel) const override
    {
        static const auto editing = [](TagPath& path) {
            path.SetText("C4dPlatfChoiceToolHCell", CellKey::C4dPlatfChoiceToolHCell, "Editing", CellKey::BoolCell);
            path.AddItem(CellKey::C4dPlatfChoiceToolHCell, 0, CellKey::BoolCell, "Editing", 1);
            path.SetLastName("Editing");
        };
        return !static_cast<const BoolCell&>(panel.TagPathToCell(editing)).m_value;
    }
};

} // namespace

void AddCreateEditPanel(NumPanel& panel, s_PanGenHelper& helper)
{
    panel.AddGroupControl(helper, TagPath(), 0, "", 1);
    TagPath tool;
    tool.SetText("C4dPlatfChoiceToolHCell", CellKey::C4dPlatfChoiceToolHCell);
    tool.AddItem(CellKey::C4dPlatfChoiceToolHCell, -1, 0, "", 1);
    SObject<Cell> msg;
    msg.MoveObj(Cell::Create(CellKey::C4dChoiceToolHCell_Edit));
    const EnableIf enabled;
    panel.AddBtnControl(helper, tool, msg, "Edit", &enabled);
}

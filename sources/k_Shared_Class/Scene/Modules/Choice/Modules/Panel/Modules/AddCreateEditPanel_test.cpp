#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "testing/CellTesting.h"
#include "testing/TestNumPanel.h"
#include "testing/PanelConditions.h"

namespace AddCreateEditPanel_test {

namespace {

using namespace orbak_testing;

// The host adapter's classes the section names, as this layer sees them:
// the edit request by its key, and an options cell with "Editing".
class EditRequest : public Cell {
    CELL_HEAD_IDENTITY(CellKey::C4dChoiceToolHCell_Edit, CellKey::Cell, "C4dChoiceToolHCell_Edit")
    static Cell* Create() { return new EditRequest(); }
};

class ToolOptions : public HCell {
    CELL_HEAD_IDENTITY(CellKey::C4dPlatfChoiceToolHCell, CellKey::HCell, "C4dPlatfChoiceToolHCell")
    static Cell* Create() { return new ToolOptions(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(1186, Base, Editing, BoolCell, false, false)
    TAGS_BLOCK_END(1186)

    ToolOptions() { AllocTags(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {CellClass<EditRequest>(), CellClass<ToolOptions>()});

} // namespace

// An untitled open group, then "Edit" to the tool's options cell with its
// request, enabled exactly while the tool is not editing.
TEST(AddCreateEditPanel, AddsTheGroupAndTheEditButton)
{
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    AddCreateEditPanel(panel, helper);
    PanelFactoryCall edit{"AddBtnControl", "C4dPlatfChoiceToolHCell(fe595f2671bc0bee)", "Edit", {}};
    edit.msg_key = 0xc5109bb5a83e0696;
    edit.condition = std::make_shared<AnyCondition>();
    const std::vector<PanelFactoryCall> expected = {{"AddGroupControl", "", "", {0, 1}}, edit};
    EXPECT_EQ(panel.calls, expected);
    ToolOptions options;
    panel.AddRootHCell(options, 1);
    const ConditionBase& enabled = *panel.calls[1].condition;
    EXPECT_TRUE(enabled.IsTrue(panel));
    options.EditingM().m_value = true;
    EXPECT_FALSE(enabled.IsTrue(panel));
}

} // namespace AddCreateEditPanel_test

#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/TestNumPanel.h"

namespace AutoParentOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kAutoParentRows = {EnumRow("Mode", CellKey::ec_Suggest, 0)};

} // namespace

TEST(AutoParentOpt, ANewGroupHoldsItsTableMarked)
{
    std::unique_ptr<Cell> cell(Cell::Create(CellKey::AutoParentOpt));
    ASSERT_NE(cell, nullptr);
    AutoParentOpt& opt = static_cast<AutoParentOpt&>(*cell);
    EXPECT_EQ(opt.ParentSKey(), CellKey::HCell);
    EXPECT_STREQ(opt.CellName(), "AutoParentOpt");
    ExpectTable(opt, kAutoParentRows);
    ExpectEveryTagMarked(opt);
    ExpectAllocTagsKeepsTheBlock(opt, kAutoParentRows);
}

TEST(AutoParentOpt, SetDefaultAndStream)
{
    AutoParentOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kAutoParentRows);
    AutoParentOpt fresh;
    ExpectStreamRoundTrip(opt, fresh);
    EXPECT_EQ(fresh.Mode().Get(), 1);
}

TEST(AutoParentOptDeathTest, TheTagChainChecksItsBlock)
{
    AutoParentOpt opt;
    EXPECT_ASRT(opt.MoveToDataItems172(), "MoveToDataItems172",
                "\"Invalid data index, is parent class correct?\" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_172");
}

// The parent rows: a row of the button on the panel's choice, carrying a
// Choice_SetSuggest, and the combo of the three modes over "Mode".
TEST(AutoParentOpt, AddParentPanelAddsTheButtonAndTheModeCombo)
{
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    AddParentPanel(panel, helper);
    PanelFactoryCall button{"AddBtnControl", "Choice(3a9e34b7ae983b10)", "Change Parent", {}};
    button.msg_key = 0x7ed2014b0409257a;
    PanelFactoryCall combo{"AddComboControl", "AutoParentOpt(60d3f20fce943fab)->Mode(bddab4ec934467d9)", "Auto Parent", {0}};
    combo.items = {"manual", "selected", "picked"};
    const std::vector<PanelFactoryCall> expected = {
        {"BeginHGroup", "", "", {}}, button, combo, {"EndHGroup", "", "", {}},
    };
    EXPECT_EQ(panel.calls, expected);
}

}  // namespace AutoParentOpt_test

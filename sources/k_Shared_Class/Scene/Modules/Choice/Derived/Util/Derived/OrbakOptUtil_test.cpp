#include "Scene/Modules/Choice/Derived/Util/Derived/OrbakOptUtil.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dEnumControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/ButtonTesting.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"
#include "testing/SceneTesting.h"

namespace OrbakOptUtil_test {

using namespace orbak_testing;

const std::string O = "Opt(b6b7589b51233f08)->";
const std::string G = O + "Global(43b8e31dca93b818)->";
const std::string S = O + "SnapData(42620945e1f9e88c)->";
const std::string I = "(df95f7aa8d070204)";
constexpr double kMax = 2147483647;

// The rows bind the option tree itself, with the ranges of the options; the
// button size and gap only while the on-screen buttons are on.
TEST(OrbakOptUtil, ThePanelEditsTheOptionTree)
{
    Module();
    OrbakOptUtil util;
    const NumPanel& pan = util.Pan();
    const std::uint64_t grp = CellKey::C4dGroupControl, num = CellKey::C4dIntControl;
    const std::uint64_t en = CellKey::C4dEnumControl, box = CellKey::C4dBoolControl;
    ExpectPanelRows(pan, 2,
                    {{grp, "Units", "", 0, 0, false},
                     {en, "Dimension Unit", G + "Units(767938afa0bbfe71)->System(ccd5ceac61e22790)", 0, 0, false},
                     {num, "Distance Precision [digit]", G + "Units(767938afa0bbfe71)->Digits" + I, 0, 16, false},
                     {grp, "Snapping", "", 0, 0, false},
                     {box, "UCS Hover", S + "Hover" + I, 0, 0, false},
                     {num, "Snap Size [px]", S + "SnapPix" + I, 1, kMax, false},
                     {num, "Handle Grip Size [px]", S + "GripPix" + I, 1, kMax, false},
                     {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
                     {en, "Mouse Weight Step", S + "DeltaWeightPrec" + I, 0, 0, false},
                     {en, "Mouse Angle Step", S + "DeltaAnglePrec" + I, 0, 0, false},
                     {grp, "Tool Buttons", "", 0, 0, false},
                     {box, "OGL Buttons", G + "ButtonsEnabled" + I, 0, 0, false},
                     {num, "Button Size [px]", G + "ButtonSizePix" + I, 1, kMax, true},
                     {num, "Button Gap [px]", G + "ButtonGapPix" + I, 0, kMax, true}});
    // Before them the library folder: the button on the tree itself and the
    // folder's text, side by side.
    EXPECT_EQ(PanelRowIndex(pan, "Shape Library"), 0);
    const auto& side = static_cast<const NumPanelControl&>(pan.Child(1));
    ASSERT_EQ(side.CellSKey(), CellKey::C4dHGroupControl);
    ASSERT_EQ(side.ChildCount(), 2);
    const auto& button = static_cast<const NumPanelControl&>(side.Child(0));
    const auto& folder = static_cast<const NumPanelControl&>(side.Child(1));
    EXPECT_EQ(button.CellSKey(), CellKey::C4dBtnControl);
    EXPECT_STREQ(button.m_name.String(), "Custom Preset Path");
    EXPECT_STREQ(button.m_path.Text().String(), "Opt(b6b7589b51233f08)");
    EXPECT_EQ(button.m_path.Count(), 1);
    EXPECT_EQ(folder.CellSKey(), CellKey::C4dStringControl);
    EXPECT_STREQ(folder.m_path.Text().String(), (G + "PresetPath(4040a6c228bddfb5)").c_str());

    NumPanel& live = util.PanM();
    IntCell& on = g_opt.ObjM().GlobalM().ButtonsEnabledM();
    for (int v : {0, 1, 0}) {
        on.m_value = v;
        for (int row : {14, 15}) {
            const auto& c = static_cast<const NumPanelControl&>(pan.Child(row));
            EXPECT_EQ(c.m_condition.Obj().IsTrue(live), v != 0) << row << " " << v;
        }
    }
    on.m_value = 1;
}

// The step lists store the chosen item's index, not the step.
TEST(OrbakOptUtil, MouseWeightStepStoresTheItemIndex)
{
    Module();
    OrbakOptUtil util;
    NumPanel& pan = util.PanM();
    const int row = PanelRowIndex(pan, "Mouse Weight Step");
    ASSERT_GT(row, 0);
    auto& list = static_cast<C4dEnumControl&>(pan.ChildM(row));
    IntCell& step = g_opt.ObjM().SnapDataM().DeltaWeightPrecM();
    BaseContainer bc;
    bc.SetInt32(list.m_id, 3);
    list.ImportTagsFromPanelAndParamMap(&bc, list.m_id);
    EXPECT_EQ(step.m_value, 3);
    step.m_value = 2;
}

// The three sample buttons are drawn only while the buttons option is on;
// none of them changes the chosen value.
TEST(OrbakOptUtil, TheSampleButtonsFollowTheButtonsOption)
{
    Module();
    FakeDoc doc;
    TestScene scene{doc};
    scene.View().SetTopView(0.5, ActiveBox(-100, -50, 100, 50));
    OrbakOptUtil util;
    ASSERT_EQ(util.m_buttons.m_cur.Obj().Count(), 3);
    EXPECT_EQ(util.TestVal().m_value, 0);
    IntCell& on = g_opt.ObjM().GlobalM().ButtonsEnabledM();
    on.m_value = 0;
    scene.View().Clear();
    util.Draw(scene.View(), scene);
    const std::size_t off_texts = scene.View().texts.size();
    EXPECT_TRUE(scene.View().lines2d.empty());
    // On: three cells of the button size in a row, each box the gap inside
    // its cell.
    GlobalOpt& global = g_opt.ObjM().GlobalM();
    global.ButtonSizePixM().m_value = 30;
    global.ButtonGapPixM().m_value = 3;
    on.m_value = 1;
    scene.View().Clear();
    util.Draw(scene.View(), scene);
    const auto& texts = scene.View().texts;
    ASSERT_EQ(texts.size(), off_texts + 3);
    EXPECT_EQ(texts[off_texts + 1].p.x - texts[off_texts].p.x, 30);
    EXPECT_EQ(texts[off_texts + 2].p.x - texts[off_texts + 1].p.x, 30);
    int lo = INT_MAX, hi = INT_MIN;
    for (const auto& l : scene.View().lines2d) {
        lo = std::min({lo, l.a.x, l.b.x});
        hi = std::max({hi, l.a.x, l.b.x});
    }
    // Within the pixel the frame's last column takes.
    EXPECT_NEAR(hi - lo, 3 * 30 - 2 * 3, 1);
    global.ButtonSizePixM().m_value = 40;
    global.ButtonGapPixM().m_value = 2;
}

} // namespace OrbakOptUtil_test

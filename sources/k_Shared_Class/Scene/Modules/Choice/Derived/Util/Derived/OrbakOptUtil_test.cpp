#include "Scene/Modules/Choice/Derived/Util/Derived/OrbakOptUtil.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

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
    EXPECT_EQ(PanelRowIndex(pan, "Shape Library"), 0);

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
    on.m_value = 1;
    scene.View().Clear();
    util.Draw(scene.View(), scene);
    EXPECT_EQ(scene.View().texts.size(), off_texts + 3);
}

} // namespace OrbakOptUtil_test

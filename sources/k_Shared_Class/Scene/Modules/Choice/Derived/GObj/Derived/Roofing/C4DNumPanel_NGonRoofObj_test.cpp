#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_NGonRoofObj.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntControl.h"
#include "testing/HostModule.h"
#include "testing/RoofMeshTesting.h"

namespace C4DNumPanel_NGonRoofObj_test {


// The rows of the roof and of its tool in order, with their titles, ranges
// and the table's ids; "Radius B" only for the ellipse.
TEST(C4DNumPanel_NGonRoofObj, TheRoofRowsInOrderWithTheirIds)
{
    (void)orbak_testing::Module();
    NGonRoofObj roof;
    roof.ConnectOpt();
    std::vector<C4dControl*> controls;
    orbak_testing::ControlsOfPaths(roof.PanM(), {"NGonRoofObj(", "CircTool("}, controls);
    const struct {
        const char* text;
        const char* title;
        int id;
    } want[] = {
        {"NGonRoofObj(dbb55dcb169c7f01)->Data(2c1a278892183ba6)->TipEdge(11ae455377274ba0)", "", 5591},
        {"NGonRoofObj(dbb55dcb169c7f01)->Data(2c1a278892183ba6)->Sides(df95f7aa8d070204)", "Sides", 5594},
        {"NGonRoofObj(dbb55dcb169c7f01)->Roof(a1f1e5ab22bc86d9)->SideSlope(8a5ac86916b5e1e4)", "Slope", 5595},
        {"CircTool(162b9400784276bc)->Mode(c8c194bbfbf7aeb6)", "", 5596},
        {"CircTool(162b9400784276bc)->Size(349eed6e7eb7f77)->RadiusA(c192119123276a27)", "Radius A", 5601},
        {"CircTool(162b9400784276bc)->Size(349eed6e7eb7f77)->RadiusB(c192119123276a27)", "Radius B", 5602},
        {"NGonRoofObj(dbb55dcb169c7f01)->Roof(a1f1e5ab22bc86d9)->NGonShowDim(df95f7aa8d070204)", "Show Dimension",
         5603},
    };
    ASSERT_EQ(controls.size(), std::size(want));
    for (std::size_t i = 0; i < controls.size(); i++) {
        SCOPED_TRACE(want[i].text);
        EXPECT_STREQ(controls[i]->m_path.Text().String(), want[i].text);
        EXPECT_EQ(controls[i]->m_name.Cmp(want[i].title), 0);
        EXPECT_EQ(controls[i]->m_id, want[i].id);
    }
    const auto& sides = static_cast<const PanIntControl&>(*controls[1]);
    EXPECT_EQ(sides.m_min, 3);
    EXPECT_EQ(sides.m_max, 2147483647);
    const auto& slope = static_cast<const PanDblControl&>(*controls[2]);
    EXPECT_EQ(slope.m_min, 0);
    EXPECT_EQ(slope.m_max, 1.5707963267948966);
    for (int mode : {0, 1, 2, 3}) {
        roof.CirTM().ModeM().m_value = mode;
        EXPECT_EQ(controls[5]->IsEnabled(), mode == 3) << mode;
        EXPECT_TRUE(controls[4]->IsEnabled());
    }
}

} // namespace C4DNumPanel_NGonRoofObj_test

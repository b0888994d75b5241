#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_RectRoofObj.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "testing/HostModule.h"
#include "testing/RoofMeshTesting.h"

namespace C4DNumPanel_RectRoofObj_test {

namespace {

struct Panel {
    Panel()
    {
        roof.ConnectOpt();
        orbak_testing::ControlsOfPaths(roof.PanM(), {"RectRoofObj("}, controls);
    }
    bool started = (orbak_testing::Module(), true);
    RectRoofObj roof;
    std::vector<C4dControl*> controls;
};

} // namespace

// The roof's rows in order with their titles, ranges and the table's ids.
TEST(C4DNumPanel_RectRoofObj, TheRoofRowsInOrderWithTheirIds)
{
    Panel p;
    const struct {
        const char* tag;
        const char* title;
        int id;
        double max;
    } want[] = {
        {"Type", "", 5560, -1},
        {"SideSlope", "Slope", 5564, 1.5707963267948966},
        {"CustFrontBack", "Custom Front-Back", 5565, -1},
        {"FrontSlope", "Front Slope", 5566, 1.5707963267948966},
        {"BackSlope", "Back Slope", 5567, 1.5707963267948966},
        {"Mode", "", 5568, -1},
        {"Size", "", 5572, -1},
        {"X", "Width", 5573, 1.7976931348623157e308},
        {"Y", "Height", 5574, 1.7976931348623157e308},
        {"RectShowDim", "Show Dimension", 5575, -1},
    };
    ASSERT_EQ(p.controls.size(), std::size(want));
    for (std::size_t i = 0; i < p.controls.size(); i++) {
        const C4dControl& c = *p.controls[i];
        SCOPED_TRACE(want[i].tag);
        EXPECT_STREQ(c.m_path.LastName(), want[i].tag);
        EXPECT_EQ(c.m_name.Cmp(want[i].title), 0);
        EXPECT_EQ(c.m_id, want[i].id);
        if (want[i].max > 0) {
            const auto& dbl = static_cast<const PanDblControl&>(c);
            EXPECT_EQ(dbl.m_min, 0);
            EXPECT_EQ(dbl.m_max, want[i].max);
        }
    }
    EXPECT_EQ(&C4DNumPanel_RectRoofObj::Instance(), &C4DNumPanel_RectRoofObj::Instance());
}

// Gabled: the three end rows are off; hipped or side: "Custom Front-Back",
// and with it on the two slopes too.
TEST(C4DNumPanel_RectRoofObj, TheEndRowsFollowTypeAndCustomEnds)
{
    Panel p;
    const struct {
        int type, custom;
        bool custom_row, slopes;
    } cases[] = {
        {0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false},
        {1, 1, true, true},   {2, 0, true, false},  {2, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.custom);
        p.roof.RoofM().TypeM() = c.type;
        p.roof.RoofM().CustFrontBackM().m_value = c.custom;
        EXPECT_TRUE(p.controls[1]->IsEnabled());
        EXPECT_EQ(p.controls[2]->IsEnabled(), c.custom_row);
        EXPECT_EQ(p.controls[3]->IsEnabled(), c.slopes);
        EXPECT_EQ(p.controls[4]->IsEnabled(), c.slopes);
    }
}

} // namespace C4DNumPanel_RectRoofObj_test

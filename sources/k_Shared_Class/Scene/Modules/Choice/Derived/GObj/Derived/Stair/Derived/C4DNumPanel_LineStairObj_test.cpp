#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_LineStairObj.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanEnumControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/RoofMeshTesting.h"

namespace C4DNumPanel_LineStairObj_test {

namespace {

// A line stair's own panel, its step, stair and display rows in order.
struct Panel {
    Panel()
    {
        g_opt.ObjM().StepsM().SetDefault();
        g_opt.ObjM().StairsM().SetDefault();
        stair.ConnectOpt();
        orbak_testing::ControlsOfPaths(stair.PanM(),
                                       {"LineStairObj(", "StepsOpt(", "NetTool(", "CsTool(", "Opt(b6b7589b51233f08)->Stairs("},
                                       controls);
    }
    C4dControl& Row(const char* last) const
    {
        for (C4dControl* c : controls)
            if (std::string(c->m_path.LastName()) == last)
                return *c;
        ADD_FAILURE() << "no row " << last;
        return *controls.front();
    }
    bool started = (orbak_testing::Module(), true);
    LineStairObj stair;
    std::vector<C4dControl*> controls;
};

} // namespace

// The step rows with the platform and without sides per segment, then the
// stair's, with their titles, ranges and the table's ids.
TEST(C4DNumPanel_LineStairObj, TheRowsInOrderWithTheirIds)
{
    Panel p;
    const double max = 1.7976931348623157e308;
    const struct {
        const char* tag;
        const char* title;
        int id;
        double min, max;
    } want[] = {
        {"Type", "", 5718, 0, -1},
        {"Reduce", "Reduce", 5722, 0, -1},
        {"Platf", "Platform", -1, 0, -1},
        {"StepDepth", "Step Depth", 5723, 0, max},
        {"Snap", "Step Snap", 5724, 0, -1},
        {"StepHeight", "Step Height", 5725, -max, max},
        {"Thickness", "Thickness", 5726, -max, max},
        {"StepOffset", "Step Offset", 5727, -max, max},
        {"Rail", "Railing", -1, 0, -1},
        {"LeftRail", "Left", 5728, 0, -1},
        {"RightRail", "Right", 5729, 0, -1},
        {"RailPreset", "", 5730, 0, -1},
        {"High", "High", 5731, -max, max},
        {"Low", "Low", 5732, -max, max},
        {"Offset", "Offset", 5733, -max, max},
        {"Side", "", -1, 0, -1},
        {"Width", "Width", 5734, 0, max},
        {"DepthType", "", 5735, 0, -1},
        {"Depth", "Height", 5738, -max, max},
        {"ShowDist", "Show Distance", 5739, 0, -1},
        {"ShowAng", "Show Angle", 5740, 0, -1},
    };
    std::vector<C4dControl*> rows;
    for (C4dControl* c : p.controls)
        if (std::string(c->m_path.Text().String()).rfind("NetTool(", 0) != 0 ||
            (std::string(c->m_path.LastName()) == "Side" || std::string(c->m_path.LastName()) == "Width"))
            rows.push_back(c);
    ASSERT_EQ(rows.size(), std::size(want));
    for (std::size_t i = 0; i < rows.size(); i++) {
        const C4dControl& c = *rows[i];
        SCOPED_TRACE(want[i].tag);
        EXPECT_STREQ(c.m_path.LastName(), want[i].tag);
        EXPECT_EQ(c.m_name.Cmp(want[i].title), 0);
        if (want[i].id > 0) {
            EXPECT_EQ(c.m_id, want[i].id);
        } else {
            // Not in the table: a dynamic id, above every table id.
            EXPECT_GT(c.m_id, 6218);
        }
        if (want[i].max > 0) {
            const auto& dbl = static_cast<const PanDblControl&>(c);
            EXPECT_EQ(dbl.m_min, want[i].min);
            EXPECT_EQ(dbl.m_max, want[i].max);
        }
    }
}

// The sides "Left", "Right", "Center" write 0, 1, 2 into the stair's side
// through the tool's link; a fresh stair shows "Center".
TEST(C4DNumPanel_LineStairObj, TheSidesWriteTheStairsSide)
{
    Panel p;
    auto& side = static_cast<PanEnumControl&>(p.Row("Side"));
    ASSERT_EQ(side.m_items.Count(), 3);
    const char* labels[] = {"Left", "Right", "Center"};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(labels[i]);
        EXPECT_STREQ(side.m_items.Get(i), labels[i]);
        side.WriteIdxValue(i);
        EXPECT_EQ(p.stair.ChainSide().Get(), i);
    }
    LineStairObj fresh;
    EXPECT_EQ(fresh.ChainSide().Get(), 2);
}

// The stair's height only in 3D.
TEST(C4DNumPanel_LineStairObj, TheHeightRowIsOffIn2D)
{
    Panel p;
    p.stair.NetTM().DepthTypeM() = 0;
    EXPECT_FALSE(p.Row("Depth").IsEnabled());
    EXPECT_TRUE(p.Row("DepthType").IsEnabled());
    p.stair.NetTM().DepthTypeM() = 1;
    EXPECT_TRUE(p.Row("Depth").IsEnabled());
}

} // namespace C4DNumPanel_LineStairObj_test

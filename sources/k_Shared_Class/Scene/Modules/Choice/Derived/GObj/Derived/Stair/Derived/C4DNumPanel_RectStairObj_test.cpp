#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_RectStairObj.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/RoofMeshTesting.h"

namespace C4DNumPanel_RectStairObj_test {

namespace {

// A stair's own panel, its step and tool rows in order.
struct Panel {
    Panel()
    {
        g_opt.ObjM().StepsM().SetDefault();
        stair.ConnectOpt();
        orbak_testing::ControlsOfPaths(stair.PanM(), {"RectStairObj(", "StepsOpt(", "Opt(b6b7589b51233f08)->Stairs("},
                                       controls);
    }
    const C4dControl& Row(const char* last) const
    {
        for (const C4dControl* c : controls)
            if (std::string(c->m_path.LastName()) == last)
                return *c;
        ADD_FAILURE() << "no row " << last;
        return *controls.front();
    }
    bool started = (orbak_testing::Module(), true);
    RectStairObj stair;
    std::vector<C4dControl*> controls;
};

} // namespace

// The step rows (neither platform nor sides per segment), then the tool's,
// with their titles, ranges and the table's ids.
TEST(C4DNumPanel_RectStairObj, TheRowsInOrderWithTheirIds)
{
    Panel p;
    const double max = 1.7976931348623157e308;
    const struct {
        const char* tag;
        const char* title;
        int id;
        double min, max;
    } want[] = {
        {"Type", "", 5654, 0, -1},
        {"Reduce", "Reduce", 5658, 0, -1},
        {"StepDepth", "Step Depth", 5659, 0, max},
        {"Snap", "Step Snap", 5660, 0, -1},
        {"StepHeight", "Step Height", 5661, -max, max},
        {"Thickness", "Thickness", 5662, -max, max},
        {"StepOffset", "Step Offset", 5663, -max, max},
        {"Rail", "Railing", -1, 0, -1},
        {"LeftRail", "Left", 5664, 0, -1},
        {"RightRail", "Right", 5665, 0, -1},
        {"RailPreset", "", 5666, 0, -1},
        {"High", "High", 5667, -max, max},
        {"Low", "Low", 5668, -max, max},
        {"Offset", "Offset", 5669, -max, max},
        {"Size", "", 5670, 0, -1},
        {"X", "Width", 5671, 0, max},
        {"Y", "Height", 5672, 0, max},
        {"DepthType", "", 5673, 0, -1},
        {"Depth", "Height", 5676, -max, max},
        {"ShowDim", "Show Dimension", 5677, 0, -1},
    };
    ASSERT_EQ(p.controls.size(), std::size(want));
    for (std::size_t i = 0; i < p.controls.size(); i++) {
        const C4dControl& c = *p.controls[i];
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
    EXPECT_STREQ(p.Row("Snap").m_path.Text().String(),
                 "Opt(b6b7589b51233f08)->Stairs(fe2045fafc926176)->Snap(df95f7aa8d070204)");
    EXPECT_STREQ(p.Row("High").m_path.Text().String(),
                 "StepsOpt(eb3bf67742e92741)->RailPreset(c086d3a9425170c7)->High(c192119123276a27)");
}

// The stair's height only in 3D.
TEST(C4DNumPanel_RectStairObj, TheHeightRowIsOffIn2D)
{
    Panel p;
    p.stair.RecTM().DepthTypeM() = 0;
    EXPECT_FALSE(p.Row("Depth").IsEnabled());
    EXPECT_TRUE(p.Row("DepthType").IsEnabled());
    p.stair.RecTM().DepthTypeM() = 1;
    EXPECT_TRUE(p.Row("Depth").IsEnabled());
}

// Thickness and offset for "Steps" only; the railing rows by the rail kind.
TEST(C4DNumPanel_RectStairObj, TheStepRowsFollowTypeAndRail)
{
    Panel p;
    for (const int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        p.stair.StepsM().TypeM() = type;
        EXPECT_EQ(p.Row("Thickness").IsEnabled(), type == 2);
        EXPECT_EQ(p.Row("StepOffset").IsEnabled(), type == 2);
        EXPECT_TRUE(p.Row("StepHeight").IsEnabled());
    }
    const struct {
        int rail;
        bool sides, preset, high, low;
    } cases[] = {
        {0, false, false, false, false}, {1, true, false, true, false}, {2, true, false, true, true},
        {3, true, true, true, true},     {4, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rail);
        p.stair.StepsM().RailM() = c.rail;
        EXPECT_TRUE(p.Row("Rail").IsEnabled());
        EXPECT_EQ(p.Row("LeftRail").IsEnabled(), c.sides);
        EXPECT_EQ(p.Row("RightRail").IsEnabled(), c.sides);
        EXPECT_EQ(p.Row("RailPreset").IsEnabled(), c.preset);
        EXPECT_EQ(p.Row("High").IsEnabled(), c.high);
        EXPECT_EQ(p.Row("Low").IsEnabled(), c.low);
        EXPECT_EQ(p.Row("Offset").IsEnabled(), c.high);
    }
}

} // namespace C4DNumPanel_RectStairObj_test

// The panels of the arc and the spiral stair: their tool rows in order with
// the table's ids, and what enables them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/RoofMeshTesting.h"

namespace C4DNumPanel_PathStairs_test {

namespace {

constexpr double kMax = 1.7976931348623157e308;
constexpr double kTurn = 6.283185307179586;

struct Row {
    const char* tag;
    const char* title;
    int id;
    double min, max;
};

// The stair's own panel, its step and tool rows in order.
template <class S>
struct Panel {
    Panel()
    {
        g_opt.ObjM().StepsM().SetDefault();
        g_opt.ObjM().StairsM().SetDefault();
        stair.ConnectOpt();
        orbak_testing::ControlsOfPaths(stair.PanM(),
                                       {std::string(stair.CellName()) + "(", "ArcTool(", "AngleTool(", "CsTool(",
                                        "StepsOpt(", "Opt(b6b7589b51233f08)->Stairs("},
                                       controls);
    }
    const C4dControl& Find(const char* last) const
    {
        for (const C4dControl* c : controls)
            if (std::string(c->m_path.LastName()) == last)
                return *c;
        ADD_FAILURE() << "no row " << last;
        return *controls.front();
    }
    void Expect(const std::vector<Row>& want) const
    {
        ASSERT_EQ(controls.size(), want.size());
        for (std::size_t i = 0; i < controls.size(); i++) {
            const C4dControl& c = *controls[i];
            SCOPED_TRACE(want[i].tag);
            EXPECT_STREQ(c.m_path.LastName(), want[i].tag);
            EXPECT_EQ(c.m_name.Cmp(want[i].title), 0);
            if (want[i].id > 0) {
                EXPECT_EQ(c.m_id, want[i].id);
            } else {
                EXPECT_GT(c.m_id, 6218);
            }
            if (want[i].max > 0) {
                const auto& dbl = static_cast<const PanDblControl&>(c);
                EXPECT_EQ(dbl.m_min, want[i].min);
                EXPECT_EQ(dbl.m_max, want[i].max);
            }
        }
    }
    bool started = (orbak_testing::Module(), true);
    S stair;
    std::vector<C4dControl*> controls;
};

// The step rows with sides per segment and without platform.
std::vector<Row> StepRows(int first)
{
    return {
        {"Type", "", first, 0, -1},
        {"Reduce", "Reduce", first + 4, 0, -1},
        {"SidesPerSeg", "Sides per Seg", first + 5, 0, -1},
        {"StepDepth", "Step Depth", first + 6, 0, kMax},
        {"Snap", "Step Snap", first + 7, 0, -1},
        {"StepHeight", "Step Height", first + 8, -kMax, kMax},
        {"Thickness", "Thickness", first + 9, -kMax, kMax},
        {"StepOffset", "Step Offset", first + 10, -kMax, kMax},
        {"Rail", "Railing", -1, 0, -1},
        {"LeftRail", "Left", first + 11, 0, -1},
        {"RightRail", "Right", first + 12, 0, -1},
        {"RailPreset", "", first + 13, 0, -1},
        {"High", "High", first + 14, -kMax, kMax},
        {"Low", "Low", first + 15, -kMax, kMax},
        {"Offset", "Offset", first + 16, -kMax, kMax},
    };
}

} // namespace

TEST(C4DNumPanel_ArcStairObj, TheRowsInOrderWithTheirIds)
{
    Panel<ArcStairObj> p;
    std::vector<Row> want = StepRows(5772);
    const std::vector<Row> tool = {
        {"Mode", "", -1, 0, -1},
        {"Radius", "Radius", 5789, 0, kMax},
        {"Angle", "Angle", 5790, -kTurn, kTurn},
        {"DepthType", "", 5791, 0, -1},
        {"Depth", "Height", 5794, -kMax, kMax},
        {"ShowDim", "Show Dimension", 5795, 0, -1},
        {"ShowAng", "Show Angle", 5796, 0, -1},
    };
    want.insert(want.end(), tool.begin(), tool.end());
    p.Expect(want);
    EXPECT_STREQ(p.Find("Angle").m_path.Text().String(),
                 "ArcTool(2211fb2c6da7b762)->Size(e03705ad3574711c)->Angle(8a5ac86916b5e1e4)");
}

TEST(C4DNumPanel_SpiralStairObj, TheRowsInOrderWithTheirIds)
{
    Panel<SpiralStairObj> p;
    std::vector<Row> want = StepRows(5826);
    const std::vector<Row> tool = {
        {"Angle", "Angle", 5843, -kMax, kMax},
        {"Radius", "Radius", 5844, 0, kMax},
        {"DepthType", "", 5845, 0, -1},
        {"Depth", "Height", 5848, -kMax, kMax},
        {"ShowDim", "Show Dimension", 5849, 0, -1},
        {"ShowAng", "Show Angle", 5850, 0, -1},
    };
    want.insert(want.end(), tool.begin(), tool.end());
    p.Expect(want);
}

// The height only in 3D, in both panels, read from each stair's own tool.
TEST(C4DNumPanel_PathStairs, TheHeightRowIsOffIn2D)
{
    Panel<ArcStairObj> arc;
    Panel<SpiralStairObj> spiral;
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        arc.stair.ArcTM().DepthTypeM() = type;
        spiral.stair.AngTM().DepthTypeM() = 1 - type;
        EXPECT_EQ(arc.Find("Depth").IsEnabled(), type == 1);
        EXPECT_EQ(spiral.Find("Depth").IsEnabled(), type == 0);
        EXPECT_TRUE(arc.Find("DepthType").IsEnabled());
    }
}

} // namespace C4DNumPanel_PathStairs_test

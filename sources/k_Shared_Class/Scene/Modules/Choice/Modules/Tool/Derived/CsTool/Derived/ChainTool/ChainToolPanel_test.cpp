#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetToolActions.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/ChainToolFixture.h"
#include "testing/PanelConditions.h"
#include "testing/TestNumPanel.h"

namespace ChainToolPanel_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

class ChainToolPanel : public ChainToolFixture {
protected:
    ChainToolPanel()
    {
        NetTool::AddChainPanel(panel, helper);
        panel.AddRootHCell(tool, 0);
        panel.AddRootHCell(opt.Tree(), 0);
    }
    bool Enabled(int row) { return panel.calls[static_cast<std::size_t>(row)].condition->IsTrue(panel); }

    TestNumPanel panel;
    s_PanGenHelper helper{panel};
};

} // namespace

TEST_F(ChainToolPanel, TheEightRowsInOrder)
{
    const std::string tool_path = "NetTool(ee7a389c9cc9edae)";
    PanelFactoryCall locked{"AddBoolControl", tool_path + "->Locked(df95f7aa8d070204)", "Locked", {}};
    PanelFactoryCall close{"AddBtnControl", tool_path, "Close", {}};
    PanelFactoryCall del{"AddBtnControl", tool_path, "Delete last", {}};
    PanelFactoryCall dist{"AddDblControl", tool_path + "->Dist(c192119123276a27)", "Distance", {1}};
    PanelFactoryCall angle{"AddDblControl", tool_path + "->Angle(8a5ac86916b5e1e4)", "Angle", {2}};
    locked.condition = dist.condition = angle.condition = std::make_shared<AnyCondition>();
    close.msg_key = CellKey::NetTool_Close;
    del.msg_key = CellKey::NetTool_DeleteLast;
    const std::vector<PanelFactoryCall> expected = {
        locked,
        {"AddBoolControl", "Opt(b6b7589b51233f08)->AutoLock(df95f7aa8d070204)", "Auto Lock", {}},
        close,
        del,
        {"AddSeparatorControl", "", "", {}},
        dist,
        angle,
        {"AddHiddenDataControl", tool_path + "->Points(46b34cdc95fb0ba1)", "", {}}};
    EXPECT_EQ(panel.calls, expected);
}

// "Locked" follows the closed or locked chain; "Close" on two points
// changes nothing.
TEST_F(ChainToolPanel, LockedEnabledOnAClosedOrLockedChain)
{
    Connect(1);
    Chain({V(0, 0, 0), V(1, 0, 0)});
    Cell& target = panel.TagPathToCell([](TagPath& path) {
        path.SetText("NetTool", CellKey::NetTool);
        path.AddItem(CellKey::NetTool, -1, 0, "", 1);
    });
    ASSERT_EQ(&target, &tool);
    target.Processing(NetTool_Close());
    EXPECT_EQ(tool.Locked().m_value, 0);
    Chain({V(1, 1, 0), V(0, 1, 0), V(-1, 0.5, 0)});
    EXPECT_FALSE(Enabled(0));
    target.Processing(NetTool_Close());
    tool.Refresh();
    EXPECT_TRUE(Enabled(0));
    EXPECT_EQ(tool.Locked().m_value, 1);

    // Closed on the first point, unlocked with AutoLock off.
    tool.Processing(NetTool_DeleteLast());
    tool.Refresh();
    tool.PntM(4).PosM().m_value = Pos(0);
    EXPECT_EQ(tool.Locked().m_value, 0);
    EXPECT_TRUE(Enabled(0));
}

// "Distance" while the last point is placed, "Angle" also needs a third
// point.
TEST_F(ChainToolPanel, DistanceAndAngleWhileTheLastPointIsPlaced)
{
    Connect(1);
    Click(V(0, 0, 0));
    EXPECT_FALSE(Enabled(5));
    Click(V(1, 0, 0));
    EXPECT_TRUE(Enabled(5));
    EXPECT_FALSE(Enabled(6));
    Click(V(1, 1, 0));
    EXPECT_TRUE(Enabled(6));
    tool.SetActivePnt(0);
    EXPECT_FALSE(Enabled(5));
    EXPECT_FALSE(Enabled(6));
}

} // namespace ChainToolPanel_test

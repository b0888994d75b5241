#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/PanelConditions.h"
#include "testing/SceneTesting.h"
#include "testing/TestNumPanel.h"

namespace UcsSnapPanel_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

const std::string kSnap = "Opt(b6b7589b51233f08)->SnapData(42620945e1f9e88c)->";
const std::string kBool = "(17d0ca2cda205bee)";

PanelFactoryCall Bool(const char* name, bool conditional)
{
    PanelFactoryCall call{"AddBoolControl", kSnap + name + kBool, name, {}};
    if (conditional)
        call.condition = std::make_shared<AnyCondition>();
    return call;
}

PanelFactoryCall WithCondition(PanelFactoryCall call)
{
    call.condition = std::make_shared<AnyCondition>();
    return call;
}

} // namespace

// The rows in order with their paths; the corner follows the flag.
TEST(UcsSnapPanel, AddSnapPanelAddsTheRowsInOrder)
{
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    Ucs::AddSnapPanel(panel, helper, true, false);
    const PanelFactoryCall begin{"BeginHGroup", "", "", {}};
    const PanelFactoryCall end{"EndHGroup", "", "", {}};
    const std::string angle = kSnap + "AngleVal(9af290b1c96b460c)";
    PanelFactoryCall ruler{"AddBoolControl", kSnap + "UcsRul(df95f7aa8d070204)", "Ruler", {}};
    PanelFactoryCall corner{"AddComboControl", kSnap + "Corner(990aa619f33ee71f)", "Auto Corner", {0},
                            {"left down", "right down", "right up", "left up"}};
    PanelFactoryCall grid_unit{"AddDblControl", kSnap + "GridUnit(c192119123276a27)", "", {1}};
    PanelFactoryCall div{"AddIntControl", kSnap + "RulDiv(df95f7aa8d070204)", "Rul Count", {}};
    const std::vector<PanelFactoryCall> expected = {
        {"AddGroupControl", "", "Ucs", {1, 1}},
        begin,
        {"AddEnumControl", kSnap + "Mode(5f7c59f8495a8726)", "", {0}, {"Off", "Auto", "Fix"}},
        WithCondition(ruler),
        WithCondition(corner),
        end,
        {"AddGroupControl", "", "Snapping", {1, 1}},
        begin,
        Bool("Grid", true),
        WithCondition(grid_unit),
        end,
        begin,
        {"AddBoolControl", kSnap + "AngleCtrl" + kBool, "Angle <ctrl>", {}},
        {"AddDblControl", angle, "", {2}},
        end,
        {"AddEnumControl", angle, "", {1}, {"90", "45", "30", "10"}},
        begin,
        Bool("Surf", false),
        Bool("Edg", false),
        Bool("Pnt", false),
        end,
        begin,
        Bool("Perp", true),
        Bool("Tan", true),
        Bool("Int", true),
        end,
        begin,
        Bool("Pivot", false),
        Bool("Cent", true),
        Bool("Rul", true),
        end,
        WithCondition(div),
    };
    EXPECT_EQ(panel.calls, expected);

    TestNumPanel on_ucs;
    s_PanGenHelper ucs_helper(on_ucs);
    Ucs::AddSnapPanel(on_ucs, ucs_helper, false, true);
    ASSERT_EQ(on_ucs.calls.size(), expected.size());
    EXPECT_EQ(on_ucs.calls[0].flags, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(on_ucs.calls[6].flags, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(on_ucs.calls[4].path, "Ucs(cdeb22547bc3bb91)->Corner(990aa619f33ee71f)");
}

// Which rows the options enable.
TEST(UcsSnapPanel, TheOptionsEnableTheRows)
{
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    Ucs::AddSnapPanel(panel, helper, true, false);
    Opt opt;
    panel.AddRootHCell(opt, 0);
    SnapOpt& snap = opt.SnapDataM();
    // Ruler, Auto Corner, Grid, GridUnit, Perp, Tan, Int, Pivot, Cent, Rul, Rul Count.
    const int rows[] = {3, 4, 8, 9, 22, 23, 24, 27, 28, 29, 31};
    const struct {
        int mode;
        bool grid, edg, surf, rul;
        const char* enabled;
    } cases[] = {
        {0, true, true, true, true, "00001011111"},   {1, true, true, true, true, "11111011111"},
        {2, true, true, true, true, "10101011111"},   {1, false, true, true, true, "11101011111"},
        {1, true, false, false, true, "11110001000"}, {1, true, false, true, true, "11111011100"},
        {1, true, true, false, false, "11111011110"},
    };
    for (const auto& c : cases) {
        snap.ModeM().m_value = c.mode;
        snap.GridM().m_value = c.grid;
        snap.EdgM().m_value = c.edg;
        snap.SurfM().m_value = c.surf;
        snap.RulM().m_value = c.rul;
        std::string enabled;
        for (int row : rows) {
            const PanelFactoryCall& call = panel.calls[row];
            enabled += call.condition == nullptr || call.condition->IsTrue(panel) ? '1' : '0';
        }
        EXPECT_EQ(enabled, c.enabled) << c.mode << c.grid << c.edg << c.surf << c.rul;
    }
}

} // namespace UcsSnapPanel_test

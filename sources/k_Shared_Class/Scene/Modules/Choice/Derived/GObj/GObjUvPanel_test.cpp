#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/PanelConditions.h"
#include "testing/SceneTesting.h"
#include "testing/TestNumPanel.h"

namespace GObjUvPanel_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

} // namespace

// The group and the four rows with their paths; the switch and the sizes
// follow "Make UV Map" and "Real-World Size" on the object's block.
TEST(GObjUvPanel, AddUvPanelAddsTheRowsAndTheirConditions)
{
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    GObj::AddUvPanel(panel, helper);
    const std::string uv = "GObj(e5c5a9c57e4526ba)->UV(9024a2d9309f72af)->";
    PanelFactoryCall real{"AddBoolControl", uv + "RealWorld(df95f7aa8d070204)", "Real-World Size", {}};
    PanelFactoryCall su{"AddDblControl", uv + "SizeU(c192119123276a27)", "U Size", {1}};
    PanelFactoryCall sv{"AddDblControl", uv + "SizeV(c192119123276a27)", "V Size", {1}};
    real.condition = su.condition = sv.condition = std::make_shared<AnyCondition>();
    const std::vector<PanelFactoryCall> expected = {
        {"AddGroupControl", "", "UV Maps", {0, 1}}, {"AddBoolControl", uv + "Active(df95f7aa8d070204)", "Make UV Map", {}}, real, su, sv};
    ASSERT_EQ(panel.calls, expected);

    auto obj = std::make_unique<TestObj>();
    panel.AddRootHCell(*obj, 0);
    const struct {
        int active, real_world;
        bool real_enabled, sizes_enabled;
    } cases[] = {{0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}, {0, 0, false, false}};
    for (const auto& c : cases) {
        obj->UVM().ActiveM().m_value = c.active;
        obj->UVM().RealWorldM().m_value = c.real_world;
        EXPECT_EQ(panel.calls[2].condition->IsTrue(panel), c.real_enabled) << c.active << c.real_world;
        EXPECT_EQ(panel.calls[3].condition->IsTrue(panel), c.sizes_enabled) << c.active << c.real_world;
        EXPECT_EQ(panel.calls[4].condition->IsTrue(panel), c.sizes_enabled) << c.active << c.real_world;
    }
}

TEST(GObjUvPanelDeathTest, ANameOutsideTheBlockStops)
{
    EXPECT_EQ(GObj::UvTagPath("Ratio", CellKey::DblCell).Get(1).m_tag_index.Int(), 5);
    EXPECT_ASRT(GObj::UvTagPath("Constr", CellKey::IntCell), "UvTagPath", "\"Invalid second tag name!\" && index != -1");
}

} // namespace GObjUvPanel_test

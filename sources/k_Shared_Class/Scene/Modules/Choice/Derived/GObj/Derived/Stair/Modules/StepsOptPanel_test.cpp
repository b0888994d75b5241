#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"
#include "testing/TestNumPanel.h"

namespace StepsOptPanel_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

std::vector<std::string> Labels(bool platform, bool sides)
{
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    StepsOpt::AddStepsPanel(panel, helper, platform, sides);
    std::vector<std::string> out;
    for (const PanelFactoryCall& call : panel.calls) {
        const std::string& f = call.factory;
        out.push_back((f.rfind("Add", 0) == 0 ? f.substr(3) : f) + " " + call.label);
    }
    return out;
}

} // namespace

// The rows in order; "Platform" and "Sides per Seg" only as flagged.
TEST(StepsOptPanel, TheRowsInOrderAndTheFlaggedOnes)
{
    const std::vector<std::string> all = {
        "GroupControl Steps",       "EnumControl ",          "BoolControl Reduce",    "IntControl Sides per Seg",
        "EnumControl Platform",     "DblControl Step Depth", "BoolControl Step Snap", "DblControl Step Height",
        "DblControl Thickness",     "DblControl Step Offset", "GroupControl Railing", "EnumControl Railing",
        "BeginHGroup ",             "BoolControl Left",      "BoolControl Right",     "EndHGroup ",
        "ComboControl ",            "DblControl High",       "DblControl Low",        "DblControl Offset",
    };
    EXPECT_EQ(Labels(true, true), all);
    const struct {
        bool platform, sides;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.platform) + " " + std::to_string(c.sides));
        std::vector<std::string> want;
        for (const std::string& row : all)
            if ((row != "IntControl Sides per Seg" || c.sides) && (row != "EnumControl Platform" || c.platform))
                want.push_back(row);
        EXPECT_EQ(Labels(c.platform, c.sides), want);
    }
}

// The pop-ups carry the value labels of their cells.
TEST(StepsOptPanel, ThePopupsCarryTheValueLabels)
{
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    StepsOpt::AddStepsPanel(panel, helper, true, false);
    std::vector<std::vector<std::string>> lists;
    for (const PanelFactoryCall& call : panel.calls)
        if (call.factory == "AddEnumControl")
            lists.push_back(call.items);
    const std::vector<std::vector<std::string>> want = {
        {"Box", "Slab", "Steps"}, {"None", "Corner", "Even", "Odd"}, {"None", "Curve", "Surface", "Preset", "Children"}};
    EXPECT_EQ(lists, want);
}

} // namespace StepsOptPanel_test

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsCloned.h"

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/TestCsTool.h"

namespace CsCloned_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

} // namespace

TEST(CsCloned, TagsAndDefaults)
{
    CsCloned clone;
    ASSERT_EQ(clone.Tags().Count(), 3);
    const char* names[] = {"Enabled", "Cloned", "Count"};
    for (int i = 0; i < 3; i++)
        EXPECT_STREQ(clone.Tags().Get(i).Name().String(), names[i]);
    EXPECT_EQ(clone.Count().m_value, 1);
    clone.EnabledM().m_value = 1;
    clone.ClonedM().m_value = 1;
    clone.CountM().m_value = 4;
    clone.SetDefault();
    EXPECT_EQ(clone.Enabled().m_value, 0);
    EXPECT_EQ(clone.Cloned().m_value, 0);
    EXPECT_EQ(clone.Count().m_value, 1);
    EXPECT_EQ(CsCloned::ParentSKeyStat(), 0x3c9b5c209794d713u);
}

// While enabled, a changed count below 1 reads 1 after the refresh; while
// disabled it stays, and enabling later does not correct it until the count
// changes again.
TEST(CsCloned, RefreshKeepsTheCountAtLeastOneWhileEnabled)
{
    struct Case {
        int enabled, count, after;
    } const cases[] = {{1, 0, 1}, {1, -3, 1}, {1, 5, 5}, {0, 0, 0}, {0, -2, -2}};
    for (const Case& c : cases) {
        TestCsTool tool;
        CsCloned& clone = tool.CloneM();
        clone.EnabledDirt().m_value = c.enabled;
        clone.CountDirt().m_value = c.count;
        tool.Refresh();
        EXPECT_EQ(clone.Count().m_value, c.after) << c.enabled << " " << c.count;
        EXPECT_FALSE(clone.CountTag().IsDirt());
        EXPECT_FALSE(clone.IsDirt());
    }
    TestCsTool tool;
    CsCloned& clone = tool.CloneM();
    clone.CountDirt().m_value = 0;
    tool.Refresh();
    clone.EnabledDirt().m_value = 1;
    tool.Refresh();
    EXPECT_EQ(clone.Count().m_value, 0);
    clone.CountDirt().m_value = 0;
    tool.Refresh();
    EXPECT_EQ(clone.Count().m_value, 1);
}

// Only a tag of a construction tool may hold the module.
TEST(CsClonedDeathTest, RefreshOutsideAToolStops)
{
    CsCloned loose;
    EXPECT_ASRT(loose.Refresh(), "Parent", "m_parent.IsObj()");
    HCell owner;
    Tag tag("Clone", &owner, new CsCloned());
    tag.CellTM<CsCloned>().ConnectTagParent(tag);
    EXPECT_ASRT(tag.CellTM<CsCloned>().Refresh(), "OfModule",
                "owner != nullptr && Cell::IsInherited(owner->CellSKey(), CsTool::CellSKeyStat())");
}

} // namespace CsCloned_test

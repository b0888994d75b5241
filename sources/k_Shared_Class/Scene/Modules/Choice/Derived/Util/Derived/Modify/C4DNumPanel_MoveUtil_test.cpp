#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_MoveUtil.h"

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MoveUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"

namespace C4DNumPanel_MoveUtil_test {

namespace {

using namespace orbak_testing;

} // namespace

// After the snapping section: the edit mode, the move and the clone rows,
// each bound by its path; the rows that are no lists take the table's ids.
TEST(C4DNumPanel_MoveUtil, TheRowsInOrderWithTheirPathsAndIds)
{
    Module();
    MoveUtil util;
    EXPECT_EQ(&MoveUtil::PanelTemplate(), &MoveUtil::PanelTemplate());
    const NumPanel& pan = util.Pan();
    const int first = PanelRowIndex(pan, "Modify");
    ASSERT_GT(first, 0);
    EXPECT_EQ(PanelRowIndex(pan, "Ucs"), 0);
    const std::string tool = "VectorTool(a7ce381269557aba)->";
    const std::string clone = tool + "Clone(fe39b88e4db009c8)->";
    const std::vector<PanelRow> rows = {
        {CellKey::C4dGroupControl, "Modify", "", 0, 0, false},
        {CellKey::C4dEnumControl, "Edit Mode", "Opt(b6b7589b51233f08)->UtilMode(2f54a66b45b1e9a0)", 0, 0, false},
        {CellKey::C4dGroupControl, "Move", "", 0, 0, false},
        {CellKey::C4dDblControl, "Distance", tool + "Dist(c192119123276a27)", 0, DBL_MAX, false},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Distance",
         "Opt(b6b7589b51233f08)->Modify(e9fa197451acbec1)->MoveShowDist(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dGroupControl, "Clone", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Clone <ShiftKey>", clone + "Cloned(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dIntControl, "Clone Count", clone + "Count(df95f7aa8d070204)", 1, INT_MAX, false},
        {CellKey::C4dEnumControl, "Clone Mode", "Opt(b6b7589b51233f08)->ModifySegFull(5b07c216ca2fd949)", 0, 0, false},
    };
    ExpectPanelRows(pan, first, rows);
    // Then the host panel's own rows of the utility's tags.
    const auto& after = static_cast<const NumPanelControl&>(pan.Child(first + static_cast<int>(rows.size())));
    EXPECT_EQ(std::string(after.m_path.Text().String()).rfind("MoveUtil(", 0), 0u);
    const struct {
        int row;
        int id;
    } ids[] = {{3, 6120}, {5, 6121}, {7, 6122}, {8, 6123}};
    for (const auto& r : ids)
        EXPECT_EQ(static_cast<const NumPanelControl&>(pan.Child(first + r.row)).m_id, r.id) << r.row;
    // The lists take dynamic ids above every table id.
    EXPECT_GT(static_cast<const NumPanelControl&>(pan.Child(first + 1)).m_id, 6218);
}

} // namespace C4DNumPanel_MoveUtil_test

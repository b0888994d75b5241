#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/JoinUtil.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/C4DNumPanel_JoinUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "testing/HostModule.h"
#include "testing/OptGroupTesting.h"

namespace JoinUtil_test {

namespace {

using orbak_testing::Module;
using orbak_testing::TagAt;

// Kind, label and path text of every control below cell, in panel order.
void Rows(const HCell& cell, std::vector<std::string>& out)
{
    for (int i = 0; i < cell.ChildCount(); i++) {
        const HCell& child = cell.Child(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl)) {
            const auto& c = static_cast<const NumPanelControl&>(child);
            const char* path = c.m_path.Text().String();
            out.push_back(std::string(c.CellName()) + " \"" + c.m_name.String() + "\" " + (path ? path : ""));
        }
        Rows(child, out);
    }
}

} // namespace

TEST(JoinUtil, MadeByKeyItHoldsAnArrowToolAndItsPanel)
{
    Module();
    const std::unique_ptr<Cell> made(Cell::Create(0x20a45bac619fb1d4));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->CellSKey(), 0x20a45bac619fb1d4u);
    EXPECT_EQ(made->ParentSKey(), CellKey::Util);
    EXPECT_STREQ(made->CellName(), "JoinUtil");
    EXPECT_TRUE(Cell::IsInherited(CellKey::JoinUtil, CellKey::Choice));
    JoinUtil& u = static_cast<JoinUtil&>(*made);
    const char* names[] = {"SetSuggest", "VecT", "Pan"};
    ASSERT_EQ(u.Tags().Count(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_STREQ(TagAt(u, i).Name().String(), names[i]);
    EXPECT_TRUE(u.IsTool());
    EXPECT_EQ(&u.Tool(), &u.VecT());
    EXPECT_EQ(u.VecT().Mode().m_value, 1);
    EXPECT_EQ(u.CursorCaption(), nullptr);
    // Built with its panel: the template's rows, bound.
    // Built with its panel: the template's controls, then hidden ones.
    const NumPanel& templ = C4DNumPanel_JoinUtil::Instance();
    ASSERT_GE(u.PanM().ChildCount(), templ.ChildCount());
    for (int i = 0; i < templ.ChildCount(); i++)
        EXPECT_EQ(u.PanM().Child(i).CellSKey(), templ.Child(i).CellSKey()) << i;
}

// The UCS and snapping rows with the group defaults and the corner on the
// UCS, then the empty group "Join".
TEST(C4DNumPanel_JoinUtil, TheSnapRowsThenTheJoinGroup)
{
    Module();
    C4dNumPanel snap(1);
    s_PanGenHelper helper(snap);
    Ucs::AddSnapPanel(snap, helper, true, true);
    std::vector<std::string> want;
    Rows(snap, want);
    ASSERT_GT(want.size(), 10u);
    want.push_back("C4dGroupControl \"Join\" ");

    const C4DNumPanel_JoinUtil& templ = C4DNumPanel_JoinUtil::Instance();
    EXPECT_EQ(&templ, &C4DNumPanel_JoinUtil::Instance());
    EXPECT_EQ(templ.OwnerKey(), 0x20a45bac619fb1d4u);
    std::vector<std::string> rows;
    Rows(templ, rows);
    EXPECT_EQ(rows, want);
    const HCell& join = templ.Child(templ.ChildCount() - 1);
    EXPECT_EQ(join.ChildCount(), 0);
}

} // namespace JoinUtil_test

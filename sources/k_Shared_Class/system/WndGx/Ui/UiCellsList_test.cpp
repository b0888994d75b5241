#include "system/WndGx/Ui/UiCellsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiText.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiCellsList_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The names of the classes a bare key makes, which are the ones presented.
std::multiset<std::string> PresentedNames()
{
    std::multiset<std::string> names;
    DynamicArray<std::uint64_t> keys;
    CollectCellKeys(keys);
    for (int i = 0; i < keys.Count(); i++)
        if (std::unique_ptr<Cell> cell(Cell::CreateFromStream(keys[i])); cell != nullptr)
            names.insert(cell->CellName());
    return names;
}

// The class name a bundle shows in its header.
std::string ShownName(const HCell& bundle)
{
    return static_cast<const UiText&>(bundle.Child(1).Child(0).Child(0)).Text().m_value.String();
}

} // namespace

TEST(CollectCellKeys, AppendsEveryRecordOfTheTableOnce)
{
    DynamicArray<std::uint64_t> keys;
    keys.AddItemToArray(7, 1);
    CollectCellKeys(keys);
    ASSERT_EQ(keys.Count(), s_cell_table.m_item_count + 1);
    EXPECT_EQ(keys[0], 7u);
    std::set<std::uint64_t> distinct;
    for (int i = 1; i < keys.Count(); i++) {
        EXPECT_NE(s_cell_table.FindP(CellTableKey{keys[i]}), nullptr);
        distinct.insert(keys[i]);
    }
    EXPECT_EQ(int(distinct.size()), s_cell_table.m_item_count);
    EXPECT_EQ(distinct.count(CellKey::UiMasterCell), 1u);
}

TEST(MinRelativeSize, IsRelativeOfWeightHundredAboveTheBound)
{
    const FltParamCell size = MinRelativeSize(60);
    EXPECT_FLOAT_EQ(size.m_value, 100);
    EXPECT_FLOAT_EQ(size.m_default, 100);
    EXPECT_EQ(size.m_range_type, UiLayoutMode::relative);
    ASSERT_EQ(size.m_range.Count(), 2);
    EXPECT_FLOAT_EQ(size.m_range.Get(0), 60);
    EXPECT_EQ(size.m_range.Get(1), std::numeric_limits<float>::max());
    EXPECT_EQ(size.SizeKind, UiBoxSize::custom);
}

// The message fills a box in a window with the list of every class a bare
// key makes (the core, gate and toolkit areas), sorted by name regardless of
// case, without title strips; the window still draws.
TEST(CellsListWindow, TheMessageListsOneSortedBundlePerPresentedClass)
{
    orbak_testing::ToolkitWindow window(320, 480);
    UiBox* box = new UiBox();
    window.Root().ConnectAdd(box);
    ASSERT_TRUE(window.Redraw());
    UiBox_Generate_CellsList_Msg msg;
    box->Processing(msg);

    ASSERT_EQ(box->ChildCount(), 3);
    const UiButton& create = static_cast<const UiButton&>(box->Child(0));
    EXPECT_STREQ(create.Title().m_value.String(), "Drag to create new Window");
    EXPECT_FLOAT_EQ(create.Layout().m_value, 20);
    ASSERT_TRUE(create.m_drag_msg.IsObj());
    EXPECT_EQ(create.m_drag_msg->CellSKey(), CellKey::WndGx_CreateNew_Msg);
    EXPECT_FALSE(create.m_drag_target.IsObj());

    const HCell& row = box->Child(1);
    ASSERT_EQ(row.ChildCount(), 2);
    const UiButton& expand = static_cast<const UiButton&>(row.Child(0));
    const UiButton& collapse = static_cast<const UiButton&>(row.Child(1));
    EXPECT_STREQ(expand.Title().m_value.String(), "Expand all");
    EXPECT_STREQ(collapse.Title().m_value.String(), "Collapse all");
    EXPECT_EQ(static_cast<const UiBox_Visibility&>(expand.m_on_msg.Obj()).m_value.m_value, 1);
    EXPECT_EQ(static_cast<const UiBox_Visibility&>(collapse.m_on_msg.Obj()).m_value.m_value, 0);

    const UiBox& outer = static_cast<const UiBox&>(box->Child(2));
    EXPECT_FLOAT_EQ(outer.Layout().m_range.Get(0), 60);
    const HCell& view = outer.Child(0).Child(1);
    ASSERT_EQ(view.CellSKey(), CellKey::UiScrollView);
    const HCell& list = view.Child(0);

    std::vector<std::string> shown;
    for (int i = 0; i < list.ChildCount(); i++) {
        EXPECT_TRUE(static_cast<const UiBox&>(list.Child(i)).BoxTitle().m_value.IsEmpty()) << i;
        shown.push_back(ShownName(list.Child(i)));
    }
    const std::multiset<std::string> expected = PresentedNames();
    EXPECT_EQ(std::multiset<std::string>(shown.begin(), shown.end()), expected);
    EXPECT_EQ(expected.count("UiMasterCell"), 1u);
    EXPECT_EQ(expected.count("WndGx"), 0u);
    for (std::size_t i = 1; i < shown.size(); i++)
        EXPECT_LE(Lower(shown[i - 1]), Lower(shown[i])) << i;

    // Both fold buttons reach the last bundle that folds.
    const HCell* last = nullptr;
    for (int i = 0; i < list.ChildCount(); i++)
        if (list.Child(i).ChildCount() == 3)
            last = &list.Child(i).Child(2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(expand.m_on_target.ObjP(), last);
    EXPECT_EQ(collapse.m_on_target.ObjP(), last);

    ASSERT_TRUE(window.Redraw());
    window.Save("UiCellsList");
}

} // namespace UiCellsList_test

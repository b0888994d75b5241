#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddLibView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace AddLibView_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

std::vector<std::string> Names(const AddLibView& view)
{
    std::vector<std::string> out;
    const StringContCell& list = view.ShapeTypeList();
    for (int i = 0; i < list.Count(); i++)
        out.push_back(list.ItemName(i));
    return out;
}

const std::vector<std::string> kWalls = {"Front Wall", "Front-Back Wall"};

} // namespace

TEST(AddLibView, NewViewShowsTheWindowLibraryWithItsTwoWallTypes)
{
    std::unique_ptr<Cell> made(Cell::Create(0x6ecb2a1fbfbee7da));
    ASSERT_NE(made, nullptr);
    AddLibView& view = static_cast<AddLibView&>(*made);
    EXPECT_EQ(view.Tags().Count(), 13);
    EXPECT_EQ(&view.Pointer(), &view.WinOpt());
    EXPECT_EQ(view.LibI().m_value, 0);
    EXPECT_TRUE(Names(view).empty());
    const int types[] = {view.WinOpt().LType().m_value,  view.DoorOpt().LType().m_value,
                         view.FenOpt().LType().m_value,  view.ColOpt().LType().m_value,
                         view.ShinOpt().LType().m_value, view.ElemOpt().LType().m_value};
    EXPECT_EQ(std::vector<int>(std::begin(types), std::end(types)), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    view.Refresh();
    EXPECT_EQ(&view.Pointer(), &view.WinOpt());
    EXPECT_EQ(Names(view), kWalls);
    EXPECT_EQ(view.ShapeTypeI().m_value, 0);
    EXPECT_FALSE(view.IsDirt());
}

// Each library type binds its own option and offers its own shape types; the
// chosen shape type goes back to 0. An unset choice keeps the binding.
TEST(AddLibView, ChangedLibraryTypeRebindsAndRefillsTheShapeTypes)
{
    AddLibView view;
    view.Refresh();
    const std::vector<std::string> shingles = {"Shingle",   "Left",      "Right",      "Top",
                                               "Top Start", "Top End",   "Slope",      "Slope End",
                                               "Barge Left", "Barge Right", "Connector"};
    const struct {
        int lib_i;
        const LibOpt* opt;
        std::vector<std::string> names;
    } cases[] = {
        {4, &view.ShinOpt(), shingles}, {0, &view.WinOpt(), kWalls},  {1, &view.DoorOpt(), kWalls},
        {2, &view.FenOpt(), {}},        {3, &view.ColOpt(), {}},      {5, &view.ElemOpt(), {}},
        {-1, &view.ElemOpt(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lib_i);
        view.ShapeTypeIDirt().m_value = 7;
        view.Refresh();
        view.LibIDirt().m_value = c.lib_i;
        view.Refresh();
        EXPECT_EQ(&view.Pointer(), c.opt);
        EXPECT_EQ(Names(view), c.names);
        EXPECT_EQ(view.ShapeTypeI().m_value, 0);
        EXPECT_FALSE(view.LibITag().IsDirt());
    }
}

TEST(AddLibView, RefreshWithoutAChangedLibraryTypeLeavesTheList)
{
    AddLibView view;
    view.Refresh();
    view.ShapeTypeListM().m_value.DeleteItems();
    view.Refresh();
    EXPECT_TRUE(Names(view).empty());
    view.ShapeTypeIDirt().m_value = 1;
    view.Refresh();
    EXPECT_EQ(view.ShapeTypeI().m_value, 1);
    EXPECT_TRUE(Names(view).empty());
}

// The door's folder survives a visit to the window library.
TEST(AddLibView, EachTypeKeepsItsOwnFolder)
{
    AddLibView view;
    view.LibIDirt().m_value = 1;
    view.Refresh();
    view.PointerDirt().DirDirt().m_value.SetString("doors-a");
    view.Refresh();
    view.LibIDirt().m_value = 0;
    view.Refresh();
    EXPECT_STREQ(view.Pointer().Dir().m_value.String(), "");
    view.LibIDirt().m_value = 1;
    view.Refresh();
    EXPECT_STREQ(view.Pointer().Dir().m_value.String(), "doors-a");
}

TEST(AddLibView, DefaultsRestoreTypesAndChoiceButKeepTheList)
{
    AddLibView view;
    view.Refresh();
    view.LibIDirt().m_value = 4;
    view.Refresh();
    view.ShapeTypeIDirt().m_value = 3;
    view.DoorOptM().LTypeM().m_value = 0;
    view.SetDefault();
    EXPECT_EQ(view.LibI().m_value, 0);
    EXPECT_EQ(view.ShapeTypeI().m_value, 0);
    EXPECT_EQ(view.DoorOpt().LType().m_value, 4);
    EXPECT_EQ(Names(view).size(), 11u);
    EXPECT_TRUE(view.LibITag().IsDirt());
}

TEST(AddLibView, TagIndexByNameReachesDoorOptDownToOptI)
{
    const struct {
        const char* name;
        int index, item;
    } cases[] = {
        {"DoorOpt", 8, 673}, {"WinOpt", 7, 672},  {"LibI", 6, 671},    {"ShapeTypeI", 5, 670},
        {"ShapeTypeList", 4, 669}, {"Pointer", 3, 266}, {"SubType2", 2, 265}, {"SubType", 1, 264},
        {"OptI", 0, 263},    {"FenOpt", -1, 263}, {"ElemOpt", -1, 263}, {"doorOpt", -1, 263},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int item = 0;
        EXPECT_EQ(AddLibView::TagIndexByName(c.name, item), c.index);
        EXPECT_EQ(item, c.item);
    }
}

TEST(AddLibView, LibraryTypeEnumIsUnsetWithSixValues)
{
    ExpectNewEnumByKey(0x0043f13ea57c2cbe, "ec_AddLibType", 6);
}

}  // namespace AddLibView_test

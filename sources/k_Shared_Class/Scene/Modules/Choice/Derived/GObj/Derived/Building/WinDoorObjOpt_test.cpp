#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObjOpt.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/StreamBuilder.h"

namespace WinDoorObjOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {CellClass<WinDoorObj_Rot90>()});

const std::vector<OptTagRow> kRows = {
    EnumRow("Mode", CellKey::ec_TRectMode, 1),
    EnumRow("OrientHV", CellKey::ec_HV, 0),
    EnumRow("DrillMode", CellKey::ec_DrillMode, 1),
    DblRow("DrillDepth", CellKey::DistCell, 0),
    GroupRow("Size", CellKey::PopupRectToolSize),
    IntRow("ShowDim", 0),
    BoolRow("Enabled0", true),
    GroupRow("View0", CellKey::WinDoorView),
    DblRow("Offset0", CellKey::DistCell, 0),
    IntRow("Rot0", 0),
    BoolRow("Enabled1", false),
    GroupRow("View1", CellKey::WinDoorView),
    DblRow("Offset1", CellKey::DistCell, 0),
    IntRow("Rot1", 0),
    BoolRow("Enabled2", false),
    GroupRow("View2", CellKey::WinDoorView),
    DblRow("Offset2", CellKey::DistCell, 0),
    IntRow("Rot2", 0),
};

const char* FileOf(const LibOpt& opt)
{
    return opt.File().m_value.IsEmpty() ? "" : opt.File().m_value.String();
}

// The own "OptI" changed to value, then the view's refresh.
void Switch(WinDoorView& view, std::int32_t value)
{
    view.OptIDirt().m_value = value;
    view.Refresh();
}

} // namespace

TEST(WinDoorObjOpt, ANewBlockHoldsTheEighteenDefaultsAndResetsToThem)
{
    ExpectNewGroupByKey(CellKey::WinDoorObjOpt, "WinDoorObjOpt", kRows);
    WinDoorObjOpt opt;
    EXPECT_EQ(opt.Size().X().m_value, 1.0);
    EXPECT_EQ(opt.Size().Y().m_value, 1.0);
    ExpectSetDefaultRestoresTheTable(opt, kRows);
    WinDoorObjOpt fresh;
    ExpectStreamRoundTrip(opt, fresh);

    ExpectNewEnumByKey(CellKey::ec_DrillMode, "ec_DrillMode", 3);
    ExpectNewEnumByKey(CellKey::ec_WinDoorType, "ec_WinDoorType", 2);
    ExpectNewEnumByKey(CellKey::ec_WinDrill, "ec_WinDrill", 3);
}

// Seven tags, two of them "OptI": the library switch is the one at 4.
TEST(WinDoorView, ANewViewShowsTheWindowLibraryAndKeepsBothTypes)
{
    const std::unique_ptr<Cell> cell(Cell::Create(CellKey::WinDoorView));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->ParentSKey(), CellKey::LibView);
    EXPECT_STREQ(cell->CellName(), "WinDoorView");
    WinDoorView& view = static_cast<WinDoorView&>(*cell);
    const char* names[] = {"OptI", "SubType", "SubType2", "Pointer", "OptI", "WinOpt", "DoorOpt"};
    ASSERT_EQ(view.Tags().Count(), 7);
    for (int i = 0; i < 7; i++)
        EXPECT_STREQ(view.Tags().Get(i).Name().String(), names[i]) << i;
    EXPECT_EQ(&view.OptITag(), &view.Tags().Get(4));
    EXPECT_EQ(&view.Pointer(), &view.WinOpt());
    EXPECT_EQ(view.WinOpt().LType().m_value, 3);
    EXPECT_EQ(view.DoorOpt().LType().m_value, 4);

    view.WinOptM().LTypeM().m_value = 0;
    view.DoorOptM().LTypeM().m_value = 1;
    view.DoorOptM().FileM().m_value.SetString("door.s3d");
    view.Refresh();
    view.SetDefault();
    EXPECT_EQ(view.WinOpt().LType().m_value, 3);
    EXPECT_EQ(view.DoorOpt().LType().m_value, 4);
    EXPECT_STREQ(FileOf(view.DoorOpt()), "door.s3d");
    EXPECT_TRUE(view.WinOptTag().IsDirt());
    EXPECT_TRUE(view.DoorOptTag().IsDirt());
}

// Switching to doors and back shows the window chosen before; a change of
// the view's other tags leaves the pointer; a stored value other than 0 or 1
// shows windows.
TEST(WinDoorView, TheOwnOptIChoosesTheLibraryAndBothSelectionsStay)
{
    WinDoorView view;
    view.WinOptM().FileM().m_value.SetString("casement.s3d");
    view.Refresh();

    Switch(view, 1);
    EXPECT_EQ(&view.Pointer(), &view.DoorOpt());
    EXPECT_EQ(view.Pointer().LType().m_value, 4);
    EXPECT_FALSE(view.IsDirt());

    view.SubTypeDirt().m_value = 2;
    view.Refresh();
    EXPECT_EQ(&view.Pointer(), &view.DoorOpt());

    Switch(view, 0);
    EXPECT_EQ(&view.Pointer(), &view.WinOpt());
    EXPECT_STREQ(FileOf(view.Pointer()), "casement.s3d");

    for (const std::int32_t stored : {7, -1, 2}) {
        Switch(view, 1);
        Switch(view, stored);
        EXPECT_EQ(&view.Pointer(), &view.WinOpt()) << stored;
        EXPECT_EQ(view.OptI().m_value, 0) << stored;
    }
}

TEST(WinDoorObj_Rot90, TheLayerIsFourRawBytes)
{
    EXPECT_EQ(WinDoorObj_Rot90::CellSKeyStat(), 0x83ed19651d54f655u);
    EXPECT_EQ(WinDoorObj_Rot90::ParentSKeyStat(), CellKey::Cell);
    EXPECT_EQ(IndexValue(WinDoorObj_Rot90().m_index), -1);
    EXPECT_EQ(Exported(WinDoorObj_Rot90(2)), (Bytes{0x02, 0x00, 0x00, 0x00}));

    WinDoorObj_Rot90 msg(1);
    EXPECT_TRUE(ImportFrom(msg, StreamBuilder().Raw(std::int32_t{7}).Get()));
    EXPECT_EQ(IndexValue(msg.m_index), 7);
    EXPECT_FALSE(ImportFrom(msg, StreamBuilder().Raw(std::int32_t{-3}).Get()));
    EXPECT_FALSE(ImportFrom(msg, Bytes{0x01, 0x00}));
    EXPECT_EQ(IndexValue(msg.m_index), 7);
}

} // namespace WinDoorObjOpt_test

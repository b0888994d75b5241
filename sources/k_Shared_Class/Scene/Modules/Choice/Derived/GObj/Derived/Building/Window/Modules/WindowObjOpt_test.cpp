#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"

#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "system/Gates/RegisterGateCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/PresetTesting.h"
#include "testing/TempDir.h"

namespace WindowObjOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterSceneCells});

const std::vector<OptTagRow> kObjRows = {
    NoDefault(TextRow("Name", "")),
    EnumRow("DrillMode", CellKey::ec_DrillMode, 1),
    DblRow("DrillDepth", CellKey::DistCell, 0),
    DblRow("Offset", CellKey::DblCell, 0),
    GroupRow("Size", CellKey::PopupRectToolSize),
    IntRow("ShowDim", 0),
    GroupRow("Preset", CellKey::PopupWindowOpt),
};

const std::vector<OptTagRow> kWindowRows = {
    EnumRow("GeomType", CellKey::ec_WinGeom, 2),
    IntRow("Sides", 8),
    IntRow("Materials", 1),
    VecRow("GlassMat", 200.0 / 255, 225.0 / 255, 1.0),
    VecRow("FrameMat", 200.0 / 255, 175.0 / 255, 130.0 / 255),
    GroupRow("WindowShape", CellKey::WindowShapeOpt),
    IntRow("InFrame", 1),
    DblRow("InFrameSize", CellKey::DistCell, 0.08),
    DblRow("InFrameDepth", CellKey::DistCell, 0.08),
    IntRow("OutFrame", 0),
    IntRow("OutFrameLeft", 1),
    IntRow("OutFrameRight", 1),
    IntRow("OutFrameDown", 1),
    IntRow("OutFrameUp", 1),
    DblRow("OutFrameSize", CellKey::DistCell, 0.1),
    DblRow("OutFrameDepth", CellKey::DistCell, 0.02),
    EnumRow("OutFrameDepthFrom", CellKey::ec_WinAlign, 1),
    IntRow("Sill", 0),
    IntRow("SillWall", 0),
    DblRow("SillHeight", CellKey::DistCell, 0.02),
    DblRow("SillDepth", CellKey::DistCell, 0.05),
    DblRow("SillExtend", CellKey::DistCell, 0),
    EnumRow("SillDepthFrom", CellKey::ec_WinAlign, 1),
    IntRow("Glass", 1),
    DblRow("GlassThick", CellKey::DistCell, 0.004),
};

const std::vector<OptTagRow> kShapeRows = {
    IntRow("HCount", 1),
    IntRow("VCount", 1),
    EnumRow("TopType", CellKey::ec_WindowTopType, 0),
    DblRow("TopSlope", CellKey::AngleCell, std::numbers::pi / 4),
};

} // namespace

TEST(WindowObjOpt, NewBlocksHoldTheirTablesAtTheDefaults)
{
    ExpectNewGroupByKey(CellKey::WindowObjOpt, "WindowObjOpt", kObjRows);
    ExpectNewGroupByKey(CellKey::WindowOpt, "WindowOpt", kWindowRows);
    ExpectNewGroupByKey(CellKey::WindowShapeOpt, "WindowShapeOpt", kShapeRows);
    WindowObjOpt opt;
    ExpectTable(opt.Preset(), kWindowRows);
    ExpectTable(opt.Preset().WindowShape(), kShapeRows);
    EXPECT_EQ(opt.Size().X().m_value, 1.0);
    EXPECT_EQ(opt.Size().Y().m_value, 1.0);

    const std::unique_ptr<Cell> popup(Cell::Create(CellKey::PopupWindowOpt));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ParentSKey(), CellKey::WindowOpt);
    EXPECT_STREQ(popup->CellName(), "PopupWindowOpt");
    EXPECT_TRUE(popup->IsInherited<WindowOpt>());
    EXPECT_TRUE(popup->IsPopup());
    ExpectTable(static_cast<const HCell&>(*popup), kWindowRows);
}

TEST(WindowObjOpt, TheEnumerationsAndTheirQueries)
{
    ExpectNewEnumByKey(CellKey::ec_WinGeom, "ec_WinGeom", 3);
    ExpectNewEnumByKey(CellKey::ec_WindowTopType, "ec_WindowTopType", 7);
    ExpectNewEnumByKey(CellKey::ec_WinAlign, "ec_WinAlign", 2);
    const struct {
        int value;
        bool is3d;
    } geoms[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& g : geoms)
        EXPECT_EQ(ec_WinGeom(g.value).Is3D(), g.is3d) << g.value;
    EXPECT_TRUE(ec_WinAlign(0).IsWindow());
    EXPECT_FALSE(ec_WinAlign(0).IsWall());
    EXPECT_TRUE(ec_WinAlign(1).IsWall());
    EXPECT_FALSE(ec_WinAlign(1).IsWindow());
}

TEST(WindowObjOptDeathTest, AnUnsetEnumerationIsNoAnswer)
{
    EXPECT_ASRT(ec_WinGeom().Is3D(), "Is3D", "e != err");
    EXPECT_ASRT(ec_WinAlign().IsWall(), "IsWall", "e != err");
}

// The three groups' own tags are restored and marked; the groups' tags are
// not marked, "Name" keeps its text.
TEST(WindowObjOpt, SetDefaultRestoresEveryTableAndKeepsTheName)
{
    WindowObjOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kObjRows);

    ChangeEveryValue(opt);
    opt.Refresh();
    opt.SetDefault();
    ExpectTable(opt.Preset(), kWindowRows);
    ExpectTable(opt.Preset().WindowShape(), kShapeRows);
    EXPECT_EQ(opt.Size().X().m_value, 1.0);
    EXPECT_EQ(opt.Size().Y().m_value, 1.0);
    EXPECT_STREQ(opt.Name().m_value.String(), "/changed/folder");
    EXPECT_FALSE(opt.NameTag().IsDirt());
    // A group's tag carries only the climb of its tags' marks: the tag's own
    // mark is never set by the reset. Cleared first, the groups' tags stay
    // clear while their inner tags are marked again.
    opt.Refresh();
    opt.PresetM().SetDefault();
    opt.SizeM().SetDefault();
    EXPECT_TRUE(opt.Preset().GlassThickTag().IsDirt());
    EXPECT_TRUE(opt.Preset().WindowShape().TopSlopeTag().IsDirt());
    EXPECT_TRUE(opt.Size().XTag().IsDirt());
}

TEST(WindowObjOpt, TheStreamReadsBack)
{
    WindowObjOpt opt;
    WindowObjOpt fresh;
    ExpectStreamRoundTrip(opt, fresh);
}

// An unedited name saves "Window1.orbak" in "Window": one chunk of the
// preset's class and program version. Applied to another window it changes
// its kind, shape, frames, sill and glass, never its own settings.
TEST(WindowObjOpt, APresetSavedUnderItsProposedNameAppliesOnlyThePresetPart)
{
    RecordingSysIO& io = RecordingSysIO::Installed();
    io.Reset();
    TempHome home;
    const std::string presets = UseFreshPresetTree(home);

    WindowObjOpt saved;
    ChangeEveryValue(saved);
    saved.Refresh();
    PopupCellManager& popup = saved.PresetM().PopupManagerM();
    popup.Refresh();
    io.AnswerInput("Window1");
    popup.Select(popup.Count() - 2);
    ASSERT_FALSE(io.Calls().empty());
    EXPECT_EQ(io.Calls().back().op, "InputString");
    EXPECT_EQ(io.Calls().back().text, "Window1");

    ExpectOnePresetChunk(presets + "/Window/Window1.orbak", 0x334db3185f50d960u, Exported(saved.Preset()));

    WindowObjOpt applied;
    applied.Refresh();
    PopupCellManager& other = applied.PresetM().PopupManagerM();
    other.Refresh();
    ASSERT_STREQ(other.Name(0), "Window1.orbak");
    other.Select(0);
    ExpectSameValues(applied.Preset(), saved.Preset());
    EXPECT_TRUE(applied.Preset().GeomTypeTag().IsDirt());
    for (int i = 0; i < 6; i++) {
        const OptTagRow& row = kObjRows[static_cast<std::size_t>(i)];
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(applied.Tags().Get(i).IsDirt());
        if (row.value_key != CellKey::PopupRectToolSize)
            ExpectValue(TagAt(applied, i).Get(), row);
    }
    EXPECT_EQ(applied.Size().X().m_value, 1.0);
    g_opt.ResetObj();
    io.Reset();
}

} // namespace WindowObjOpt_test

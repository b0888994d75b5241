#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "platform/system/RecordingSysIO.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/HddGate.h"
#include "system/Gates/RegisterGateCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/PresetTesting.h"
#include "testing/TempDir.h"

namespace RailingOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterSceneCells});

const std::vector<OptTagRow> kRailingRows = {
    IntRow("SidesPerSeg", 8),
    DblRow("High", CellKey::DistCell, 0.9),
    DblRow("Low", CellKey::DistCell, 0),
    DblRow("Offset", CellKey::DistCell, 0),
    EnumRow("RailProfile", CellKey::ec_RailProfile, 3),
    DblRow("RailSize", CellKey::DistCell, 0.04),
    DblRow("RailExtend", CellKey::DistCell, 0.1),
    EnumRow("SubRailProfile", CellKey::ec_RailProfile, 0),
    DblRow("SubRailSize", CellKey::DistCell, 0.03),
    DblRow("SubRailExtend", CellKey::DistCell, 0),
    DblRow("SubRailHighDrift", CellKey::DistCell, 0),
    DblRow("SubRailLowDrift", CellKey::DistCell, 0.3),
    IntRow("SubRailCount", 1),
    EnumRow("Post", CellKey::ec_RailProfile, 0),
    IntRow("PostLShape", 0),
    IntRow("PostStep", 0),
    DblRow("PostSize", CellKey::DistCell, 0.05),
    EnumRow("PostPlace", CellKey::ec_RailPostPlace, 0),
    EnumRow("SubPost", CellKey::ec_RailProfile, 0),
    IntRow("SubPostLShape", 0),
    IntRow("SubPostStep", 0),
    DblRow("SubPostSize", CellKey::DistCell, 0.03),
    EnumRow("SubPostPlace", CellKey::ec_RailSubPostPlace, 0),
    DblRow("SubPostHighDrift", CellKey::DistCell, 0),
    DblRow("SubPostLowDrift", CellKey::DistCell, 0),
    DblRow("SubPostStartEndDrift", CellKey::DistCell, 0),
    EnumRow("SubPostDivide", CellKey::ec_RailSubPostDiv, 1),
    DblRow("SubPostDistance", CellKey::DistCell, 0.1),
    IntRow("SubPostCount", 3),
    IntRow("Fill", 0),
    DblRow("FillThickness", CellKey::DistCell, 0.01),
    EnumRow("FillH", CellKey::ec_RailFillingH, 2),
    EnumRow("FillV", CellKey::ec_RailFillingV, 0),
    DblRow("FillHighDrift", CellKey::DistCell, -0.02),
    DblRow("FillLowDrift", CellKey::DistCell, 0.02),
    DblRow("FillStartEndDrift", CellKey::DistCell, 0.02),
};

class RailingOptUnits : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

} // namespace

TEST(RailingOpt, BothBlocksAreMadeByKeyWithTheThirtySixTagsMarked)
{
    ASSERT_EQ(kRailingRows.size(), 36u);
    EXPECT_EQ(RailingOpt::CellSKeyStat(), 0xaa48f7507c3697f7u);
    EXPECT_EQ(PopupRailingObjOpt::CellSKeyStat(), 0xc086d3a9425170c7u);
    ExpectNewGroupByKey(CellKey::RailingOpt, "RailingOpt", kRailingRows);
    std::unique_ptr<Cell> popup(Cell::Create(CellKey::PopupRailingObjOpt));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ParentSKey(), CellKey::RailingOpt);
    EXPECT_STREQ(popup->CellName(), "PopupRailingObjOpt");
    ExpectTable(static_cast<HCell&>(*popup), kRailingRows);
    ExpectEveryTagMarked(static_cast<HCell&>(*popup));
}

TEST(RailingOpt, SetDefaultRestoresTheTableAndMarksEveryTag)
{
    RailingOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kRailingRows);
}

TEST(RailingOpt, TagIndexByNameAnswersExactNamesWithTheirItems)
{
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"FillStartEndDrift", 35}, {"SidesPerSeg", 0}, {"SubPostCount", 28},
                          {"Railing", -1},           {"high", -1},       {"", -1},
                          {"High ", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(RailingOpt::TagIndexByName(c.name), c.index) << c.name;
        int item = -7;
        EXPECT_EQ(RailingOpt::TagIndexByName(c.name, item), c.index) << c.name;
        EXPECT_EQ(item, c.index >= 0 ? 554 + c.index : -7) << c.name;
    }
    RailingOpt opt;
    for (int i = 0; i < 36; i++)
        EXPECT_EQ(RailingOpt::TagIndexByName(TagAt(opt, i).Name().String()), i);
}

TEST(RailingOpt, OnlyThePopupBlockHasItsOwnEmptyPresetListAndBothProposeRailing)
{
    RailingOpt plain;
    PopupRailingObjOpt popup;
    EXPECT_FALSE(plain.IsPopup());
    EXPECT_TRUE(popup.IsPopup());
    EXPECT_EQ(popup.PopupManager().Count(), 0);
    EXPECT_EQ(&popup.PopupManager(), &popup.PopupManagerM());
    for (const RailingOpt* opt : {static_cast<const RailingOpt*>(&plain), static_cast<const RailingOpt*>(&popup)}) {
        DynamicString<char> name;
        EXPECT_TRUE(opt->PresetName(name));
        EXPECT_STREQ(name.String(), "Railing");
    }

    // Copied and stored as the 36 tags alone.
    ChangeEveryValue(popup);
    PopupRailingObjOpt copy;
    copy.Copy(popup);
    ExpectSameValues(copy, popup);
    EXPECT_NE(&copy.PopupManager(), &popup.PopupManager());
    EXPECT_EQ(copy.PopupManager().Count(), 0);
    plain.Copy(popup);
    EXPECT_EQ(Exported(plain), Exported(popup));
}

TEST_F(RailingOptUnits, DistancesAreDocumentUnitsInMemoryAndMetresInTheStream)
{
    RecordingSysIO::SetMasterScale(0.01);
    RailingOpt cm;
    EXPECT_DOUBLE_EQ(cm.High().m_value, 90);
    EXPECT_DOUBLE_EQ(cm.RailSize().m_value, 4);
    EXPECT_DOUBLE_EQ(cm.FillHighDrift().m_value, -2);
    const Bytes stored = Exported(cm);
    RecordingSysIO::SetMasterScale(1.0);
    RailingOpt m;
    m.HighM().m_value = 5;
    ASSERT_TRUE(ImportFrom(m, stored));
    EXPECT_DOUBLE_EQ(m.High().m_value, 0.9);
    EXPECT_DOUBLE_EQ(m.RailSize().m_value, 0.04);
    EXPECT_DOUBLE_EQ(m.FillHighDrift().m_value, -0.02);
    RailingOpt fresh;
    ExpectStreamRoundTrip(cm, fresh);
}

// A preset of the "Railing" folder is one chunk of the block's stream and
// loads every value back into another block.
TEST(RailingOpt, APresetHoldsOneChunkAndLoadsBackEveryValue)
{
    RecordingSysIO& io = RecordingSysIO::Installed();
    io.Reset();
    TempHome home;
    const std::string presets = UseFreshPresetTree(home);

    PopupRailingObjOpt saved;
    ChangeEveryValue(saved);
    saved.Refresh();
    PopupCellManager& popup = saved.PopupManagerM();
    popup.Refresh();
    io.AnswerInput("Balcony");
    popup.Select(popup.Count() - 2);

    ExpectOnePresetChunk(presets + "/Railing/Balcony.orbak", 0xc086d3a9425170c7u, Exported(saved));

    PopupRailingObjOpt loaded;
    loaded.PopupManagerM().Refresh();
    ASSERT_STREQ(loaded.PopupManager().Name(0), "Balcony.orbak");
    loaded.PopupManagerM().Select(0);
    ExpectSameValues(loaded, saved);
    g_opt.ResetObj();
    io.Reset();
}

} // namespace RailingOpt_test

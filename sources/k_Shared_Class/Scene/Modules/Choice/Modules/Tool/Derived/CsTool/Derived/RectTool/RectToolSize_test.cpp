#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"

namespace RectToolSize_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

class RectToolSizeTest : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }

    std::string Text(const RectToolSize& size)
    {
        DynamicString<char> name;
        EXPECT_TRUE(size.PresetName(name));
        return name.String();
    }

    LiveOpt m_opt;
};

} // namespace

// Both sizes in the global units, converted from document units; the
// signs do not show.
TEST_F(RectToolSizeTest, TheValueTextJoinsBothSizesInTheCurrentUnits)
{
    RectToolSize size;
    EXPECT_EQ(Text(size), "1.00[m] x 1.00[m]");

    RecordingSysIO::SetMasterScale(0.01);
    size.XM().m_value = 150.0;
    size.YM().m_value = 20.0;
    size.SignXM().m_value = -1;
    EXPECT_EQ(Text(size), "1.50[m] x 200.00[mm]");
    m_opt.SetUnits(11, 1);
    EXPECT_EQ(Text(size), "4.9[ft] x 0.7[ft]");

    DynamicString<char> name("Door ");
    EXPECT_TRUE(size.PresetName(name));
    EXPECT_STREQ(name.String(), "Door 4.9[ft] x 0.7[ft]");
}

TEST(RectToolSize, ThePopupVariantsKeepTheSizeAndListTheirOwnFolder)
{
    const struct {
        std::uint64_t key;
        const char* name;
    } cases[] = {{0x61300ef98eeb8bca, "PopupRectToolSize"},
                 {0x80d88ccb2ea38ba5, "PopupUvSize"},
                 {0x9a5d2b4f0bec4060, "PopupWindowSizeOpt"}};
    RectToolSize plain;
    plain.XM().m_value = 3;
    for (const auto& c : cases) {
        const std::unique_ptr<Cell> cell = ExpectRegisteredClass(c.key, c.name, 0xe51a343c738fc65fu);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->IsInherited<RectToolSize>());
        EXPECT_TRUE(cell->IsPopup());
        EXPECT_EQ(&cell->PopupManager(), &cell->PopupManagerM());
        RectToolSize& size = static_cast<RectToolSize&>(*cell);
        EXPECT_EQ(size.Tags().Count(), 4);
        size.XM().m_value = 3;
        EXPECT_EQ(Exported(size), Exported(plain)) << c.name;
    }
    EXPECT_FALSE(plain.IsPopup());
}

// An existing folder without presets: only the two commands. A preset file
// in the other kind's folder does not show.
TEST_F(RectToolSizeTest, AnEmptyPresetFolderListsOnlyTheCommands)
{
    const std::string presets = m_opt.Home() + "/Presets";
    std::filesystem::create_directories(presets + "/RectSize");
    std::filesystem::create_directories(presets + "/UvSize");
    std::ofstream(presets + "/UvSize/Tile.orbak") << "x";
    GlobalOpt& global = m_opt.Tree().GlobalM();
    global.PresetPathTypeM().m_value = 1;
    global.PresetPathM().Set(DynamicString<char>(presets.c_str()));

    PopupRectToolSize rect;
    PopupCellManager& popup = rect.PopupManagerM();
    popup.Refresh();
    ASSERT_EQ(popup.Count(), 2);
    EXPECT_STREQ(popup.Name(0), "<Save Preset>");
    EXPECT_STREQ(popup.Name(1), "<Open Folder>");

    PopupUvSize uv;
    uv.PopupManagerM().Refresh();
    ASSERT_EQ(uv.PopupManager().Count(), 3);
    EXPECT_STREQ(uv.PopupManager().Name(0), "Tile.orbak");
}

TEST(RectToolSizeDeathTest, ThePlainSizeHasNoPopupManager)
{
    RectToolSize size;
    EXPECT_ASRT(size.PopupManagerM(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

}  // namespace RectToolSize_test

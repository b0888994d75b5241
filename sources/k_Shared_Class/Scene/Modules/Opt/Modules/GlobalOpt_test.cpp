#include "Scene/Modules/Opt/Modules/GlobalOpt.h"

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Lib.h"
#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/TempDir.h"

namespace GlobalOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kPortAxisRows = {IntRow("PortAxis", 1)};

const std::vector<OptTagRow> kUnitsRows = {
    EnumRow("System", CellKey::ec_DistUnits, 0),
    IntRow("Digits", 2),
    IntRow("KnotDigits", 2),
};

const std::vector<OptTagRow> kGlobalRows = {
    EnumRow("PresetPathType", CellKey::ec_PresetPath, 0),
    NoDefault(TextRow("PresetPath", "")),
    GroupRow("Units", CellKey::UnitsData),
    GroupRow("PickPortAxis", CellKey::PortAxisOpt),
    IntRow("ButtonsEnabled", 1),
    IntRow("ButtonSizePix", 40),
    IntRow("ButtonGapPix", 2),
    IntRow("ButtonCornOffsetX", 0),
    IntRow("ButtonCornOffsetY", 20),
    IntRow("StatGObj", 1),
    IntRow("StatPan", 1),
    IntRow("StatMaterials", 1),
    IntRow("StatSceneWraps", 1),
    IntRow("MouseRay", 1),
    IntRow("WrapSnapBuff", 1),
    IntRow("LogBuild", 0),
    IntRow("LogUndo", 0),
    IntRow("LogWrapHierarchy", 0),
};

const char* const kRestartMessage = "Shape Library Directory updated!\nRestart the tool to take effect!";

std::string Text(const DynamicString<char>& text)
{
    return text.IsEmpty() ? std::string() : std::string(text.String());
}

// The preset path follows the plug-in folder that the recording service
// reports; the library makes its folders below it, all inside m_dir. The
// working folder is a temporary one too, so that a relative path would show.
class GlobalOptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sysio().Reset();
        m_old_cwd = std::filesystem::current_path();
        std::filesystem::current_path(m_cwd.Path());
    }
    void TearDown() override
    {
        s_lib_root.ResetObj();
        Sysio().Reset();
        std::filesystem::current_path(m_old_cwd);
    }

    static RecordingSysIO& Sysio() { return RecordingSysIO::Installed(); }

    // A group whose marks are clear.
    static std::unique_ptr<GlobalOpt> Clean()
    {
        auto global = std::make_unique<GlobalOpt>();
        global->HCell::Refresh();
        return global;
    }

    // Calls of the dialogs and messages, in order, as "op:text".
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (const RecordingSysIO::Call& c : Sysio().Calls())
            calls.push_back(c.op + ":" + c.text + (c.detail.empty() ? "" : "|" + c.detail));
        return calls;
    }

    TempHome m_home;
    TempDir m_dir;
    TempDir m_cwd;
    std::filesystem::path m_old_cwd;
};

using GlobalOptScale = GlobalOptTest;

} // namespace

TEST(PortAxisOpt, ANewGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(CellKey::PortAxisOpt, "PortAxisOpt", kPortAxisRows);
    PortAxisOpt axis;
    ExpectSetDefaultRestoresTheTable(axis, kPortAxisRows);
    // Marked even when the value was 1 already.
    axis.Refresh();
    axis.SetDefault();
    EXPECT_TRUE(axis.PortAxisTag().IsDirt());
}

// Any stored int is a code: nothing from a file may stop the process.
TEST(PortAxisOpt, PortAxisCodeTakesEveryInt)
{
    struct Case {
        int stored;
        int code;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 0}, {9, 1}, {-1, 7}, {-3, 5}, {-8, 0},
                          {-9, 7}, {-16, 0}, {INT_MAX, 7}, {INT_MIN, 0}, {INT_MIN + 1, 1}};
    PortAxisOpt axis;
    for (const Case& c : cases) {
        axis.PortAxisM().m_value = c.stored;
        EXPECT_EQ(axis.PortAxisCode().e, c.code) << c.stored;
    }
}

TEST(GlobalOpt, ANewGroupHoldsItsTableMarked)
{
    ExpectNewGroupByKey(CellKey::GlobalOpt, "GlobalOpt", kGlobalRows);
    GlobalOpt global;
    ExpectTable(global.Units(), kUnitsRows);
    ExpectTable(global.PickPortAxis(), kPortAxisRows);
    EXPECT_EQ(&global.Units().Parent(), &global.UnitsTag());
    EXPECT_EQ(&global.PickPortAxis().Parent(), &global.PickPortAxisTag());
}

// Objects connect their port axis to "PickPortAxis": it alone is an option
// tag, with the tag inside it.
TEST(GlobalOpt, OnlyThePortAxisIsAnOptionTag)
{
    GlobalOpt global;
    for (int i = 0; i < global.Tags().Count(); i++)
        EXPECT_EQ(TagAt(global, i).IsOpt(), i == 3) << kGlobalRows[static_cast<std::size_t>(i)].name;
    EXPECT_TRUE(global.PickPortAxis().PortAxisTag().IsOpt());
    EXPECT_FALSE(global.Units().SystemTag().IsOpt());
}

// "PresetPath" keeps its path; "PresetPathType" and the nested groups come
// back.
TEST(GlobalOpt, SetDefaultRestoresTheTableButKeepsThePath)
{
    GlobalOpt global;
    ExpectSetDefaultRestoresTheTable(global, kGlobalRows);
    ExpectTable(global.Units(), kUnitsRows);
    ExpectTable(global.PickPortAxis(), kPortAxisRows);
    EXPECT_EQ(Text(global.PresetPath().m_value), "/changed/folder");
    EXPECT_EQ(global.PresetPathType().Get(), 0);
}

TEST_F(GlobalOptScale, StreamRoundTripGivesBackEveryValue)
{
    for (double scale : {1.0, 0.01}) {
        RecordingSysIO::SetMasterScale(scale);
        GlobalOpt global;
        GlobalOpt fresh;
        ExpectStreamRoundTrip(global, fresh);
    }
}

TEST(GlobalOpt, TagIndexByNameMatchesExactly)
{
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"Units", 2}, {"LogWrapHierarchy", 17}, {"PresetPathType", 0}, {"PortAxis", -1},
                          {"units", -1}, {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GlobalOpt::TagIndexByName(c.name), c.index) << c.name;
}

TEST_F(GlobalOptTest, TheDefaultFolderIsThePluginFolderWithPresets)
{
    const std::string folder = m_dir.File("a/b");
    for (const std::string& plugin : {folder, folder + "/"}) {
        SCOPED_TRACE(plugin);
        s_lib_root.ResetObj();
        Sysio().SetPluginPath(plugin.c_str());
        std::unique_ptr<GlobalOpt> global = Clean();
        global->RefreshPresetPath();
        EXPECT_EQ(Text(global->PresetPath().m_value), folder + "/Presets");
        EXPECT_TRUE(global->PresetPathTag().IsDirt());

        // A new root, bound to the tag: it reads the path through it.
        ASSERT_TRUE(s_lib_root.IsObj());
        EXPECT_EQ(&s_lib_root->PresetPathTag().TagC(), &global->PresetPathTag());
        EXPECT_EQ(Text(s_lib_root->LibPath()), folder + "/Presets");
        EXPECT_EQ(s_lib_root->Libs().Count(), 11);
        EXPECT_TRUE(std::filesystem::is_directory(folder + "/Presets/ShapeLib1D"));
        EXPECT_TRUE(std::filesystem::is_directory(folder + "/Presets/ShingleRoof"));
        global->PresetPathM().m_value.SetString("/elsewhere");
        EXPECT_EQ(Text(s_lib_root->PresetPath()), "/elsewhere");
        s_lib_root.ResetObj();
    }
}

TEST_F(GlobalOptTest, AnUnchangedPathKeepsTheRoot)
{
    Sysio().SetPluginPath(m_dir.File("plugin").c_str());
    std::unique_ptr<GlobalOpt> global = Clean();
    global->RefreshPresetPath();
    ASSERT_TRUE(s_lib_root.IsObj());
    const Lib* root = &*s_lib_root;
    global->HCell::Refresh();
    global->RefreshPresetPath();
    EXPECT_EQ(&*s_lib_root, root);
    EXPECT_FALSE(global->PresetPathTag().IsDirt());

    // The refresh of the group runs it every time, marked or not.
    Sysio().SetPluginPath(m_dir.File("moved").c_str());
    global->Refresh();
    EXPECT_NE(&*s_lib_root, root);
    EXPECT_EQ(Text(global->PresetPath().m_value), m_dir.File("moved") + "/Presets");
    EXPECT_FALSE(global->IsDirt());
}

// Without a plug-in folder the path is emptied, unmarked, and the root
// stays; nothing is made in the working folder.
TEST_F(GlobalOptTest, NoPluginFolderEmptiesThePathAndKeepsTheRoot)
{
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed query" : "empty folder");
        Sysio().SetPluginPath(m_dir.File("plugin").c_str());
        std::unique_ptr<GlobalOpt> global = Clean();
        global->RefreshPresetPath();
        ASSERT_TRUE(s_lib_root.IsObj());
        const Lib* root = &*s_lib_root;
        global->HCell::Refresh();

        Sysio().SetPluginPath("");
        Sysio().SetPluginPathFails(fails);
        global->RefreshPresetPath();
        EXPECT_TRUE(global->PresetPath().m_value.IsEmpty());
        EXPECT_FALSE(global->PresetPathTag().IsDirt());
        EXPECT_EQ(&*s_lib_root, root);
        Sysio().SetPluginPathFails(false);
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_cwd.Path()));
}

TEST_F(GlobalOptTest, AUserFolderIsNeverRefreshed)
{
    Sysio().SetPluginPath(m_dir.File("plugin").c_str());
    std::unique_ptr<GlobalOpt> global = Clean();
    global->PresetPathTypeM() = 1;
    global->PresetPathM().m_value.SetString("/no/such/folder");
    global->RefreshPresetPath();
    global->Refresh();
    EXPECT_EQ(Text(global->PresetPath().m_value), "/no/such/folder");
    EXPECT_FALSE(global->PresetPathTag().IsDirt());
    EXPECT_FALSE(s_lib_root.IsObj());
}

// The refresh after SetDefault brings the default folder back.
TEST_F(GlobalOptTest, SetDefaultThenRefreshReturnsToTheDefaultFolder)
{
    Sysio().SetPluginPath(m_dir.File("plugin").c_str());
    std::unique_ptr<GlobalOpt> global = Clean();
    global->PresetPathTypeM() = 1;
    global->PresetPathM().m_value.SetString(m_dir.File("mine").c_str());
    global->SetDefault();
    EXPECT_EQ(Text(global->PresetPath().m_value), m_dir.File("mine"));
    global->Refresh();
    EXPECT_EQ(Text(global->PresetPath().m_value), m_dir.File("plugin") + "/Presets");
    EXPECT_TRUE(s_lib_root.IsObj());
}

TEST_F(GlobalOptTest, ACancelledFolderDialogChangesAndShowsNothing)
{
    std::unique_ptr<GlobalOpt> global = Clean();
    Sysio().CancelSelection();
    global->SelectShapeLibDir();
    EXPECT_EQ(Calls(), std::vector<std::string>{"SelectDir:Shape Library Directory"});
    EXPECT_FALSE(global->IsDirt());
    EXPECT_EQ(global->PresetPathType().Get(), 0);
    EXPECT_FALSE(s_lib_root.IsObj());
}

TEST_F(GlobalOptTest, ChoosingTheCurrentFolderOnlyMakesItTheUsers)
{
    const std::string current = m_dir.File("current");
    std::unique_ptr<GlobalOpt> global = Clean();
    global->PresetPathM().m_value.SetString(current.c_str());
    Sysio().AnswerSelection(current.c_str());
    global->SelectShapeLibDir();
    EXPECT_EQ(global->PresetPathType().Get(), 1);
    EXPECT_TRUE(global->PresetPathTypeTag().IsDirt());
    EXPECT_FALSE(global->PresetPathTag().IsDirt());
    EXPECT_FALSE(s_lib_root.IsObj());
    EXPECT_FALSE(std::filesystem::exists(current));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectDir:Shape Library Directory",
                                                 std::string("MessageA:") + kRestartMessage}));
}

TEST_F(GlobalOptTest, ANewFolderIsStoredAsChosenWithANewRoot)
{
    const std::string chosen = m_dir.File("chosen") + "/";
    std::unique_ptr<GlobalOpt> global = Clean();
    Sysio().AnswerSelection(chosen.c_str());
    global->SelectShapeLibDir();
    EXPECT_EQ(Text(global->PresetPath().m_value), chosen);
    EXPECT_TRUE(global->PresetPathTag().IsDirt());
    EXPECT_EQ(global->PresetPathType().Get(), 1);
    ASSERT_TRUE(s_lib_root.IsObj());
    EXPECT_EQ(&s_lib_root->PresetPathTag().TagC(), &global->PresetPathTag());
    const char* const folders[] = {"ShapeLib1D",      "ShapeLib2D",       "ShapeLib3D",     "ShapeLibWindow",
                                   "ShapeLibDoor",    "ShapeLibFence",    "ShapeLibColumn", "ShapeLibShingle",
                                   "ShapeLibElement", "ShapeLibFurniture", "ShingleRoof"};
    for (const char* folder : folders)
        EXPECT_TRUE(std::filesystem::is_directory(chosen + folder)) << folder;
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectDir:Shape Library Directory",
                                                 std::string("MessageA:") + kRestartMessage}));

    // Later refreshes leave the user's folder.
    Sysio().SetPluginPath(m_dir.File("plugin").c_str());
    global->Refresh();
    EXPECT_EQ(Text(global->PresetPath().m_value), chosen);
}

}  // namespace GlobalOpt_test

#include "C4D/_Commands/C4dCommand.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "PluginDesc/EntryHostClasses.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"

namespace C4dCommand_test {

namespace {

using orbak_host::Document;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

// The live options' work-UCS mode and grid switch, put back after the test.
class C4dCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module();
        m_mode = Snap().Mode().Get();
        m_grid = Snap().Grid().m_value;
    }
    void TearDown() override
    {
        Snap().ModeM() = m_mode;
        Snap().GridM().m_value = m_grid;
    }
    static SnapOpt& Snap() { return g_opt.ObjM().SnapDataM(); }

    int m_mode = 0;
    bool m_grid = false;
};

TEST_F(C4dCommandTest, StateCombinesTheCellsEnabledAndTicked)
{
    struct Case {
        int mode;
        bool grid;
        Int32 state;
    };
    // The grid command is enabled only with a work UCS (mode 1 or 2).
    const Case cases[] = {
        {1, true, 0x7FFFFFFF},
        {0, true, 0x3FFFFFFF},
        {2, false, 0x40000000},
        {0, false, 0},
    };
    C4dCmdObj_GridCmd grid;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.grid);
        Snap().ModeM() = c.mode;
        Snap().GridM().m_value = c.grid;
        EXPECT_EQ(grid.GetState(nullptr, nullptr), c.state);
    }
}

TEST_F(C4dCommandTest, ExecuteRunsTheCellOnTheDocumentsSceneAndAnswersTrue)
{
    Document* doc = H().NewDocument("Cmd");
    const int scenes = C4dScene::s_c4d_scenes.Count();
    // A disabled grid command still runs: Execute does not ask IsEnabled.
    Snap().ModeM() = 0;
    Snap().GridM().m_value = false;
    C4dCmdObj_GridCmd grid;
    std::size_t mark = H().Calls().size();
    EXPECT_TRUE(grid.Execute(Out<BaseDocument>(doc), nullptr));
    EXPECT_TRUE(Snap().Grid().m_value);
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"EventAdd(0)", "HostGeneralCall1416()"}));
    ASSERT_EQ(C4dScene::s_c4d_scenes.Count(), scenes + 1);
    EXPECT_EQ(C4dScene::s_c4d_scenes.Get(scenes).DocC4(), Out<BaseDocument>(doc));

    // A web command without an address opens nothing and still answers true.
    C4dCmdObj_WebForumCmd forum;
    mark = H().Calls().size();
    EXPECT_TRUE(forum.Execute(Out<BaseDocument>(doc), nullptr));
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"EventAdd(0)", "HostGeneralCall1416()"}));
    EXPECT_EQ(C4dScene::s_c4d_scenes.Count(), scenes + 1);
}

TEST(C4dCmdObj, EachEmbedsItsOwnCell)
{
    C4dCmdObj_WebSupportCmd support;
    C4dCmdObj_WebForumCmd forum;
    C4dCmdObj_ResetOptCmd reset;
    C4dCmdObj_AutoUcsCmd auto_ucs;
    C4dCmdObj_FixUcsCmd fix_ucs;
    C4dCmdObj_GridCmd grid;
    const std::pair<C4dCommand*, std::uint64_t> cases[] = {
        {&support, 0x0541c2fbe77aae27}, {&forum, 0xcee558d85c79abe5},   {&reset, 0xd69c2d24cd5e537d},
        {&auto_ucs, 0xf678e450527ccf98}, {&fix_ucs, 0xca19241c1d7004ad}, {&grid, 0xc7d1683ff4e9eb17},
    };
    for (const auto& [cmd, key] : cases)
        EXPECT_EQ(cmd->CmdM().CellSKey(), key);
}

} // namespace

} // namespace C4dCommand_test

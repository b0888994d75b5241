#include "Scene/Modules/Cmd/Derived/Option/OptionCmd.h"

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"

namespace OptionCmd_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

class OptionCmdTest : public ::testing::Test {
protected:
    void SetUp() override { RecordingSysIO::Installed().Reset(); }

    SnapOpt& Snap() { return opt.Tree().SnapDataM(); }
    // The tags' marks cleared, so that a command's mark shows.
    void ClearMarks() { opt.Tree().Refresh(); }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
};

TEST_F(OptionCmdTest, UcsCommandsToggleTheirOwnMode)
{
    struct Case {
        bool fix;
        int before, after;
    };
    const Case cases[] = {
        {false, 2, 1}, {false, 1, 0}, {false, 0, 1},
        {true, 1, 2},  {true, 2, 0},  {true, 0, 2},
    };
    AutoUcsCmd auto_cmd;
    FixUcsCmd fix_cmd;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fix << " " << c.before);
        Cmd& cmd = c.fix ? static_cast<Cmd&>(fix_cmd) : auto_cmd;
        Snap().ModeM() = c.before;
        ClearMarks();
        EXPECT_TRUE(cmd.IsEnabled());
        EXPECT_EQ(cmd.IsChecked(), c.before == (c.fix ? 2 : 1));
        cmd.Execute(scene);
        EXPECT_EQ(Snap().Mode().Get(), c.after);
        EXPECT_TRUE(Snap().ModeTag().IsDirt());
        EXPECT_EQ(cmd.IsChecked(), c.after != 0);
    }
}

TEST_F(OptionCmdTest, GridNeedsAWorkUcsAndFollowsItsSwitch)
{
    GridCmd cmd;
    for (int mode : {0, 1, 2})
        for (bool grid : {false, true}) {
            SCOPED_TRACE(testing::Message() << mode << " " << grid);
            Snap().ModeM() = mode;
            Snap().GridM().m_value = grid;
            EXPECT_EQ(cmd.IsEnabled(), mode != 0);
            EXPECT_EQ(cmd.IsChecked(), grid);
        }
    Snap().GridM().m_value = false;
    ClearMarks();
    cmd.Execute(scene);
    EXPECT_TRUE(Snap().Grid().m_value);
    EXPECT_TRUE(Snap().GridTag().IsDirt());
    cmd.Execute(scene);
    EXPECT_FALSE(Snap().Grid().m_value);
}

TEST_F(OptionCmdTest, ResetAsksFirst)
{
    ResetOptCmd cmd;
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_FALSE(cmd.IsChecked());
    RecordingSysIO& sysio = RecordingSysIO::Installed();
    Snap().SnapPixM().m_value = 99;

    sysio.AnswerQuestion(false);
    cmd.Execute(scene);
    EXPECT_EQ(Snap().SnapPix().m_value, 99);
    ASSERT_EQ(sysio.Calls().size(), 1u);
    EXPECT_EQ(sysio.Calls()[0].op, "Question");
    EXPECT_EQ(sysio.Calls()[0].text, "Reset ORBAK options to default?");
    EXPECT_EQ(sysio.Calls()[0].detail, "");

    sysio.AnswerQuestion(true);
    cmd.Execute(scene);
    EXPECT_EQ(Snap().SnapPix().m_value, 10);
    ASSERT_EQ(sysio.Calls().size(), 3u);
    EXPECT_EQ(sysio.Calls()[2].text, "Default options loaded!");
}

} // namespace

}  // namespace OptionCmd_test

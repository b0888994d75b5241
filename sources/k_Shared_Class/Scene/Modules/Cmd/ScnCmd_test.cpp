#include "Scene/Modules/Cmd/ScnCmd.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"

namespace ScnCmd_test {

namespace {

using namespace orbak_testing;
using Log = std::vector<std::string>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// Logs what it sees of the selection into the scene's log.
class TestScnCmd : public ScnCmd {
    CELL_HEAD_IDENTITY(0x7e57000000000010, ScnCmd::CellSKeyStat(), "TestScnCmd")

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override { return false; }
    const char* Apply(Scene& scene) override
    {
        static_cast<TestScene&>(scene).log.push_back("Apply " + std::to_string(scene.m_sel_wrap.Count()));
        return "Tested";
    }
};

class ScnCmdTest : public ::testing::Test {
protected:
    FakeDoc doc;
    TestScene scene{doc};
    TestScnCmd cmd;
};

TEST_F(ScnCmdTest, RunsApplyInOneStepNamedAfterTheClass)
{
    scene.NewFocus(TestObj::CellSKeyStat());
    scene.log.clear();
    cmd.Execute(scene);
    EXPECT_EQ(scene.log, (Log{"ResetPlatfTool", "UndoStarted TestScnCmd ScnCmd::Execute()", "SyncAll",
                              "RefreshWraps", "Apply 0", "UndoEnded TestScnCmd Tested"}));
    EXPECT_FALSE(scene.UndoC().IsActive());
}

TEST_F(ScnCmdTest, ApplySeesTheDocumentsSelection)
{
    const int a = doc.Add("A", 3);
    doc.Add("B", 2);
    const int c = doc.Add("C", 2);
    doc.selection = {c, a};
    cmd.Execute(scene);
    EXPECT_EQ(scene.log, (Log{"UndoStarted TestScnCmd ScnCmd::Execute()", "SyncAll", "RefreshWraps", "Apply 2",
                              "UndoEnded TestScnCmd Tested"}));
}

TEST_F(ScnCmdTest, StopsInsideAnOpenStep)
{
    scene.UndoM().UndoStarted(scene, "Other", "Test");
    EXPECT_ASRT(cmd.Execute(scene), "UndoStarted", "!m_active");
}

} // namespace

}  // namespace ScnCmd_test

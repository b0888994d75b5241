#include "Scene/Modules/BUndo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"

namespace BUndo_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

class BUndoTest : public ::testing::Test {
protected:
    BUndoTest() : wrap(scene, doc, doc.Add("Node", 2)) {}

    FakeDoc doc;
    TestScene scene{doc};
    FakeWrap wrap;
    BUndo& undo = scene.UndoM();
};

TEST_F(BUndoTest, AStepCarriesTheAnnouncements)
{
    EXPECT_FALSE(undo.IsActive());
    undo.UndoStarted(scene, "Step", "Here");
    EXPECT_TRUE(undo.IsActive());
    undo.WrapWillBeDeleted(wrap);
    undo.WrapNodeWillBeModified(wrap);
    undo.WrapMeshWillBeModified(wrap);
    EXPECT_TRUE(undo.IsActive());
    undo.UndoEnded(scene, "Step", "There");
    EXPECT_FALSE(undo.IsActive());
    EXPECT_EQ(scene.log, (std::vector<std::string>{"UndoStarted Step Here", "WrapWillBeDeleted",
                                                   "WrapNodeWillBeModified", "WrapMeshWillBeModified",
                                                   "UndoEnded Step There"}));

    // A reverted step ends as an ended one does, and the next may start.
    undo.UndoStarted(scene, "Step", "Here");
    undo.UndoEndedRevert(scene);
    EXPECT_FALSE(undo.IsActive());
    undo.UndoStarted(scene, "Step", "Here");
    EXPECT_TRUE(undo.IsActive());
}

TEST_F(BUndoTest, CallsOutOfOrderStop)
{
    EXPECT_ASRT(undo.UndoEnded(scene, "Step", "There"), "UndoEnded", "m_active");
    EXPECT_ASRT(undo.UndoEndedRevert(scene), "UndoEndedRevert", "m_active");
    EXPECT_ASRT(undo.WrapWillBeDeleted(wrap), "WrapWillBeDeleted", "m_active");
    EXPECT_ASRT(undo.WrapNodeWillBeModified(wrap), "WrapNodeWillBeModified", "m_active");
    EXPECT_ASRT(undo.WrapMeshWillBeModified(wrap), "WrapMeshWillBeModified", "m_active");
    EXPECT_ASRT(
        {
            undo.UndoStarted(scene, "Step", "Here");
            undo.UndoEnded(scene, "Step", "There");
            undo.UndoEnded(scene, "Step", "There");
        },
        "UndoEnded", "m_active");
    undo.UndoStarted(scene, "Step", "Here");
    EXPECT_ASRT(undo.UndoStarted(scene, "Step", "Here"), "UndoStarted", "!m_active");
}

} // namespace

}  // namespace BUndo_test

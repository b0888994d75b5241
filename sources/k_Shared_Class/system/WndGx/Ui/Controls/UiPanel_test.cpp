#include "system/WndGx/Ui/Controls/UiPanel.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiPanel_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

} // namespace

TEST(UiPanel, AMovedPanelRebuildsItsBackgroundAnUnmovedOneKeepsIt)
{
    orbak_testing::ToolkitWindow window;
    UiPanel* panel = static_cast<UiPanel*>(Cell::Create(CellKey::UiPanel));
    window.Root().ConnectAdd(panel);
    ASSERT_TRUE(window.Redraw());
    const auto& back = static_cast<const SfMeshGx&>(panel->m_back_mesh.Obj()).Triangles().pos_col;
    ASSERT_EQ(back.Count(), 6);
    EXPECT_EQ(back[0].color, 0xFF031622u);
    EXPECT_EQ(back[2].x, panel->Box().max.x);
    EXPECT_EQ(back[2].y, panel->Box().max.y);

    panel->m_back_mesh->ClearTriangles();
    panel->SetDirt();
    ASSERT_TRUE(window.Redraw());
    EXPECT_FALSE(panel->m_back_mesh->HasTriangles());

    FltBox2 moved = panel->Box();
    moved.min.x += 7;
    panel->SetBox(moved);
    panel->Refresh();
    ASSERT_EQ(back.Count(), 6);
    EXPECT_EQ(back[0].x, moved.min.x);
}

TEST(UiPanel, AHiddenPanelStillQueuesItsBackground)
{
    orbak_testing::ToolkitWindow window;
    UiPanel* panel = new UiPanel();
    window.Root().ConnectAdd(panel);
    panel->ConnectAdd(new UiPanel());
    ASSERT_TRUE(window.Redraw());
    UiPanel& child = static_cast<UiPanel&>(panel->ChildM(0));
    auto& list = static_cast<SfDrawGx&>(window.Root().DrawList.ObjM());
    const auto queued = [&](const MeshGx* mesh) {
        list.ClearList();
        panel->Draw();
        bool found = false;
        for (int i = 0; i < list.List().Count(); i++)
            found = found || list.List()[i].mesh == mesh;
        list.ClearList();
        return found;
    };
    EXPECT_TRUE(queued(&child.m_back_mesh.Obj()));
    panel->VisibleM().m_value = 0;
    EXPECT_TRUE(queued(&panel->m_back_mesh.Obj()));
    EXPECT_FALSE(queued(&child.m_back_mesh.Obj()));
}

} // namespace UiPanel_test

#include "system/WndGx/Ui/Controls/UiRoot.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/Soft_platf/SfRenderTargetGx.h"
#include "system/WndGx/Draw/Soft_platf/SfTextureGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiRoot_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

// Marks itself, and so its root, again in every refresh run.
class RestlessBox : public UiBox {
public:
    void Refresh() override
    {
        runs++;
        UiBox::Refresh();
        BoxTagM().SetDirt();
    }
    int runs = 0;
};

} // namespace

TEST(UiRoot, ANewSizeSetsTheViewportInTheSameRefresh)
{
    orbak_testing::ToolkitWindow window;
    ASSERT_TRUE(window.Redraw());
    const ViewportGx& viewport = window.Root().Viewport.Obj();
    EXPECT_EQ(viewport.right, 120);
    EXPECT_EQ(viewport.top, 120);
    window.Window().SetSize(200, 80);
    window.Window().Frame();
    EXPECT_EQ(viewport.left, 0);
    EXPECT_EQ(viewport.bottom, 0);
    EXPECT_EQ(viewport.right, 200);
    EXPECT_EQ(viewport.top, 80);
}

TEST(UiRoot, ARootMarkedByEveryRunStopsAfterThreeAndGoesOnNextFrame)
{
    orbak_testing::ToolkitWindow window;
    RestlessBox* box = new RestlessBox();
    window.Root().ConnectAdd(box);
    window.Window().Frame();
    EXPECT_EQ(box->runs, 3);
    EXPECT_TRUE(window.Window().IsDirt());
    window.Window().Frame();
    EXPECT_EQ(box->runs, 6);
}

TEST(UiRoot, ARootWithoutChildrenClearsToZeroAndRendersNothing)
{
    orbak_testing::ToolkitWindow window;
    static_cast<SfRenderTargetGx&>(window.Target()).ColorP()->Fill(0xFFFFFFFF);
    ASSERT_TRUE(window.Redraw());
    for (std::uint8_t byte : window.Rgb())
        ASSERT_EQ(byte, 0);
    const SfRenderTargetGx& target = static_cast<SfRenderTargetGx&>(window.Target());
    (void)target;
    window.Save("UiRoot_empty");
}

TEST(UiRoot, CreatedByKeyItHasItsDrawObjects)
{
    std::unique_ptr<Cell> made(Cell::Create(CellKey::UiRoot));
    ASSERT_NE(made, nullptr);
    const UiRoot& root = static_cast<const UiRoot&>(*made);
    EXPECT_TRUE(root.DrawList.IsObj());
    EXPECT_TRUE(root.OverlayList.IsObj());
    EXPECT_TRUE(root.Viewport.IsObj());
    EXPECT_TRUE(root.Font10->IsLoaded());
    EXPECT_TRUE(root.Font12Bold->IsLoaded());
    ASSERT_NE(root.DefaultMaterial->texture, nullptr);
    EXPECT_EQ(root.DefaultMaterial->texture->Width(), 16);
    EXPECT_EQ(root.m_focus.ObjP(), nullptr);
    EXPECT_EQ(root.m_timer.m_last_delta, 0);
    EXPECT_EQ(root.ChildLayoutType().m_value, 1);
}

TEST(UiRootDeathTest, AllocGxTwiceStops)
{
    EXPECT_ASRT(
        {
            UiRoot root;
            root.AllocGx();
            root.AllocGx();
        },
        "MoveObj", "m_obj==__null");
}

} // namespace UiRoot_test

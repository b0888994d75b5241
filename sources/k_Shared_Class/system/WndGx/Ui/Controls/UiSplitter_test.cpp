#include "system/WndGx/Ui/Controls/UiSplitter.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiSplitter_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::PointerEvent;

// A root of the given direction holding box, splitter, box, laid out.
class SplitWindow : public ::testing::Test {
protected:
    void Split(std::int32_t dir)
    {
        m_root.ChildLayoutTypeM().m_value = dir;
        m_root.Processing(UiBox_SplitTo2_Msg());
        ASSERT_TRUE(m_window.Redraw());
        m_splitter = &static_cast<UiSplitter&>(m_root.ChildM(1));
    }

    orbak_testing::ToolkitWindow m_window;
    UiRoot& m_root = m_window.Root();
    UiSplitter* m_splitter = nullptr;
};

} // namespace

TEST_F(SplitWindow, AHorizontalLineFollowsTheDragDownwards)
{
    Split(1);
    EXPECT_TRUE(m_splitter->IsHorz());
    const FltBox2& b = m_splitter->Box();
    EXPECT_FLOAT_EQ(b.SizeY(), 5);
    EXPECT_EQ(m_splitter->m_min_size.x, 5);
    m_splitter->ProcessWndEvent(PointerEvent(1, 60, 60));
    ASSERT_EQ(m_splitter->m_state, UiSplitter::dragging);
    const float before = m_splitter->SplitDistance();
    m_splitter->ProcessWndEvent(PointerEvent(10, 60, 45));
    EXPECT_FLOAT_EQ(m_splitter->SplitDistance(), before + 15);
    m_splitter->ProcessWndEvent(PointerEvent(10, 60, 200));
    EXPECT_FLOAT_EQ(m_splitter->SplitDistance(), before - 140);
}

TEST_F(SplitWindow, AVerticalLineFollowsTheDragToTheRight)
{
    Split(0);
    EXPECT_FALSE(m_splitter->IsHorz());
    m_splitter->ProcessWndEvent(PointerEvent(14, 60, 60));
    ASSERT_EQ(m_splitter->m_state, UiSplitter::dragging);
    const float before = m_splitter->SplitDistance();
    m_splitter->ProcessWndEvent(PointerEvent(10, 70, 20));
    EXPECT_FLOAT_EQ(m_splitter->SplitDistance(), before + 10);
}

TEST_F(SplitWindow, StatesByEvent)
{
    Split(1);
    // A press elsewhere starts nothing.
    EXPECT_FALSE(m_splitter->ProcessWndEvent(PointerEvent(1, 60, 10)));
    EXPECT_EQ(m_splitter->m_state, UiSplitter::idle);
    EXPECT_TRUE(m_splitter->ProcessWndEvent(PointerEvent(7, 60, 60)));
    EXPECT_EQ(m_splitter->m_state, UiSplitter::hover);
    EXPECT_TRUE(m_root.m_timer.IsConnected(m_splitter->ThisSM()));
    m_splitter->ProcessWndEvent(PointerEvent(1, 60, 60));
    EXPECT_TRUE(m_splitter->ProcessWndEvent(PointerEvent(7, 60, 60)));
    EXPECT_EQ(m_splitter->m_state, UiSplitter::dragging);
    EXPECT_FALSE(m_splitter->ProcessWndEvent(PointerEvent(2, 60, 10)));
    EXPECT_EQ(m_splitter->m_state, UiSplitter::idle);
    m_splitter->ProcessWndEvent(PointerEvent(1, 60, 60));
    EXPECT_TRUE(m_splitter->ProcessWndEvent(PointerEvent(2, 60, 60)));
    EXPECT_EQ(m_splitter->m_state, UiSplitter::hover);
    m_splitter->ProcessWndEvent(PointerEvent(16, 0, 0));
    EXPECT_EQ(m_splitter->m_state, UiSplitter::idle);
    EXPECT_FALSE(m_splitter->ProcessWndEvent(PointerEvent(10, 60, 60)));
}

TEST_F(SplitWindow, DraggingBetweenTwoStretchBoxesMovesTheirBoundaryWithThePointer)
{
    Split(1);
    const UiBox& upper = m_root.ChildCast<UiBox>(0);
    const UiBox& lower = m_root.ChildCast<UiBox>(2);
    EXPECT_FLOAT_EQ(upper.Box().min.y, 62.5f);
    const float weights = upper.Layout().m_default + lower.Layout().m_default;
    m_window.Window().AddEvent(new WndEvent(PointerEvent(1, 60, 60)));
    m_window.Window().AddEvent(new WndEvent(PointerEvent(10, 60, 90)));
    ASSERT_TRUE(m_window.Redraw());
    // The grab stays 2.5 below the splitter's top.
    EXPECT_NEAR(m_splitter->Box().max.y, 92.5f, 1e-4);
    EXPECT_NEAR(upper.Box().min.y, 92.5f, 1e-4);
    EXPECT_NEAR(lower.Box().max.y, 87.5f, 1e-4);
    EXPECT_NEAR(lower.Box().min.y, 0, 1e-4);
    EXPECT_FLOAT_EQ(upper.Layout().m_default + lower.Layout().m_default, weights);
    m_window.Save("UiSplitter_dragged");

    // Beyond the parent the first box stops at its lower bound.
    m_window.Window().AddEvent(new WndEvent(PointerEvent(10, 60, 300)));
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_NEAR(upper.Box().SizeY(), 0, 1e-4);
    EXPECT_NEAR(lower.Box().SizeY(), 115, 1e-4);
    // Released, the boxes keep their sizes.
    m_window.Window().AddEvent(new WndEvent(PointerEvent(2, 60, 300)));
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(m_splitter->m_state, UiSplitter::idle);
    EXPECT_NEAR(lower.Box().SizeY(), 115, 1e-4);
}

} // namespace UiSplitter_test

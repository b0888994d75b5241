#include "system/WndGx/Ui/Controls/UiScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiScroll.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiScrollView_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::ActiveBox;
using orbak_testing::PointerEvent;

// A content box that wants a height and counts the events it hears.
class Content : public UiBox {
public:
    explicit Content(float height) : UiBox(ec_LayHV(1), SizeOfKind(UiBoxSize::stretch))
    {
        FltParamCell size;
        size.SetValue(height);
        size.SizeKind = UiBoxSize::custom;
        ConnectAdd(new UiBox(ec_LayHV(-1), size));
    }
    bool ProcessWndEvent(const WndEvent& ev) override
    {
        kinds.push_back(ev.Kind);
        return UiBox::ProcessWndEvent(ev);
    }
    std::vector<std::int32_t> kinds;
};

// A view filling a window 100 × 200 over a content of the given height.
class ScrollViewWindow : public ::testing::Test {
protected:
    void Make(float height)
    {
        m_view = static_cast<UiScrollView*>(Cell::Create(CellKey::UiScrollView));
        m_window.Root().ConnectAdd(m_view);
        m_content = new Content(height);
        m_view->ConnectAdd(m_content);
        ASSERT_TRUE(m_window.Redraw());
        ASSERT_FLOAT_EQ(m_view->Box().SizeY(), 200);
    }
    float Offset() const { return m_view->ViewOffsetY().m_value; }

    orbak_testing::ToolkitWindow m_window{100, 200};
    UiScrollView* m_view = nullptr;
    Content* m_content = nullptr;
};

TEST_F(ScrollViewWindow, StepsStopAtTheEndOfTheContentWhichSpansBelowTheView)
{
    Make(500);
    EXPECT_TRUE(m_view->IsButtonVisible());
    m_view->ProcessSetPos(290);
    m_view->ProcessScroll(1);
    EXPECT_FLOAT_EQ(Offset(), 300);
    ASSERT_TRUE(m_window.Redraw());
    const FltBox2& v = m_view->Box();
    const FltBox2& c = m_content->Box();
    EXPECT_FLOAT_EQ(c.min.x, v.min.x);
    EXPECT_FLOAT_EQ(c.max.x, v.max.x);
    EXPECT_FLOAT_EQ(c.min.y, v.max.y - 200);
    EXPECT_FLOAT_EQ(c.max.y, v.max.y + 300);
    m_view->ProcessScroll(-2);
    EXPECT_FLOAT_EQ(Offset(), 250);
    m_view->ProcessScroll(-20);
    EXPECT_FLOAT_EQ(Offset(), 0);
}

TEST_F(ScrollViewWindow, LowerContentIsStretchedAndItsOffsetForcedToZeroUnmarked)
{
    Make(50);
    EXPECT_FALSE(m_view->IsButtonVisible());
    m_view->ViewOffsetYM().m_value = 400;
    UiBox::InvalidateLayout(*m_view);
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FLOAT_EQ(Offset(), 0);
    EXPECT_FALSE(m_view->ViewOffsetYTag().IsDirt());
    EXPECT_FLOAT_EQ(m_content->Box().min.y, m_view->Box().min.y);
    EXPECT_FLOAT_EQ(m_content->Box().max.y, m_view->Box().max.y);
}

TEST_F(ScrollViewWindow, TheWheelScrollsByWholeStepsInsideOnly)
{
    Make(500);
    WndEvent wheel = PointerEvent(21, 50, 100);
    struct Case {
        float delta, x, expected;
        bool handled;
    } const cases[] = {{-2, 50, 50, true}, {0.5f, 50, 50, true}, {-1.9f, 50, 75, true}, {1, 150, 75, false}};
    for (const Case& c : cases) {
        wheel.WheelDelta = c.delta;
        wheel.X = c.x;
        EXPECT_EQ(m_view->ProcessWndEvent(wheel), c.handled) << c.delta;
        EXPECT_FLOAT_EQ(Offset(), c.expected) << c.delta;
    }
}

TEST_F(ScrollViewWindow, PointerEventsOutsideTheViewNeverReachTheContent)
{
    Make(500);
    // Below the view, where the content reaches.
    for (std::int32_t kind : {1, 3, 5, 8, 9, 12, 13, 14}) {
        m_content->kinds.clear();
        EXPECT_FALSE(m_view->ProcessWndEvent(PointerEvent(kind, 50, -100))) << kind;
        EXPECT_TRUE(m_content->kinds.empty()) << kind;
        m_view->ProcessWndEvent(PointerEvent(kind, 50, 100));
        EXPECT_EQ(m_content->kinds, std::vector<std::int32_t>{kind}) << kind;
    }
    for (std::int32_t kind : {2, 7, 10, 16}) {
        m_content->kinds.clear();
        m_view->ProcessWndEvent(PointerEvent(kind, 50, -100));
        EXPECT_EQ(m_content->kinds, std::vector<std::int32_t>{kind}) << kind;
    }
}

TEST_F(ScrollViewWindow, TheArrowMessagesStepTheView)
{
    Make(500);
    m_view->Processing(UiScrollView_ScrollDown_Msg());
    m_view->Processing(UiScrollView_ScrollDown_Msg());
    m_view->Processing(UiScrollView_ScrollUp_Msg());
    EXPECT_FLOAT_EQ(Offset(), 25);
}

TEST(UiScrollView, WithoutAChildNothingMovesAndTheArrowsShow)
{
    orbak_testing::ToolkitWindow window{100, 200};
    UiScrollView* view = new UiScrollView(UiBox::SizeOfKind(UiBoxSize::stretch));
    window.Root().ConnectAdd(view);
    ASSERT_TRUE(window.Redraw());
    EXPECT_TRUE(view->IsButtonVisible());
    view->ProcessScroll(3);
    EXPECT_TRUE(view->ProcessWndEvent(PointerEvent(21, 50, 100)));
    EXPECT_FLOAT_EQ(view->ViewOffsetY().m_value, 0);
    EXPECT_TRUE(window.Redraw());
}

TEST(UiScrollView, MadeByKeyAndBeforeLayoutTheOffsetIsStoredUnclamped)
{
    UiScrollView* view = static_cast<UiScrollView*>(Cell::Create(CellKey::UiScrollView));
    EXPECT_EQ(view->ChildLayoutType().m_value, 1);
    EXPECT_FLOAT_EQ(view->ViewOffsetY().m_value, 0);
    // The relative Layout's lower bound is a line.
    EXPECT_FLOAT_EQ(view->Layout().m_range.Get(0), 20);
    view->ConnectAdd(new Content(500));
    view->ProcessSetPos(1000);
    EXPECT_FLOAT_EQ(view->ViewOffsetY().m_value, 1000);
    view->SetDefault();
    EXPECT_FLOAT_EQ(view->ViewOffsetY().m_value, 1000);
    delete view;
}

TEST(UiScrollViewDeathTest, ASecondChildStops)
{
    UiScrollView view(UiBox::SizeOfKind(UiBoxSize::stretch));
    view.ConnectAdd(new UiBox());
    view.ConnectAdd(new UiBox());
    EXPECT_DEATH(view.ProcessSetPos(1), "Scroll view must have at most one box as a child!");
    EXPECT_DEATH(view.IsButtonVisible(), "IsButtonVisible");
}

TEST(UiScrollView, TheVisibilityQueryReadsAViewOrABool)
{
    UiScrollView view(UiBox::SizeOfKind(UiBoxSize::stretch));
    UiScrollView_Button_Vis_Act act;
    act.Processing(view);
    EXPECT_TRUE(act.m_value);
    BoolCell off;
    act.Processing(off);
    EXPECT_FALSE(act.m_value);
    act.Processing(FloatCell());
    EXPECT_FALSE(act.m_value);
}

TEST(UiScrollView, BuildLinksArrowsAndBarToTheView)
{
    orbak_testing::ToolkitWindow window{120, 300};
    UiBox* parent = new UiBox();
    window.Root().ConnectAdd(parent);
    Content* content = new Content(500);
    UiScrollView* view = UiScrollView::Build(UiBox::SizeOfKind(UiBoxSize::stretch), *parent, *content);
    ASSERT_EQ(parent->ChildCount(), 1);
    UiBox& outer = static_cast<UiBox&>(parent->ChildM(0));
    EXPECT_EQ(outer.ChildLayoutType().m_value, 0);
    ASSERT_EQ(outer.ChildCount(), 2);
    UiBox& column = static_cast<UiBox&>(outer.ChildM(0));
    EXPECT_EQ(column.ChildLayoutType().m_value, 1);
    ASSERT_EQ(column.ChildCount(), 3);
    EXPECT_EQ(&column.ChildM(1), view);
    EXPECT_EQ(&view->ChildM(0), content);
    ASSERT_EQ(outer.ChildM(1).CellSKey(), CellKey::UiScroll);
    UiScroll& bar = static_cast<UiScroll&>(outer.ChildM(1));
    EXPECT_TRUE(bar.Vertical().m_value);
    ASSERT_TRUE(window.Redraw());

    const char* titles[] = {"[ up ]", "[ down ]"};
    const std::uint64_t msgs[] = {CellKey::UiScrollView_ScrollUp_Msg, CellKey::UiScrollView_ScrollDown_Msg};
    for (int i = 0; i < 2; i++) {
        ASSERT_EQ(column.ChildM(2 * i).CellSKey(), CellKey::UiButton);
        UiButton& arrow = static_cast<UiButton&>(column.ChildM(2 * i));
        EXPECT_STREQ(arrow.Title().m_value.String(), titles[i]);
        EXPECT_FLOAT_EQ(arrow.Box().SizeY(), 20);
        EXPECT_EQ(arrow.Flags().m_flags, UiButton::push | UiButton::transparent);
        EXPECT_EQ(arrow.m_on_msg->CellSKey(), msgs[i]);
        EXPECT_EQ(&arrow.m_on_target.Obj(), view);
        EXPECT_EQ(arrow.m_visible_msg->CellSKey(), CellKey::UiScrollView_Button_Vis_Act);
        EXPECT_EQ(&arrow.m_visible_target.Obj(), view);
    }
    // The bar follows the view's offset over the content's height.
    view->ProcessSetPos(100);
    ASSERT_TRUE(window.Redraw());
    EXPECT_FLOAT_EQ(bar.Measure().pos, 100);
    EXPECT_FLOAT_EQ(bar.Measure().range, 500);
    EXPECT_FLOAT_EQ(bar.Measure().view, view->Box().SizeY());
    bar.PosYDirt().m_value = 40;
    EXPECT_FLOAT_EQ(view->ViewOffsetY().m_value, 40);
}

}  // namespace

}  // namespace UiScrollView_test

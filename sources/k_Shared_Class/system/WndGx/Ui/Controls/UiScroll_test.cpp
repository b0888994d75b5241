#include "system/WndGx/Ui/Controls/UiScroll.h"

#include <gtest/gtest.h>

#include <memory>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiScroll_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::PointerEvent;

using orbak_testing::ActiveBox;

// A vertical bar over (0, 0)-(10, 200) in a window, linked to a position
// of 150 in a content 500 high seen 200 at a time.
class ScrollWindow : public ::testing::Test {
protected:
    ScrollWindow()
        : m_pos(new Tag("Offset", &m_values, new FloatCell())), m_range(new Tag("Content", &m_values, new FltBox2())),
          m_view(new Tag("Page", &m_values, new FltBox2()))
    {
        m_bar = static_cast<UiScroll*>(Cell::Create(CellKey::UiScroll));
        m_window.Root().ConnectAdd(m_bar);
        m_pos->CellTM<FloatCell>().m_value = 150;
        m_range->CellTM<FltBox2>() = ActiveBox(0, 0, 10, 500);
        m_view->CellTM<FltBox2>() = ActiveBox(0, 0, 10, 200);
        EXPECT_TRUE(m_window.Redraw());
    }
    void Link()
    {
        m_bar->SetPosY(*m_pos);
        m_bar->SetRange(*m_range);
        m_bar->SetView(*m_view);
    }
    void Place()
    {
        m_bar->SetBox(ActiveBox(0, 0, 10, 200));
        m_bar->Refresh();
    }
    float Pos() const { return m_pos->CellT<FloatCell>().m_value; }

    HCell m_values;
    std::unique_ptr<Tag> m_pos, m_range, m_view;
    orbak_testing::ToolkitWindow m_window{120, 220};
    UiScroll* m_bar = nullptr;
};

} // namespace

TEST_F(ScrollWindow, TheThumbAndTheDragFollowTheLinkedNumbers)
{
    Link();
    Place();
    const FltBox2& strip = m_bar->ActiveBox();
    EXPECT_FLOAT_EQ(strip.min.x, 2);
    EXPECT_FLOAT_EQ(strip.max.x, 10);
    const auto& quad = static_cast<const SfMeshGx&>(m_bar->m_mesh.Obj()).Triangles().pos_col;
    ASSERT_EQ(quad.Count(), 6);
    EXPECT_NEAR(quad[0].x, 4.4f, 1e-5);
    EXPECT_NEAR(quad[1].x, 7.6f, 1e-5);
    EXPECT_FLOAT_EQ(quad[0].y, 60);
    EXPECT_FLOAT_EQ(quad[2].y, 140);

    EXPECT_TRUE(m_bar->ProcessWndEvent(PointerEvent(1, 5, 100)));
    EXPECT_EQ(m_bar->m_state, UiScroll::dragging);
    EXPECT_FLOAT_EQ(m_bar->m_grab, -40);
    EXPECT_FLOAT_EQ(Pos(), 150);
    EXPECT_TRUE(m_bar->ProcessWndEvent(PointerEvent(10, 5, 50)));
    EXPECT_FLOAT_EQ(Pos(), 275);
    m_bar->ProcessWndEvent(PointerEvent(2, 5, 50));
    EXPECT_EQ(m_bar->m_state, UiScroll::over_bar);

    m_bar->ProcessWndEvent(PointerEvent(1, 5, 190));
    EXPECT_FLOAT_EQ(m_bar->m_grab, -40);
    EXPECT_FLOAT_EQ(Pos(), 0);
}

TEST_F(ScrollWindow, UnlinkedTheThumbFillsTheTrackAndAZeroRangeIsATiny)
{
    Place();
    UiScroll::Model m = m_bar->Measure();
    EXPECT_EQ(m.pos, 0);
    EXPECT_EQ(m.view, 1);
    EXPECT_EQ(m.range, 1);
    EXPECT_FLOAT_EQ(m.size, 200);
    m_bar->ProcessWndEvent(PointerEvent(1, 5, 20));
    m_bar->ProcessWndEvent(PointerEvent(10, 5, 150));

    m_range->CellTM<FltBox2>() = ActiveBox(0, 0, 10, 0);
    Link();
    m = m_bar->Measure();
    EXPECT_FLOAT_EQ(m.range, 0.001f);
    EXPECT_EQ(m.max_pos, 0);
    m_bar->ProcessWndEvent(PointerEvent(1, 5, 20));
    EXPECT_EQ(Pos(), 0);
}

TEST_F(ScrollWindow, AFullyTransparentColourIsNotDrawnAndResetsToIdle)
{
    Place();
    m_bar->m_state = UiScroll::over_box;
    m_bar->m_color.SetColor(0x00FFFFFF);
    m_bar->SetDirt();
    m_bar->Refresh();
    EXPECT_EQ(m_bar->m_state, UiScroll::idle);
    auto& list = static_cast<SfDrawGx&>(m_window.Root().DrawList.ObjM());
    list.ClearList();
    m_bar->Draw();
    for (int i = 0; i < list.List().Count(); i++)
        EXPECT_NE(list.List()[i].mesh, &m_bar->m_mesh.Obj());
    list.ClearList();
}

TEST(UiScrollDeath, LinkingAPositionThatIsNoFloatStops)
{
    UiScroll bar;
    HCell values;
    Tag wrong("Name", &values, new IntCell());
    EXPECT_DEATH(bar.SetPosY(wrong), "EX_TAG is initalized with incompatible type!");
}

} // namespace UiScroll_test

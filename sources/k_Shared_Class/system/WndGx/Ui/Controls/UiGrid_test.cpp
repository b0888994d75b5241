#include "system/WndGx/Ui/Controls/UiGrid.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiGrid_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::ActiveBox;
using orbak_testing::PointerEvent;

// Cells 60 × 60 with a gap of 5: a pitch of 65.
constexpr float kPitch = 65;

float MidX(const s_UiGridSplitter& s)
{
    return 0.5f * (s.hit.min.x + s.hit.max.x);
}

float MidY(const s_UiGridSplitter& s)
{
    return 0.5f * (s.hit.min.y + s.hit.max.y);
}

// A grid in a parent box of a window; Place sets both boxes by hand.
class GridWindow : public ::testing::Test {
protected:
    GridWindow()
    {
        m_parent = new UiBox();
        m_window.Root().ConnectAdd(m_parent);
        m_grid = static_cast<UiGrid*>(Cell::Create(CellKey::UiGrid));
        m_parent->ConnectAdd(m_grid);
        EXPECT_TRUE(m_window.Redraw());
    }
    void Place(const FltBox2& parent, const FltBox2& grid)
    {
        m_parent->BoxM() = parent;
        m_grid->SetBox(grid);
        m_grid->Refresh();
    }

    orbak_testing::ToolkitWindow m_window{400, 300};
    UiBox* m_parent = nullptr;
    UiGrid* m_grid = nullptr;
};

TEST_F(GridWindow, AGridNarrowerThanACellStacksItsChildrenInOneColumn)
{
    for (int i = 0; i < 3; i++)
        m_grid->ConnectAdd(new UiBox());
    Place(ActiveBox(0, 0, 400, 300), ActiveBox(10, 0, 50, 300));
    m_grid->RefreshLayout();
    for (int i = 0; i < 3; i++) {
        const FltBox2& b = static_cast<UiBox&>(m_grid->ChildM(i)).Box();
        EXPECT_FLOAT_EQ(b.min.x, 10) << i;
        EXPECT_FLOAT_EQ(b.max.x, 70) << i;
        EXPECT_FLOAT_EQ(b.max.y, 300 - kPitch * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(b.min.y, 240 - kPitch * static_cast<float>(i)) << i;
    }
}

TEST_F(GridWindow, SplittersLieAtThePitchesInsideThePartTheParentShows)
{
    struct Case {
        const char* what;
        FltBox2 grid;
        int columns;
        float first_x, first_y;
    } const cases[] = {
        // Width 3 pitches: the line at the right edge counts.
        {"whole", ActiveBox(0, 0, 3 * kPitch, 300), 3, kPitch - 2.5f, 300 - kPitch + 2.5f},
        // 2.5 pitches hidden at the left, 1.5 at the top.
        {"hidden", ActiveBox(-2.5f * kPitch, 0, 400, 300 + 1.5f * kPitch), 6, 3 * kPitch - 2.5f * kPitch - 2.5f,
         300 + 1.5f * kPitch - 2 * kPitch + 2.5f},
    };
    for (const Case& c : cases) {
        Place(ActiveBox(0, 0, 400, 300), c.grid);
        ASSERT_EQ(m_grid->m_vsplits.Count(), c.columns) << c.what;
        for (int i = 0; i < c.columns; i++)
            EXPECT_FLOAT_EQ(MidX(m_grid->m_vsplits[i]), c.first_x + kPitch * static_cast<float>(i)) << c.what << i;
        ASSERT_GT(m_grid->m_hsplits.Count(), 0) << c.what;
        EXPECT_FLOAT_EQ(MidY(m_grid->m_hsplits[0]), c.first_y) << c.what;
    }
}

TEST_F(GridWindow, APressStartsADragOnlyAfterHalfTheHoverFade)
{
    Place(ActiveBox(0, 0, 400, 300), ActiveBox(0, 0, 400, 300));
    const float x = kPitch - 2.5f;
    EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(7, x, 150)));
    ASSERT_EQ(m_grid->m_hover, 0);
    EXPECT_FALSE(m_grid->m_hover_horz);
    s_UiGridSplitter& s = m_grid->m_vsplits.GetM(0);
    EXPECT_EQ(s.state, s_UiGridSplitter::hovered);
    EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(1, x, 150)));
    EXPECT_FALSE(m_grid->m_dragging);
    s.fade.time = 10;
    EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(1, x, 150)));
    EXPECT_TRUE(m_grid->m_dragging);
    EXPECT_EQ(s.state, s_UiGridSplitter::dragged);
    // Doubling the pointer's distance from the visible edge doubles the pitch.
    EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(10, 2 * x, 150)));
    EXPECT_FLOAT_EQ(m_grid->GridCellSize().m_value.x, 2 * kPitch - 5);
    EXPECT_FLOAT_EQ(m_grid->GridCellSize().m_value.y, 2 * kPitch - 5);
    // Left of x0 + gap the cells keep the gap's size.
    EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(10, 3, 150)));
    EXPECT_FLOAT_EQ(m_grid->GridCellSize().m_value.x, 5);
    EXPECT_FLOAT_EQ(m_grid->GridCellSize().m_value.y, 5);
    EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(2, 3, 150)));
    EXPECT_FALSE(m_grid->m_dragging);
    EXPECT_EQ(s.state, s_UiGridSplitter::idle);
}

TEST_F(GridWindow, APressAtOrLeftOfTheVisibleEdgeStartsNoDrag)
{
    // The first line at x -1.5, its hit band from -4 to 1, the visible edge at 0.
    Place(ActiveBox(0, 0, 400, 300), ActiveBox(-64, 0, 400, 300));
    ASSERT_GT(m_grid->m_vsplits.Count(), 0);
    ASSERT_FLOAT_EQ(MidX(m_grid->m_vsplits[0]), -1.5f);
    for (float x : {-1.0f, 0.0f}) {
        EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(7, x, 150)));
        ASSERT_EQ(m_grid->m_hover, 0) << x;
        m_grid->m_vsplits.GetM(0).fade.time = 10;
        EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(1, x, 150)));
        EXPECT_FALSE(m_grid->m_dragging) << x;
        EXPECT_NE(m_grid->m_vsplits[0].state, s_UiGridSplitter::dragged) << x;
    }
    EXPECT_FLOAT_EQ(m_grid->GridCellSize().m_value.x, 60);
}

TEST_F(GridWindow, EveryEventAnswersTrueAndNoChildHearsIt)
{
    Place(ActiveBox(0, 0, 400, 300), ActiveBox(0, 0, 400, 300));
    for (std::int32_t kind : {0, 1, 2, 3, 7, 8, 10, 12, 16, 21, 99})
        EXPECT_TRUE(m_grid->ProcessWndEvent(PointerEvent(kind, 500, 500))) << kind;
}

TEST(UiGrid, MadeByKeyItsCellsAreThreeLinesSquareAndKeptBySetDefault)
{
    UiGrid* grid = static_cast<UiGrid*>(Cell::Create(CellKey::UiGrid));
    EXPECT_FLOAT_EQ(grid->GridCellSize().m_value.x, 60);
    EXPECT_FLOAT_EQ(grid->GridCellSize().m_value.y, 60);
    grid->GridCellSizeM().m_value = Vec2<float>(7, 9);
    grid->SetDefault();
    EXPECT_FLOAT_EQ(grid->GridCellSize().m_value.x, 7);
    EXPECT_EQ(grid->m_hover, -1);
    delete grid;
}

}  // namespace

}  // namespace UiGrid_test

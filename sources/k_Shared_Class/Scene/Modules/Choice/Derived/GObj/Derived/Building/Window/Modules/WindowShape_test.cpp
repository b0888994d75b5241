#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WallDepthEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"

namespace WindowShape_test {

namespace {

using namespace orbak_testing;
using Chain = WindowShape::Chain;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

constexpr double kTol = 1e-9;

struct Box2 {
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();
};

// The extent of a chain, sampled along every segment.
Box2 Extent(const Chain& chain)
{
    Box2 b;
    for (int i = 0; i < chain.Count(); i++) {
        const BaseSegment<double>& s = chain.Get(i);
        for (int k = 0; k <= 16; k++) {
            const Vec3<double> p = s.CalcPnt(s.StartT() + (s.EndT() - s.StartT()) * k / 16);
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
        }
    }
    return b;
}

void ExpectExtent(const Chain& chain, double x0, double y0, double x1, double y1, double tol = kTol)
{
    const Box2 b = Extent(chain);
    EXPECT_NEAR(b.x0, x0, tol);
    EXPECT_NEAR(b.y0, y0, tol);
    EXPECT_NEAR(b.x1, x1, tol);
    EXPECT_NEAR(b.y1, y1, tol);
}

// Each segment starts where the one before ends, the last ends at the first.
void ExpectClosed(const Chain& chain)
{
    ASSERT_TRUE(chain.IsCount());
    for (int i = 0; i < chain.Count(); i++) {
        const Vec3<double> a = chain.Get(i).EndCP();
        const Vec3<double> b = chain.GetMod(i + 1).StartCP();
        EXPECT_NEAR(a.x, b.x, 1e-7) << i;
        EXPECT_NEAR(a.y, b.y, 1e-7) << i;
    }
}

struct Options {
    WindowShapeOpt shape;
    PopupRectToolSize size;

    Options(int top_type, double slope, int hcount = 1, int vcount = 1)
    {
        shape.TopTypeM() = top_type;
        shape.TopSlopeM().m_value = slope;
        shape.HCountM().m_value = hcount;
        shape.VCountM().m_value = vcount;
    }
};

} // namespace

// HCount fields one above the other, VCount side by side.
TEST(WindowShape, AFlatTopIsAGridOfBarsAndPanes)
{
    const struct {
        int hcount;
        int vcount;
        int rows;
        int row_segs;
        int cols;
        int col_segs;
    } cases[] = {{1, 1, 2, 1, 2, 1}, {2, 3, 3, 3, 4, 2}, {0, -4, 2, 1, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hcount * 10 + c.vcount);
        Options o(0, std::numbers::pi / 4, c.hcount, c.vcount);
        const WindowShape shape(o.shape, o.size, 0, 0, 0, 0);
        ASSERT_EQ(shape.m_rows.Count(), c.rows);
        ASSERT_EQ(shape.m_cols.Count(), c.cols);
        for (int r = 0; r < c.rows; r++) {
            EXPECT_EQ(shape.m_rows.Get(r).Count(), c.row_segs);
            EXPECT_NEAR(shape.m_rows.Get(r).Get(0).StartCP().y, -0.5 + 1.0 * r / (c.rows - 1), kTol);
        }
        for (int k = 0; k < c.cols; k++) {
            EXPECT_EQ(shape.m_cols.Get(k).Count(), c.col_segs);
            EXPECT_NEAR(shape.m_cols.Get(k).Get(0).StartCP().x, -0.5 + 1.0 * k / (c.cols - 1), kTol);
        }
        EXPECT_TRUE(shape.m_top.IsEmpty());
        EXPECT_EQ(shape.m_loops.Count(), 1 + (c.rows - 1) * (c.cols - 1));
        EXPECT_EQ(shape.m_loops.Get(0).Count(), 4);
        ExpectClosed(shape.m_loops.Get(0));
        ExpectExtent(shape.m_loops.Get(0), -0.5, -0.5, 0.5, 0.5);
        EXPECT_EQ(shape.m_rows.Get(0).Get(0).m_number, 2);
        EXPECT_EQ(shape.m_rows.Get(c.rows - 1).Get(0).m_number, 4);
        EXPECT_EQ(shape.m_cols.Get(0).Get(0).m_number, 1);
        EXPECT_EQ(shape.m_cols.Get(c.cols - 1).Get(0).m_number, 3);
        for (int l = 1; l < shape.m_loops.Count(); l++) {
            EXPECT_EQ(shape.m_loops.Get(l).Count(), 4);
            ExpectClosed(shape.m_loops.Get(l));
        }
    }
}

TEST(WindowShape, RaisedTopsRiseAboveTheSpringingLine)
{
    const struct {
        int type;
        double slope;
        int pieces;
        double top;          // highest point above the springing line y = 0.5
        bool left_piece;
        bool right_piece;
    } cases[] = {
        {2, std::numbers::pi / 4, 1, 0.5 * std::tan(std::numbers::pi / 8), true, true},
        {2, 1.1, 2, 0.5 * std::tan(0.55), true, true},
        {1, std::numbers::pi / 4, 2, 0.5, true, true},
        {3, std::numbers::pi / 4, 1, 1.0, true, true},
        {6, std::numbers::pi / 4, 1, std::tan(std::numbers::pi / 8), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.slope);
        Options o(c.type, c.slope);
        const WindowShape shape(o.shape, o.size, 0, 0, 0, 0);
        ASSERT_EQ(shape.m_top.Count(), c.pieces);
        EXPECT_EQ(shape.m_rows.Count(), 1);
        EXPECT_TRUE(shape.m_cols.IsEmpty());
        EXPECT_EQ(shape.m_left.IsObj(), c.left_piece);
        EXPECT_EQ(shape.m_right.IsObj(), c.right_piece);
        ASSERT_EQ(shape.m_loops.Count(), 2);
        ExpectClosed(shape.m_loops.Get(0));
        ExpectClosed(shape.m_loops.Get(1));
        ExpectExtent(shape.m_loops.Get(0), -0.5, -0.5, 0.5, 0.5 + c.top, 1e-7);
        for (int i = 0; i < shape.m_top.Count(); i++)
            EXPECT_EQ(shape.m_top.Get(i).m_number, 4);
    }
}

// With two fields one above the other the bars stop at the springing line and
// a right triangle's raised corner gets its own side piece.
TEST(WindowShape, ARaisedTopOverSeveralRowsKeepsItsPaneWhole)
{
    Options o(3, std::numbers::pi / 4, 2, 2);
    const WindowShape shape(o.shape, o.size, 0, 0, 0, 0);
    ASSERT_EQ(shape.m_rows.Count(), 2);
    EXPECT_NEAR(shape.m_rows.Get(1).Get(0).StartCP().y, 0.5, kTol);
    ASSERT_EQ(shape.m_cols.Count(), 3);
    EXPECT_EQ(shape.m_cols.Get(0).Count(), 1);
    EXPECT_FALSE(shape.m_left.IsObj());
    ASSERT_TRUE(shape.m_right.IsObj());
    EXPECT_NEAR(shape.m_right.Obj().EndCP().y, 1.5, kTol);
    EXPECT_EQ(shape.m_rows.Get(1).Get(0).m_number, 0);
    // Outline, two panes, the top pane.
    ASSERT_EQ(shape.m_loops.Count(), 4);
    ExpectExtent(shape.m_loops.Get(3), -0.5, 0.5, 0.5, 1.5);
    ExpectClosed(shape.m_loops.Get(3));
}

TEST(WindowShape, DegenerateInputsGiveTheFlatLayoutOrNothing)
{
    Options flat(2, 0.0, 2, 2);
    const WindowShape level(flat.shape, flat.size, 0, 0, 0, 0);
    EXPECT_TRUE(level.m_top.IsEmpty());
    EXPECT_EQ(level.m_rows.Count(), 3);
    EXPECT_EQ(level.m_loops.Count(), 5);

    const struct {
        int type;
        double left;
        double right;
        double top;
    } empty[] = {
        {0, 0.5, -0.5 + 9.999999747378752e-06 / 2, 0},
        {0, 0.6, -0.6, 0},
        {2, 0, 0, -1.0},
        {7, 0, 0, 0},
    };
    for (const auto& c : empty) {
        Options o(0, std::numbers::pi / 4);
        o.shape.TopTypeM().m_value = c.type;
        const WindowShape shape(o.shape, o.size, c.left, 0, c.right, c.top);
        EXPECT_TRUE(shape.m_rows.IsEmpty());
        EXPECT_TRUE(shape.m_cols.IsEmpty());
        EXPECT_TRUE(shape.m_top.IsEmpty());
        EXPECT_TRUE(shape.m_loops.IsEmpty());
        Chain frame;
        WindowShape::OffsetOutFrame(shape, frame, true, true, true, true, 0.1, 1e-6);
        EXPECT_TRUE(frame.IsEmpty());
    }
}

// An outer frame of 0.1 all round: the insets shrink the opening to ±0.4 and
// the frame's outline gives back ±0.5; a side switched off keeps its line.
TEST(WindowShape, TheFramesOffsetTheOutlineAndThePanes)
{
    Options o(0, std::numbers::pi / 4);
    const WindowShape inset(o.shape, o.size, 0.1, 0.1, -0.1, -0.1);
    ExpectExtent(inset.m_loops.Get(0), -0.4, -0.4, 0.4, 0.4);
    Chain frame;
    WindowShape::OffsetOutFrame(inset, frame, true, true, true, true, 0.1, 1e-6);
    ExpectClosed(frame);
    ExpectExtent(frame, -0.5, -0.5, 0.5, 0.5, 1e-7);
    Chain open_left;
    WindowShape::OffsetOutFrame(inset, open_left, false, true, true, true, 0.1, 1e-6);
    ExpectExtent(open_left, -0.4, -0.5, 0.5, 0.5, 1e-7);

    const WindowShape plain(o.shape, o.size, 0, 0, 0, 0);
    Container<Chain> inner;
    WindowShape::OffsetInFrame(plain, inner, 0.08, 1e-6);
    ASSERT_EQ(inner.Count(), 1);
    ExpectClosed(inner.Get(0));
    ExpectExtent(inner.Get(0), -0.42, -0.42, 0.42, 0.42, 1e-7);

    Options two(0, std::numbers::pi / 4, 1, 2);
    const WindowShape split(two.shape, two.size, 0, 0, 0, 0);
    Container<Chain> halves;
    WindowShape::OffsetInFrame(split, halves, 0.08, 1e-6);
    ASSERT_EQ(halves.Count(), 2);
    ExpectExtent(halves.Get(0), -0.42, -0.42, -0.04, 0.42, 1e-7);
}

// An inner frame that leaves a pane no room (its sides' sizes meet or pass
// each other across it) gives that pane no loop: the frame fills it. The
// 1 x 1 opening, flat, split by a bar (which takes half the size from each
// pane) and under a round arch.
TEST(WindowShape, AnInnerFrameWithNoRoomInAPaneGivesItNoLoop)
{
    struct Case {
        int top, vcount;
        double size;
        int loops;
    } const cases[] = {
        {0, 1, 0.3, 1},  {0, 1, 0.49, 1}, {0, 1, 0.5, 0},  {0, 1, 0.51, 0}, {0, 1, 2.0, 0},
        {0, 2, 0.3, 2},  {0, 2, 0.34, 0}, {2, 1, 0.3, 1},  {2, 1, 0.55, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << " panes " << c.vcount << " size " << c.size);
        Options o(c.top, std::numbers::pi / 2, 1, c.vcount);
        const WindowShape shape(o.shape, o.size, 0, 0, 0, 0);
        Container<Chain> inner;
        WindowShape::OffsetInFrame(shape, inner, c.size, 1e-6);
        ASSERT_EQ(inner.Count(), c.loops);
        for (int i = 0; i < inner.Count(); i++)
            ExpectClosed(inner.Get(i));
    }
}

// The sill fills SillHeight below the opening, widened where no wall side
// was found; 2D keeps the step to the window's own bottom line.
TEST(WindowShape, TheSillHangsBelowTheFirstRow)
{
    Options o(0, std::numbers::pi / 4);
    const WindowShape shape(o.shape, o.size, 0, 0.02, 0, 0);
    WindowOpt opt;
    opt.SillExtendM().m_value = 0.1;
    WallDepth depth;
    depth.m_left = true;
    Chain solid;
    WindowShape::SillOutline(shape, solid, opt, depth, true);
    ASSERT_EQ(solid.Count(), 4);
    ExpectClosed(solid);
    ExpectExtent(solid, -0.5, -0.5, 0.6, -0.48);
    Chain flat;
    WindowShape::SillOutline(shape, flat, opt, depth, false);
    ASSERT_EQ(flat.Count(), 5);
    EXPECT_NEAR(flat.Get(0).StartCP().x, -0.5, kTol);
    ExpectExtent(flat, -0.6, -0.5, 0.6, -0.48);

    Chain outline;
    for (int i = 0; i < shape.m_loops.Get(0).Count(); i++)
        outline.m_array = MoveItemToCont(outline.m_array, outline.m_count, outline.m_count_mem,
                                         shape.m_loops.Get(0).Get(i).Clone(), 4);
    WindowShape::ExtendSill(outline, 0.02);
    ExpectClosed(outline);
    ExpectExtent(outline, -0.5, -0.5, 0.5, 0.5);
}

} // namespace WindowShape_test

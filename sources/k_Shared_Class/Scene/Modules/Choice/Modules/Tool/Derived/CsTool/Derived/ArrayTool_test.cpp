#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArrayTool.h"

#include <limits>

#include <gtest/gtest.h>

#include "testing/CsToolWorld.h"
#include "testing/EditToolTesting.h"

namespace ArrayTool_test {

namespace {

using V = Vec3<double>;

const auto* const g_cells = orbak_testing::UseEditToolCells();

double Dist(const V& a, const V& b)
{
    return (a - b).Length();
}

struct World : orbak_testing::CsToolWorld<ArrayTool> {
    World() { tool.Refresh(); }
    // A drag of h to p, then the refresh.
    void Move(const SObject<Hnd>& h, const V& p)
    {
        Grab(h);
        EXPECT_EQ(Drag(p), 9);
        tool.Refresh();
    }
};

TEST(ArrayTool, FirstPressMakesTheFrameHandles)
{
    for (bool size_hnd : {true, false}) {
        SCOPED_TRACE(size_hnd);
        World w;
        w.tool.SizeHndM().m_value = size_hnd;
        w.Down(V(0, 0, 0));
        EXPECT_EQ(w.tool.Phase().m_value, 1);
        EXPECT_EQ(w.OwnHnds(), size_hnd ? 4 : 1);
        ASSERT_TRUE(w.tool.HasBaseHnd());
        EXPECT_EQ(&w.tool.BaseHnd(), &w.tool.OriginHnd().Obj());
        EXPECT_EQ(w.tool.active_hnd.ObjP(), &w.tool.OriginHnd().Obj());
        EXPECT_EQ(w.tool.DirHnd().IsObj() && w.tool.DirHnd().Obj().ConstrP() != nullptr, size_hnd);
        // Switching it on later makes nothing until the next construction.
        w.tool.SizeHndM().m_value = true;
        w.Down(V(1, 1, 0));
        EXPECT_EQ(w.OwnHnds(), size_hnd ? 4 : 1);
        w.tool.Reset();
        EXPECT_FALSE(w.tool.HasBaseHnd());
        EXPECT_TRUE(w.tool.m_hnd.IsEmpty());
    }
}

TEST(ArrayTool, SizeHandlesSettleOnTheirAxes)
{
    World w;
    w.Down(V(0, 0, 0));
    // Behind the origin and off the axis: only the X component counts.
    w.Move(w.tool.SizeXHnd(), V(-1.5, 0.3, 0));
    EXPECT_NEAR(w.tool.SizeX().m_value, -1.5, 1e-12);
    EXPECT_LT(Dist(w.tool.SizeXHnd().Obj().Pos(), V(-1.5, 0, 0)), 1e-12);
    EXPECT_LT(Dist(w.tool.DirHnd().Obj().Pos(), V(-0.75, 0, 0)), 1e-12) << "at half SizeX";
    w.Move(w.tool.SizeYHnd(), V(0.2, 2, 0));
    CSys<double> cs;
    ASSERT_TRUE(w.tool.ToolCs(cs));
    const double size_y = w.tool.SizeY().m_value;
    EXPECT_NEAR(size_y, 2 * cs.m_j.y, 1e-12) << "signed along the tool Y axis";
    EXPECT_LT(Dist(w.tool.SizeYHnd().Obj().Pos(), V(0, 2, 0)), 1e-12);

    // The direction handle turns the frame; the sizes stay.
    w.Move(w.tool.DirHnd(), V(0, 3, 0));
    ASSERT_TRUE(w.tool.ToolCs(cs));
    EXPECT_LT(Dist(cs.m_i, V(0, 1, 0)), 1e-12);
    EXPECT_NEAR(w.tool.SizeX().m_value, -1.5, 1e-12);
    EXPECT_LT(Dist(w.tool.SizeXHnd().Obj().Pos(), V(0, -1.5, 0)), 1e-12);
    EXPECT_LT(Dist(w.tool.SizeYHnd().Obj().Pos(), cs.m_j * size_y), 1e-12);
    EXPECT_LT(Dist(w.tool.DirHnd().Obj().Pos(), V(0, -0.75, 0)), 1e-12);

    // The origin carries the whole frame and the tool origin.
    const V x_before = w.tool.SizeXHnd().Obj().Pos();
    w.Move(w.tool.OriginHnd(), V(1, 1, 0));
    ASSERT_TRUE(w.tool.ToolCs(cs));
    EXPECT_LT(Dist(cs.m_o, V(1, 1, 0)), 1e-12);
    EXPECT_LT(Dist(w.tool.SizeXHnd().Obj().Pos(), x_before + V(1, 1, 0)), 1e-12);
    EXPECT_NEAR(w.tool.SizeX().m_value, -1.5, 1e-12);
    EXPECT_NEAR(w.tool.SizeY().m_value, size_y, 1e-12);
}

TEST(ArrayTool, FixMovesTheWholeFrameWithASizeHandle)
{
    World w;
    w.Down(V(0, 0, 0));
    w.Move(w.tool.SizeXHnd(), V(1, 0, 0));
    w.tool.FixM().m_value = 1;
    w.Move(w.tool.SizeXHnd(), V(1.5, 0.5, 0));
    EXPECT_NEAR(w.tool.SizeX().m_value, 1, 1e-12) << "the size stays";
    CSys<double> cs;
    ASSERT_TRUE(w.tool.ToolCs(cs));
    EXPECT_LT(Dist(cs.m_o, V(0.5, 0.5, 0)), 1e-12) << "the tool origin moved along";
    EXPECT_LT(Dist(w.tool.OriginHnd().Obj().Pos(), V(0.5, 0.5, 0)), 1e-12);
}

TEST(ArrayTool, ZeroSizeKeepsTheDirectionOnTheOriginAndAHeldButtonStillAnswersNine)
{
    World w;
    w.Down(V(0, 0, 0));
    w.Move(w.tool.DirHnd(), V(0.5, 1, 0));
    EXPECT_LT(Dist(w.tool.DirHnd().Obj().Pos(), w.tool.OriginHnd().Obj().Pos()), 1e-12);

    w.opt.Tree().GlobalM().ButtonsEnabledM().m_value = 1;
    w.tool.m_buttons.m_press = true;
    w.Grab(w.tool.SizeXHnd());
    EXPECT_EQ(w.tool.ProcessDrag(w.Ev(V(3, 0, 0), 2), w.scene), 9);
    EXPECT_EQ(w.tool.SizeX().m_value, 0) << "the button took the drag";
    w.tool.m_buttons.m_press = false;
}

TEST(ArrayTool, TypedSizesNeverPlaceAHandleOutOfReach)
{
    const double big = std::numeric_limits<double>::max();
    for (bool y : {false, true}) {
        for (double v : {0.0, -2.0, 1e300, -1e300, big, -big}) {
            SCOPED_TRACE(testing::Message() << y << " " << v);
            World w;
            w.Down(V(0.5, 0.25, 0));
            w.Move(w.tool.SizeXHnd(), V(1.5, 0, 0));
            (y ? w.tool.SizeYDirt() : w.tool.SizeXDirt()).m_value = v;
            w.tool.Refresh();
            EXPECT_TRUE(w.HndsFinite());
        }
    }
}

} // namespace

}  // namespace ArrayTool_test

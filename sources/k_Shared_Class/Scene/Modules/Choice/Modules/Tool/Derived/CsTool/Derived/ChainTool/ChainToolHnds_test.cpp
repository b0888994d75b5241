#include <cmath>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/ChainToolFixture.h"

namespace ChainToolHnds_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

class ChainToolHnds : public ChainToolFixture {
protected:
    void ExpectNear(const V& a, const V& b, double tol) const
    {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
    // A press on the width handle, then a drag to p.
    void DragWidth(const V& p)
    {
        tool.active_hnd = &tool.m_width_hnd.ObjM();
        Drag(p);
    }
};

} // namespace

// The width handle beside the first segment's middle, by side; dragged, it
// sets the width and the side.
TEST_F(ChainToolHnds, WidthHandlePlacedAndDragged)
{
    Connect(1);
    BindWidth(0, 0.2);
    Click(V(0, 0, 0));
    ASSERT_TRUE(tool.m_width_hnd.IsObj());
    EXPECT_FALSE(tool.m_width_hnd.Obj().IsActive());
    Click(V(4, 0, 0));
    struct Place {
        int side;
        V at;
    };
    for (const Place& row : {Place{0, V(2, -0.2, 0)}, Place{1, V(2, 0.2, 0)}, Place{2, V(2, -0.1, 0)}}) {
        side_tag.CellTM<ec_LRC>().m_value = row.side;
        tool.SetDirt();
        tool.Refresh();
        EXPECT_TRUE(tool.m_width_hnd.Obj().IsActive());
        ExpectNear(tool.m_width_hnd.Obj().Pos(), row.at, 1e-15);
    }

    struct Drag {
        int side;
        V to;
        double width;
        int new_side;
    };
    for (const Drag& row : {Drag{0, V(2, 0.5, 0), 0.5, 1}, Drag{0, V(2, -0.5, 0), 0.5, 0},
                            Drag{2, V(2, 0.5, 0), 1.0, 2}, Drag{2, V(2, -0.5, 0), 1.0, 2}}) {
        side_tag.CellTM<ec_LRC>().m_value = row.side;
        DragWidth(row.to);
        EXPECT_DOUBLE_EQ(width_tag.CellT<DistCell>().m_value, row.width) << row.to.y;
        EXPECT_EQ(side_tag.CellT<ec_LRC>().m_value, row.new_side) << row.to.y;
        EXPECT_EQ(Pos(0), V(0, 0, 0));
    }
}

// First points that coincide give the drag no direction: width and side
// stay (the division by the zero length wrote NaN into the width).
TEST_F(ChainToolHnds, WidthDragOnCoincidingFirstPointsChangesNothing)
{
    Connect(1);
    BindWidth(1, 0.2);
    Chain({V(1, 1, 0), V(1, 1, 0)});
    DragWidth(V(2, 0.5, 0));
    EXPECT_EQ(width_tag.CellT<DistCell>().m_value, 0.2);
    EXPECT_EQ(side_tag.CellT<ec_LRC>().m_value, 1);
}

// Tangent handles across the end segments, at 30 percent of their length;
// a dragged one mirrors its partner; switched off, the points come back.
TEST_F(ChainToolHnds, TangentHandles)
{
    Connect(1);
    tool.ConnectTangent();
    Chain({V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)});
    EXPECT_TRUE(tool.m_but_tan.Obj().m_visible);
    tool.TangentDirt().m_value = 1;
    tool.Refresh();
    ASSERT_EQ(tool.m_tan_hnds.Count(), 4);
    const V at[4] = {V(0, -1.2, 0), V(0, 1.2, 0), V(3.1, 3, 0), V(4.9, 3, 0)};
    for (int k = 0; k < 4; k++)
        ExpectNear(tool.m_tan_hnds.Get(k).Pos(), at[k], 1e-15);
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(PntHnd(i).IsActive()) << i;
    EXPECT_TRUE(tool.IsTangentComplete());

    tool.active_hnd = &tool.m_tan_hnds.GetM(0);
    Drag(V(1, -1, 0));
    EXPECT_EQ(tool.m_tan_hnds.Get(1).Pos(), V(-1, 1, 0));
    EXPECT_EQ(tool.m_tan_hnds.Get(1).DragStart(), V(-1, 1, 0));
    EXPECT_EQ(tool.PointsCount(), 3);

    tool.active_hnd.Release();
    tool.TangentDirt().m_value = 0;
    tool.Refresh();
    EXPECT_EQ(tool.m_tan_hnds.Count(), 0);
    // The three points' and the tool origin's.
    EXPECT_EQ(tool.m_hnd.Count(), 4);
    EXPECT_TRUE(PntHnd(0).IsActive());

    tool.LockedDirt().m_value = 1;
    tool.Refresh();
    EXPECT_FALSE(tool.m_but_tan.Obj().m_visible);
}

TEST_F(ChainToolHnds, TangentOnAOnePointChainSwitchesBackOff)
{
    Connect(1);
    tool.ConnectTangent();
    Click(V(0, 0, 0));
    tool.TangentDirt().m_value = 1;
    tool.Refresh();
    EXPECT_EQ(tool.Tangent().m_value, 0);
    EXPECT_EQ(tool.m_tan_hnds.Count(), 0);
    EXPECT_TRUE(PntHnd(0).IsActive());
}

} // namespace ChainToolHnds_test

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/ChainToolFixture.h"

namespace ChainToolMouse_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const double kPi = 3.141592653589793;

class ChainToolMouse : public ChainToolFixture {
protected:
    // The constraint of point i's handle and the handles it refers to.
    bool IsPiv(int i, int pivot) const
    {
        const Constr* c = PntHnd(i).ConstrP();
        return c != nullptr && c->CellSKey() == CellKey::PivConstr && &c->RefHnd().Obj() == &PntHnd(pivot);
    }
    bool IsChain(int i, int prev, int next) const
    {
        const Constr* c = PntHnd(i).ConstrP();
        return c != nullptr && c->CellSKey() == CellKey::ChainUcsConstr && &c->PrevHnd().Obj() == &PntHnd(prev) &&
               &c->NextHnd().Obj() == &PntHnd(next);
    }
    bool HasText(const std::string& text) const
    {
        for (const RecordingViewport::Text& t : vp.texts)
            if (t.text == text)
                return true;
        return false;
    }
};

} // namespace

// The second click of a planar chain moves the tool origin there; both ends
// pivot about each other, an inner point runs between its neighbours.
TEST_F(ChainToolMouse, ClicksAppendPointsWithTheirConstraints)
{
    Connect(1);
    Click(V(0, 0, 0));
    EXPECT_EQ(PntHnd(0).ConstrP(), nullptr);
    Drag(V(0.5, 0.5, 0));
    EXPECT_EQ(PntHnd(0).Pos(), V(0.5, 0.5, 0));
    EXPECT_EQ(Pos(0), V(0.5, 0.5, 0));
    Click(V(3, 0, 0));
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, V(3, 0, 0));
    EXPECT_TRUE(IsPiv(1, 0));
    EXPECT_TRUE(IsPiv(0, 1));
    EXPECT_TRUE(IsActive(PntHnd(1)));
    Click(V(3, 2, 0));
    EXPECT_TRUE(IsPiv(2, 1));
    EXPECT_TRUE(IsChain(1, 0, 2));
    EXPECT_TRUE(IsPiv(0, 1));

    // A press that found a handle adds no point; the drag moves that point.
    PickAt(V(0.5, 0.5, 0));
    tool.active_hnd = &tool.PntM(0).m_hnd.ObjM();
    tool.ProcessNextDown(ev, scene);
    EXPECT_EQ(tool.PointsCount(), 3);
    Drag(V(1, -1, 0));
    EXPECT_EQ(Pos(0), V(1, -1, 0));
    EXPECT_EQ(tool.ActivePntIndex(), 0);
    tool.SetActivePnt(7);
    EXPECT_EQ(tool.ActivePntIndex(), 0);
}

// A free chain clicked in an axis view keeps the previous point's depth.
TEST_F(ChainToolMouse, FreeChainInAnAxisViewKeepsThePreviousDepth)
{
    struct Row {
        int proj;
        V expected;
    };
    for (const Row& row : {Row{2, V(1, 7, 0)}, Row{6, V(1, 7, 1)}}) {
        NetTool& t = tool;
        t.Reset();
        t.PhaseM().m_value = 0;
        Connect(0);
        UcsMode(0);
        vp.SetProj(e_PAxis(row.proj));
        Click(V(0, 3, 0));
        Click(V(1, 7, 1));
        ASSERT_TRUE(PntHnd(1).Pos() == row.expected || row.proj != 2) << PntHnd(1).Pos().z;
        ASSERT_EQ(tool.PointsCount(), 2);
        EXPECT_EQ(PntHnd(1).Pos(), row.expected) << row.proj;
        EXPECT_FALSE(PntHnd(1).IsCsHnd());
    }
}

// The last of four points dragged near point 0 lands on it; the refresh then
// locks the loop (AutoLock) or shows "LCK".
TEST_F(ChainToolMouse, ClosingSnapAndLock)
{
    for (const bool auto_lock : {true, false}) {
        tool.active_hnd.Release();
        tool.Reset();
        tool.PhaseM().m_value = 0;
        if (!tool.m_but_lck.IsObj()) {
            Connect(1);
            tool.ConnectStartEnd();
        }
        opt.Tree().AutoLockM().m_value = auto_lock ? 1 : 0;
        Chain({V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(1, 1, 0)});
        Drag(V(0.15, -0.19, 0.1));
        if (auto_lock) {
            ASSERT_EQ(tool.PointsCount(), 3);
            EXPECT_EQ(tool.Locked().m_value, 1);
            EXPECT_TRUE(IsChain(2, 1, 0));
            EXPECT_TRUE(IsChain(0, 2, 1));
            EXPECT_FALSE(tool.m_but_lck.Obj().m_visible);
            EXPECT_FALSE(tool.m_but_start.Obj().m_visible);
            tool.SetDirt();
            tool.Refresh();
            EXPECT_TRUE(tool.m_but_start.Obj().m_visible);
            EXPECT_TRUE(tool.m_but_end.Obj().m_visible);
            EXPECT_FALSE(tool.m_but_lck.Obj().m_visible);
        } else {
            ASSERT_EQ(tool.PointsCount(), 4);
            EXPECT_EQ(PntHnd(3).Pos(), PntHnd(0).Pos());
            EXPECT_EQ(tool.Locked().m_value, 0);
            EXPECT_TRUE(tool.m_but_lck.Obj().m_visible);
            EXPECT_FALSE(tool.m_but_start.Obj().m_visible);
            EXPECT_FALSE(tool.m_but_end.Obj().m_visible);
        }
    }
}

// Outside the grip size, and with two points, nothing snaps.
TEST_F(ChainToolMouse, NoClosingSnapBeyondTheGripOrWithTwoPoints)
{
    Connect(1);
    Chain({V(0, 0, 0), V(2, 0, 0)});
    Drag(V(0.1, 0, 0));
    EXPECT_EQ(PntHnd(1).Pos(), V(0.1, 0, 0));
    Chain({V(2, 2, 0)});
    Drag(V(0.21, 0, 0));
    EXPECT_EQ(PntHnd(2).Pos(), V(0.21, 0, 0));
}

// The last segment held to whole steps, and the count written beyond it.
TEST_F(ChainToolMouse, StepSnapping)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        double dist;
        bool offset;
        double drag, length;
        std::int32_t count;
    };
    const Row rows[] = {
        {1, false, 3.4, 3.0, 3}, {1, false, 3.6, 4.0, 4}, {1, true, 2.9, 2.5, 2}, {1, true, 0.2, 0.5, 0},
        {0, false, 3.4, 3.4, 0}, {-1, false, 3.4, 3.4, 0}, {nan, false, 3.4, 3.4, 0},
        {1e-300, false, 3.4, 3.4, 2147483647},
    };
    Connect(1);
    Chain({V(0, 0, 0), V(1, 0, 0)});
    for (const Row& row : rows) {
        step_dist_tag.CellTM<DblCell>().m_value = row.dist;
        if (!tool.StepTag().IsData())
            BindSteps(row.dist, true, 0.5);
        if (!row.offset)
            tool.StepOffsetTagM().ReleaseTag();
        else if (!tool.StepOffsetTag().IsData())
            tool.StepOffsetTagM().SetTag(step_off_tag);
        Drag(V(row.drag, 0, 0));
        EXPECT_NEAR(tool.LastSegLength(), row.length, 1e-12) << row.dist << " " << row.drag;
        EXPECT_EQ(tool.StepCount(), row.count) << row.dist << " " << row.drag;
        EXPECT_EQ(PntHnd(1).Pos().y, 0);
        if (row.count > 0 && row.count < 100) {
            vp.Clear();
            tool.DrawChain(vp, false, false, false, false, false, false);
            EXPECT_TRUE(HasText("s " + std::to_string(row.count))) << row.drag;
        }
    }
}

// Where step snapping applies at the third point: by platform, side and turn.
TEST_F(ChainToolMouse, StepSnappingByPlatformSideAndTurn)
{
    Connect(1);
    EXPECT_FALSE(tool.IsSnapStepPossible());
    BindSteps(1, false, 0);
    Chain({V(0, 0, 0)});
    EXPECT_FALSE(tool.IsSnapStepPossible());
    Chain({V(2, 0, 0)});
    EXPECT_TRUE(tool.IsSnapStepPossible());
    Chain({V(2, 2, 0)});
    EXPECT_TRUE(tool.IsSnapStepPossible());
    BindWidth(0, 0.2);
    // Turns as the tool CS sees them: its Y axis is X x Z, here -y.
    const V left(2, -2, 0), right(2, 2, 0), straight(4, 0, 0);
    struct Row {
        int platform, side;
        bool left, right, straight;
    };
    const Row rows[] = {{0, 0, false, false, false}, {0, 1, false, false, false}, {0, 2, false, false, false},
                        {1, 0, false, true, true},   {1, 1, true, false, false},  {3, 2, false, false, false}};
    for (const Row& row : rows) {
        platform_tag.CellTM<ec_StairPlatf>().m_value = row.platform;
        side_tag.CellTM<ec_LRC>().m_value = row.side;
        const bool expected[] = {row.left, row.right, row.straight};
        const V* turns[] = {&left, &right, &straight};
        for (int k = 0; k < 3; k++) {
            tool.PntM(2).m_hnd.ObjM().SetPos(*turns[k]);
            EXPECT_EQ(tool.IsSnapStepPossible(), expected[k]) << row.platform << " " << row.side << " " << k;
        }
    }
}

// Typed angles turn the last segment on its side at its length; typed
// lengths act only on the last point.
TEST_F(ChainToolMouse, TypedAngleAndLength)
{
    Connect(1);
    Chain({V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(3, 3, 0)});
    EXPECT_NEAR(tool.Angle().m_value, 3 * kPi / 4, 1e-12);
    EXPECT_NEAR(tool.Dist().m_value, std::sqrt(2.0), 1e-12);
    struct Row {
        double typed;
        V expected;
    };
    const double r = std::sqrt(2.0);
    for (const Row& row : {Row{kPi / 2, V(2 + r, 2, 0)}, Row{200 * kPi / 180, V(2, 2 + r, 0)}}) {
        tool.AngleDirt().m_value = row.typed;
        tool.Refresh();
        EXPECT_NEAR(Pos(3).x, row.expected.x, 1e-12) << row.typed;
        EXPECT_NEAR(Pos(3).y, row.expected.y, 1e-12) << row.typed;
        EXPECT_NEAR(PntHnd(3).Pos().x, row.expected.x, 1e-12) << row.typed;
        EXPECT_NEAR(tool.LastSegLength(), r, 1e-12);
    }
    tool.DistDirt().m_value = 3;
    tool.Refresh();
    EXPECT_NEAR(tool.LastSegLength(), 3, 1e-12);
    EXPECT_NEAR(PntHnd(3).Pos().y, 5, 1e-12);

    tool.SetActivePnt(1);
    tool.DistDirt().m_value = 7;
    tool.Refresh();
    EXPECT_NEAR(tool.LastSegLength(), 3, 1e-12);
    EXPECT_EQ(tool.Dist().m_value, 7);
}

// No angle is published without one: plain handles of a free chain, and a
// last segment of no length (which would have published -1 rad).
TEST_F(ChainToolMouse, AngleKeepsItsValueWithoutAnAngle)
{
    for (const int mode : {0, 1}) {
        tool.active_hnd.Release();
        tool.Reset();
        tool.PhaseM().m_value = 0;
        Connect(mode);
        UcsMode(0);
        tool.AngleM().m_value = 0.125;
        Chain({V(0, 0, 0), V(2, 0, 0)});
        Click(V(2, 2, 0));
        // The planar chain's last segment dragged to no length.
        if (mode == 1) {
            tool.AngleM().m_value = 0.125;
            Drag(V(2, 0, 0));
        }
        EXPECT_EQ(tool.Angle().m_value, 0.125) << mode;
        EXPECT_EQ(tool.IsLastAngleActive(), mode == 1);
        EXPECT_NEAR(tool.Dist().m_value, mode == 0 ? 2 : 0, 1e-12);
    }
}

// A chain read back (an undo or a load reads the record into the tool): its
// points come without a parent. Once the tool's refresh has taken them up,
// a drag of a point tells the cells following "Points" (the panel's copy in
// the host's container) as it does on a chain drawn here.
TEST_F(ChainToolMouse, ADragOfAPointReadBackReachesTheFollowersOfPoints)
{
    Connect(1);
    Chain({V(0, 0, 0), V(2, 0, 0)});
    HCell follower;
    tool.PointsTagM().SynapserM().AddAndShrink(follower.ThisSMM());
    for (const bool read_back : {false, true}) {
        SCOPED_TRACE(read_back ? "read back" : "drawn");
        if (read_back) {
            ASSERT_TRUE(ImportFrom(tool, Exported(tool)));
            EXPECT_FALSE(tool.Pnt(1).IsParent());
            tool.Refresh();
            ASSERT_TRUE(tool.Pnt(1).m_hnd.IsObj());
            EXPECT_TRUE(tool.Pnt(1).IsParent());
        }
        follower.Refresh();
        ASSERT_FALSE(follower.IsDirt());
        const V to = read_back ? V(3, 1, 0) : V(2.5, 0.5, 0);
        tool.SetActivePnt(1);
        Drag(to);
        EXPECT_EQ(Pos(1), to);
        EXPECT_TRUE(follower.IsDirt());
    }
}

// In a work UCS carried off round numbers, a dragged point's handle stands
// where its stored position puts it back, so that the chain a rebuild from
// the record places (its handles set from the points) is the dragged one to
// the bit.
TEST_F(ChainToolMouse, ADraggedPointsHandleIsWhereItsStoredPositionPutsItBack)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        tool.active_hnd.Release();
        tool.Reset();
        tool.PhaseM().m_value = 0;
        Connect(mode);
        Chain({V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)});
        // Carried as the Move utility carries a wall: the UCS and the points'
        // coordinates in it shifted together.
        const double dx = 0.0137 * 43, dy = -0.0173 * 29;
        tool.OffsetToolCs(dx, dy);
        tool.WorkUcsM().CSysM().m_o = V(dx, dy, 0);
        tool.Refresh();
        const V targets[] = {V(2.0411, -0.0317, 0), V(2.8131, 2.3417, 0), V(-0.3, 2.1073, 0), V(0.7771, 0.1999, 0)};
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE(k);
            tool.SetActivePnt(k);
            Drag(targets[k]);
            EXPECT_EQ(PntHnd(k).Pos(), tool.Pnt(k).CalcScenePos());
        }
        std::vector<V> dragged, rebuilt;
        ASSERT_TRUE(tool.CalcLinePnts(dragged, nullptr, nullptr));
        tool.PlaceHndsOnFrame();
        ASSERT_TRUE(tool.CalcLinePnts(rebuilt, nullptr, nullptr));
        EXPECT_EQ(dragged, rebuilt);
    }
}

// The typed length and angle move the last point when they change; marked
// with every tag of their owner (a modifier child's mode rebuilds its parent
// so) but unchanged, they move nothing: a round trip of the point through
// them would leave it off its record in the last bits.
TEST_F(ChainToolMouse, AnUnchangedLengthAndAngleMarkedWithEveryTagMoveNoPoint)
{
    const std::vector<V> chains[] = {{V(0, 0, 0), V(2.37, 0.11, 0), V(2.52, 1.98, 0), V(0.52, 1.51, 0)},
                                     {V(0.1, 0.3, 0), V(1.73, 0.29, 0), V(1.9, 1.37, 0), V(0.61, 2.03, 0)},
                                     {V(0, 0, 0), V(3.1, 0.7, 0), V(2.2, 2.9, 0), V(-0.73, 1.19, 0)}};
    for (const std::vector<V>& chain : chains) {
        SCOPED_TRACE(chain.back().x);
        tool.active_hnd.Release();
        tool.Reset();
        tool.PhaseM().m_value = 0;
        Connect(1);
        Chain(chain);
        ASSERT_TRUE(tool.IsLastAngleActive());
        const V last = Pos(3), hnd = PntHnd(3).Pos();
        const double dist = tool.Dist().m_value, angle = tool.Angle().m_value;
        tool.SetDirtRecur();
        tool.Refresh();
        EXPECT_EQ(Pos(3), last);
        EXPECT_EQ(PntHnd(3).Pos(), hnd);
        EXPECT_EQ(tool.Dist().m_value, dist);
        EXPECT_EQ(tool.Angle().m_value, angle);
        // Typed anew, the length still moves it.
        tool.DistDirt().m_value = dist + 0.5;
        tool.Refresh();
        EXPECT_NEAR(tool.LastSegLength(), dist + 0.5, 1e-12);
    }
}

} // namespace ChainToolMouse_test

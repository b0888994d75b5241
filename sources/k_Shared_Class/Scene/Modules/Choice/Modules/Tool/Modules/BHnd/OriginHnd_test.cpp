#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/OriginHnd.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/DepthHnd.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CsToolFixture.h"

namespace OriginHnd_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

class OriginHndTest : public CsToolFixture {};

} // namespace

// Seen edge-on, the plane z = 0.5 moves by the drag along its normal,
// rounded to the grid (halves away from zero); every handle moves with it
// and a depth of 1 shrinks so that its top stays.
TEST_F(OriginHndTest, MovesThePlaneByGridSteps)
{
    struct Case {
        double drag, moved;
    } const cases[] = {{0.25, 0.2}, {0.5, 0.6}, {-0.35, -0.4}, {0.05, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        own.clear();
        Place(1, V(1, 0, 0), V(0, 1, 0), V(0, 0, 0.5));
        Grid(true, 0.2);
        OriginHnd& origin = Add(std::make_unique<OriginHnd>(V(0, 0, 0.5), tool));
        CsHnd& corner = Add(std::make_unique<CsHnd>(V(1, 0, 0.5), tool, 0, 2));
        tool.DepthTagM().DblM() = 1;
        Add(std::make_unique<DepthHnd>(V(1, 0, 1.5), tool));
        tool.ToolRayCsTagM().Refresh();

        PickAt(V(3, 0, 0.5 + c.drag));
        origin.MoveToEvent(ev);
        EXPECT_NEAR(tool.WorkUcs().CSysC().m_o.z, 0.5 + c.moved, 1e-12);
        EXPECT_NEAR(corner.Pos().z, 0.5 + c.moved, 1e-12);
        EXPECT_NEAR(corner.DragStart().z, 0.5 + c.moved, 1e-12);
        EXPECT_NEAR(origin.Pos().z, 0.5 + c.moved, 1e-12);
        EXPECT_NEAR(tool.DepthTag().Dbl(), 1 - c.moved, 1e-12);
        EXPECT_NEAR(corner.Pos().z + tool.DepthTag().Dbl(), 1.5, 1e-12);
        EXPECT_EQ(tool.ToolRayCsTag().IsDirt(), c.moved != 0);
    }
}

// Face-on nothing moves; only an edge-on plane shows and grips it; an event
// without a view stops.
TEST_F(OriginHndTest, OnlyEdgeOn)
{
    Place(2, V(1, 0, 0), V(0, 1, 0), V(0, 0, 0.5));
    OriginHnd& origin = Add(std::make_unique<OriginHnd>(V(0, 0, 0.5), tool));
    PickAt(V(0, 0, 3));
    origin.MoveToEvent(ev);
    EXPECT_EQ(tool.WorkUcs().CSysC().m_o, V(0, 0, 0.5));
    EXPECT_FALSE(origin.Draw(vp));
    EXPECT_TRUE(origin.IsPassive(1) && origin.IsPassive(2));
    EXPECT_FALSE(origin.IsPassive(0));
    EXPECT_FALSE(origin.IsSnapHnd(0));
    EXPECT_TRUE(origin.IsOriginHnd() && origin.IsToolHnd());

    // Edge-on: the handle box's line on the plane; an inactive box is none.
    tool.HndsBox2DM().min = Vec2<double>(-1, 0);
    tool.HndsBox2DM().max = Vec2<double>(2, 0);
    vp.SetProj(e_PAxis(1));
    vp.Clear();
    EXPECT_FALSE(origin.Draw(vp));
    EXPECT_TRUE(vp.lines2d.empty());
    tool.HndsBox2DM().active = true;
    ASSERT_TRUE(origin.Draw(vp));
    ASSERT_EQ(vp.lines2d.size(), 1u);
    EXPECT_EQ(vp.lines2d[0].a, vp.WorldToPix(V(-1, 0, 0.5)));
    EXPECT_EQ(vp.lines2d[0].b, vp.WorldToPix(V(2, 0, 0.5)));

    FakeCameraEvent free(nullptr, V(0, 0, 10));
    EXPECT_ASRT(origin.MoveToEvent(free), "ViewportC", "IsViewport()");
}

} // namespace OriginHnd_test

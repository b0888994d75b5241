#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/DepthHnd.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/CsToolFixture.h"

namespace DepthHnd_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

// The work plane z = 0 with the base handle at (1, 0, 0) and the depth
// handle above it.
class DepthHndTest : public CsToolFixture {
protected:
    void SetUpTool(int view_kind)
    {
        Place(view_kind, V(1, 0, 0), V(0, 1, 0), V());
        base = &Add(std::make_unique<Hnd>(V(1, 0, 0)));
        tool.m_base = base;
        depth = &Add(std::make_unique<DepthHnd>(V(), tool));
    }
    double Depth() const { return tool.DepthTag().Dbl(); }

    Hnd* base = nullptr;
    DepthHnd* depth = nullptr;
};

} // namespace

// Gripped and drawn wherever the plane is not seen face-on; a snap handle
// only where it is seen neither face-on nor edge-on.
TEST_F(DepthHndTest, PassiveFaceOn)
{
    SetUpTool(2);
    EXPECT_TRUE(depth->IsPassive(1));
    EXPECT_FALSE(depth->IsPassive(0));
    EXPECT_FALSE(depth->IsPassive(2));
    EXPECT_FALSE(depth->IsSnapHnd(1));
    EXPECT_FALSE(depth->IsSnapHnd(0));
    EXPECT_TRUE(depth->IsSnapHnd(2));
    EXPECT_TRUE(depth->IsDepthHnd() && depth->IsToolHnd());
    EXPECT_EQ(depth->Priority(), 1);
    EXPECT_FALSE(depth->Draw(vp));
    EXPECT_TRUE(vp.lines2d.empty());

    // Off face-on: the diamond and the foot line; inactive, nothing.
    tool.DepthTagM().DblM() = 2;
    depth->CalcPos();
    EXPECT_EQ(depth->Pos(), V(1, 0, 2));
    EXPECT_EQ(depth->DragStart(), V(1, 0, 2));
    vp.SetProj(e_PAxis(6));
    EXPECT_TRUE(depth->Draw(vp));
    EXPECT_EQ(vp.lines2d.size(), 5u);
    depth->Deactivate();
    EXPECT_TRUE(depth->IsPassive(2));
}

// Edge-on it shows as the handle box lifted by the depth, and answers false;
// the distance text runs from the base handle. Without a box nothing shows.
TEST_F(DepthHndTest, EdgeOnDrawsTheLiftedHandleBox)
{
    SetUpTool(1);
    tool.DepthTagM().DblM() = 2;
    depth->CalcPos();
    tool.m_hnd_box.min = Vec2<double>(-1, 0);
    tool.m_hnd_box.max = Vec2<double>(3, 0);
    EXPECT_FALSE(depth->Draw(vp));
    EXPECT_TRUE(vp.lines2d.empty()) << "an inactive box is none";
    tool.m_hnd_box.active = true;
    EXPECT_FALSE(depth->Draw(vp));
    ASSERT_EQ(vp.lines2d.size(), 1u);
    EXPECT_EQ(vp.lines2d[0].a, vp.WorldToPix(V(-1, 0, 2)));
    EXPECT_EQ(vp.lines2d[0].b, vp.WorldToPix(V(3, 0, 2)));
    depth->DrawDist(vp);
    ASSERT_EQ(vp.texts.size(), 1u);
}

// Edge-on the depth is the scene point's offset along Z from the base
// handle: exact on an edge or a point, rounded to the grid in empty space.
TEST_F(DepthHndTest, EdgeOnDragMeasuresFromTheBaseAlongZ)
{
    SetUpTool(1);
    struct Case {
        std::uint32_t kind;
        bool grid;
        double depth;
    } const cases[] = {{2, true, 2.4}, {0x4000, true, 2.35}, {0x8000, true, 2.35}, {0x1000, true, 2.35}, {2, false, 2.35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Grid(c.grid, 0.2);
        PickAt(V(5, 0, 2.35), c.kind);
        depth->MoveToEvent(ev);
        EXPECT_NEAR(Depth(), c.depth, 1e-12);
        EXPECT_NEAR(depth->Pos().z, c.depth, 1e-12);
        EXPECT_EQ(depth->Pos().x, 1);
    }
    // Without a base handle nothing moves.
    tool.m_base = nullptr;
    PickAt(V(5, 0, 7), 0x4000);
    depth->MoveToEvent(ev);
    EXPECT_NEAR(Depth(), 2.35, 1e-12);
}

// In perspective the depth comes from the point of the depth line nearest
// the cursor ray, unless the ray passes more than 80 pixels away: then from
// the cursor's scene point.
TEST_F(DepthHndTest, PerspectiveFarFromTheLineTakesTheScenePoint)
{
    SetUpTool(6);
    Grid(false, 0.2);
    tool.m_base = &Add(std::make_unique<Hnd>(V(0, 0, 0)));
    const V down = V(0, -1, -1) / std::sqrt(2.0);
    struct Case {
        V origin;
        double depth;
    } const cases[] = {{V(0.001, 5, 6), 1.0}, {V(0.3, 5, 6), 1.0}, {V(5, 5, 6), 1.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.x);
        PickAt(V(5, 0, 1.7));
        ev.SetRay(BRay<double>(c.origin, down));
        depth->MoveToEvent(ev);
        EXPECT_NEAR(Depth(), c.depth, 1e-9);
        EXPECT_NEAR(depth->Pos().z, c.depth, 1e-9);
    }
}

} // namespace DepthHnd_test

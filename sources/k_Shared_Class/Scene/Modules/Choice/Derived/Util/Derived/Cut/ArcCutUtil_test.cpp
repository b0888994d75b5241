#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/ArcCutUtil.h"

#include <numbers>

#include <gtest/gtest.h>

#include "testing/CutLeafTesting.h"

namespace ArcCutUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

} // namespace

// An arc encloses nothing, a full turn neither: a Sub or Int left by another
// cut falls back to a slice, "Sub" and "Int" hidden, and the box is split
// along the swept arc, which crosses it from side to side (the tool CS's Y
// is the world's -y here, so the quarter turns clockwise about it), nothing
// removed.
TEST(ArcCutUtil, SlicesOnlyEvenAlongAFullTurn)
{
    for (const double sweep : {-std::numbers::pi / 2, 2 * std::numbers::pi}) {
        SCOPED_TRACE(sweep);
        CutLeafWorld<ArcCutUtil> w;
        w.util.CreateButtons();
        g_opt.ObjM().CutM().CutModeM() = 1;
        ArcTool& tool = w.util.ArcTM();
        w.Press(V());
        tool.SetToolCsOrigin(V(-0.6, -0.6, 0));
        tool.PhaseM().m_value = 2;
        tool.SizeM().RadiusDirt().m_value = 0.8;
        tool.SizeM().AngleDirt().m_value = sweep;
        w.Step();
        EXPECT_EQ(g_opt->Cut().CutMode().Get(), 0);
        EXPECT_FALSE(w.util.SubBut()->m_visible);
        EXPECT_FALSE(w.util.IntBut()->m_visible);
        EXPECT_GT(w.Box().faces.size(), 6u);
        EXPECT_TRUE(IsNodeClosed(w.Box()));
        EXPECT_NEAR(NodeVolume(w.Box()), 1, 1e-9);
    }
}

TEST(ArcCutUtil, ToolModeAndButtons)
{
    CutLeafWorld<ArcCutUtil> w;
    w.util.CreateButtons();
    EXPECT_EQ(w.util.ArcT().ModeValue(), ArcTool::kModeTangent);
    EXPECT_EQ(ButtonCells(w.util.ArcT()), "3pnt 1 1, tan 2 1, angle 3 1, 2D 2 0, 3D 3 0, Slc 1 2, Sub 2 2, Int 3 2");
    EXPECT_FALSE(w.util.IsCutStraight());
}

} // namespace ArcCutUtil_test

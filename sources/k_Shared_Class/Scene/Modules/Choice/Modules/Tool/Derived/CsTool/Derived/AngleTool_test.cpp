#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AngleTool.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "testing/CsToolWorld.h"
#include "testing/EditToolTesting.h"
#include "testing/RecordingViewport.h"

namespace AngleTool_test {

namespace {

using V = Vec3<double>;
constexpr double kPi = std::numbers::pi;

const auto* const g_cells = orbak_testing::UseEditToolCells();

double Dist(const V& a, const V& b)
{
    return (a - b).Length();
}

struct World : orbak_testing::CsToolWorld<AngleTool> {
    explicit World(int mode = 0)
    {
        tool.AssignMode(ec_TAngleMode(mode));
        tool.Refresh();
    }
    // The point at radius r and angle t in the tool's axes (its Y is X x Z).
    V At(double r, double t) const
    {
        CSys<double> cs;
        EXPECT_TRUE(tool.ToolCs(cs));
        return cs.m_o + (cs.m_i * std::cos(t) + cs.m_j * std::sin(t)) * r;
    }
    // Centre at the origin, the radius handle dragged to (r, 0, 0), the
    // angle handle made at the angle t.
    void Build(double r, double t)
    {
        Down(V(0, 0, 0));
        Down(V(0, 0, 0));
        Drag(V(r, 0, 0));
        const V a = At(r, t);
        Down(a, nullptr);
        Drag(a);
        tool.Refresh();
    }
    // The tags of an owner the links bind to.
    AngleTool owner;
};

TEST(AngleTool, ThreePressesBuildCentreRadiusAndAngle)
{
    World w;
    // Before the owner's refresh.
    w.tool.ProcessFirstDown(w.Ev(V(0, 0, 0), 0), w.scene);
    EXPECT_EQ(w.tool.Phase().m_value, 1);
    ASSERT_TRUE(w.tool.HasBaseHnd());
    EXPECT_EQ(&w.tool.BaseHnd(), &w.tool.CentreHnd().Obj());
    EXPECT_TRUE(w.tool.RadiusTag().IsDirt());
    EXPECT_TRUE(w.tool.AngleTag().IsDirt());
    w.tool.Refresh();

    // The second press on the centre: Radius 0, and a third press there
    // makes no angle handle.
    w.Down(V(0, 0, 0));
    EXPECT_EQ(w.tool.Phase().m_value, 2);
    EXPECT_EQ(w.tool.Radius().m_value, 0);
    EXPECT_NE(w.tool.CentreHnd().Obj().ConstrP(), nullptr);
    EXPECT_NE(w.tool.RadiusHnd().Obj().ConstrP(), nullptr);
    w.Down(V(0.3, 0.4, 0));
    EXPECT_EQ(w.tool.Phase().m_value, 2);
    EXPECT_FALSE(w.tool.AngleHnd().IsObj());
    EXPECT_EQ(w.tool.active_hnd.ObjP(), &w.tool.RadiusHnd().Obj());

    EXPECT_EQ(w.Drag(V(0, 2, 0)), 9);
    EXPECT_NEAR(w.tool.Radius().m_value, 2, 1e-12);
    CSys<double> cs;
    ASSERT_TRUE(w.tool.ToolCs(cs));
    EXPECT_LT(Dist(cs.m_i, V(0, 1, 0)), 1e-12) << "X towards the radius handle";
    w.tool.Refresh();
    EXPECT_LT(Dist(w.tool.RadiusHnd().Obj().Pos(), V(0, 2, 0)), 1e-12) << "the refresh leaves it";

    const V a = w.At(2, kPi / 2);
    w.Down(a);
    EXPECT_EQ(w.tool.Phase().m_value, 3);
    ASSERT_TRUE(w.tool.AngleHnd().IsObj());
    EXPECT_FALSE(w.tool.ScaleHnd().IsObj()) << "mode 0";
    w.Drag(a);
    EXPECT_NEAR(w.tool.Angle().m_value, kPi / 2, 1e-12);
    w.tool.Refresh();
    EXPECT_LT(Dist(w.tool.AngleHnd().Obj().Pos(), a), 1e-12);

    w.tool.Reset();
    EXPECT_FALSE(w.tool.HasBaseHnd());
    EXPECT_TRUE(w.tool.m_hnd.IsEmpty());
}

TEST(AngleTool, ScaleHandleOfModeTwoClampedByTheRefresh)
{
    World w(2);
    w.Build(2, kPi / 2);
    ASSERT_TRUE(w.tool.ScaleHnd().IsObj());
    EXPECT_EQ(w.tool.Scale().m_value, 0.5);
    EXPECT_LT(Dist(w.tool.ScaleHnd().Obj().Pos(), V(1, 0, 0)), 1e-12) << "half the radius on the start ray";
    w.Grab(w.tool.ScaleHnd());
    w.Drag(V(3, 0.5, 0));
    EXPECT_NEAR(w.tool.Scale().m_value, 1.5, 1e-12) << "above 1 for a moment";
    EXPECT_LT(Dist(w.tool.ScaleHnd().Obj().Pos(), V(3, 0, 0)), 1e-12) << "on the start ray";
    w.tool.Refresh();
    EXPECT_EQ(w.tool.Scale().m_value, 1.0);
    EXPECT_LT(Dist(w.tool.ScaleHnd().Obj().Pos(), V(2, 0, 0)), 1e-12);
}

TEST(AngleTool, CalcAngleUnwrapsAcrossTurns)
{
    CSys<double> cs;
    cs.SetIdentity();
    struct Case {
        V p;
        double previous, expected;
    };
    const Case cases[] = {
        {V(0, 0, 0), 0, -1},                 // on the centre
        {V(1, 0, 0), 0, 0},                  // on the X axis
        {V(-1, 1e-12, 0), 0, kPi},           // within the band of π
        {V(0, -1, 0), 0, -kPi / 2},          // a negative start stays negative
        {V(-1, -1, 0), 0.1, 5 * kPi / 4},    // a positive previous goes on up
        {V(1, 0, 0), 2 * kPi - 0.1, 2 * kPi}, // a whole turn
        {V(0, 1, 0), -2 * kPi, -3 * kPi / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleTool::CalcAngle(cs, c.p, c.previous), c.expected, 1e-9) << c.p.x << " " << c.previous;

    // Twice round, either way.
    for (double sign : {1.0, -1.0}) {
        double a = 0;
        for (int step = 1; step <= 24; step++) {
            const double t = sign * step * kPi / 6;
            a = AngleTool::CalcAngle(cs, V(std::cos(t), std::sin(t), 0), a);
        }
        EXPECT_NEAR(a, sign * 4 * kPi, 1e-9);
    }
}

// The step link snaps the angle to whole steps of arc on the mean radius;
// with no circle or no step to take the angle stays as dragged.
TEST(AngleTool, StepSnappingNeedsAStepAndAMeanRadius)
{
    struct Case {
        double radius, scale, step_dist;
        bool snapped;
    };
    const Case cases[] = {
        {2, 0, 1, true},      {0, 0, 1, false},  {2, 0, 0, false},
        {2, 0, -1, false},    {2, -3, 1, false}, {1e300, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " " << c.scale << " " << c.step_dist);
        World w;
        w.Build(2, kPi / 2);
        w.owner.PhaseM().m_value = 1;
        w.owner.AngleM().m_value = c.step_dist;
        w.tool.StepTagM().SetTag(w.owner.PhaseTagM());
        w.tool.StepDistTagM().SetTag(w.owner.AngleTagM());
        w.tool.RadiusM().m_value = c.radius;
        w.tool.ScaleM().m_value = c.scale;
        const double a = 2.9;
        w.Grab(w.tool.AngleHnd());
        w.Drag(w.At(2, a));
        if (c.snapped) {
            EXPECT_NEAR(w.tool.Angle().m_value, 3.0, 1e-12) << "rm 1: whole radians";
            EXPECT_LT(Dist(w.tool.AngleHnd().Obj().Pos(), w.At(1, 3.0)), 1e-12) << "on the mean radius";
        } else {
            EXPECT_NEAR(w.tool.Angle().m_value, a, 1e-12);
        }
        EXPECT_TRUE(std::isfinite(w.tool.Angle().m_value));
        orbak_testing::RecordingViewport vp;
        vp.SetProj(e_PAxis(2));
        vp.SetPixSize(0.01);
        w.tool.DrawAngle(vp, false, false);
        bool text = false;
        for (const auto& t : vp.texts)
            text = text || t.text == "s 3";
        EXPECT_EQ(text, c.snapped) << "the step text follows the snap";
    }
}

TEST(AngleTool, SegmentCountCouplesAngleAndItsSegment)
{
    World w;
    w.Build(2, kPi / 2);
    w.owner.DefM().m_value = 5;
    w.tool.SegCountTagM().SetTag(w.owner.DefTagM());
    ASSERT_TRUE(w.tool.IsSegCount());
    w.tool.AngleDirt().m_value = kPi;
    w.tool.Refresh();
    EXPECT_NEAR(w.tool.AngleSeg().m_value, kPi / 4, 1e-12);
    ASSERT_TRUE(w.tool.SegHnd().IsObj());
    EXPECT_TRUE(w.tool.SegHnd().Obj().IsActive());
    EXPECT_LT(Dist(w.tool.SegHnd().Obj().Pos(), w.At(2, kPi / 4)), 1e-12);
    EXPECT_LT(Dist(w.tool.AngleHnd().Obj().Pos(), w.At(2, kPi)), 1e-12);

    w.tool.AngleSegDirt().m_value = kPi / 8;
    w.tool.Refresh();
    EXPECT_NEAR(w.tool.Angle().m_value, kPi / 2, 1e-12);
    EXPECT_LT(Dist(w.tool.AngleHnd().Obj().Pos(), w.At(2, kPi / 2)), 1e-12);

    w.owner.DefM().m_value = 1;
    w.tool.AngleSegDirt().m_value = 0.3;
    w.tool.Refresh();
    EXPECT_FALSE(w.tool.SegHnd().Obj().IsActive()) << "below 2 the segment handle goes";
}

// Typed values: the refresh keeps every handle at finite coordinates and
// the scale within [0, 1].
TEST(AngleTool, TypedValuesNeverPlaceAHandleOutOfReach)
{
    const double big = std::numeric_limits<double>::max();
    const double values[] = {0, -2, 1e300, -1e300, big, -big};
    enum Tag { kRadius, kAngle, kAngleSeg, kScale };
    for (Tag tag : {kRadius, kAngle, kAngleSeg, kScale}) {
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << tag << " " << v);
            World w(2);
            w.Build(2, kPi / 2);
            w.owner.DefM().m_value = 3;
            w.tool.SegCountTagM().SetTag(w.owner.DefTagM());
            if (tag == kRadius)
                w.tool.RadiusDirt().m_value = v;
            else if (tag == kAngle)
                w.tool.AngleDirt().m_value = v;
            else if (tag == kAngleSeg)
                w.tool.AngleSegDirt().m_value = v;
            else
                w.tool.ScaleDirt().m_value = v;
            w.tool.Refresh();
            EXPECT_TRUE(w.HndsFinite());
            EXPECT_GE(w.tool.Scale().m_value, 0);
            EXPECT_LE(w.tool.Scale().m_value, 1);
        }
    }
}

TEST(AngleTool, DrawsItsLinesOnlyOffAnEdgeOnPlane)
{
    World w;
    w.Build(2, kPi / 2);
    for (int view : {2, 1}) {
        SCOPED_TRACE(view);
        orbak_testing::RecordingViewport vp;
        vp.SetProj(e_PAxis(view));
        vp.SetPixSize(0.01);
        w.tool.DrawAngle(vp, true, true);
        if (view == 2)
            EXPECT_GE(vp.lines2d.size(), 2u) << "the radius and the angle line";
        else
            EXPECT_TRUE(vp.lines2d.empty() && vp.texts.empty()) << "edge-on";
    }
}

} // namespace

}  // namespace AngleTool_test

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "testing/CsToolWorld.h"
#include "testing/EditToolTesting.h"
#include "testing/RecordingViewport.h"

namespace VectorTool_test {

namespace {

using orbak_testing::CsToolWorld;
using V = Vec3<double>;

const auto* const g_cells = orbak_testing::UseEditToolCells();

double Dist(const V& a, const V& b)
{
    return (a - b).Length();
}

struct World : CsToolWorld<VectorTool> {
    // Snapping's work UCS by mode: 0 off (plain handles), 1 automatic.
    explicit World(int mode, int snap_mode = 1)
    {
        opt.Tree().SnapDataM().ModeM().m_value = snap_mode;
        tool.AssignMode(ec_TVecMode(mode));
        // As its owner refreshes it once made.
        tool.Refresh();
    }
    // From start to end by two presses.
    void Build(const V& start, const V& end)
    {
        Down(start);
        Down(end);
    }
};

TEST(VectorTool, FirstPressMakesTheStartAndResetsTheValues)
{
    World w(1);
    w.tool.DistM().m_value = 3;
    w.tool.ScaleM().m_value = 2;
    w.tool.ScaleDistM().m_value = 6;
    w.tool.Refresh();
    // Before the owner's refresh.
    w.tool.ProcessFirstDown(w.Ev(V(0, 0, 0), 0), w.scene);
    EXPECT_EQ(w.tool.Phase().m_value, 1);
    ASSERT_EQ(w.OwnHnds(), 1);
    ASSERT_TRUE(w.tool.HasBaseHnd());
    EXPECT_EQ(&w.tool.BaseHnd(), &w.tool.StartHnd().Obj());
    EXPECT_EQ(w.tool.active_hnd.ObjP(), &w.tool.StartHnd().Obj());
    EXPECT_EQ(w.tool.StartHnd().Obj().Pos(), V(0, 0, 0));
    EXPECT_EQ(w.tool.Dist().m_value, 0);
    EXPECT_EQ(w.tool.Scale().m_value, 1.0);
    EXPECT_EQ(w.tool.ScaleDist().m_value, 0);
    EXPECT_TRUE(w.tool.DistTag().IsDirt());
    EXPECT_TRUE(w.tool.ScaleTag().IsDirt());
    EXPECT_TRUE(w.tool.ScaleDistTag().IsDirt());
}

// What the second press makes in each mode, and how the tool draws it.
TEST(VectorTool, SecondPressMakesTheHandlesOfTheMode)
{
    struct Case {
        int mode;
        bool end, mid, scale;
        int lines2d;
        bool arrow;
    };
    const Case cases[] = {
        {0, false, false, false, 0, false}, {1, true, false, false, 0, true}, {2, true, false, false, 1, false},
        {3, true, false, true, 2, false},   {4, true, true, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        World w(c.mode);
        w.Build(V(0, 0, 0), V(2, 1, 0));
        EXPECT_EQ(w.tool.Phase().m_value, 2);
        EXPECT_EQ(w.tool.EndHnd().IsObj(), c.end);
        EXPECT_EQ(w.tool.MidHnd().IsObj(), c.mid);
        EXPECT_EQ(w.tool.ScaleHnd().IsObj(), c.scale);
        EXPECT_EQ(w.OwnHnds(), 1 + int(c.end) + int(c.mid) + int(c.scale));
        if (c.end) {
            EXPECT_EQ(w.tool.active_hnd.ObjP(), &w.tool.EndHnd().Obj());
            EXPECT_EQ(w.tool.Vec(), V(2, 1, 0));
            EXPECT_NEAR(w.tool.Dist().m_value, std::sqrt(5.0), 1e-12);
            // The pivots: the end about the start, in modes 2 to 4 also back.
            EXPECT_NE(w.tool.EndHnd().Obj().ConstrP(), nullptr);
            EXPECT_EQ(w.tool.StartHnd().Obj().ConstrP() != nullptr, c.mode >= 2);
        }
        orbak_testing::RecordingViewport vp;
        vp.SetProj(e_PAxis(2));
        vp.SetPixSize(0.01);
        w.tool.DrawVec(vp, false);
        if (c.arrow)
            EXPECT_FALSE(vp.lines.empty() && vp.lines2d.empty()) << "an arrow";
        else
            EXPECT_EQ(int(vp.lines2d.size()), c.lines2d);
        if (c.mode == 0)
            EXPECT_TRUE(vp.lines.empty() && vp.lines2d.empty() && vp.texts.empty()) << "mode 0 draws nothing";
    }
}

TEST(VectorTool, SetModeWrapsAndRebuildsAtTheToolOrigin)
{
    struct Case {
        int given, stored;
    };
    for (const Case& c : {Case{-1, 4}, Case{5, 0}, Case{-5, 0}, Case{3, 3}}) {
        SCOPED_TRACE(c.given);
        World w(1);
        w.Build(V(0.5, 0, 0), V(2, 1, 0));
        EXPECT_TRUE(w.tool.SetMode(c.given));
        EXPECT_EQ(w.tool.Mode().m_value, c.stored);
        EXPECT_EQ(w.tool.Phase().m_value, 2);
        EXPECT_FALSE(w.tool.ModeTag().IsDirt());
        CSys<double> cs;
        ASSERT_TRUE(w.tool.ToolCs(cs));
        for (int i = 0; i < w.tool.m_hnd.Count(); i++) {
            const Hnd& h = w.tool.m_hnd.Get(i).Obj();
            if (!World::IsBaseHnd(h))
                EXPECT_LT(Dist(h.Pos(), cs.m_o), 1e-12) << "every handle at the origin";
        }
        EXPECT_EQ(w.tool.MidHnd().IsObj(), c.stored == 4);
        EXPECT_EQ(w.tool.EndHnd().IsObj(), c.stored != 0);
    }
    World w(2);
    w.Build(V(0, 0, 0), V(1, 0, 0));
    const Hnd* end = &w.tool.EndHnd().Obj();
    EXPECT_FALSE(w.tool.SetMode(2)) << "the current mode";
    EXPECT_EQ(&w.tool.EndHnd().Obj(), end);
    EXPECT_FALSE(w.tool.ModeTag().IsDirt());
}

// A start drag in modes 2 to 4 writes Dist straight in; an end drag tells the
// tag's followers.
TEST(VectorTool, StartDragSetsDistQuietlyEndDragNotifies)
{
    for (int mode : {2, 3, 4}) {
        SCOPED_TRACE(mode);
        World w(mode);
        w.Build(V(0, 0, 0), V(2, 0, 0));
        HCell follower;
        w.tool.DistTagM().SynapserM().AddAndShrink(follower.ThisSMM());
        w.tool.Refresh();
        follower.Refresh();
        w.Grab(w.tool.StartHnd());
        EXPECT_EQ(w.Drag(V(0.5, 0, 0)), 9);
        EXPECT_NEAR(w.tool.Dist().m_value, 1.5, 1e-12);
        EXPECT_FALSE(follower.IsDirt());
        EXPECT_FALSE(w.tool.DistTag().IsDirt());
        w.Grab(w.tool.EndHnd());
        w.Drag(V(3.5, 0, 0));
        EXPECT_NEAR(w.tool.Dist().m_value, 3.0, 1e-12);
        EXPECT_TRUE(follower.IsDirt());
        CSys<double> cs;
        ASSERT_TRUE(w.tool.ToolCs(cs));
        EXPECT_LT(Dist(cs.m_o, V(0.5, 0, 0)), 1e-12) << "the tool origin on the start";
        EXPECT_LT(Dist(cs.m_i, V(1, 0, 0)), 1e-12);
    }
}

// Mode 1: a start drag carries the end along. Tool handles keep the
// direction of the tool X axis; plain handles go towards the old end.
TEST(VectorTool, StartDragInModeOneCarriesTheEnd)
{
    World tool_hnds(1, 1);
    tool_hnds.Build(V(0, 0, 0), V(3, 4, 0));
    tool_hnds.Grab(tool_hnds.tool.StartHnd());
    tool_hnds.Drag(V(1, 1, 0));
    EXPECT_NEAR(tool_hnds.tool.Dist().m_value, 5.0, 1e-12);
    EXPECT_LT(Dist(tool_hnds.tool.EndHnd().Obj().Pos(), V(4, 5, 0)), 1e-12);

    World plain(1, 0);
    plain.Build(V(0, 0, 0), V(3, 4, 0));
    EXPECT_FALSE(plain.tool.EndHnd().Obj().IsToolHnd());
    EXPECT_EQ(plain.tool.EndHnd().Obj().ConstrP(), nullptr) << "plain handles carry no pivots";
    EXPECT_EQ(plain.tool.StartHnd().Obj().ConstrP(), nullptr);
    plain.Grab(plain.tool.StartHnd());
    plain.Drag(V(3, 0, 0));
    EXPECT_LT(Dist(plain.tool.EndHnd().Obj().Pos(), V(3, 5, 0)), 1e-12) << "Dist 5 towards the old end";
}

TEST(VectorTool, ScaleHandleTakesAPressThatHitNothingAndSetsScale)
{
    World w(3);
    w.Build(V(0, 0, 0), V(4, 0, 0));
    ASSERT_TRUE(w.tool.ScaleHnd().IsObj());
    EXPECT_TRUE(w.tool.StartHnd().Obj().IsSnapHnd(1));
    EXPECT_TRUE(w.tool.EndHnd().Obj().IsSnapHnd(1));
    w.Down(V(1, 0.5, 0));
    EXPECT_EQ(w.tool.active_hnd.ObjP(), &w.tool.ScaleHnd().Obj());
    w.Drag(V(1, 0.5, 0));
    EXPECT_NEAR(w.tool.Scale().m_value, 0.25, 1e-12);
    EXPECT_NEAR(w.tool.ScaleDist().m_value, 1.0, 1e-12);
    w.Drag(V(-2, 0, 0));
    EXPECT_NEAR(w.tool.Scale().m_value, -0.5, 1e-12) << "not clamped while dragged";
    w.tool.Refresh();

    orbak_testing::RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    w.tool.DrawVec(vp, true);
    EXPECT_EQ(vp.lines2d.size(), 2u) << "the vector and the scale guide";
}

// Typed values: the refresh keeps every handle at finite coordinates,
// clamps negatives to 0 and never divides by a zero length.
TEST(VectorTool, TypedValuesNeverPlaceAHandleOutOfReach)
{
    const double big = std::numeric_limits<double>::max();
    const double values[] = {0, -2, 1e300, -1e300, big, -big};
    enum Tag { kDist, kScale, kScaleDist };
    for (Tag tag : {kDist, kScale, kScaleDist}) {
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << tag << " " << v);
            World w(3);
            w.Build(V(0.5, 0, 0), V(1.75, 0, 0));
            if (tag == kDist)
                w.tool.DistDirt().m_value = v;
            else if (tag == kScale)
                w.tool.ScaleDirt().m_value = v;
            else
                w.tool.ScaleDistDirt().m_value = v;
            w.tool.Refresh();
            EXPECT_TRUE(w.HndsFinite());
            EXPECT_FALSE(std::isnan(w.tool.Scale().m_value));
            EXPECT_FALSE(std::isnan(w.tool.ScaleDist().m_value));
            if (tag == kScale && v < 0) {
                EXPECT_EQ(w.tool.Scale().m_value, 0);
                EXPECT_LT(Dist(w.tool.ScaleHnd().Obj().Pos(), V(0.5, 0, 0)), 1e-12) << "on the start";
            }
            if (tag == kScaleDist && v < 0)
                EXPECT_EQ(w.tool.ScaleDist().m_value, 0);
        }
    }
    // A length typed along a vector of none: the factor stays.
    World w(3);
    w.Build(V(0, 0, 0), V(1, 0, 0));
    w.tool.DistDirt().m_value = 0;
    w.tool.ScaleDirt().m_value = 0.5;
    w.tool.Refresh();
    w.tool.ScaleDistDirt().m_value = 2;
    w.tool.Refresh();
    EXPECT_EQ(w.tool.Scale().m_value, 0.5);
    EXPECT_EQ(w.tool.ScaleDist().m_value, 0);
    EXPECT_TRUE(w.HndsFinite());
    // Both changed: Scale wins.
    w.tool.DistDirt().m_value = 2;
    w.tool.ScaleDirt().m_value = 0.25;
    w.tool.ScaleDistDirt().m_value = 1.9;
    w.tool.Refresh();
    EXPECT_EQ(w.tool.ScaleDist().m_value, 0.5);
}

} // namespace

}  // namespace VectorTool_test

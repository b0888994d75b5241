#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/SegTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/SegZone.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Lang/Thread.h"
#include "testing/CurveTesting.h"
#include "testing/SurfaceTesting.h"
#include "testing/EditToolTesting.h"

namespace EditTool_test {

namespace {

using orbak_testing::EditWorld;

const auto* const g_cells = orbak_testing::UseEditToolCells();

constexpr int kShift = 1;
constexpr int kCtrl = 2;

// Three horizontal lines x 0..1 at y 0, 1 and 2: curves 0, 1, 2.
struct Lines : EditWorld {
    Lines()
    {
        for (int y = 0; y < 3; y++)
            AddLine(Vec3<double>(0, y, 0), Vec3<double>(1, y, 0));
        Bind(tool);
    }

    // The curve of each zone's pick, in zone order.
    std::vector<int> ZoneCurves() const
    {
        std::vector<int> out;
        for (int z = 0; z < tool.Zones().Count(); z++)
            out.push_back(static_cast<const SegZone&>(tool.Zones().Get(z)).SegPick().ElemI());
        return out;
    }

    SegTool tool;
};

TEST(EditToolPress, EmptySpaceKeepsModeZeroAndTheDragAddsEverySegmentCrossed)
{
    Lines w;
    EXPECT_EQ(w.Down(w.tool, Vec3<double>(0.5, 0.5, 0)), 7);
    EXPECT_EQ(w.tool.PickMode(), 0);
    EXPECT_TRUE(w.tool.Zones().IsEmpty());
    EXPECT_FALSE(w.tool.IsPhase());
    EXPECT_EQ(w.Drag(w.tool, Vec3<double>(0.5, 1.01, 0)), 9);
    EXPECT_EQ(w.tool.PickMode(), 1);
    EXPECT_EQ(w.Drag(w.tool, Vec3<double>(0.5, 1.6, 0)), 9);
    EXPECT_EQ(w.Drag(w.tool, Vec3<double>(0.4, 2.02, 0)), 9);
    EXPECT_EQ(w.Drag(w.tool, Vec3<double>(0.4, 0.0, 0)), 9);
    EXPECT_EQ(w.ZoneCurves(), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(w.tool.IsPhase());
    EXPECT_EQ(w.Up(w.tool), 10);
    EXPECT_EQ(w.tool.PickMode(), -1);
    EXPECT_TRUE(w.tool.LastEvent().IsEmpty());
}

TEST(EditToolPress, ASelectedSegmentIsRemovedAndThatDragAddsNothing)
{
    // Pressed away from the handles at the middles, which a press would grab.
    Lines w;
    w.Click(w.tool, Vec3<double>(0.5, 0, 0));
    w.Click(w.tool, Vec3<double>(0.5, 1, 0));
    ASSERT_EQ(w.ZoneCurves(), (std::vector<int>{0, 1}));
    ASSERT_EQ(w.tool.m_hnd.Count(), 2);
    EXPECT_EQ(w.Down(w.tool, Vec3<double>(0.1, 1, 0)), 7);
    EXPECT_EQ(w.tool.PickMode(), 2);
    EXPECT_EQ(w.ZoneCurves(), (std::vector<int>{0}));
    EXPECT_EQ(w.tool.m_hnd.Count(), 1) << "the removed zone's handle link goes too";
    w.Drag(w.tool, Vec3<double>(0.1, 2, 0));
    EXPECT_EQ(w.ZoneCurves(), (std::vector<int>{0})) << "an unselected segment is not added while removing";
    w.Drag(w.tool, Vec3<double>(0.1, 0, 0));
    EXPECT_TRUE(w.tool.Zones().IsEmpty());
    EXPECT_TRUE(w.tool.m_hnd.IsEmpty());
}

TEST(EditToolPress, ControlSelectsEverySegmentOnEmptySpaceAndJustTheHitOne)
{
    Lines hit;
    EXPECT_EQ(hit.Down(hit.tool, Vec3<double>(0.5, 2, 0), kCtrl), 7);
    EXPECT_EQ(hit.ZoneCurves(), (std::vector<int>{2}));

    EditWorld all;
    for (int y = 0; y < 3; y++)
        all.AddLine(Vec3<double>(0, y, 0), Vec3<double>(1, y, 0));
    all.AddPolyline({Vec3<double>(3, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 1, 0)});
    SegTool tool;
    all.Bind(tool);
    all.Down(tool, Vec3<double>(0.5, 0.5, 0), kCtrl);
    std::vector<std::pair<int, int>> segs;
    for (int z = 0; z < tool.Zones().Count(); z++) {
        const GeomPick<double>& p = static_cast<const SegZone&>(tool.Zones().Get(z)).SegPick();
        segs.emplace_back(p.ElemI(), p.EdgI());
    }
    EXPECT_EQ(segs, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}));
    EXPECT_EQ(tool.PickMode(), 1);
}

// Element 0 a line, 1 a bilinear patch whose edge 0 is collapsed to a point,
// 2 a polyline of two segments.
TEST(EditToolPress, EverythingIsEverySegmentAndNonSingularSurfaceEdgeInElementOrder)
{
    Nurbs<double> nurbs;
    Points<double>& store = nurbs.PntsM();
    const int a = store.AddPnt(Vec3<double>(0, 0, 0));
    store.AddPnt(Vec3<double>(1, 0, 0));
    nurbs.MoveElem(new NurbsCurve<double>(store, orbak_testing::NewLine(store, a, a + 1)), 4);
    nurbs.MoveElem(orbak_testing::NewBezierSurface(store, 1, {0, 0, 1, 1}, 1, {0, 0, 1, 1},
                                                   [](int i, int j) {
                                                       return j == 0 ? Vec3<double>(0, 3, 0)
                                                                     : Vec3<double>(i, 4, 0);
                                                   }),
                   4);
    const int b = store.AddPnt(Vec3<double>(0, 6, 0));
    store.AddPnt(Vec3<double>(1, 6, 0));
    store.AddPnt(Vec3<double>(2, 6, 0));
    nurbs.MoveElem(orbak_testing::NewPolyline(store, {b, b + 1, b + 2}), 4);
    const auto all = [&nurbs](std::int32_t flags) {
        Container<GeomPick<double>> picks;
        CollectAllPicks(picks, nurbs, flags);
        std::vector<std::vector<int>> out;
        for (int i = 0; i < picks.Count(); i++) {
            const GeomPick<double>& p = picks.Get(i);
            out.push_back({p.IsCurPick() ? 0 : 1, p.ElemI(), p.EdgI(), p.IsEdgT()});
        }
        return out;
    };
    EXPECT_EQ(all(1040), (std::vector<std::vector<int>>{
                             {0, 0, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {1, 1, 3, 0}, {0, 2, 0, 0}, {0, 2, 1, 0}}))
        << "kind, element, edge and no parameter";
    EXPECT_EQ(all(EditTool::kPickSeg), (std::vector<std::vector<int>>{{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 2, 1, 0}}));
    EXPECT_TRUE(all(0).empty());
}

TEST(EditToolPress, ShiftStartsADragOnEveryZoneHandleAndChangesNoZone)
{
    Lines w;
    w.Click(w.tool, Vec3<double>(0.5, 0, 0));
    w.Click(w.tool, Vec3<double>(0.5, 1, 0));
    // A value type that drags by value, as the panel would set it.
    w.tool.DistValTypeM().TypeM().m_value = 1;
    w.tool.DistValTypeM().AdjustM().m_value = 0;
    EXPECT_EQ(w.Down(w.tool, Vec3<double>(0.5, 0.5, 0), kShift), 7);
    EXPECT_EQ(w.Drag(w.tool, Vec3<double>(0.9, 0.5, 0), kShift), 9);
    ASSERT_EQ(w.tool.Zones().Count(), 2);
    const double a = static_cast<const SegValZone&>(w.tool.Zones().Get(0)).Offset().m_value;
    const double b = static_cast<const SegValZone&>(w.tool.Zones().Get(1)).Offset().m_value;
    EXPECT_NE(a, 0);
    EXPECT_EQ(a, b) << "every handle takes the same drag";

    // The sign: a point at every zone handle while Shift is held.
    w.scene.View().Clear();
    w.tool.Draw(w.scene.View(), true);
    int marks = 0;
    for (const auto& p : w.scene.View().pnts)
        marks += p.size == 3 && p.colour == 1;
    EXPECT_EQ(marks, 2);
}

TEST(EditToolPress, AHandleUnderTheCursorBecomesActiveAndAnAdjustOneFollowsOnlyWithShift)
{
    Lines w;
    w.Click(w.tool, Vec3<double>(0.2, 0, 0));
    ASSERT_EQ(w.tool.Zones().Count(), 1);
    w.tool.DistValTypeM().TypeM().m_value = 1;
    w.tool.DistValTypeM().AdjustM().m_value = 1;
    EXPECT_EQ(w.Down(w.tool, Vec3<double>(0.5, 0, 0)), 7) << "the handle sits at the middle";
    EXPECT_TRUE(w.tool.active_hnd.IsObj());
    EXPECT_EQ(w.tool.Zones().Count(), 1);
    EXPECT_EQ(w.tool.PickMode(), 0);
    const SegValZone& zone = static_cast<const SegValZone&>(w.tool.Zones().Get(0));
    // Without Shift the drag goes on picking: over line 1 it adds a zone.
    w.Drag(w.tool, Vec3<double>(0.5, 1, 0));
    EXPECT_EQ(zone.Offset().m_value, 0);
    EXPECT_EQ(w.tool.Zones().Count(), 2);
    w.Drag(w.tool, Vec3<double>(0.5, 0.3, 0), kShift);
    EXPECT_NE(zone.Offset().m_value, 0);
}

TEST(EditToolDraw, TheSignFollowsTheModeInTheViewOfTheEvent)
{
    Lines w;
    orbak_testing::RecordingViewport side;
    side.SetProj(e_PAxis(0));
    const auto sign = [&w](orbak_testing::RecordingViewport& vp) {
        vp.Clear();
        w.tool.Draw(vp, true);
        std::string s;
        for (const auto& t : vp.texts)
            s += t.text;
        return s;
    };
    w.Down(w.tool, Vec3<double>(0.5, 0, 0));
    EXPECT_EQ(w.tool.PickMode(), 1);
    EXPECT_EQ(sign(w.scene.View()), " +");
    w.Up(w.tool);
    EXPECT_EQ(sign(w.scene.View()), "") << "after the release";
    w.Down(w.tool, Vec3<double>(0.5, 0, 0), kCtrl);
    EXPECT_EQ(w.tool.PickMode(), 2);
    EXPECT_EQ(sign(w.scene.View()), " --");
    w.Down(w.tool, Vec3<double>(0.5, 0.5, 0));
    EXPECT_EQ(sign(w.scene.View()), " ?");
    EXPECT_EQ(sign(side), "") << "a view of another kind";
}

TEST(EditToolDraw, AZoneShowsItsValuesOnlyWhenOneIsNotZero)
{
    Lines w;
    w.Click(w.tool, Vec3<double>(0.5, 0, 0));
    w.Click(w.tool, Vec3<double>(0.5, 1, 0));
    const auto texts = [&w]() {
        w.scene.View().Clear();
        w.tool.Draw(w.scene.View(), true, true);
        return w.scene.View().texts.size();
    };
    w.tool.DistValTypeM().TypeM().m_value = 1;
    EXPECT_EQ(texts(), 0u);
    static_cast<SegValZone&>(w.tool.ZonesM().GetM(1)).OffsetM().m_value = 0.25;
    EXPECT_EQ(texts(), 1u) << "only the zone whose value is not zero";
    EXPECT_EQ(w.scene.View().lines.size(), 2u) << "each zone draws its line";
}

TEST(EditToolSelBox, ZonesPointsElseTheNurbsBoxesAndAViewBoxInAxisViews)
{
    Lines w;
    BBox<double> box = w.tool.CalcSelBox();
    ASSERT_TRUE(box.IsActive());
    EXPECT_EQ(box.m_max.y, 2) << "every element without zones";
    w.Click(w.tool, Vec3<double>(0.5, 1, 0));
    EXPECT_FALSE(w.tool.IsSelBoxActive()) << "a change drops the box";
    box = w.tool.CalcSelBox();
    EXPECT_EQ(box.m_min.y, 1);
    EXPECT_EQ(box.m_max.y, 1);
    BBox2D<double> vbox;
    EXPECT_TRUE(w.tool.CalcViewBox(vbox, w.scene.View()));
    EXPECT_EQ(vbox.max.x, 1);
    w.scene.View().SetProj(e_PAxis(6));
    EXPECT_FALSE(w.tool.CalcViewBox(vbox, w.scene.View()));
}

TEST(EditTool, ResetDeletesTheZonesAndTheHandleLinks)
{
    Lines w;
    w.Click(w.tool, Vec3<double>(0.5, 1, 0));
    w.tool.Reset();
    EXPECT_TRUE(w.tool.Zones().IsEmpty());
    EXPECT_TRUE(w.tool.m_hnd.IsEmpty());
    CSys<double> cs;
    EXPECT_FALSE(w.tool.ToolCs(cs));
}

// The same zones however many threads the pick search runs on.
TEST(EditToolPress, TheParallelPassesFindTheSameZones)
{
    EditWorld w;
    const int n = 100001;
    for (int i = 0; i < n; i++)
        w.AddLine(Vec3<double>(0, i * 1e-3, 0), Vec3<double>(1, i * 1e-3, 0));
    SegTool tool;
    w.Bind(tool);
    w.Down(tool, Vec3<double>(0.5, 0.0505, 0));
    // Within 0.05 of y 0.0505: lines 1 to 100, found by both passes on
    // every hardware thread.
    EXPECT_EQ(g_trCount, TrHardwareThreads());
    ASSERT_EQ(tool.Zones().Count(), 100);
    for (int z = 0; z < tool.Zones().Count(); z++)
        EXPECT_EQ(static_cast<const SegZone&>(tool.Zones().Get(z)).SegPick().ElemI(), z + 1);
}

} // namespace

}  // namespace EditTool_test

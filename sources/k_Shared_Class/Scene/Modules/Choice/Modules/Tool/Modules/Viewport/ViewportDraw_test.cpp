#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "testing/CurveTesting.h"
#include "testing/EditToolTesting.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"

namespace ViewportDraw_test {

namespace {

using orbak_testing::LiveOpt;
using orbak_testing::RecordingViewport;

BBox2D<double> Box(double x0, double y0, double x1, double y1)
{
    BBox2D<double> box;
    box.min = Vec2<double>(x0, y0);
    box.max = Vec2<double>(x1, y1);
    box.active = true;
    return box;
}

// A front view of 0.01 a pixel over [0, 0.5]^2, the work plane z = 0 with a
// grid of unit g.
struct GridView {
    LiveOpt opt;
    RecordingViewport vp;
    Ucs ucs;

    explicit GridView(double g)
    {
        opt.Tree().SnapDataM().GridUnitM().m_value = g;
        vp.SetProj(e_PAxis(5));
        vp.SetPixSize(0.01);
        vp.SetViewBox(Box(0, 0, 0.5, 0.5));
        CSys<double> cs;
        cs.SetIdentity();
        ucs.Alloc(cs);
    }
};

// Denser than 3 pixels, or without a view box, no grid; otherwise a point per
// node but ticks along the snapped node's column (vertical) and row
// (horizontal), two at the node itself.
TEST(ViewportGrid, SnappedNodeTicksItsColumnAndRow)
{
    {
        GridView v(0.02);
        v.vp.DrawGridOrtho(v.ucs, 2, 3);
        EXPECT_TRUE(v.vp.pnts2d.empty() && v.vp.lines2d.empty());
    }
    GridView v(0.1);
    v.vp.DrawGridOrtho(v.ucs, 2, 3);
    // Nodes 0..5 on both axes: 6 of column 2, 5 more of row 3.
    EXPECT_EQ(v.vp.pnts2d.size(), 36u - 11u);
    ASSERT_EQ(v.vp.lines2d.size(), 12u);
    int vertical = 0, horizontal = 0;
    for (const RecordingViewport::Line2D& l : v.vp.lines2d) {
        EXPECT_EQ(l.colour, 6);
        if (l.a.x == l.b.x) {
            vertical++;
            EXPECT_EQ(l.a.x, v.vp.WorldToPix(Vec3<double>(0.2, 0, 0)).x);
        } else {
            horizontal++;
            EXPECT_EQ(l.a.y, v.vp.WorldToPix(Vec3<double>(0, 0.3, 0)).y);
        }
    }
    EXPECT_EQ(vertical, 6);
    EXPECT_EQ(horizontal, 6);
    for (const RecordingViewport::Pnt2D& p : v.vp.pnts2d)
        EXPECT_EQ(p.size, 0);
}

// In perspective the five rays through the box corners and centre bound the
// grid; one that runs parallel to the work plane bounds nothing, and no grid
// is drawn instead of one without end.
TEST(ViewportGrid, PerspectiveGridNeedsAllFiveRaysOnThePlane)
{
    GridView v(0.1);
    v.vp.SetProj(e_PAxis(6));
    v.vp.SetViewBox(Box(-0.25, -0.25, 0.25, 0.25));
    v.vp.SetCameraRay(BRay<double>(Vec3<double>(0, 0, 10), Vec3<double>(0, 0, 1)));
    v.vp.DrawGridPersp(v.ucs, 99, 99);
    EXPECT_EQ(v.vp.pnts2d.size(), 49u);
    v.vp.Clear();
    // The plane x = 0 holds the centre ray.
    Ucs wall;
    wall.Alloc(CSys<double>(Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 0), Vec3<double>()));
    v.vp.DrawGridPersp(wall, 0, 0);
    EXPECT_TRUE(v.vp.pnts2d.empty() && v.vp.lines2d.empty());
}

// A distance seen end-on in an axis view is not written; another is, in
// green at the middle's pixel, pushed 25 pixels away from a reference point.
TEST(ViewportDist, WrittenBesideItsMiddleUnlessSeenEndOn)
{
    LiveOpt opt;
    RecordingViewport vp;
    vp.SetProj(e_PAxis(5));
    vp.SetPixSize(0.01);
    EXPECT_FALSE(vp.DrawDist(Vec3<double>(1, 1, 0), Vec3<double>(1, 1, 5), nullptr));
    EXPECT_FALSE(vp.DrawDist(Vec3<double>(1, 1, 0), Vec3<double>(1, 1, 0), nullptr));
    EXPECT_TRUE(vp.texts.empty());
    const Vec3<double> ref(1, -1, 0);
    EXPECT_TRUE(vp.DrawDist(Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0), &ref));
    ASSERT_EQ(vp.texts.size(), 1u);
    EXPECT_EQ(vp.texts[0].p, vp.WorldToPix(Vec3<double>(1, 0.25, 0)));
    EXPECT_EQ(vp.texts[0].colour, 1);
    EXPECT_EQ(vp.texts[0].anchor, 8);
    EXPECT_NE(vp.texts[0].text.find('2'), std::string::npos) << vp.texts[0].text;
    EXPECT_EQ(vp.GripSize(), 0.2);
}

} // namespace

const auto* const g_cells = orbak_testing::UseEditToolCells();

// Curve 0 a line (0,0,0)-(2,0,0), curve 1 a quadratic Bezier over (0,0,0),
// (1,2,0), (2,0,0), polygon 0 the unit square; a recording view of 4
// divisions a span.
struct PickedMesh : orbak_testing::EditWorld {
    PickedMesh()
    {
        AddLine(Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0));
        Points<double>& store = obj->m_curs.PntsM();
        const int a = store.AddPnt(Vec3<double>(0, 0, 0));
        store.AddPnt(Vec3<double>(1, 2, 0));
        store.AddPnt(Vec3<double>(2, 0, 0));
        const int curI = obj->m_curs.AddCur(-1, -1, 4);
        obj->m_curs.m_curs.GetM(curI).AddSeg(orbak_testing::NewBezier(store, {a, a + 1, a + 2}, 2, {0, 0, 0, 1, 1, 1}), 4);
        Points<double> square;
        DynamicArray<int> index;
        for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0), Vec3<double>(0, 1, 0)})
            index.AddItemToArray(square.AddPnt(p), 4);
        obj->m_polys.AddPolFromPnts(square, index, 1);
        vp.span_div = 4;
    }
    const BaseSegment<double>& Seg(int curI) const { return obj->m_curs.m_curs.Get(curI).Segs().Get(0); }
    orbak_testing::RecordingViewport vp;
};

// The picked half of the segment: its two ends as points of size 1, then a
// line (straight) or the samples between them; the start half for a pick
// at the start, the end half for one at the end.
TEST(ViewportPickDraw, SegPickDrawsThePickedHalf)
{
    PickedMesh m;
    m.vp.DrawSegPick(m.obj->m_curs, CurPick<double>(0, 0, 0, CurPick<double>::NoT), 3);
    ASSERT_EQ(m.vp.pnts.size(), 2u);
    EXPECT_EQ(m.vp.pnts[0].p, Vec3<double>(0, 0, 0));
    EXPECT_EQ(m.vp.pnts[1].p, Vec3<double>(1, 0, 0));
    EXPECT_EQ(m.vp.pnts[0].size, 1);
    EXPECT_EQ(m.vp.pnts[1].colour, 3);
    ASSERT_EQ(m.vp.lines.size(), 1u);
    EXPECT_EQ(m.vp.lines[0].a, Vec3<double>(0, 0, 0));
    EXPECT_EQ(m.vp.lines[0].b, Vec3<double>(1, 0, 0));

    m.vp.Clear();
    const BaseSegment<double>& arc = m.Seg(1);
    m.vp.DrawSegPick(m.obj->m_curs, CurPick<double>(1, 0, 2, CurPick<double>::NoT), 1);
    ASSERT_EQ(m.vp.pnts.size(), 2u);
    EXPECT_EQ(m.vp.pnts[0].p, arc.CalcPnt(arc.MidT()));
    EXPECT_EQ(m.vp.pnts[1].p, Vec3<double>(2, 0, 0));
    ASSERT_GE(m.vp.lines.size(), 2u);
    EXPECT_EQ(m.vp.lines.front().a, arc.CalcPnt(arc.MidT()));
    EXPECT_EQ(m.vp.lines.back().b, Vec3<double>(2, 0, 0));
    for (std::size_t i = 1; i < m.vp.lines.size(); i++)
        EXPECT_EQ(m.vp.lines[i].a, m.vp.lines[i - 1].b);
    for (const auto& l : m.vp.lines)
        EXPECT_GE(l.a.x, 1 - 1e-12) << "the start half is not drawn";
}

// A curve pick draws its sampled segment, a polygon edge pick the edge's
// line, a point pick nothing.
TEST(ViewportPickDraw, PickEdgeDrawsThePickedElement)
{
    PickedMesh m;
    m.vp.DrawPickEdge(*m.obj, CurPick<double>(1, 0, -1, CurPick<double>::NoT), 1);
    ASSERT_EQ(m.vp.lines.size(), 4u) << "one span in 4 divisions";
    EXPECT_EQ(m.vp.lines.front().a, Vec3<double>(0, 0, 0));
    EXPECT_EQ(m.vp.lines.back().b, Vec3<double>(2, 0, 0));
    EXPECT_EQ(m.vp.lines[1].b, m.Seg(1).CalcPnt(0.5));

    m.vp.Clear();
    m.vp.DrawPickEdge(*m.obj, PolPick<double>(0, 0, 1, -1, PolPick<double>::NoT), 5);
    ASSERT_EQ(m.vp.lines.size(), 1u);
    EXPECT_EQ(m.vp.lines[0].a, Vec3<double>(1, 0, 0));
    EXPECT_EQ(m.vp.lines[0].b, Vec3<double>(1, 1, 0));
    EXPECT_EQ(m.vp.lines[0].colour, 5);

    m.vp.Clear();
    m.vp.DrawPickEdge(*m.obj, PntCurPick<double>(0), 1);
    m.vp.DrawPickEdge(*m.obj, PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), 1);
    EXPECT_TRUE(m.vp.lines.empty() && m.vp.pnts.empty());
}

} // namespace ViewportDraw_test

#include "Scene/Modules/Lib/Shapes/ShapeDraw.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/AsrtDeath.h"
#include "testing/RecordingIconCanvas.h"
#include "testing/RecordingViewport.h"
#include "testing/Shape3DTesting.h"

namespace ShapeDraw_test {

namespace {

using orbak_testing::AddBox;
using orbak_testing::RecordingIconCanvas;
using orbak_testing::RecordingViewport;
using orbak_testing::ExpectVec;
using orbak_testing::TestShape;

BBox2D<int> PixBox(int w, int h)
{
    BBox2D<int> box;
    box.max = Vec2<int>(w, h);
    box.active = true;
    return box;
}

// A box shape of the type with a closed square outline, file "shape".
struct Drawn {
    explicit Drawn(int lib_type, int type_index = 0, const Vec3<double>& dims = Vec3<double>(2, 1, 1))
        : s(lib_type, dims)
    {
        s->m_shape_type_index = type_index;
        AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
        for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0),
                                      Vec3<double>(0, 0, 0)})
            s->m_outline.AddItemToArray(p, 4);
        vp.SetPixBox(PixBox(64, 48));
    }
    TestShape s;
    RecordingViewport vp;
};

TEST(ShapeDraw, ViewDrawsOutlineLabelAndFileName)
{
    Drawn d(e_LibType::window);
    d.s->DrawView(d.vp);
    ASSERT_EQ(d.vp.lines.size(), 3u);
    // Unit scale by the largest dim: (1, 1, 0) of dims (2, 1, 1) is (1, 0.5, 0).
    ExpectVec(d.vp.lines[1].b, {1, 0.5, 0});
    EXPECT_EQ(d.vp.lines[1].colour, 0);
    ASSERT_EQ(d.vp.texts.size(), 2u);
    EXPECT_EQ(d.vp.texts[0].text, "front");
    EXPECT_EQ(d.vp.texts[0].p, d.vp.WorldToPix(Vec3<double>(0, 0, 0)));
    EXPECT_EQ(d.vp.texts[1].text, "shape");
    EXPECT_EQ(d.vp.texts[1].p, d.vp.WorldToPix(Vec3<double>(0, 48 - 16, 0)));
}

TEST(ShapeDraw, KindLabelsByTypeAndIndex)
{
    struct Case {
        int lib_type, index, pivots;
        const char* label;
    } const cases[] = {
        {e_LibType::window, 1, 0, "front-back"}, {e_LibType::door, 2, 0, ""},
        {e_LibType::shingle, 0, 0, "shingle"},   {e_LibType::shingle, 10, 0, "connect"},
        {e_LibType::shingle, 12, 0, ""},         {e_LibType::element, 0, 2, "2-pivot"},
        {e_LibType::element, 0, 0, ""},          {e_LibType::furniture, 1, 0, "wall"},
        {e_LibType::fence, 0, 0, nullptr},       {e_LibType::shape3d, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        Drawn d(c.lib_type, c.index);
        for (int i = 0; i < c.pivots; i++)
            d.s->m_pivots.AddItemToArray(Vec3<double>(i, 0, 0), 2);
        if (c.label == nullptr) {
            EXPECT_EQ(d.s->KindLabel(), nullptr) << c.lib_type;
            d.s->DrawView(d.vp);
            EXPECT_EQ(d.vp.texts.size(), 1u) << c.lib_type;
            continue;
        }
        EXPECT_STREQ(d.s->KindLabel(), c.label) << c.lib_type << " " << c.index;
    }
}

TEST(ShapeDraw, ViewMarksOneOrTwoPivots)
{
    Drawn one(e_LibType::element);
    one.s->m_pivots.AddItemToArray(Vec3<double>(0.5, 0, 0), 1);
    one.s->DrawView(one.vp);
    // The pivot's cross: two red lines of 6 pixels to each side about it.
    auto crosses = [](const RecordingViewport& vp, const Vec3<double>& at) {
        int n = 0;
        for (const RecordingViewport::Line& l : vp.lines)
            if (((l.a + l.b) / 2 - at).Length() < 1e-12 && l.colour == 5 &&
                std::fabs((l.b - l.a).Length() - 12 * vp.PixSize()) < 1e-12)
                n++;
        return n;
    };
    EXPECT_EQ(crosses(one.vp, Vec3<double>(0.5, 0, 0)), 2);
    EXPECT_EQ(one.vp.texts[0].text, "1-pivot");

    Drawn two(e_LibType::element);
    two.s->m_pivots.AddItemToArray(Vec3<double>(0, 0, 0), 2);
    two.s->m_pivots.AddItemToArray(Vec3<double>(1, 1, 0), 2);
    two.s->DrawView(two.vp);
    EXPECT_EQ(crosses(two.vp, Vec3<double>(0, 0, 0)) + crosses(two.vp, Vec3<double>(1, 1, 0)), 0);
    ExpectVec(two.vp.lines.back().b, {1, 0.5, 0});
    EXPECT_EQ(two.vp.lines.back().colour, 5);
}

TEST(ShapeDraw, ViewNeedsAnActivePixelBoxAndData)
{
    Drawn d(e_LibType::window);
    RecordingViewport none;
    EXPECT_ASRT(d.s->DrawView(none), "BoxPixM", "IsBoxPix()");
    RecordingViewport inactive;
    inactive.SetPixBox(BBox2D<int>());
    EXPECT_ASRT(d.s->DrawView(inactive), "SizeY", "active");
    TestShape empty(e_LibType::window);
    empty->DrawView(none);
    EXPECT_TRUE(none.lines.empty() && none.texts.empty());
}

// One quad whose icon view spans exactly 2 by 1: the drawing is scaled by
// 0.5 and centred along its short side.
TEST(ShapeDraw, IconFitsTheUnitSquare)
{
    TestShape s(e_LibType::element);
    const double a = 0.8574929257125443, c = 0.16151387344901041, d = 0.9494472740166542;
    const auto pre = [&](double x, double y) { return Vec3<double>(x / a, (y - c * x / a) / d, 0); };
    for (const Vec3<double>& p : {pre(0, 0), pre(2, 0), pre(2, 1), pre(0, 1)})
        s->m_polys.m_pnts.AddPnt(p);
    const int loop[4] = {0, 1, 2, 3};
    ASSERT_TRUE(s->m_polys.AddPolFromIndexArray(loop, 4, 1));
    RecordingIconCanvas canvas;
    s->DrawIcon(canvas, true);
    ASSERT_EQ(canvas.frames.size(), 2u);
    EXPECT_NEAR(canvas.frames[0].sx, 0.5, 1e-12);
    EXPECT_NEAR(canvas.frames[0].sy, 0.5, 1e-12);
    EXPECT_NEAR(canvas.frames[0].ox, 0, 1e-12);
    EXPECT_NEAR(canvas.frames[0].oy, 0.25, 1e-12);
    ASSERT_EQ(canvas.lines.size(), 4u);
    for (const auto& l : canvas.lines)
        EXPECT_EQ(l.value, 3);
    const Vec2<double> far = RecordingIconCanvas::Mapped(canvas.lines[1].b, canvas.lines[1].frame);
    EXPECT_NEAR(far.x, 1, 1e-12);
    EXPECT_NEAR(far.y, 0.75, 1e-12);
    // An element of no pivots has the empty label, in the reset frame.
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "");
    EXPECT_EQ(canvas.texts[0].frame.sx, 1);
    EXPECT_EQ(canvas.texts[0].p, Vec2<double>(0, 1));
}

TEST(ShapeDraw, IconDrawsOutlineAndPivotLinesWithTheirValues)
{
    Drawn d(e_LibType::element);
    d.s->m_pivots.AddItemToArray(Vec3<double>(0, 0, 0), 2);
    d.s->m_pivots.AddItemToArray(Vec3<double>(1, 0, 0), 2);
    RecordingIconCanvas canvas;
    d.s->DrawIcon(canvas, false);
    std::vector<int> counts(16, 0);
    for (const auto& l : canvas.lines)
        counts[l.value]++;
    EXPECT_EQ(counts[3], 24);
    EXPECT_EQ(counts[10], 3);
    EXPECT_EQ(counts[15], 1);
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_EQ(canvas.frames.size(), 1u);
}

// A fence seen edge-on in an axis view shows its extended base line and
// its fixed-range bars only; seen face-on also its guides.
TEST(ShapeDraw, FenceGuidesOnlyWhenSeenFaceOn)
{
    Drawn d(e_LibType::fence);
    d.s->m_outline.Reset(0);
    d.s->m_fix_ranges[0].AddItemToArray({0.2, 0.4}, 1);
    CSys<double> F;
    F.SetIdentity();
    F.m_i = Vec3<double>(4, 0, 0);
    F.m_j = Vec3<double>(0, 2, 0);
    d.vp.SetProj(e_PAxis(1));
    d.s->DrawInViewport(d.vp, F);
    ASSERT_EQ(d.vp.lines.size(), 1u);
    ExpectVec(d.vp.lines[0].a, {-1000, 0, 0});
    ExpectVec(d.vp.lines[0].b, {1004, 0, 0});
    EXPECT_EQ(d.vp.lines2d.size(), 1u);
    ASSERT_EQ(d.vp.pnts2d.size(), 2u);
    // The bar's ends at x 0.8 and 1.6 (its offset along -Y is the view axis).
    EXPECT_EQ(d.vp.pnts2d[0].p, Vec2<int>(0, 0));
    EXPECT_EQ(d.vp.pnts2d[1].p, Vec2<int>(1, 0));
    EXPECT_EQ(d.vp.pnts2d[1].size, 2);
    EXPECT_EQ(d.vp.pnts2d[1].colour, 1);

    d.vp.Clear();
    d.vp.SetProj(e_PAxis(5));
    d.s->m_repeat_lo = 0.25;
    d.s->DrawInViewport(d.vp, F);
    ASSERT_EQ(d.vp.lines.size(), 3u);
    ExpectVec(d.vp.lines[1].b, {0, 1002, 0});
    EXPECT_EQ(d.vp.lines2d.size(), 3u);
    EXPECT_EQ(d.vp.lines2d[0].a, Vec2<int>(1, 0));
    EXPECT_EQ(d.vp.lines2d[0].colour, 5);
    // Face-on the bar shows 10 pixels below the bottom edge.
    EXPECT_EQ(d.vp.pnts2d[1].p, Vec2<int>(1, -10));

    RecordingViewport unset;
    unset.SetProj(e_PAxis());
    EXPECT_ASRT(d.s->DrawInViewport(unset, F), "IsPerspIso", "e!=err");
}

TEST(ShapeDraw, OpeningRectanglesAndPivotCrosses)
{
    Drawn front(e_LibType::door, 0);
    front.s->m_outline.Reset(0);
    front.s->m_pivots.AddItemToArray(Vec3<double>(0, 0, 0), 2);
    front.s->m_pivots.AddItemToArray(Vec3<double>(1, 0, 0), 2);
    CSys<double> F;
    F.SetIdentity();
    front.s->DrawInViewport(front.vp, F);
    // Pivots: two crosses and a line; the opening: four lines and crosses.
    EXPECT_EQ(front.vp.lines2d.size(), 2u + 2u + 1u + 4u + 8u);
    Drawn both(e_LibType::door, 1);
    both.s->m_outline.Reset(0);
    both.s->DrawInViewport(both.vp, F);
    EXPECT_EQ(both.vp.lines2d.size(), 4u + 8u + 4u);
}

TEST(ShapeDraw, RayRunsOnBeyondItsSecondPoint)
{
    RecordingViewport vp;
    vp.SetPixSize(0.5);
    DrawRay(vp, Vec3<double>(0, 0, 0), Vec3<double>(0, 3, 0), 4);
    DrawRay(vp, Vec3<double>(1, 1, 1), Vec3<double>(1, 1, 1), 4);
    ASSERT_EQ(vp.lines.size(), 2u);
    ExpectVec(vp.lines[0].b, {0, 503, 0});
    EXPECT_EQ(vp.lines[0].colour, 4);
    ExpectVec(vp.lines[1].b, {1, 1, 1});
}

// The sink is emptied, takes copies of the shape's materials and the shape
// at unit scale; the box spans what was written and the outline.
TEST(ShapeDraw, PreviewWritesTheShapeAtUnitScale)
{
    Drawn d(e_LibType::shape3d, 0, Vec3<double>(4, 2, 1));
    d.s.materials.SetMaterialColor("Glass", {0, 0, 1});
    d.s->m_outline.AddItemToArray(Vec3<double>(1.5, 1, 0), 1);
    GxElements sink;
    sink.SetMaterialColor("Old", {1, 1, 1});
    sink.SetMaterialColor("Older", {1, 1, 1});
    BBox<double> box;
    d.s->OutPreview(box, sink);
    ASSERT_EQ(sink.m_mat.Count(), 1);
    EXPECT_STREQ(sink.m_mat.Get(0).Name(), "Glass");
    EXPECT_EQ(sink.m_recs.Count(), 6);
    ASSERT_TRUE(box.IsActive());
    ExpectVec(box.m_min, {0, 0, 0});
    ExpectVec(box.m_max, {1.5, 0.5, 0.25});

    TestShape empty(e_LibType::shape3d);
    BBox<double> untouched;
    empty->OutPreview(untouched, sink);
    EXPECT_FALSE(untouched.IsActive());
    EXPECT_EQ(sink.m_recs.Count(), 6);
}

} // namespace

} // namespace ShapeDraw_test

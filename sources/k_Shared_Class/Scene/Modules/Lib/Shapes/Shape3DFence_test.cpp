#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/Shape3DTesting.h"

namespace Shape3DFence_test {

namespace {

using orbak_testing::AddBox;
using orbak_testing::FrameAt;
using orbak_testing::TestShape;

// The x extent of each box (six polygons) placed into the target, in order.
std::vector<std::pair<double, double>> BoxSpans(const Polys& mesh)
{
    std::vector<std::pair<double, double>> out;
    for (int b = 0; b + 6 <= mesh.m_pols.Count(); b += 6) {
        std::pair<double, double> span(1e300, -1e300);
        for (int p = b; p < b + 6; p++)
            for (int c = 0; c < mesh.m_pols.Get(p).Count(); c++) {
                const double x = mesh.m_pols.Get(p).PntPos(c).x;
                span.first = x < span.first ? x : span.first;
                span.second = x > span.second ? x : span.second;
            }
        out.push_back(span);
    }
    return out;
}

// One bay: a start post (x 0 .. a), a middle board (a .. b) and an end post
// (b .. 1), each a separate box, and a rail across the whole bay.
struct BayShape {
    void Make(double a, double b, bool rail)
    {
        s->m_repeat_lo = a;
        s->m_repeat_hi = b;
        if (a > 0)
            AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(a, 1, 1));
        AddBox(s->m_polys, Vec3<double>(a, 0, 0), Vec3<double>(b, 0.5, 1));
        if (b < 1)
            AddBox(s->m_polys, Vec3<double>(b, 0, 0), Vec3<double>(1, 1, 1));
        if (rail)
            AddBox(s->m_polys, Vec3<double>(0, 0.8, 0), Vec3<double>(1, 0.9, 1));
    }
    TestShape s{e_LibType::fence};
    GxElements sink;
    Polys mesh{&sink};
};
struct Bay : ::testing::Test, BayShape {};

// a 0.2, b 0.8, L 3: E 4 middle pieces; every piece scaled by 3 / 2.8. The
// rail comes first (whole piece), then start, end and the middle copies.
TEST_F(Bay, MiddlePieceRepeatsToFillTheLength)
{
    Make(0.2, 0.8, true);
    const Interval added = s->AddFenceShapeToPolys(mesh, FrameAt({0, 0, 0}), Vec3<double>(3, 1, 1), 0);
    EXPECT_EQ(added.Count(), 6 * 7);
    const auto spans = BoxSpans(mesh);
    ASSERT_EQ(spans.size(), 7u);
    const double ls = 0.2 * 3 / 2.8, lm = 0.6 * 3 / 2.8;
    EXPECT_NEAR(spans[0].first, 0, 1e-9);
    EXPECT_NEAR(spans[0].second, 3, 1e-9);
    EXPECT_NEAR(spans[1].second, ls, 1e-9);
    EXPECT_NEAR(ls, 0.2142857, 1e-7);
    EXPECT_NEAR(lm, 0.6428571, 1e-7);
    EXPECT_NEAR(spans[2].first, 2.7857143, 1e-7);
    EXPECT_NEAR(spans[2].second, 3, 1e-9);
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(spans[3 + i].first, ls + i * lm, 1e-9) << i;
        EXPECT_NEAR(spans[3 + i].second, ls + (i + 1) * lm, 1e-9) << i;
    }
}

TEST(Shape3DFence, RepeatCountRoundsHalfUpAndNeverGoesBelowZero)
{
    struct Case {
        double a, b, L;
        int middles;
        double ls;
    } const cases[] = {
        // n 0.1667: no middle piece; start and end pieces of 0.25 each.
        {0.2, 0.8, 0.5, 0, 0.25},
        // n exactly 2.5 goes up: 3 pieces, H = 1.75 / 2.
        {0.25, 0.75, 1.75, 3, 0.25 * 1.75 / 2},
        // Shorter than start and end: they shrink to fill it.
        {0.2, 0.8, 0.2, 0, 0.1},
    };
    for (const Case& c : cases) {
        BayShape bay;
        bay.Make(c.a, c.b, false);
        bay.s->AddFenceShapeToPolys(bay.mesh, FrameAt({0, 0, 0}), Vec3<double>(c.L, 1, 1), 0);
        const auto spans = BoxSpans(bay.mesh);
        ASSERT_EQ(spans.size(), size_t(2 + c.middles)) << c.L;
        EXPECT_NEAR(spans[0].second, c.ls, 1e-9) << c.L;
        EXPECT_NEAR(spans[1].second - spans[1].first, c.ls, 1e-9) << c.L;
        EXPECT_NEAR(spans[1].second, c.L, 1e-9) << c.L;
    }
}

// The default span has no start or end piece: the middle piece repeats
// round(L / u) times, and at least once, so that a short fence has one
// finite piece where the count 0 would divide by zero.
TEST_F(Bay, DefaultSpanPlacesAtLeastOnePiece)
{
    Make(0, 1, false);
    for (const double L : {0.3, 2.6}) {
        Polys target(&sink);
        s->AddFenceShapeToPolys(target, FrameAt({5, 0, 0}), Vec3<double>(L, 1, 1), 0);
        const auto spans = BoxSpans(target);
        const int E = L < 1 ? 1 : 3;
        ASSERT_EQ(int(spans.size()), E) << L;
        EXPECT_NEAR(spans[0].first, 5, 1e-9);
        EXPECT_NEAR(spans.back().second, 5 + L, 1e-9);
        for (const auto& sp : spans)
            EXPECT_TRUE(std::isfinite(sp.first) && std::isfinite(sp.second));
    }
}

// A shape without natural length (dims x 0) places no piece at all.
TEST_F(Bay, ZeroNaturalLengthPlacesNothing)
{
    Make(0, 1, false);
    s->m_dims.x = 0;
    const Interval added = s->AddFenceShapeToPolys(mesh, FrameAt({0, 0, 0}), Vec3<double>(3, 1, 1), 0);
    EXPECT_EQ(added.Count(), 0);
}

// A span of no length, or one turned round, has no middle piece: the start
// and end pieces fill the length and no count runs away.
TEST_F(Bay, DegenerateSpanHasNoMiddlePiece)
{
    s->m_repeat_lo = 0.5;
    s->m_repeat_hi = 0.5 - 1e-12;
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(0.4, 1, 1));
    AddBox(s->m_polys, Vec3<double>(0.6, 0, 0), Vec3<double>(1, 1, 1));
    s->AddFenceShapeToPolys(mesh, FrameAt({0, 0, 0}), Vec3<double>(0.5, 1, 1), 0);
    EXPECT_EQ(mesh.m_pols.Count(), 12);
}

TEST_F(Bay, ModeOneOnlyRecords)
{
    Make(0.2, 0.8, true);
    const Interval added = s->AddFenceShapeToPolys(mesh, FrameAt({0, 0, 0}), Vec3<double>(3, 1, 1), 1);
    EXPECT_EQ(added.Count(), 0);
    ASSERT_EQ(mesh.m_shpinsts.Count(), 1);
    EXPECT_EQ(mesh.m_shpinsts.Get(0).m_size.x, 3);
    EXPECT_FALSE(s->m_fence_parts_done);
}

} // namespace

} // namespace Shape3DFence_test

#include <cmath>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/CursTesting.h"

namespace CursReduce_test {

namespace {

using orbak_testing::PntList;

const Vec3<double>& Pos(const Curs& set, int pntI) { return set.Pnts().PntsArray().Get(pntI).m_pos; }

TEST(CursReduce, SplitGivesEverySegmentACurve)
{
    Curs set;
    set.AddCurFromPntArray(PntList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), true, 4, 1);
    set.m_curs.GetM(0).m_second_ownerI = 5;
    set.AddLine(Vec3<double>(5, 0, 0), Vec3<double>(6, 0, 0), 1, 1);
    const Cur* source = set.m_curs.GetP(0);
    const int single = set.m_curs.Get(1).Segs().Get(0).FirstPnt();
    const int stored = set.Pnts().Count();
    EXPECT_EQ(set.SplitIntoSegCurs(true), 1);
    ASSERT_EQ(set.m_curs.Count(), 4);
    EXPECT_EQ(set.m_curs.GetP(0), source);
    EXPECT_FALSE(set.m_curs.Get(0).IsClosedLocked());
    // The single line took new points; each split-off segment two of its own.
    EXPECT_NE(set.m_curs.Get(1).Segs().Get(0).FirstPnt(), single);
    EXPECT_EQ(set.Pnts().Count(), stored + 2 + 4);
    for (int i : {0, 2, 3}) {
        const Cur& cur = set.m_curs.Get(i);
        ASSERT_EQ(cur.SegCount(), 1);
        EXPECT_EQ(cur.OwnerI(), 4);
        EXPECT_EQ(cur.SecondOwnerI(), 5);
    }
    EXPECT_EQ(Pos(set, set.m_curs.Get(2).Segs().Get(0).FirstPnt()), Vec3<double>(1, 0, 0));
    EXPECT_EQ(Pos(set, set.m_curs.Get(3).Segs().Get(0).LastPnt()), Vec3<double>(0, 0, 0));
    EXPECT_NE(set.m_curs.Get(3).Segs().Get(0).LastPnt(), set.m_curs.Get(0).Segs().Get(0).FirstPnt());
    EXPECT_EQ(set.m_curs.Get(0).Box().m_max, Vec3<double>(1, 0, 0));
}

TEST(CursReduce, ChordsReplaceCurvedSegmentsOnly)
{
    Curs set;
    set.AddCircle(2, 1, 1);
    set.AddCurFromPntArray(PntList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), false, 3, 1);
    const Cur* polyline = set.m_curs.GetP(1);
    const int first = polyline->Segs().Get(0).FirstPnt();
    const double tol = 1e-3;
    set.ApproxByLines(tol);
    ASSERT_EQ(set.m_curs.Count(), 2);
    const Cur& lines = set.m_curs.Get(1);
    ASSERT_EQ(lines.SegCount(), 2);
    EXPECT_EQ(lines.Segs().Get(0).FirstPnt(), first);
    EXPECT_EQ(lines.OwnerI(), 3);
    // Chords between lines continue the chain by index.
    Curs mixed;
    const int curI = mixed.AddLine(Vec3<double>(-1, -1, 0), Vec3<double>(1, 0, 0), -1, 1);
    mixed.AddArcTo(curI, Vec3<double>(), Vec3<double>(1, 1, 0), Vec3<double>(0, 1, 0), 1);
    mixed.AddLineTo(curI, Vec3<double>(), Vec3<double>(-1, 2, 0), 1);
    mixed.ApproxByLines(tol);
    const Cur& chain = mixed.m_curs.Get(0);
    EXPECT_GT(chain.SegCount(), 4);
    for (int i = 0; i + 1 < chain.SegCount(); i++)
        EXPECT_EQ(chain.Segs().Get(i).LastPnt(), chain.Segs().Get(i + 1).FirstPnt());

    const Cur& circle = set.m_curs.Get(0);
    EXPECT_EQ(circle.OwnerI(), 2);
    EXPECT_GT(circle.SegCount(), 8);
    EXPECT_TRUE(circle.IsClosedLocked());
    EXPECT_EQ(circle.Segs().Get(circle.SegCount() - 1).LastPnt(), circle.Segs().Get(0).FirstPnt());
    for (int i = 0; i < circle.SegCount(); i++) {
        const BaseSegment<double>& seg = circle.Segs().Get(i);
        ASSERT_TRUE(seg.IsLine());
        const Vec3<double> a = seg.CalcCP(0), b = seg.CalcCP(1);
        EXPECT_NEAR(std::hypot(a.x, a.y), 1, 1e-12);
        // The sag of a chord c on the unit circle is about c^2 / 8, the
        // flat triangle's area about c^3 / 16 < tol^2 (the middle parameter
        // lies near the middle of the arc).
        EXPECT_LT((b - a).Length(), 1.01 * std::cbrt(16 * tol * tol));
    }
}

TEST(CursReduce, StraightRunsMergeIntoOneLine)
{
    const double angle = 0.01;
    Curs set;
    set.AddCurFromPntArray(PntList({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), false, 7, 1);
    set.AddCurFromPntArray(PntList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), false, 7, 1);
    set.AddCurFromPntArray(PntList({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}, {0, 10, 0},
                                 {0, 5, 0}}),
                           true, 8, 1);
    Curs out;
    DynamicArray<int> list;
    set.AllocReducedCurs(out, list, angle);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0), 0);
    EXPECT_EQ(list.Get(1), 2);
    ASSERT_EQ(out.m_curs.Count(), 2);
    const Cur& line = out.m_curs.Get(0);
    ASSERT_EQ(line.SegCount(), 1);
    EXPECT_EQ(line.OwnerI(), 7);
    EXPECT_EQ(Pos(out, line.Segs().Get(0).FirstPnt()), Vec3<double>(0, 0, 0));
    EXPECT_EQ(Pos(out, line.Segs().Get(0).LastPnt()), Vec3<double>(3, 0, 0));
    const Cur& square = out.m_curs.Get(1);
    ASSERT_EQ(square.SegCount(), 4);
    EXPECT_TRUE(square.IsClosedLocked());
    for (int i = 0; i < 4; i++) {
        const BaseSegment<double>& seg = square.Segs().Get(i);
        EXPECT_NEAR((seg.CalcCP(1) - seg.CalcCP(0)).Length(), 10, 1e-12);
    }
}

} // namespace

} // namespace CursReduce_test

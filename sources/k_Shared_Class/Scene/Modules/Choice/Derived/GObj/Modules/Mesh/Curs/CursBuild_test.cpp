#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/CursTesting.h"

namespace CursBuild_test {

namespace {

using orbak_testing::ExpectVecNear;
using orbak_testing::PntList;

constexpr double pi = std::numbers::pi;

const Vec3<double>& StorePos(const Curs& set, int pntI)
{
    return set.Pnts().PntsArray().Get(pntI).m_pos;
}

TEST(CursBuild, LineNeedsEndsApartOnSomeAxis)
{
    struct Case {
        Vec3<double> b;
        int curI;
    } cases[] = {
        {Vec3<double>(1e-11, 1e-11, 1e-11), -1},
        {Vec3<double>(0, 2e-10, 0), 0},
    };
    for (const Case& c : cases) {
        Curs set;
        EXPECT_EQ(set.AddLine(Vec3<double>(), c.b, 3, 1), c.curI);
        EXPECT_EQ(set.m_curs.Count(), c.curI + 1);
        if (c.curI < 0) {
            EXPECT_EQ(set.Pnts().Count(), 0);
            continue;
        }
        const Cur& cur = set.m_curs.Get(0);
        ASSERT_EQ(cur.SegCount(), 1);
        EXPECT_EQ(cur.OwnerI(), 3);
        EXPECT_EQ(cur.SecondOwnerI(), -1);
        EXPECT_EQ(StorePos(set, cur.Segs().Get(0).LastPnt()), c.b);
    }
}

TEST(CursBuild, LineToContinuesFromTheCurvesEnd)
{
    Curs set;
    const int curI = set.AddCur(-1, -1, 1);
    const Vec3<double> A(0, 0, 0), B(1, 0, 0), C(5, 5, 5), D(1, 1, 0);
    EXPECT_EQ(set.AddLineTo(curI, A, B, 2), 0);
    EXPECT_EQ(set.AddLineTo(curI, C, D, 2), 1);
    const Cur& cur = set.m_curs.Get(curI);
    ASSERT_EQ(cur.SegCount(), 2);
    // C is not used, not even stored.
    EXPECT_EQ(set.Pnts().Count(), 3);
    EXPECT_EQ(cur.Segs().Get(0).LastPnt(), cur.Segs().Get(1).FirstPnt());
    EXPECT_EQ(StorePos(set, cur.Segs().Get(0).FirstPnt()), A);
    EXPECT_EQ(StorePos(set, cur.Segs().Get(0).LastPnt()), B);
    EXPECT_EQ(StorePos(set, cur.Segs().Get(1).LastPnt()), D);
    EXPECT_FALSE(cur.IsClosedLocked());
}

// Every piece of an arc lies on the circle of radius r, ends where the
// sweep says and shares its joints.
void ExpectArc(const Curs& set, int curI, double r, double s, int pieces)
{
    const Cur& cur = set.m_curs.Get(curI);
    ASSERT_EQ(cur.SegCount(), pieces);
    for (int i = 0; i < pieces; i++) {
        const BaseSegment<double>& seg = cur.Segs().Get(i);
        ASSERT_EQ(seg.Count(), 3);
        EXPECT_EQ(seg.Degree(), 2);
        const double a0 = i * s / pieces;
        const double a1 = (i + 1) * s / pieces;
        ExpectVecNear(seg.CalcPnt(seg.StartT()), Vec3<double>(r * std::cos(a0), r * std::sin(a0), 0), 1e-12);
        ExpectVecNear(seg.CalcPnt(seg.EndT()), Vec3<double>(r * std::cos(a1), r * std::sin(a1), 0), 1e-12);
        EXPECT_NEAR(seg.Weight(1), std::cos((a1 - a0) / 2), 1e-12);
        for (double f : {0.25, 0.5, 0.75}) {
            const Vec3<double> p = seg.CalcPnt(seg.StartT() + f * (seg.EndT() - seg.StartT()));
            EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-9 * r);
        }
        if (i > 0) {
            EXPECT_EQ(cur.Segs().Get(i - 1).LastPnt(), seg.FirstPnt());
        }
    }
}

TEST(CursBuild, ArcPiecesStayBelowHalfATurn)
{
    struct Case {
        double s;
        int pieces;
    } cases[] = {
        {pi, 2},
        {0.99 * pi, 1},
        {-pi / 2, 1},
        {1.5 * pi, 2},
        {-3 * pi, 4},
        // Tangents all but parallel: two pieces of half the sweep.
        {pi - 1e-6, 2},
        {2 * pi - 1e-6, 4},
        {1e-7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        Curs set;
        const double r = 2.5;
        const int curI = set.AddArc(7, 1, r, c.s);
        ASSERT_EQ(curI, 0);
        EXPECT_EQ(set.m_curs.Get(0).OwnerI(), 7);
        ExpectArc(set, curI, r, c.s, c.pieces);
        EXPECT_FALSE(set.m_curs.Get(0).IsClosedLocked());
    }
}

TEST(CursBuild, HalfTurnArcHasTheSquaresCornersAsMiddlePoints)
{
    Curs set;
    const double r = 3;
    set.AddArc(-1, 1, r, pi);
    const Cur& cur = set.m_curs.Get(0);
    ASSERT_EQ(cur.SegCount(), 2);
    ExpectVecNear(cur.Segs().Get(0).CalcCP(1), Vec3<double>(r, r, 0), 1e-12);
    ExpectVecNear(cur.Segs().Get(1).CalcCP(1), Vec3<double>(-r, r, 0), 1e-12);
    EXPECT_NEAR(cur.Segs().Get(0).Weight(1), 0.7071067811865476, 1e-15);
    EXPECT_NEAR(cur.Segs().Get(1).Weight(1), 0.7071067811865476, 1e-15);

    Curs cw;
    cw.AddArc(-1, 1, r, -pi / 2);
    const BaseSegment<double>& seg = cw.m_curs.Get(0).Segs().Get(0);
    ExpectVecNear(seg.CalcCP(1), Vec3<double>(r, -r, 0), 1e-12);
    ExpectVecNear(seg.CalcCP(2), Vec3<double>(0, -r, 0), 1e-12);
}

TEST(CursBuild, FullTurnArcIsTheCircle)
{
    Curs set;
    const double r = 2;
    ASSERT_EQ(set.AddArc(-1, 1, r, 2 * pi + 5e-11), 0);
    const Cur& cur = set.m_curs.Get(0);
    ASSERT_EQ(cur.SegCount(), 4);
    EXPECT_TRUE(cur.IsClosedLocked());
    EXPECT_EQ(set.Pnts().Count(), 9);
    ExpectVecNear(cur.Segs().Get(0).CalcCP(0), Vec3<double>(0, -r, 0), 1e-12);
    EXPECT_EQ(cur.Segs().Get(3).LastPnt(), cur.Segs().Get(0).FirstPnt());
    for (int i = 0; i < 4; i++) {
        const BaseSegment<double>& seg = cur.Segs().Get(i);
        const Vec3<double> p = seg.CalcPnt(seg.MidT());
        EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-12);
        // Anticlockwise: each quarter's middle a quarter turn after the last.
        EXPECT_NEAR(std::remainder(std::atan2(p.y, p.x) - (-pi / 4 + i * pi / 2), 2 * pi), 0, 1e-12);
    }
}

TEST(CursBuild, DegenerateArcsAndCirclesAddNothing)
{
    Curs set;
    EXPECT_EQ(set.AddArc(-1, 1, 5e-11, pi), -1);
    EXPECT_EQ(set.AddArc(-1, 1, 1, 5e-11), -1);
    EXPECT_EQ(set.AddCircle(-1, 1, 5e-11), -1);
    EXPECT_EQ(set.m_curs.Count(), 0);
    EXPECT_EQ(set.Pnts().Count(), 0);
}

TEST(CursBuild, EllipseRunsThroughItsAxisEnds)
{
    Curs set;
    ASSERT_EQ(set.AddEllipse(-1, 1, 2, 1), 0);
    const Cur& cur = set.m_curs.Get(0);
    ASSERT_EQ(cur.SegCount(), 4);
    EXPECT_TRUE(cur.IsClosedLocked());
    ExpectVecNear(cur.Segs().Get(0).CalcPnt(cur.Segs().Get(0).EndT()), Vec3<double>(2, 0, 0), 1e-12);
    ExpectVecNear(cur.Segs().Get(1).CalcPnt(cur.Segs().Get(1).EndT()), Vec3<double>(0, 1, 0), 1e-12);
    for (int i = 0; i < 4; i++) {
        const BaseSegment<double>& seg = cur.Segs().Get(i);
        for (double f : {0.2, 0.5, 0.9}) {
            const Vec3<double> p = seg.CalcPnt(seg.StartT() + f * (seg.EndT() - seg.StartT()));
            EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, 1e-12);
        }
    }
}

TEST(CursBuild, PointArrayBecomesLines)
{
    Curs set;
    const int closedI = set.AddCurFromPntArray(PntList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), true, 4, 1);
    const Cur& closed = set.m_curs.Get(closedI);
    EXPECT_EQ(closed.SegCount(), 3);
    EXPECT_TRUE(closed.IsClosedLocked());
    EXPECT_EQ(closed.Segs().Get(2).LastPnt(), closed.Segs().Get(0).FirstPnt());
    const int openI = set.AddCurFromPntArray(PntList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), false, 4, 1);
    EXPECT_EQ(set.m_curs.Get(openI).SegCount(), 2);
    EXPECT_FALSE(set.m_curs.Get(openI).IsClosedLocked());
    const int oneI = set.AddCurFromPntArray(PntList({{0, 0, 0}}), true, 4, 1);
    EXPECT_EQ(set.m_curs.Get(oneI).SegCount(), 0);
}

TEST(CursBuild, NurbsSegmentContinuesFromTheCurvesEnd)
{
    Curs set;
    const int curI = set.AddCurPnts(PntList({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), nullptr, 2, false, 1, 1);
    const int before = set.Pnts().Count();
    DynamicArray<double> w;
    for (double v : {1.0, 0.5, 1.0})
        w.AddItemToArray(v, 3);
    EXPECT_EQ(set.AddNurbsSeg(curI, PntList({{9, 9, 9}, {3, 1, 0}, {4, 0, 0}}), &w, 2, false, 1), 1);
    const Cur& cur = set.m_curs.Get(curI);
    EXPECT_EQ(set.Pnts().Count(), before + 2);
    EXPECT_EQ(cur.Segs().Get(1).FirstPnt(), cur.Segs().Get(0).LastPnt());
    EXPECT_EQ(cur.Segs().Get(1).Weight(1), 0.5);
    EXPECT_EQ(cur.Segs().Get(0).Weight(1), 1);
    EXPECT_FALSE(cur.IsClosedLocked());
}

TEST(CursBuild, FittedCurvePassesThroughItsPoints)
{
    Curs set;
    EXPECT_EQ(set.AddSegCurFromPnts(PntList({{0, 0, 0}}), 3, false, -1), -1);
    const DynamicArray<Vec3<double>> pnts = PntList({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {2, -2, 0}});
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        const int curI = set.AddSegCurFromPnts(pnts, 3, closed, 5);
        ASSERT_GE(curI, 0);
        const Cur& cur = set.m_curs.Get(curI);
        ASSERT_EQ(cur.SegCount(), 1);
        EXPECT_EQ(cur.IsClosedLocked(), closed);
        EXPECT_EQ(cur.OwnerI(), 5);
        const BaseSegment<double>& seg = cur.Segs().Get(0);
        for (int i = 0; i < seg.Count(); i++)
            EXPECT_GE(seg.Pnt(i), 0);
        ExpectVecNear(seg.CalcPnt(seg.StartT()), pnts.Get(0), 1e-9);
        if (!closed) {
            ExpectVecNear(seg.CalcPnt(seg.EndT()), pnts.Get(3), 1e-9);
        }
    }
}

} // namespace

} // namespace CursBuild_test

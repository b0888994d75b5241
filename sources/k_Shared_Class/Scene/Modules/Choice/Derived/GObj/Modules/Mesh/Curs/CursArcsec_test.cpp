#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/CursTesting.h"

namespace CursArcsec_test {

namespace {

using orbak_testing::ExpectVecNear;
using orbak_testing::PntList;

constexpr double pi = std::numbers::pi;

Vec3<double> StartOf(const Cur& cur)
{
    const BaseSegment<double>& seg = cur.Segs().Get(0);
    return seg.CalcPnt(seg.StartT());
}

Vec3<double> EndOf(const Cur& cur)
{
    const BaseSegment<double>& seg = cur.Segs().Get(cur.SegCount() - 1);
    return seg.CalcPnt(seg.EndT());
}

TEST(CursArcsec, OpenPairGetsLinesBetweenItsEnds)
{
    Curs set;
    set.AddArc(-1, 1, 2, pi / 2);
    set.AddArc(-1, 1, 3, pi / 2);
    set.AllocArcsecCurs(0, 1, 6, 2);
    ASSERT_EQ(set.m_curs.Count(), 4);
    const Cur& ends = set.m_curs.Get(2);
    const Cur& starts = set.m_curs.Get(3);
    for (const Cur* cur : {&ends, &starts}) {
        EXPECT_EQ(cur->SegCount(), 1);
        EXPECT_EQ(cur->OwnerI(), 6);
        EXPECT_EQ(cur->SecondOwnerI(), -1);
    }
    ExpectVecNear(StartOf(ends), Vec3<double>(0, 2, 0), 1e-12);
    ExpectVecNear(EndOf(ends), Vec3<double>(0, 3, 0), 1e-12);
    ExpectVecNear(StartOf(starts), Vec3<double>(2, 0, 0), 1e-12);
    ExpectVecNear(EndOf(starts), Vec3<double>(3, 0, 0), 1e-12);
    EXPECT_EQ(set.m_curs.Get(0).SegCount(), 1);
    EXPECT_EQ(set.m_curs.Get(1).SegCount(), 1);
}

TEST(CursArcsec, EndsThatMeetGetNoLine)
{
    Curs set;
    set.AddArc(-1, 1, 2, pi / 2);
    set.AddLine(Vec3<double>(3, 0, 0), Vec3<double>(1e-11, 2, 0), -1, 1);
    set.AllocArcsecCurs(0, 1, -1, 2);
    ASSERT_EQ(set.m_curs.Count(), 3);
    ExpectVecNear(StartOf(set.m_curs.Get(2)), Vec3<double>(2, 0, 0), 1e-12);
    ExpectVecNear(EndOf(set.m_curs.Get(2)), Vec3<double>(3, 0, 0), 1e-12);
}

TEST(CursArcsec, BesideAClosedCurveTheOpenOneClosesAtItsTangentsCrossing)
{
    const double r = 2;
    Curs set;
    set.AddCircle(-1, 1, 5);
    set.AddArc(-1, 1, r, pi / 2);
    const int before = set.Pnts().Count();
    set.AllocArcsecCurs(0, 1, -1, 2);
    ASSERT_EQ(set.m_curs.Count(), 2);
    const Cur& arc = set.m_curs.Get(1);
    EXPECT_EQ(set.Pnts().Count(), before + 1);
    EXPECT_EQ(arc.Segs().Get(0).FirstPnt(), before);
    EXPECT_EQ(arc.Segs().Get(0).LastPnt(), before);
    ExpectVecNear(set.Pnts().PntsArray().Get(before).m_pos, Vec3<double>(r, r, 0), 1e-12);
    // Its ends now one point, the curve reads as closed.
    EXPECT_TRUE(arc.IsClosedLocked());
    EXPECT_TRUE(set.m_curs.Get(0).IsClosedLocked());
}

TEST(CursArcsec, TangentsAreCrossedInThePlaneAcrossTheAxis)
{
    // An open chain in XZ: its end tangents cross at (2, 0, 2) seen along Y,
    // and run parallel seen along Z.
    struct Case {
        int axis;
        bool closes;
    } cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        Curs set;
        set.AddCircle(-1, 1, 5);
        set.AddCurFromPntArray(PntList({{2, 0, 0}, {2, 0, 1}, {1, 0, 2}, {0, 0, 2}}), false, -1, 1);
        const int before = set.Pnts().Count();
        set.AllocArcsecCurs(1, 0, -1, c.axis);
        const Cur& chain = set.m_curs.Get(1);
        EXPECT_EQ(chain.IsClosedLocked(), c.closes);
        EXPECT_EQ(set.Pnts().Count(), before + (c.closes ? 1 : 0));
        if (c.closes) {
            ExpectVecNear(StartOf(chain), Vec3<double>(2, 0, 2), 1e-12);
            ExpectVecNear(EndOf(chain), Vec3<double>(2, 0, 2), 1e-12);
        }
    }
}

TEST(CursArcsec, HalfCircleBesideAClosedCurveStaysOpen)
{
    Curs set;
    set.AddCircle(-1, 1, 5);
    set.AddArc(-1, 1, 2, pi);
    const int before = set.Pnts().Count();
    set.AllocArcsecCurs(0, 1, -1, 2);
    EXPECT_EQ(set.Pnts().Count(), before);
    EXPECT_FALSE(set.m_curs.Get(1).IsClosedLocked());
    ExpectVecNear(StartOf(set.m_curs.Get(1)), Vec3<double>(2, 0, 0), 1e-12);
}

} // namespace

} // namespace CursArcsec_test

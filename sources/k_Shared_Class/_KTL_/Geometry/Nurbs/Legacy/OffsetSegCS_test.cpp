#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegCS.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace OffsetSegCS_test {

namespace {

using V3 = Vec3<double>;

NOffsetParam<double> Param(double dist, int side)
{
    NOffsetParam<double> p;
    p.m_dist = dist;
    p.m_side = side;
    return p;
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void ExpectNear(const V3& a, const V3& b, double tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The quarter circle of radius 5 about the origin, anticlockwise from
// (5, 0, 0) to (0, 5, 0): outwards is side 0.
struct Quarter5 : NurbsSegment<double> {
    Quarter5() { AllocArc(V3(5, 0, 0), V3(5, 5, 0), V3(0, 5, 0), -1, -1, -1); }
};

} // namespace

TEST(OffsetSegCS, CalcOrientFollowsTheSignOfTheDistance)
{
    struct Case {
        double dist;
        int side;
        int orient;
    };
    const Case cases[] = {
        {1, 0, 0}, {1, 1, 1}, {-1, 0, 1}, {-1, 1, 0}, {0, 1, -1}, {2, -1, -1}, {-2, -1, -1}, {0, 7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcOrient(c.dist, c.side), c.orient) << c.dist << " " << c.side;
    OffsetSegCS<double> o(LineSegment<double>(), Param(-3, 1), OffsetSegCS<double>::KindPiece);
    EXPECT_EQ(o.CalcOrient(), 0);
}

TEST(OffsetSegCS, CalcOrientStopsOnAnUnknownSideOrNoNumber)
{
    EXPECT_ASRT(CalcOrient(-1.0, 2), "CalcOrient", "\"CalculateOffsetOrient() error!\" && false");
    EXPECT_ASRT(CalcOrient(std::numeric_limits<double>::quiet_NaN(), 1), "CalcOrient",
                "\"CalculateOffsetOrient() error!\" && false");
}

TEST(OffsetSegCS, CombineOrientKeepsTheDefinedSide)
{
    const int cases[][3] = {{0, 0, 0}, {1, 1, 1}, {-1, -1, -1}, {-1, 1, 1}, {0, -1, 0}, {0, 1, -1}, {1, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CombineOrient(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(OffsetSegCS, LineOffsetLiesBesideTheSourceOnItsSide)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(10, 0, 0));
    // The same line as a NURBS segment over other parameters.
    NurbsSegment<double> nline;
    orbak_testing::FillFreeSegment(nline, {{0, 0, 0, 1}, {10, 0, 0, 1}}, 1, {0, 0, 2, 2});
    struct Case {
        double dist;
        int side;
        double y;
    };
    const Case cases[] = {{1, 1, 1}, {1, 0, -1}, {-1, 1, -1}, {-1, 0, 1}};
    const BaseSegment<double>* const sources[] = {&line, &nline};
    for (const BaseSegment<double>* src : sources) {
        for (const Case& c : cases) {
            Container<OffsetSegCS<double>> out;
            OffsetLineSegCS(out, *src, Param(c.dist, c.side), static_cast<const CSys<double>*>(nullptr));
            ASSERT_EQ(out.Count(), 1);
            const OffsetSegCS<double>& o = out.Get(0);
            EXPECT_EQ(o.m_kind, OffsetSegCS<double>::KindPiece);
            EXPECT_EQ(o.m_src, src);
            EXPECT_EQ(o.m_param.m_dist, c.dist);
            ASSERT_EQ(o.Count(), 2);
            EXPECT_EQ(o.Degree(), 1);
            EXPECT_EQ(o.CalcCP(0), V3(0, c.y, 0));
            EXPECT_EQ(o.CalcCP(1), V3(10, c.y, 0));
            EXPECT_EQ(o.Pnt(0), -1);
            EXPECT_EQ(o.Weight(1), 1.0);
            ASSERT_EQ(o.m_uk.Count(), 2);
            EXPECT_EQ(o.m_uk.Get(0), src->StartT());
            EXPECT_EQ(o.m_uk.Get(1), src->EndT());
            EXPECT_FALSE(o.m_cut0.IsObj());
            EXPECT_FALSE(o.m_cut1.IsObj());
            EXPECT_TRUE(o.IsBox());
            EXPECT_EQ(o.Box().m_min.y, c.y);
        }
    }
}

TEST(OffsetSegCS, LineOffsetInAFrameIsInItsLocalCoordinates)
{
    // The frame turned a quarter about z at (5, 0, 0): the world line up the
    // y axis runs along the local x axis.
    const CSys<double> cs(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(5, 0, 0));
    LineSegment<double> line;
    line.AllocLinePos(V3(5, 0, 3), V3(5, 10, 3));
    Container<OffsetSegCS<double>> out;
    OffsetLineSegCS(out, line, Param(1, 1), &cs);
    ASSERT_EQ(out.Count(), 1);
    ExpectNear(out.Get(0).CalcCP(0), V3(0, 1, 3), 1e-15);
    ExpectNear(out.Get(0).CalcCP(1), V3(10, 1, 3), 1e-15);
}

// The ends of a line's offset are CalcOffsetPntCS at its parameters, bit for
// bit: lines with negative zeros, steep and tiny lines, in a frame and without.
TEST(OffsetSegCS, LineOffsetEndsAreTheOffsetPointsExactly)
{
    const CSys<double> frame(V3(0.6, 0.8, 0), V3(-0.8, 0.6, 0), V3(0, 0, 1), V3(3, -2, 1));
    const V3 ends[][2] = {
        {V3(-0.0, 0, -0.0), V3(0, 1, 0)},      {V3(0, -0.0, 0), V3(-3, -0.0, 2)},
        {V3(1e-9, 2e-9, 0), V3(-3e-9, 5e-9, 0)}, {V3(0.1, 0.7, 0), V3(0.3, -1e6, 0)},
        {V3(1.25, -7.5, 3), V3(1.25, 2.5, 3)},  {V3(0.3, 0.1, 0), V3(-0.2, 0.9, 0.4)},
    };
    const CSys<double>* const frames[] = {nullptr, &frame};
    for (const auto& e : ends) {
        LineSegment<double> line;
        line.AllocLinePos(e[0], e[1]);
        for (const CSys<double>* cs : frames) {
            for (const NOffsetParam<double>& p : {Param(0.25, 0), Param(-0.25, 0), Param(1e-3, 1), Param(2, -1)}) {
                Container<OffsetSegCS<double>> out;
                OffsetLineSegCS(out, line, p, cs);
                ASSERT_EQ(out.Count(), 1);
                const V3 want[2] = {CalcOffsetPntCS(line, p, cs, line.StartT()),
                                    CalcOffsetPntCS(line, p, cs, line.EndT())};
                for (int i = 0; i < 2; i++) {
                    const Vec4<double> got = out.Get(0).CalcCPw(i);
                    EXPECT_TRUE(SameBits(got.x, want[i].x) && SameBits(got.y, want[i].y) &&
                                SameBits(got.z, want[i].z))
                        << i << " " << p.m_dist << " " << (cs != nullptr);
                }
            }
        }
    }
}

TEST(OffsetSegCS, LineAlongZWithoutFrameHasNoSideNormal)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(1, 2, 0), V3(1, 2, 5));
    Container<OffsetSegCS<double>> out;
    OffsetLineSegCS(out, line, Param(3, 1), static_cast<const CSys<double>*>(nullptr));
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Get(0).CalcCP(0), V3(1, 2, 0));
    EXPECT_EQ(out.Get(0).CalcCP(1), V3(1, 2, 5));
}

TEST(OffsetSegCS, ArcOffsetIsAConcentricArc)
{
    const Quarter5 arc;
    struct Case {
        double dist;
        int side;
        double radius;
    };
    const Case cases[] = {{1, 0, 6}, {1, 1, 4}, {-2, 0, 3}};
    for (const Case& c : cases) {
        Container<OffsetSegCS<double>> out;
        OffsetArcSegCS(out, arc, Param(c.dist, c.side), static_cast<const CSys<double>*>(nullptr));
        ASSERT_EQ(out.Count(), 1);
        const OffsetSegCS<double>& o = out.Get(0);
        EXPECT_EQ(o.m_kind, OffsetSegCS<double>::KindPiece);
        ASSERT_EQ(o.Count(), 3);
        EXPECT_EQ(o.Degree(), 2);
        EXPECT_FALSE(o.m_closed);
        EXPECT_EQ(o.Weight(0), 1.0);
        EXPECT_EQ(o.Weight(2), 1.0);
        EXPECT_NEAR(o.Weight(1), std::cos(M_PI / 4), 1e-15);
        ExpectNear(o.CalcCP(1), V3(c.radius, c.radius, 0), 1e-12);
        ASSERT_EQ(o.m_uk.Count(), 2);
        EXPECT_EQ(o.m_uk.Get(0), arc.StartT());
        EXPECT_EQ(o.m_uk.Get(1), arc.EndT());
        for (int k = 0; k <= 100; k++) {
            const double t = o.StartT() + (o.EndT() - o.StartT()) * k / 100;
            EXPECT_NEAR(o.CalcPnt(t).Length(), c.radius, 1e-12) << t;
        }
    }
}

TEST(OffsetSegCS, ArcOffsetPastTheCentreGivesNothing)
{
    const Quarter5 arc;
    for (double dist : {6.0, 9.0}) {
        Container<OffsetSegCS<double>> out;
        OffsetArcSegCS(out, arc, Param(dist, 1), static_cast<const CSys<double>*>(nullptr));
        EXPECT_EQ(out.Count(), 0) << dist;
    }
}

TEST(OffsetSegCS, CopyIsTheSourceWithFreePoints)
{
    NurbsSegment<double> src;
    src.AllocArc(V3(5, 0, 0), V3(5, 5, 0), V3(0, 5, 0), 4, 5, 6);
    src.m_number = 3;
    const CSys<double> cs(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(0, 0, 2));
    for (const CSys<double>* frame : {static_cast<const CSys<double>*>(nullptr), &cs}) {
        Container<OffsetSegCS<double>> out;
        OffsetCopySegCS(out, src, Param(0, 1), frame);
        ASSERT_EQ(out.Count(), 1);
        const OffsetSegCS<double>& o = out.Get(0);
        EXPECT_EQ(o.m_kind, OffsetSegCS<double>::KindCopy);
        EXPECT_EQ(o.m_src, &src);
        ASSERT_EQ(o.Count(), 3);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(o.Pnt(i), -1);
            EXPECT_EQ(o.Weight(i), src.Weight(i));
            const V3 want = frame ? frame->CalcPntWorldToCs3(src.CalcCP(i)) : src.CalcCP(i);
            ExpectNear(o.CalcCP(i), want, 1e-15);
        }
        ASSERT_EQ(o.m_U.Count(), src.m_U.Count());
        for (int i = 0; i < src.m_U.Count(); i++)
            EXPECT_EQ(o.m_U.Get(i), src.m_U.Get(i));
        ASSERT_EQ(o.m_uk.Count(), 2);
        EXPECT_EQ(o.m_uk.Get(0), src.StartT());
        EXPECT_EQ(o.m_uk.Get(1), src.EndT());
        EXPECT_EQ(o.m_number, 3);
    }
}

namespace {

// Every value a straight offset segment holds, bit for bit.
void ExpectSameLine(const OffsetSegCS<double>& got, const OffsetSegCS<double>& want)
{
    EXPECT_EQ(&got.Src(), &want.Src());
    EXPECT_TRUE(SameBits(got.m_param.m_dist, want.m_param.m_dist));
    EXPECT_EQ(got.m_param.m_side, want.m_param.m_side);
    EXPECT_EQ(got.m_kind, want.m_kind);
    EXPECT_EQ(got.m_number, want.m_number);
    EXPECT_EQ(got.m_closed, want.m_closed);
    EXPECT_EQ(got.m_uk.Count(), want.m_uk.Count());
    ASSERT_EQ(got.Count(), want.Count());
    for (int i = 0; i < got.Count(); i++) {
        const Vec4<double> a = got.CalcCPw(i), b = want.CalcCPw(i);
        EXPECT_TRUE(SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w)) << i;
        EXPECT_EQ(got.m_pw.Get(i).Pnt(), want.m_pw.Get(i).Pnt());
    }
    ASSERT_EQ(got.Knot().Count(), want.Knot().Count());
    EXPECT_EQ(got.Knot().Degree(), want.Knot().Degree());
    for (int i = 0; i < got.Knot().Count(); i++)
        EXPECT_TRUE(SameBits(got.Knot().Get(i), want.Knot().Get(i))) << i;
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(SameBits(got.Box().m_min[i], want.Box().m_min[i])) << i;
        EXPECT_TRUE(SameBits(got.Box().m_max[i], want.Box().m_max[i])) << i;
    }
    EXPECT_EQ(got.m_bubble.PAxis().Is(), want.m_bubble.PAxis().Is());
}

} // namespace

// A kept line handed out again holds what a new one holds, whatever it was
// used for; a line that is no longer plain is not kept.
TEST(OffsetSegCS, KeptLinesComeBackAsNewLines)
{
    LineSegment<double> srcA, srcB;
    srcA.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    srcB.AllocLinePos(V3(0, 0, 0), V3(0, 1, 0));
    const V3 a(-3, 2.5, 1e-3), b(7, -1, 0);
    OffsetSegCS<double> want(srcB, Param(-2, 1), OffsetSegCS<double>::KindEnd);
    want.AllocLinePos(a, b);

    OffsetSegCS<double>* used =
        OffsetSegCS<double>::NewLine(srcA, Param(1, 0), OffsetSegCS<double>::KindStart, V3(5, 5, 5), V3(9, 9, 9));
    used->Bubble(e_PAxis(2));
    used->m_pw.GetM(1).ChangeCp(V3(100, -100, 4));
    OffsetSegCS<double>::Retire(used);
    OffsetSegCS<double>* again = OffsetSegCS<double>::NewLine(srcB, Param(-2, 1), OffsetSegCS<double>::KindEnd, a, b);
    if (block_cache::kOn) {
        EXPECT_EQ(again, used);
    }
    ExpectSameLine(*again, want);
    delete again;

    // Scaled knots: not the line NewLine makes.
    OffsetSegCS<double>* scaled =
        OffsetSegCS<double>::NewLine(srcA, Param(1, 0), OffsetSegCS<double>::KindStart, V3(5, 5, 5), V3(9, 9, 9));
    scaled->KnotM().m_array[2] = 2;
    scaled->KnotM().m_array[3] = 2;
    OffsetSegCS<double>::Retire(scaled);
    std::unique_ptr<OffsetSegCS<double>> fresh(
        OffsetSegCS<double>::NewLine(srcB, Param(-2, 1), OffsetSegCS<double>::KindEnd, a, b));
    ExpectSameLine(*fresh, want);
}

} // namespace OffsetSegCS_test

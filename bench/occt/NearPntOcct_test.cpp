// The nearest point of random rational cubics to random points, by the
// NURBS segment's search and by OpenCASCADE's GeomAPI_ProjectPointOnCurve.
// OpenCASCADE lists the feet of the perpendiculars only, so the ends of the
// curve count as candidates beside them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "RandomCurveOcct.h"

namespace NearPntOcct_test {

namespace {

using namespace orbak_occt;

std::string Sci(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.3g", v);
    return buf;
}

struct Candidate {
    double dist;
    double t;
};

// The distance at tol 1e-12 reaches OpenCASCADE's. The tolerance ends a
// search once its quarter samples differ by at most tol, which leaves the
// parameter uncertain by tol over the distance's slope across the last
// bracket: about 1e-7 here. So the parameters are compared where the
// search runs to its resolution (tol 0), where OpenCASCADE's minimum is
// unique by 1e-6 and is the least distance (it lists the feet it found,
// and on a few curves it misses the nearest one, which the search finds).
TEST(NearPntAgainstOcct, RandomRationalCubicsReachTheProjectionsDistance)
{
    std::mt19937_64 rng(8110);
    double worst_dist = -1, worst_t = 0;
    int compared_t = 0, below_occt = 0;
    for (int curve = 0; curve < 200; curve++) {
        const RandomCurve c = MakeCubic(rng, 8, 0.5, 2);
        ObjectArray<PntPw<double>> pw;
        BKnot<double> U;
        Fill(c, pw, U);
        const NurbsSegment<double> seg(pw, U);
        const Handle(Geom_BSplineCurve) occ = ToOcc(c);
        for (const V3& P : MakeQueryPoints(rng, seg)) {
            SCOPED_TRACE("curve " + std::to_string(curve) + " point " + std::to_string(P.x) + " " +
                         std::to_string(P.y) + " " + std::to_string(P.z));
            SegCut<double> r;
            ASSERT_TRUE(seg.CalcNearPnt(r, P, std::numeric_limits<double>::max(), 1e-12));
            GeomAPI_ProjectPointOnCurve proj(gp_Pnt(P.x, P.y, P.z), occ);
            std::vector<Candidate> cand;
            for (int i = 1; i <= proj.NbPoints(); i++)
                cand.push_back({proj.Distance(i), proj.Parameter(i)});
            for (double t : {seg.StartT(), seg.EndT()})
                cand.push_back({(seg.CalcPnt(t) - P).Length(), t});
            std::sort(cand.begin(), cand.end(), [](const Candidate& a, const Candidate& b) { return a.dist < b.dist; });
            const double lower = cand[0].dist;
            ASSERT_LE(r.m_dist, lower + 1e-9);
            EXPECT_NEAR((seg.CalcPnt(r.m_t) - P).Length(), r.m_dist, 1e-12);
            worst_dist = std::max(worst_dist, r.m_dist - lower);
            if (r.m_dist < lower - 1e-9) {
                below_occt++;
                continue;
            }
            if (cand.size() > 1 && cand[1].dist - lower > 1e-6) {
                SegCut<double> fine;
                ASSERT_TRUE(seg.CalcNearPnt(fine, P, std::numeric_limits<double>::max(), 0.0));
                EXPECT_NEAR(fine.m_t, cand[0].t, 1e-7);
                worst_t = std::max(worst_t, std::abs(fine.m_t - cand[0].t));
                compared_t++;
            }
        }
    }
    EXPECT_GT(compared_t, 9000);
    ::testing::Test::RecordProperty("worst_dist_above", Sci(worst_dist));
    ::testing::Test::RecordProperty("worst_t", Sci(worst_t));
    ::testing::Test::RecordProperty("compared_t", std::to_string(compared_t));
    ::testing::Test::RecordProperty("below_occt", std::to_string(below_occt));
}

// Curves of every degree whose inner knots repeat up to p times (their span
// divisions hold ranges of zero length), rational or not: the search's
// distance is the least of OpenCASCADE's feet and the ends to 1e-9. Where
// it is less, OpenCASCADE missed a foot: its own point at the search's
// parameter shows the place is on the curve at that distance.
TEST(NearPntAgainstOcct, RepeatedInnerKnotsReachTheProjectionsDistance)
{
    std::mt19937_64 rng(8111);
    double worst = 0;
    int queries = 0, repeated = 0, below_occt = 0;
    for (int curve = 0; curve < 120; curve++) {
        const RandomCurve c = MakeCurve(rng, curve % 2 == 1);
        ObjectArray<PntPw<double>> pw;
        BKnot<double> U;
        Fill(c, pw, U);
        const NurbsSegment<double> seg(pw, U);
        const Handle(Geom_BSplineCurve) occ = ToOcc(c);
        repeated += std::any_of(c.mults.begin() + 1, c.mults.end() - 1, [](int m) { return m > 1; });
        for (const V3& P : MakeQueryPoints(rng, seg)) {
            SCOPED_TRACE("curve " + std::to_string(curve) + " point " + std::to_string(P.x) + " " +
                         std::to_string(P.y) + " " + std::to_string(P.z));
            SegCut<double> r;
            ASSERT_TRUE(seg.CalcNearPnt(r, P, std::numeric_limits<double>::max(), 0.0));
            GeomAPI_ProjectPointOnCurve proj(gp_Pnt(P.x, P.y, P.z), occ);
            double lower = std::min((seg.CalcPnt(seg.StartT()) - P).Length(), (seg.CalcPnt(seg.EndT()) - P).Length());
            for (int i = 1; i <= proj.NbPoints(); i++)
                lower = std::min(lower, proj.Distance(i));
            queries++;
            ASSERT_LE(r.m_dist, lower + 1e-9);
            worst = std::max(worst, r.m_dist - lower);
            if (r.m_dist < lower - 1e-9) {
                below_occt++;
                gp_Pnt Q;
                occ->D0(r.m_t, Q);
                EXPECT_NEAR(Q.Distance(gp_Pnt(P.x, P.y, P.z)), r.m_dist, 1e-9);
            }
        }
    }
    EXPECT_GT(repeated, 60);
    EXPECT_GE(queries, 6000);
    ::testing::Test::RecordProperty("worst_dist_above", Sci(worst));
    ::testing::Test::RecordProperty("below_occt", std::to_string(below_occt));
}


// Query points close to random quadratics and cubics with simple inner
// knots, plain and rational (a curve point moved by up to 0.05 in each
// coordinate): the search answers the least distance over OpenCASCADE's
// feet and the ends, within its tolerance. Before the search sampled each
// range more finely, about one query in 2,700 here was answered several
// times too far (0.118 for 0.0093), from the wrong dip of a range.
TEST(NearPntAgainstOcct, SimpleKnotsNearTheCurveReachTheLeastDistance)
{
    std::mt19937_64 rng(8112);
    std::uniform_real_distribution<double> off(-0.05, 0.05);
    const double tol = 1e-10;
    int queries = 0;
    double worst = 0;
    for (int curve = 0; curve < 2000; curve++) {
        const int p = 2 + curve % 2;
        const bool rational = curve % 4 >= 2;
        const int n = p + 1 + int(rng() % 8);
        const RandomCurve c = MakeSimpleKnots(rng, p, n, rational ? 0.5 : 1.0, rational ? 2.0 : 1.0);
        ObjectArray<PntPw<double>> pw;
        BKnot<double> U;
        Fill(c, pw, U);
        const NurbsSegment<double> seg(pw, U);
        const Handle(Geom_BSplineCurve) occ = ToOcc(c);
        std::uniform_real_distribution<double> param(seg.StartT(), seg.EndT());
        for (int q = 0; q < 20; q++) {
            const V3 on = seg.CalcPnt(param(rng));
            const V3 P(on.x + off(rng), on.y + off(rng), on.z + off(rng));
            SCOPED_TRACE("curve " + std::to_string(curve) + " query " + std::to_string(q));
            SegCut<double> r;
            ASSERT_TRUE(seg.CalcNearPnt(r, P, std::numeric_limits<double>::max(), tol));
            GeomAPI_ProjectPointOnCurve proj(gp_Pnt(P.x, P.y, P.z), occ);
            double lower = std::min((seg.CalcPnt(seg.StartT()) - P).Length(), (seg.CalcPnt(seg.EndT()) - P).Length());
            for (int i = 1; i <= proj.NbPoints(); i++)
                lower = std::min(lower, proj.Distance(i));
            queries++;
            EXPECT_LE(r.m_dist, lower + tol + 1e-10);
            EXPECT_NEAR((seg.CalcPnt(r.m_t) - P).Length(), r.m_dist, 1e-12);
            worst = std::max(worst, r.m_dist - lower);
        }
    }
    EXPECT_EQ(queries, 40000);
    ::testing::Test::RecordProperty("worst_dist_above", Sci(worst));
}

} // namespace

}  // namespace NearPntOcct_test

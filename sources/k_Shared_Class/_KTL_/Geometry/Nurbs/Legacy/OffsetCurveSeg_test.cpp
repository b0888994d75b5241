#include "_KTL_/Geometry/Nurbs/Legacy/OffsetCurveSeg.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "testing/CurveTesting.h"

namespace OffsetCurveSeg_test {

namespace {

using V3 = Vec3<double>;
using orbak_testing::FillFreeSegment;

// y = x² for x from -1 to 1 as a cubic, x = 2t - 1: it turns left, its
// radius of curvature (1 + 4x²)^1.5 / 2 is 0.5 at the vertex and reaches 1
// at |x| = SwitchX.
struct Parabola : NurbsSegment<double> {
    Parabola()
    {
        FillFreeSegment(*this, {{-1, 1, 0, 1}, {-1.0 / 3, -1.0 / 3, 0, 1}, {1.0 / 3, -1.0 / 3, 0, 1}, {1, 1, 0, 1}},
                        3, {0, 0, 0, 0, 1, 1, 1, 1});
    }
    static double SwitchT() { return (1 - std::sqrt((std::cbrt(4.0) - 1) / 4)) / 2; }
};

NOffsetParam<double> Param(double dist, int side, double aprox_tol)
{
    NOffsetParam<double> p;
    p.m_dist = dist;
    p.m_side = side;
    p.m_aprox_tol = aprox_tol;
    return p;
}

std::vector<double> Values(const DynamicArray<double>& a)
{
    return std::vector<double>(a.m_array, a.m_array + a.Count());
}

// The distance of p from the source, by its nearest-point search.
double DistFrom(const BaseSegment<double>& src, const V3& p)
{
    SegCut<double> near;
    EXPECT_TRUE(src.CalcNearPnt(near, p, 1e10, 1e-12));
    return near.m_dist;
}

TEST(AddUniformParams, AppendsEvenStepsEndingOnTheLastValueExactly)
{
    DynamicArray<double> list;
    list.AddItemToArray(0, 4);
    list.AddItemToArray(1, 4);
    DynamicArray<double> out;
    AddUniformParams(out, list, 1);
    EXPECT_EQ(Values(out), (std::vector<double>{0, 0.5, 1}));

    // Appended behind what the target holds; the inner values do not count.
    DynamicArray<double> odd;
    odd.AddItemToArray(0.1, 4);
    odd.AddItemToArray(0.15, 4);
    odd.AddItemToArray(0.3, 4);
    AddUniformParams(out, odd, 2);
    ASSERT_EQ(out.Count(), 8);
    for (int i = 0; i < 5; i++)
        EXPECT_NEAR(out.Get(3 + i), 0.1 + i * 0.05, 1e-15) << i;
    EXPECT_EQ(out.Get(7), 0.3);
}

TEST(OffsetCurveSeg, ConcaveSideBeyondTheSmallestRadiusGivesOnePiecePerValidRange)
{
    Parabola src;
    for (const double aprox_tol : {0.0, 1e-3}) {
        Container<OffsetSegCS<double>> out;
        OffsetCurveSegCS<double>(out, src, Param(1, 1, aprox_tol), nullptr, 1e-6);
        ASSERT_EQ(out.Count(), 2) << aprox_tol;
        const OffsetSegCS<double>& a = out.Get(0);
        const OffsetSegCS<double>& b = out.Get(1);
        for (const OffsetSegCS<double>* s : {&a, &b}) {
            EXPECT_EQ(s->m_kind, OffsetSegCS<double>::KindPiece);
            EXPECT_EQ(&s->Src(), &src);
        }
        // The ranges stop where the radius of curvature reaches the distance.
        EXPECT_EQ(a.m_uk.First(), 0);
        EXPECT_NEAR(a.m_uk.Last(), Parabola::SwitchT(), 1e-8) << aprox_tol;
        EXPECT_NEAR(b.m_uk.First(), 1 - Parabola::SwitchT(), 1e-8) << aprox_tol;
        EXPECT_EQ(b.m_uk.Last(), 1);
        // Each piece starts and ends on the offset of its range's ends: a gap between.
        const V3 n0 = V3(2, 1, 0) / std::sqrt(5.0);
        EXPECT_NEAR((a.StartCP() - (V3(-1, 1, 0) + n0)).Length(), 0, 1e-9) << aprox_tol;
        EXPECT_NEAR((b.EndCP() - (V3(1, 1, 0) + V3(-n0.x, n0.y, 0))).Length(), 0, 1e-9) << aprox_tol;
        const double x = -std::sqrt((std::cbrt(4.0) - 1) / 4);
        const V3 e = V3(x, x * x, 0) + V3(-2 * x, 1, 0) / std::sqrt(1 + 4 * x * x);
        EXPECT_NEAR((a.EndCP() - e).Length(), 0, 1e-7) << aprox_tol;
        EXPECT_NEAR((b.StartCP() - V3(-e.x, e.y, 0)).Length(), 0, 1e-7) << aprox_tol;
    }
}

TEST(OffsetCurveSeg, LeastSquaresPiecesLieWithinTheirTolerance)
{
    Parabola parabola;
    // A lopsided arch that turns right.
    NurbsSegment<double> arch;
    FillFreeSegment(arch, {{0, 0, 0, 1}, {1, 3, 0, 1}, {4, 3, 0, 1}, {6, 0, 0, 1}}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    // Sides where the nearest point of the source lies at the offset distance.
    struct Case {
        const NurbsSegment<double>* src;
        int side;
        double dist;
    } cases[] = {{&parabola, 0, 1}, {&parabola, 1, 0.4}, {&arch, 1, 1}};
    for (const Case& c : cases) {
        Container<OffsetSegCS<double>> out;
        OffsetCurveSegCS<double>(out, *c.src, Param(c.dist, c.side, 1e-3), nullptr, 1e-6);
        ASSERT_EQ(out.Count(), 1) << c.side;
        const OffsetSegCS<double>& s = out.Get(0);
        for (int i = 0; i < 100; i++) {
            const double t = s.StartT() + (s.EndT() - s.StartT()) * i / 99.0;
            EXPECT_NEAR(DistFrom(*c.src, s.CalcPnt(t)), c.dist, 1e-2) << c.side << " " << c.dist << " " << t;
        }
    }
}

TEST(OffsetCurveSeg, ARangeThatNeverFitsFallsBackToTheIsoMethod)
{
    // No fit passes a negative tolerance, so the refinement would never end.
    Parabola src;
    Container<OffsetSegCS<double>> out;
    OffsetCurveSegCS<double>(out, src, Param(0.2, 0, -1), nullptr, 1e-6);
    ASSERT_EQ(out.Count(), 1);
    const OffsetSegCS<double>& s = out.Get(0);
    // The last list tried, the largest the cap allows, spans the whole range.
    EXPECT_GT(s.m_uk.Count(), MaxAproxParams / 2);
    EXPECT_LE(s.m_uk.Count(), MaxAproxParams);
    EXPECT_EQ(s.m_uk.First(), 0);
    EXPECT_EQ(s.m_uk.Last(), 1);
    NurbsSegment<double> iso;
    iso.AllocOffsetIsoSegCS(0, src, nullptr, 0.2);
    ASSERT_EQ(s.Count(), iso.Count());
    for (int i = 0; i < iso.Count(); i++)
        EXPECT_NEAR((s.CalcCP(i) - iso.CalcCP(i)).Length(), 0, 1e-12) << i;
}

TEST(OffsetCurveSeg, ARangeWithoutAMatchingPieceAddsNoSegment)
{
    // A cut tolerance this coarse snaps the first range's ends onto the
    // source's start, so no piece runs between them; the second range snaps
    // onto both ends and takes the whole source.
    Parabola src;
    Container<OffsetSegCS<double>> out;
    OffsetCurveSegCS<double>(out, src, Param(1, 1, 0), nullptr, 1.5);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_GT(out.Get(0).Count(), 0);
    EXPECT_NEAR(out.Get(0).m_uk.First(), 1 - Parabola::SwitchT(), 1e-8);

    OffsetSegCS<double> lone(src, Param(1, 1, 0), OffsetSegCS<double>::KindBuild);
    DynamicArray<double> tiny;
    tiny.AddItemToArray(0.5, 2);
    tiny.AddItemToArray(0.5 + 1e-9, 2);
    lone.AllocOffsetSegIsoCS(&tiny, nullptr, 1e-6);
    EXPECT_EQ(lone.Count(), 0);
    EXPECT_EQ(lone.m_kind, OffsetSegCS<double>::KindPiece);
}

TEST(OffsetCurveSeg, AClosedSegmentValidAsAWholeIsOffsetUncut)
{
    // A periodic quadratic round (0, 0): offset outwards by 0.5.
    NurbsSegment<double> loop;
    DynamicArray<Vec3<double>> pnts;
    for (const V3& p : {V3(2, 0, 0), V3(0, 2, 0), V3(-2, 0, 0), V3(0, -2, 0)})
        pnts.AddItemToArray(p, 4);
    loop.AllocSeg(pnts, nullptr, 2, true);
    Container<OffsetSegCS<double>> out;
    OffsetCurveSegCS<double>(out, loop, Param(0.5, 0, 0), nullptr, 1e-6);
    ASSERT_EQ(out.Count(), 1);
    const OffsetSegCS<double>& s = out.Get(0);
    EXPECT_TRUE(s.m_closed);
    EXPECT_EQ(s.Count(), loop.Count());
    EXPECT_EQ(s.m_uk.Count(), 0);
}

} // namespace

} // namespace OffsetCurveSeg_test

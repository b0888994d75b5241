#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegTanPerp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace SegTanPerp_test {

namespace {

using orbak_testing::FillFreeSegment;

constexpr double kDeg = std::numbers::pi / 180;

template <class T>
class TanPerp : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(TanPerp, Reals);

// The rational quadratic arc of radius r about O in the plane z = O.z: 150
// degrees, symmetric about the direction psi, weights 1, cos 75, 1.
template <class T>
struct Arc {
    const double r = 2;
    const Vec3<double> O{0.5, -1, 3};
    const double psi = 30 * kDeg;
    const double half = 75 * kDeg;
    NurbsSegment<T> seg;

    Arc()
    {
        const double a0 = psi - half, a2 = psi + half, m = r / std::cos(half);
        FillFreeSegment(seg,
                        {{O.x + r * std::cos(a0), O.y + r * std::sin(a0), O.z, 1},
                         {O.x + m * std::cos(psi), O.y + m * std::sin(psi), O.z, std::cos(half)},
                         {O.x + r * std::cos(a2), O.y + r * std::sin(a2), O.z, 1}},
                        2, {0, 0, 0, 1, 1, 1});
    }

    // The point at angle a and distance d from O, lifted by z.
    Vec3<T> At(double a, double d, double z = 0) const
    {
        return Vec3<T>(T(O.x + d * std::cos(a)), T(O.y + d * std::sin(a)), T(O.z + z));
    }
    double AngleOf(const Vec3<T>& p) const { return std::atan2(double(p.y) - O.y, double(p.x) - O.x); }
    double RadiusOf(const Vec3<T>& p) const { return std::hypot(double(p.x) - O.x, double(p.y) - O.y); }
};

template <class T>
double Tol(double dbl, double flt)
{
    return sizeof(T) == sizeof(double) ? dbl : flt;
}

// From Q at distance d the tangents touch at +-acos(r / d) from the
// direction to Q, one in each half of the arc; seen along z, a Q above the
// plane gives the same points.
TYPED_TEST(TanPerp, TangentPointsOfAnArcLieAtTheArcCosineOfRadiusOverDistance)
{
    using T = TypeParam;
    Arc<T> arc;
    std::mt19937 rng(19);
    std::uniform_real_distribution<double> dir(-15 * kDeg, 15 * kDeg), beta(25 * kDeg, 55 * kDeg), lift(-4, 4);
    for (int k = 0; k < 20; k++) {
        const double phi = arc.psi + dir(rng);
        const double b = beta(rng);
        const double z = lift(rng);
        struct View {
            int axis;
            double z;
        };
        for (const View& view : {View{6, 0}, View{7, 0}, View{2, z}, View{5, z}}) {
            Container<SegCut<T>> out;
            ASSERT_TRUE(arc.seg.CalcNearTan(out, arc.At(phi, arc.r / std::cos(b), view.z), BRay<T>(),
                                            e_PAxis(view.axis)));
            ASSERT_EQ(out.Count(), 2) << k << " axis " << view.axis;
            const double want[2] = {phi - b, phi + b};
            for (int i = 0; i < 2; i++) {
                const SegCut<T>& c = out.Get(i);
                EXPECT_NEAR(arc.AngleOf(c.Pos()), want[i], Tol<T>(2e-5, 2e-3)) << k << " axis " << view.axis;
                EXPECT_NEAR(arc.RadiusOf(c.Pos()), arc.r, Tol<T>(1e-12, 1e-5));
                EXPECT_EQ(c.Pos(), arc.seg.CalcPnt(c.m_t));
                EXPECT_EQ(c.m_dist, std::numeric_limits<T>::max());
                EXPECT_FALSE(c.m_pnt.IsObj());
            }
        }
    }
}

// The foot of the perpendicular from an outside point is its radial
// projection; only the half of the arc that holds it finds one.
TYPED_TEST(TanPerp, PerpendicularFootOnAnArcIsTheRadialProjection)
{
    using T = TypeParam;
    Arc<T> arc;
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> off(5 * kDeg, 65 * kDeg), far(1.2, 3), lift(-4, 4);
    for (int k = 0; k < 20; k++) {
        const double a = arc.psi + (k % 2 == 0 ? 1 : -1) * off(rng);
        const double d = arc.r * far(rng);
        const double z = lift(rng);
        for (int axis : {6, 2}) {
            Container<SegCut<T>> out;
            ASSERT_TRUE(arc.seg.CalcNearPerp(out, arc.At(a, d, axis == 2 ? z : 0), BRay<T>(), e_PAxis(axis)));
            ASSERT_EQ(out.Count(), 1) << k;
            const Vec3<T> foot = arc.At(a, arc.r);
            EXPECT_LE((out.Get(0).Pos() - foot).Length(), T(Tol<T>(1e-9, 2e-5))) << k << " axis " << axis;
        }
    }
}

// Earlier records stay and count: the answer is whether the list holds any.
TYPED_TEST(TanPerp, ListsAppendToWhatIsThere)
{
    using T = TypeParam;
    Arc<T> arc;
    Container<SegCut<T>> out;
    out.AddNew(1).m_t = T(-1);
    // From O every line to the arc is a radius: no tangent at all.
    EXPECT_TRUE(arc.seg.CalcNearTan(out, arc.At(0, 0), BRay<T>(), e_PAxis(6)));
    EXPECT_EQ(out.Count(), 1);
    Container<SegCut<T>> none;
    EXPECT_FALSE(arc.seg.CalcNearTan(none, arc.At(0, 0), BRay<T>(), e_PAxis(6)));
    EXPECT_TRUE(arc.seg.CalcNearPerp(out, arc.At(arc.psi + 40 * kDeg, 5), BRay<T>(), e_PAxis(6)));
    EXPECT_EQ(out.Count(), 2);
    EXPECT_EQ(out.Get(0).m_t, T(-1));
}

// The straight segment from (0, 0, 0) to (4, 0, 0) over [0, 1].
template <class T>
struct Line : NurbsSegment<T> {
    Line() { FillFreeSegment(*this, {{0, 0, 0, 1}, {4, 0, 0, 1}}, 1, {0, 0, 1, 1}); }
};

TYPED_TEST(TanPerp, OnItsOwnLineTheFirstSampleOffTheQueryPointIsATangentPoint)
{
    using T = TypeParam;
    const Line<T> line;
    SegCut<T> r;
    r.m_dist = T(7);
    ASSERT_TRUE(CalcNearTanPnt(line, r, Vec3<T>(-1, 0, 0), T(0), T(1)));
    EXPECT_EQ(r.m_t, T(0));
    EXPECT_EQ(r.Pos(), Vec3<T>(0, 0, 0));
    EXPECT_EQ(r.m_dist, T(7));  // the caller's
    // The sample on Q itself is never a hit.
    ASSERT_TRUE(CalcNearTanAxis(line, r, Vec3<T>(0, 0, 5), e_PAxis(2), T(0), T(1)));
    EXPECT_EQ(r.m_t, T(0.25));
    EXPECT_EQ(r.Pos(), Vec3<T>(1, 0, 0));
}

TYPED_TEST(TanPerp, PerpendicularFootOfALineWithinTheClampedInterval)
{
    using T = TypeParam;
    const Line<T> line;
    SegCut<T> r;
    ASSERT_TRUE(CalcNearPerpPnt(line, r, Vec3<T>(1, 2, 0), T(-5), T(0.5)));
    EXPECT_NEAR(double(r.m_t), 0.25, Tol<T>(1e-12, 1e-6));
    ASSERT_TRUE(CalcNearPerpAxis(line, r, Vec3<T>(3, 0, -2), e_PAxis(1), T(0.5), T(9)));
    EXPECT_NEAR(double(r.m_t), 0.75, Tol<T>(1e-12, 1e-6));
    // No foot inside, an interval outside the range, an empty one, ends that
    // are not numbers: false, and the record stays.
    const T nan = std::numeric_limits<T>::quiet_NaN();
    struct Miss {
        Vec3<T> q;
        T t0, t1;
    };
    const Miss misses[] = {
        {Vec3<T>(-1, 1, 0), T(0), T(1)}, {Vec3<T>(6, 1, 0), T(0), T(1)}, {Vec3<T>(1, 2, 0), T(2), T(3)},
        {Vec3<T>(1, 2, 0), T(0.3), T(0.3)}, {Vec3<T>(1, 2, 0), nan, T(1)}, {Vec3<T>(1, 2, 0), T(0), nan},
    };
    for (const Miss& m : misses) {
        EXPECT_FALSE(CalcNearPerpPnt(line, r, m.q, m.t0, m.t1)) << m.q.x << " " << m.t0;
        EXPECT_FALSE(CalcNearTanPnt(line, r, m.q, m.t0, m.t1)) << m.q.x << " " << m.t0;
        EXPECT_NEAR(double(r.m_t), 0.75, Tol<T>(1e-12, 1e-6));
    }
}

// Knots that are not numbers (from a file) end the searches with nothing
// rather than looping.
TYPED_TEST(TanPerp, NanKnotsFindNothingAndEnd)
{
    using T = TypeParam;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    NurbsSegment<T> s;
    FillFreeSegment(s, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}}, 2, {0, 0, 0, nan, nan, nan});
    Container<SegCut<T>> out;
    EXPECT_FALSE(s.CalcNearTan(out, Vec3<T>(1, 5, 0), BRay<T>(), e_PAxis(6)));
    EXPECT_FALSE(s.CalcNearPerp(out, Vec3<T>(1, 5, 0), BRay<T>(), e_PAxis(2)));
    SegCut<T> r;
    EXPECT_FALSE(CalcNearPerpPnt(s, r, Vec3<T>(1, 5, 0), T(0), T(1)));
    EXPECT_FALSE(r.IsPos());
}

// A closed quadratic over the square (+-1, +-1) starts and ends on the
// middle of its right side: the interval between the iso points of the
// last and the first control point runs across that seam, and a tangent
// point in it is found like any other.
TYPED_TEST(TanPerp, ClosedSegmentsAreSearchedAcrossTheSeam)
{
    using T = TypeParam;
    NurbsSegment<T> s;
    FillFreeSegment(s, {{1, -1, 0, 1}, {1, 1, 0, 1}, {-1, 1, 0, 1}, {-1, -1, 0, 1}, {1, -1, 0, 1}, {1, 1, 0, 1}}, 2,
                    {-2, -1, 0, 1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(s.m_closed);
    const Vec3<T> Q(T(1.5), T(6), 0);
    Container<SegCut<T>> out;
    ASSERT_TRUE(s.CalcNearTan(out, Q, BRay<T>(), e_PAxis(6)));
    ASSERT_EQ(out.Count(), 2);
    bool across = false;
    for (int i = 0; i < 2; i++) {
        const T t = out.Get(i).m_t;
        across = across || t < T(0.5) || t > T(3.5);
        // A tangent point: the tangent there runs along the line to Q.
        const Vec3<T> v = out.Get(i).Pos() - Q;
        EXPECT_LE(std::abs(double(v.Cross(s.CalcTan(t)).Length() / v.Length())), Tol<T>(1e-5, 2e-3)) << t;
    }
    EXPECT_TRUE(across);
}

TEST(TanPerpDeath, ListsNeedASetViewAxis)
{
    Arc<double> arc;
    Container<SegCut<double>> out;
    EXPECT_ASRT(arc.seg.CalcNearTan(out, Vec3<double>(9, 9, 0), BRay<double>(), e_PAxis()), "IsOrtho", "e!=err");
    EXPECT_ASRT(arc.seg.CalcNearPerp(out, Vec3<double>(9, 9, 0), BRay<double>(), e_PAxis()), "IsOrtho", "e!=err");
}

} // namespace

}  // namespace SegTanPerp_test

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/IterSegFnc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegScratch.h"
#include "testing/AsrtDeath.h"
#include "testing/BitHash.h"
#include "testing/CurveTesting.h"

namespace IterSegFnc_test {

using orbak_testing::FillFreeSegment;

namespace {

// Per real type: the search tolerance, and how near the closed forms below
// the answers must come. A distance is flat at its minimum, so its rounding
// (about one unit in the last place) leaves the place itself uncertain by
// about the square root of that: the points are held to less than the
// distances.
template <class T>
struct Real;
template <>
struct Real<double> {
    static constexpr double tol = 0;
    static constexpr double dist = 1e-9;
    static constexpr double pnt = 1e-6;
};
template <>
struct Real<float> {
    static constexpr float tol = 0;
    static constexpr double dist = 1e-5;
    static constexpr double pnt = 5e-3;
};

template <class T>
Vec3<T> V(double x, double y, double z)
{
    return Vec3<T>(T(x), T(y), T(z));
}

// A NURBS segment that counts its point evaluations.
template <class T>
struct CountingNurbs : NurbsSegment<T> {
    mutable int calls = 0;
    Vec3<T> CalcPnt(T t) const override
    {
        calls++;
        return NurbsSegment<T>::CalcPnt(t);
    }
};

// The straight cubic from (0, 0, 0) to (3, 0, 0) whose point at t is (3t, 0, 0).
template <class S>
void FillStraightCubic(S& s)
{
    FillFreeSegment(s, {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
}

// The parabola over [-1, 1] through (0, 1, 0), symmetric about the y axis.
template <class S>
void FillParabola(S& s)
{
    FillFreeSegment(s, {{-1, 0, 0, 1}, {0, 2, 0, 1}, {1, 0, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
}

// The rational quadratic arc of radius r about O from angle 0 to theta in
// the plane z = O.z, middle weight cos(theta / 2), by default about kO.
constexpr double kR = 3;
constexpr double kTheta = 2.0;
const Vec3<double> kO(1, -2, 0.5);

template <class T>
void FillArc(NurbsSegment<T>& s, const Vec3<double>& O = kO)
{
    const double h = kTheta / 2;
    const double w = std::cos(h);
    const double m = kR / w;
    FillFreeSegment(s,
                    {{O.x + kR, O.y, O.z, 1},
                     {O.x + m * std::cos(h), O.y + m * std::sin(h), O.z, w},
                     {O.x + kR * std::cos(kTheta), O.y + kR * std::sin(kTheta), O.z, 1}},
                    2, {0, 0, 0, 1, 1, 1});
}

template <class T>
class IterSegFncTest : public ::testing::Test {};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(IterSegFncTest, Reals);

// From points outside the arc whose radial projection lies on it, every
// search answers the radial projection: in space, in the arc's view plane
// with the point lifted off it, on a sub-interval, and from the ray through
// the point across the plane.
TYPED_TEST(IterSegFncTest, ArcNearestPointIsTheRadialProjection)
{
    using T = TypeParam;
    NurbsSegment<T> arc;
    FillArc(arc);
    std::mt19937_64 rng(19);
    std::uniform_real_distribution<double> angle(0.02, kTheta - 0.02), radius(kR + 0.01, 4 * kR), lift(-5, 5);
    const T big = std::numeric_limits<T>::max();
    double worst_pnt = 0, worst_dist = 0;
    for (int i = 0; i < 100; i++) {
        const double phi = angle(rng);
        const double rho = radius(rng);
        const Vec3<double> P(kO.x + rho * std::cos(phi), kO.y + rho * std::sin(phi), kO.z);
        const Vec3<double> foot = kO + (P - kO) * (kR / rho);
        const Vec3<T> Pt = V<T>(P.x, P.y, P.z);
        const auto check = [&](const SegCut<T>& r, double dist, const char* what) {
            const Vec3<double> got(r.Pos().x, r.Pos().y, r.Pos().z);
            worst_pnt = std::max(worst_pnt, (got - foot).Length());
            worst_dist = std::max(worst_dist, std::abs(r.m_dist - dist));
            EXPECT_NEAR((got - foot).Length(), 0, Real<T>::pnt) << what << " " << i;
            EXPECT_NEAR(r.m_dist, dist, Real<T>::dist) << what << " " << i;
            EXPECT_EQ(arc.CalcPnt(r.m_t).x, r.Pos().x) << what << " " << i;
        };
        SegCut<T> r;
        ASSERT_TRUE(arc.CalcNearPnt(r, Pt, big, T(Real<T>::tol))) << i;
        check(r, rho - kR, "point");
        const T t = r.m_t;
        SegCut<T> range;
        ASSERT_TRUE(arc.CalcNearPntRange(range, Pt, t - T(0.1), t + T(0.1), big)) << i;
        check(range, rho - kR, "range");
        const Vec3<T> lifted = V<T>(P.x, P.y, P.z + lift(rng));
        for (int axis : {2, 5}) {
            SegCut<T> a;
            ASSERT_TRUE(arc.CalcNearPntAxis(a, lifted, e_PAxis(axis), big, T(Real<T>::tol))) << i;
            check(a, rho - kR, "axis");
            SegCut<T> ar;
            ASSERT_TRUE(arc.CalcNearPntAxisRange(ar, lifted, e_PAxis(axis), T(0), T(1), big)) << i;
            check(ar, rho - kR, "axis range");
        }
        SegCut<T> ray;
        ASSERT_TRUE(arc.CalcNearRay(ray, BRay<T>(lifted, V<T>(0, 0, -2)), big, T(Real<T>::tol))) << i;
        check(ray, rho - kR, "ray");
    }
    ::testing::Test::RecordProperty("worst_pnt", std::to_string(worst_pnt));
    ::testing::Test::RecordProperty("worst_dist", std::to_string(worst_dist));
}

// A search that accepts any distance finds a place, however close its last
// samples come to one another: the bound that their rounding lowered does
// not drop them. Float at the origin, double far from it.
TYPED_TEST(IterSegFncTest, ConvergedSearchKeepsItsInterval)
{
    using T = TypeParam;
    const double X = sizeof(T) == sizeof(double) ? 1e7 : 0;
    const Vec3<double> O(X, X, 0);
    NurbsSegment<T> arc;
    FillArc(arc, O);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> angle(0.02, kTheta - 0.02), radius(kR + 0.01, 4 * kR);
    const T big = std::numeric_limits<T>::max();
    int missed = 0;
    for (int i = 0; i < 2000; i++) {
        const double phi = angle(rng);
        const double rho = radius(rng);
        const Vec3<T> P = V<T>(O.x + rho * std::cos(phi), O.y + rho * std::sin(phi), O.z);
        SegCut<T> r;
        missed += !arc.CalcNearPnt(r, P, big, T(0));
        missed += !arc.CalcNearPntRange(r, P, T(0), T(1), big);
        missed += !arc.CalcNearPntAxisRange(r, P, e_PAxis(2), T(0), T(1), big);
        missed += !arc.CalcNearRay(r, BRay<T>(P, V<T>(0, 0, 1)), big, T(0));
    }
    EXPECT_EQ(missed, 0);
}

// A degree-3 segment of two knot spans divides into 7 parameters, so 6
// ranges; a bound nothing comes within drops each at its first test, after
// two evaluations, and leaves the record's t and point.
TYPED_TEST(IterSegFncTest, BoundBelowTheDistanceDropsEveryRange)
{
    using T = TypeParam;
    CountingNurbs<T> seg;
    FillFreeSegment(seg, {{0, 0, 0, 1}, {1, 1, 0, 2}, {2, -1, 0, 1}, {3, 1, 0, 1}, {4, 0, 0, 1}}, 3,
                    {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    SegCut<T> r;
    r.m_t = T(0.25);
    r.ChangePos(V<T>(7, 7, 7));
    seg.calls = 0;
    EXPECT_FALSE(seg.CalcNearPnt(r, V<T>(2, 0, 9), T(5), T(0)));
    EXPECT_EQ(r.m_dist, std::numeric_limits<T>::max());
    EXPECT_EQ(r.m_t, T(0.25));
    EXPECT_EQ(r.Pos().x, T(7));
    EXPECT_EQ(seg.calls, 12);
    {
        SegScratchT<T> scratch;
        const DynamicArray<T>& rangesT = scratch.List();
        ASSERT_EQ(rangesT.Count(), 7);
        EXPECT_EQ(rangesT.Get(3), T(0.5));
        EXPECT_EQ(rangesT.Get(6), T(1));
    }
    // The same with the distance just within the bound: found.
    EXPECT_TRUE(seg.CalcNearPnt(r, V<T>(2, 0, 9), T(9.5), T(0)));
    EXPECT_LE(r.m_dist, T(9.5));
}

// Intervals that leave nothing after clamping to the segment's range find
// nothing and leave the record, for both interval drivers: a single
// parameter, an interval ending at the start, a reversed one, one wholly
// beyond the end, and ends that are not numbers.
TYPED_TEST(IterSegFncTest, EmptyOrReversedIntervalFindsNothing)
{
    using T = TypeParam;
    BezierSegment<T> seg;
    FillStraightCubic(seg);
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const struct {
        T t0, t1;
    } cases[] = {{T(0.5), T(0.5)}, {T(-1), T(0)}, {T(0.75), T(0.25)}, {T(2), T(3)}, {nan, T(1)}, {T(0), nan}};
    for (const auto& c : cases) {
        SegCut<T> r;
        r.m_t = T(0.125);
        r.m_dist = T(42);
        EXPECT_FALSE(seg.CalcNearPntRange(r, V<T>(1, 1, 0), c.t0, c.t1, T(100))) << c.t0 << " " << c.t1;
        EXPECT_FALSE(seg.CalcNearPntAxisRange(r, V<T>(1, 1, 0), e_PAxis(2), c.t0, c.t1, T(100)))
            << c.t0 << " " << c.t1;
        EXPECT_EQ(r.m_t, T(0.125));
        EXPECT_EQ(r.m_dist, T(42));
        EXPECT_FALSE(r.IsPos());
    }
}

// Where the nearest place is an end, every pass keeps the end quarter and
// the search converges on the end; a range clamped to the segment answers
// inside it.
TYPED_TEST(IterSegFncTest, NearestAtAnEndConvergesOnTheEnd)
{
    using T = TypeParam;
    BezierSegment<T> seg;
    FillStraightCubic(seg);
    const T big = std::numeric_limits<T>::max();
    const struct {
        Vec3<T> P;
        T t0, t1, t, dist;
    } cases[] = {
        {V<T>(-4, 3, 0), T(-1), T(2), T(0), T(5)},
        {V<T>(7, 0, 3), T(-1), T(2), T(1), T(5)},
        {V<T>(1.5, 2, 0), T(0.5), T(0.9), T(0.5), T(2)},
        {V<T>(1.5, 2, 0), T(0), T(1), T(0.5), T(2)},
    };
    for (const auto& c : cases) {
        SegCut<T> r;
        ASSERT_TRUE(seg.CalcNearPntRange(r, c.P, c.t0, c.t1, big));
        EXPECT_NEAR(r.m_t, c.t, Real<T>::pnt);
        EXPECT_NEAR(r.m_dist, c.dist, Real<T>::dist);
        EXPECT_GE(r.m_t, c.t0);
        SegCut<T> all;
        if (c.t0 < 0) {
            ASSERT_TRUE(seg.CalcNearPnt(all, c.P, big, T(0)));
            EXPECT_NEAR(all.m_t, c.t, Real<T>::pnt);
            EXPECT_NEAR(all.m_dist, c.dist, Real<T>::dist);
        }
    }
}

// A ray's line is searched whole: a ray pointing away from the segment
// still finds it. Where the line crosses the parabola twice, both ranges
// survive to the end and the crossing nearer the ray's origin wins.
TYPED_TEST(IterSegFncTest, RayFindsTheLineAndTiesGoToTheNearerCrossing)
{
    using T = TypeParam;
    BezierSegment<T> bez;
    FillParabola(bez);
    NurbsSegment<T> nurbs;
    FillParabola(nurbs);
    const T big = std::numeric_limits<T>::max();
    // y = 1 - x^2 at x = t * 2 - 1: the line y = 0.75 crosses at x = +-0.5.
    const BaseSegment<T>* segs[] = {&bez, &nurbs};
    for (const BaseSegment<T>* seg : segs) {
        SegCut<T> behind;
        ASSERT_TRUE(seg->CalcNearRay(behind, BRay<T>(V<T>(0, 1, 4), V<T>(0, 0, 1)), big, T(0)));
        EXPECT_NEAR(behind.m_dist, 0, 1e-6);
        EXPECT_NEAR(behind.m_t, 0.5, 1e-3);
        const struct {
            BRay<T> ray;
            double x;
        } cases[] = {
            {BRay<T>(V<T>(-5, 0.75, 0), V<T>(1, 0, 0)), -0.5},
            {BRay<T>(V<T>(5, 0.75, 0), V<T>(-3, 0, 0)), 0.5},
            {BRay<T>(V<T>(9, 0.75, 0), V<T>(1, 0, 0)), 0.5},
        };
        for (const auto& c : cases) {
            SegCut<T> r;
            ASSERT_TRUE(seg->CalcNearRay(r, c.ray, big, T(0)));
            EXPECT_NEAR(r.Pos().x, c.x, 1e-3) << c.ray.m_pnt.x;
            EXPECT_NEAR(r.m_dist, 0, 1e-5);
        }
        SegCut<T> far;
        EXPECT_FALSE(seg->CalcNearRay(far, BRay<T>(V<T>(0, 5, 0), V<T>(1, 0, 0)), T(3.9), T(0)));
        EXPECT_EQ(far.m_dist, std::numeric_limits<T>::max());
    }
}

// In the top view only x and y count: a point above the segment is at
// distance 0 where the segment passes under it; the front view along y sees
// the height.
TYPED_TEST(IterSegFncTest, ViewAxisMeasuresInItsPlane)
{
    using T = TypeParam;
    NurbsSegment<T> seg;
    FillParabola(seg);
    const T big = std::numeric_limits<T>::max();
    SegCut<T> top;
    ASSERT_TRUE(seg.CalcNearPntAxis(top, V<T>(0.5, 0.75, 40), e_PAxis(2), big, T(0)));
    EXPECT_NEAR(top.m_dist, 0, 1e-6);
    EXPECT_NEAR(top.m_t, 0.75, 1e-4);
    EXPECT_EQ(top.Pos().z, T(0));
    SegCut<T> front;
    ASSERT_TRUE(seg.CalcNearPntAxis(front, V<T>(0.5, 9, 3), e_PAxis(1), big, T(0)));
    EXPECT_NEAR(front.m_dist, 3, 1e-5);
    EXPECT_NEAR(front.m_t, 0.75, 1e-3);
}

TYPED_TEST(IterSegFncTest, AxisSearchStopsOnViewsWithoutAPlane)
{
    using T = TypeParam;
    BezierSegment<T> seg;
    FillParabola(seg);
    SegCut<T> r;
    const T big = std::numeric_limits<T>::max();
    EXPECT_ASRT(seg.CalcNearPntAxis(r, V<T>(0, 0, 0), e_PAxis(6), big, T(0)), "Set2PntAxis", "axis.IsOrtho()");
    EXPECT_ASRT(seg.CalcNearPntAxis(r, V<T>(0, 0, 0), e_PAxis(7), big, T(0)), "Set2PntAxis", "axis.IsOrtho()");
    EXPECT_ASRT(seg.CalcNearPntAxis(r, V<T>(0, 0, 0), e_PAxis(), big, T(0)), "IsOrtho", "e!=err");
    EXPECT_ASRT(seg.CalcNearPntAxisRange(r, V<T>(0, 0, 0), e_PAxis(6), T(0), T(1), big), "Set2PntAxis",
                "axis.IsOrtho()");
}

// A sample of a test function of t alone; every bubble test passes.
template <class T>
struct ProbeF final : IterPosDistFunctor<T> {
    T (*f)(T);
    explicit ProbeF(T (*fn)(T)) : f(fn) {}
    void Calc(T t) override
    {
        this->m_t = t;
        this->m_dist = f(t);
    }
    bool IsBubbleInBound(const IterPosDistFunctor<T>&) const override { return true; }
    bool IsBetter(const IterPosDistFunctor<T>& o) const override { return o.m_dist > this->m_dist; }
};

// Equal values at the quarter points: the lower sample wins every pass, so
// of the two minima at 1/4 and 3/4 the search keeps the lower.
TYPED_TEST(IterSegFncTest, EqualDistancesKeepTheLowerSample)
{
    using T = TypeParam;
    const auto twin = [](T t) { return ((t - T(0.25)) * (t - T(0.75))) * ((t - T(0.25)) * (t - T(0.75))); };
    ProbeF<T> F0(twin), F1(twin), F2(twin), F3(twin), F4(twin);
    EXPECT_TRUE(Iterate5PntRange(F0, F1, F2, F3, F4, T(0), T(1)));
    EXPECT_EQ(F2.m_t, T(0.25));
    EXPECT_EQ(F2.m_dist, T(0));
}

// A cubic Bezier segment with free control points over spans uniform spans.
template <class T>
void FillRandomCubic(BezierSegment<T>& s, std::mt19937_64& rng, int spans)
{
    std::uniform_real_distribution<double> c(-1, 1);
    const int n = 3 + spans;
    s.AllocP(n);
    for (int i = 0; i < n; i++)
        s.PM(i).Alloc(V<T>(c(rng), c(rng), c(rng)), -1);
    BKnot<T>& U = s.KnotM();
    U.m_p = 3;
    for (int k = 0; k < 4; k++)
        U.AddItemToArray(T(0), 8);
    for (int k = 1; k < spans; k++)
        U.AddItemToArray(T(k) / T(spans), 8);
    for (int k = 0; k < 4; k++)
        U.AddItemToArray(T(1), 8);
    s.RefreshClosed();
    s.RefreshBox();
}

// The Bezier segment's three searches by their own names, on float and on
// double over the same random cubics: the same distances within 1e-5 of the
// double one (of 1 for the ray and the view, whose distances may be near 0).
// The points lie three from the centre, the curves within the unit cube.
TEST(BezierSearch, FloatAndDoubleAgreeOnRandomCubics)
{
    std::mt19937_64 rng(24);
    std::normal_distribution<double> g;
    double worst = 0;
    for (int i = 0; i < 300; i++) {
        const int spans = 1 + i % 3;
        std::mt19937_64 twin = rng;
        BezierSegment<double> d;
        FillRandomCubic(d, rng, spans);
        BezierSegment<float> f;
        FillRandomCubic(f, twin, spans);
        Vec3<double> P(g(rng), g(rng), g(rng));
        P = P * (3 / P.Length());
        const Vec3<double> dir(g(rng), g(rng), g(rng));
        const Vec3<float> Pf = V<float>(P.x, P.y, P.z);
        const Vec3<float> dirf = V<float>(dir.x, dir.y, dir.z);
        SegCut<double> rd;
        SegCut<float> rf;
        ASSERT_TRUE(CalcNearPntIterBezier(rd, P, d, 1e300, 0.0));
        ASSERT_TRUE(CalcNearPntIterBezier(rf, Pf, f, 3e38f, 0.0f));
        EXPECT_LE(std::abs(rf.m_dist - rd.m_dist), 1e-5 * rd.m_dist) << i;
        worst = std::max(worst, std::abs(rf.m_dist - rd.m_dist) / rd.m_dist);
        ASSERT_TRUE(CalcNearPntAxisIterBezier(rd, P, d, e_PAxis(i % 6), 1e300, 0.0));
        ASSERT_TRUE(CalcNearPntAxisIterBezier(rf, Pf, f, e_PAxis(i % 6), 3e38f, 0.0f));
        EXPECT_LE(std::abs(rf.m_dist - rd.m_dist), 1e-5 * std::max(rd.m_dist, 1.0)) << i;
        ASSERT_TRUE(CalcNearRayIterBezier(rd, BRay<double>(P, dir), d, 1e300, 0.0));
        ASSERT_TRUE(CalcNearRayIterBezier(rf, BRay<float>(Pf, dirf), f, 3e38f, 0.0f));
        EXPECT_LE(std::abs(rf.m_dist - rd.m_dist), 1e-5 * std::max(rd.m_dist, 1.0)) << i;
    }
    ::testing::Test::RecordProperty("worst_relative", std::to_string(worst));
}

// The squared-distance samples order as their rounded roots do, also where
// different squares share a root, so the search takes SegPntDistF's path.
TYPED_TEST(IterSegFncTest, SquaredSamplesCompareAsTheirRoots)
{
    using T = TypeParam;
    using F = SegPntDistSqF<T, NurbsSegment<T>>;
    const T inf = std::numeric_limits<T>::infinity();
    const T nan = std::numeric_limits<T>::quiet_NaN();
    std::vector<T> squares = {T(0), std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::min(), T(1),
                              T(2), T(1e-30), T(3e20), inf, nan};
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> mant(1, 2);
    std::uniform_int_distribution<int> expo(-60, 60);
    for (int i = 0; i < 300; i++)
        squares.push_back(T(std::ldexp(mant(rng), expo(rng))));
    // Neighbours a few units in the last place apart: the near ties.
    const std::size_t n = squares.size();
    for (std::size_t i = 0; i < n; i++) {
        T up = squares[i], down = squares[i];
        for (int k = 0; k < 20; k++) {
            up = std::nextafter(up, inf);
            down = std::nextafter(down, T(0));
            squares.push_back(up);
            squares.push_back(down);
        }
    }
    int ties = 0;
    for (std::size_t i = 0; i < squares.size(); i++) {
        for (std::size_t j = i; j < squares.size() && j < i + 45; j++) {
            const T a = squares[i], b = squares[j];
            EXPECT_EQ(F::Greater(a, b), T(std::sqrt(a)) > T(std::sqrt(b))) << a << " " << b;
            EXPECT_EQ(F::Greater(b, a), T(std::sqrt(b)) > T(std::sqrt(a))) << b << " " << a;
            ties += a != b && T(std::sqrt(a)) == T(std::sqrt(b));
        }
    }
    EXPECT_GT(ties, 0);
}

// The quadratic through (0,0,0), (1,2,0), (2,0,0), (3,2,0), (4,0,0) over
// 0 0 0 1 1 2 2 2: its doubled inner knot makes a range of zero length in
// the span division, and the ranges before it are searched all the same.
// Seen from (-0.5, 0, 0) the nearest place is the start, 0.5 away.
TYPED_TEST(IterSegFncTest, ARepeatedInnerKnotLeavesNoRangeUnsearched)
{
    using T = TypeParam;
    for (int kind = 0; kind < 2; kind++) {
        NurbsSegment<T> n;
        BezierSegment<T> b;
        BaseSegment<T>& seg = kind == 0 ? static_cast<BaseSegment<T>&>(n) : static_cast<BaseSegment<T>&>(b);
        const auto fill = [](auto& s) {
            FillFreeSegment(s, {{0, 0, 0, 1}, {1, 2, 0, 1}, {2, 0, 0, 1}, {3, 2, 0, 1}, {4, 0, 0, 1}}, 2,
                            {0, 0, 0, 1, 1, 2, 2, 2});
        };
        if (kind == 0)
            fill(n);
        else
            fill(b);
        const T big = std::numeric_limits<T>::max();
        const double tol = std::is_same_v<T, float> ? 1e-5 : 1e-12;
        SegCut<T> r;
        ASSERT_TRUE(seg.CalcNearPnt(r, V<T>(-0.5, 0, 0), big, T(0))) << kind;
        EXPECT_NEAR(r.m_dist, 0.5, tol) << kind;
        EXPECT_NEAR(r.m_t, 0, tol) << kind;
        ASSERT_TRUE(seg.CalcNearPntAxis(r, V<T>(-0.5, 0, 7), e_PAxis(2), big, T(0))) << kind;
        EXPECT_NEAR(r.m_dist, 0.5, tol) << kind;
        // Beyond the other end the last range answers, as it did before.
        ASSERT_TRUE(seg.CalcNearPnt(r, V<T>(4.5, 0, 0), big, T(0))) << kind;
        EXPECT_NEAR(r.m_dist, 0.5, tol) << kind;
        EXPECT_NEAR(r.m_t, 2, tol) << kind;
        // At the repeated knot itself, the peak (2, 0, 0) seen from below.
        ASSERT_TRUE(seg.CalcNearPnt(r, V<T>(2, -1, 0), big, T(0))) << kind;
        EXPECT_NEAR(r.m_dist, 1, tol) << kind;
        EXPECT_NEAR(r.m_t, 1, (std::is_same_v<T, float> ? 1e-3 : 1e-7)) << kind;
    }
}

using orbak_testing::BitHash;

// The searches on curves without a repeated inner knot (every degree, both
// kinds, rational and not) give what they gave before ranges of zero length
// were passed over, bit for bit: the results of 3 searches from 40 points
// on each of 60 seeded curves, hashed.
template <class T>
std::uint64_t HashSimpleKnotSearches()
{
    std::mt19937_64 rng(42110);
    std::uniform_real_distribution<double> c(-3, 3), w(0.5, 2), step(0.2, 1);
    // Drawn one by one: the order of a call's arguments is the compiler's.
    const auto draw = [&](double scale) {
        const double x = scale * c(rng), y = scale * c(rng), z = scale * c(rng);
        return V<T>(x, y, z);
    };
    BitHash hash;
    for (int curve = 0; curve < 60; curve++) {
        const int p = 1 + curve % 3;
        const int n = p + 1 + int(rng() % 5);
        std::vector<double> knots(p + 1, 0.0);
        double t = 0;
        for (int k = 0; k < n - p - 1; k++)
            knots.push_back(t += step(rng));
        knots.insert(knots.end(), p + 1, t + step(rng));
        NurbsSegment<T> ns;
        BezierSegment<T> bs;
        const bool nurbs = curve % 2 == 0;
        BaseSegment<T>& seg = nurbs ? static_cast<BaseSegment<T>&>(ns) : static_cast<BaseSegment<T>&>(bs);
        if (nurbs)
            ns.AllocP(n);
        else
            bs.AllocP(n);
        for (int i = 0; i < n; i++) {
            PRef<T>& r = nurbs ? static_cast<PRef<T>&>(ns.PM(i)) : static_cast<PRef<T>&>(bs.PM(i));
            r.Alloc(draw(1), -1);
            r.ChangeWeight(T(nurbs && curve % 4 == 0 ? w(rng) : 1));
        }
        BKnot<T>& U = nurbs ? ns.KnotM() : bs.KnotM();
        U.m_p = p;
        for (double k : knots)
            U.AddItemToArray(T(k), 8);
        seg.RefreshClosed();
        seg.RefreshBox();
        for (int q = 0; q < 40; q++) {
            const Vec3<T> P = draw(2);
            const Vec3<T> D = draw(1);
            const T bound = q % 5 == 0 ? T(1.5) : std::numeric_limits<T>::max();
            const T tol = q % 3 == 0 ? T(0) : T(1e-6);
            SegCut<T> r[3];
            bool ok[3] = {seg.CalcNearPnt(r[0], P, bound, tol),
                          seg.CalcNearPntAxis(r[1], P, e_PAxis(q % 6), bound, tol),
                          seg.CalcNearRay(r[2], BRay<T>(P, D), bound, tol)};
            for (int k = 0; k < 3; k++) {
                hash.Add(ok[k]);
                hash.Add(r[k].m_dist);
                if (ok[k]) {
                    hash.Add(r[k].m_t);
                    hash.Add(r[k].Pos().x);
                    hash.Add(r[k].Pos().y);
                    hash.Add(r[k].Pos().z);
                }
            }
        }
    }
    return hash.h;
}

TYPED_TEST(IterSegFncTest, SimpleKnotSearchesStayBitForBitAsPinned)
{
    using T = TypeParam;
    const std::uint64_t pinned = std::is_same_v<T, double> ? 0x9043540db9bac33cull : 0x0cddac438b3a3f31ull;
    EXPECT_EQ(HashSimpleKnotSearches<T>(), pinned) << std::hex << HashSimpleKnotSearches<T>();
}

} // namespace

}  // namespace IterSegFnc_test

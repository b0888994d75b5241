#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/InterpolateSegFnc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/ChordParams.h"
#include "_KTL_/NumMethods/LinearEquationsLUD.h"
#include "testing/AsrtDeath.h"
#include "testing/BitHash.h"

namespace InterpolateSegFnc_test {

namespace {

using V3 = Vec3<double>;

template <class T>
DynamicArray<Vec3<T>> Pnts(std::initializer_list<V3> pts)
{
    DynamicArray<Vec3<T>> out;
    for (const V3& p : pts)
        out.AddItemToArray(Vec3<T>(T(p.x), T(p.y), T(p.z)), 8);
    return out;
}

DynamicArray<double> Params(std::initializer_list<double> values)
{
    DynamicArray<double> out;
    for (double v : values)
        out.AddItemToArray(v, 8);
    return out;
}

std::vector<double> Knots(const NurbsSegment<double>& s)
{
    return std::vector<double>(s.m_U.m_array, s.m_U.m_array + s.m_U.Count());
}

bool Near(const V3& a, const V3& b, double tol)
{
    return (a - b).Length() <= tol;
}

bool IsFiniteSeg(const NurbsSegment<double>& s)
{
    for (int i = 0; i < s.Count(); i++) {
        const V3 p = s.CalcCP(i);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

// The NURBS Book, Example 9.1: five points, cubic, chord-length parameters.
// The control points were solved in exact rational arithmetic.
TEST(InterpolateSegFnc, FitsTheBookExample)
{
    const DynamicArray<V3> Q = Pnts<double>({{0, 0, 0}, {3, 4, 0}, {-1, 4, 0}, {-4, 0, 0}, {-4, -3, 0}});
    DynamicArray<double> t;
    ASSERT_TRUE(CalcPolyLengthParams(t, Q, false));
    const double expected_t[] = {0, 5.0 / 17, 9.0 / 17, 14.0 / 17, 1};
    for (int k = 0; k < 5; k++)
        EXPECT_NEAR(t.Get(k), expected_t[k], 1e-15);

    NurbsSegment<double> s;
    s.FitPnts(Q, nullptr, 3, false);
    EXPECT_EQ(s.Degree(), 3);
    EXPECT_FALSE(s.m_closed);
    const std::vector<double> U = Knots(s);
    const double expected_U[] = {0, 0, 0, 0, 28.0 / 51, 1, 1, 1, 1};
    ASSERT_EQ(U.size(), 9u);
    for (int i = 0; i < 9; i++)
        EXPECT_NEAR(U[i], expected_U[i], 1e-15) << i;
    const V3 P[] = {{0, 0, 0},
                    {7.3169635171, 3.6867775258, 0},
                    {-2.9581305659, 6.6782765282, 0},
                    {-4.4949534669, -0.6736915062, 0},
                    {-4, -3, 0}};
    ASSERT_EQ(s.Count(), 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_TRUE(Near(s.CalcCP(i), P[i], 1e-9)) << i;
        EXPECT_EQ(s.Weight(i), 1.0);
        EXPECT_EQ(s.Pnt(i), -1);
    }
    for (int k = 0; k < 5; k++)
        EXPECT_TRUE(Near(s.CalcPnt(t.Get(k)), Q.Get(k), 1e-12)) << k;
    // The box of the control points.
    EXPECT_EQ(s.Box().m_max.y, s.CalcCP(2).y);

    NurbsSegment<float> f;
    f.FitPnts(Pnts<float>({{0, 0, 0}, {3, 4, 0}, {-1, 4, 0}, {-4, 0, 0}, {-4, -3, 0}}), nullptr, 3, false);
    ASSERT_EQ(f.Count(), 5);
    for (int i = 0; i < 5; i++) {
        const Vec3<float> c = f.CalcCP(i);
        EXPECT_TRUE(Near(V3(c.x, c.y, c.z), P[i], 1e-5)) << i;
    }
}

struct FitCase {
    const char* name;
    std::vector<V3> pts;
    int p;
    bool closed;
    int count;  // control points
    int degree;
};

// Every point at its chord-length parameter; closed, the curve returns to
// the first point at 1.
void ExpectThroughPoints(const NurbsSegment<double>& s, const DynamicArray<V3>& Q, bool closed)
{
    DynamicArray<double> t;
    ASSERT_TRUE(CalcPolyLengthParams(t, Q, closed));
    for (int k = 0; k < Q.Count(); k++)
        EXPECT_TRUE(Near(s.CalcPnt(t.Get(k)), Q.Get(k), 1e-12)) << k;
    if (closed) {
        EXPECT_TRUE(Near(s.CalcPnt(1.0), Q.Get(0), 1e-12));
    }
}

TEST(InterpolateSegFnc, FitPntsCases)
{
    const FitCase cases[] = {
        {"two points", {{0, 0, 0}, {2, 1, 0}}, 3, false, 2, 1},
        {"two points closed", {{0, 0, 0}, {2, 1, 0}}, 2, true, 2, 1},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 3, false, 2, 1},
        {"collinear with repeats", {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {1, 0, 0}, {5, 0, 0}}, 3, true, 2, 1},
        {"third point behind the first", {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}}, 3, false, 3, 2},
        {"four points cubic", {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}}, 3, false, 4, 3},
        {"three points cubic", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3, false, 3, 2},
        {"closed cubic", {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0}, {-1, 1, 0}}, 3, true, 8, 3},
        // Even degree: one more knot, at the first point's parameter.
        {"closed quadratic", {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}}, 2, true, 6, 2},
        {"closed linear", {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {0, 1, 0}}, 1, true, 5, 1},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        DynamicArray<V3> Q;
        for (const V3& p : c.pts)
            Q.AddItemToArray(p, 8);
        NurbsSegment<double> s;
        s.FitPnts(Q, nullptr, c.p, c.closed);
        ASSERT_EQ(s.Count(), c.count);
        EXPECT_EQ(s.Degree(), c.degree);
        ASSERT_TRUE(s.m_U.IsValid());
        EXPECT_TRUE(s.IsBox());
        if (c.count == 2) {
            // The line from the first to the last point; the closed flag untouched.
            EXPECT_EQ(Knots(s), (std::vector<double>{0, 0, 1, 1}));
            EXPECT_FALSE(s.m_closed);
            EXPECT_TRUE(Near(s.CalcCP(0), Q.First(), 0));
            EXPECT_TRUE(Near(s.CalcCP(1), Q.Last(), 0));
            continue;
        }
        EXPECT_EQ(s.m_closed, c.closed);
        const int p = s.Degree();
        if (c.closed) {
            EXPECT_EQ(s.m_U.Count(), s.Count() + p + 1);
            for (int j = 0; j < p; j++)
                EXPECT_TRUE(Near(s.CalcCP(s.Count() - p + j), s.CalcCP(j), 0)) << j;
        } else {
            EXPECT_EQ(s.m_U.Count(), Q.Count() + p + 1);
            EXPECT_TRUE(Near(s.CalcCP(0), Q.First(), 1e-15));
            EXPECT_TRUE(Near(s.CalcCP(s.Count() - 1), Q.Last(), 1e-15));
        }
        ExpectThroughPoints(s, Q, c.closed);
    }
}

TEST(InterpolateSegFnc, FitPntsOfFewerThanTwoPointsDoesNothing)
{
    NurbsSegment<double> s;
    s.FitPnts(Pnts<double>({{1, 2, 3}}), nullptr, 3, false);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.m_U.Count(), 0);
    EXPECT_FALSE(s.IsBox());
}

// Repeated points once made equal parameters (a singular system), and a
// repeated first point passed the collinearity test.
TEST(InterpolateSegFnc, FitPntsDropsRepeatedPoints)
{
    struct Case {
        const char* name;
        std::vector<V3> pts;
        bool closed;
        std::vector<V3> kept;
    };
    const Case cases[] = {
        {"first repeated",
         {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
         false,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"inner and last repeated within 1e-10",
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 5e-11}, {1, 1, 0}, {2, 1, 0}, {2, 1, 1e-11}},
         false,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 1e-11}}},
        {"closed, last on the first",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},
         true,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynamicArray<V3> Q, kept;
        for (const V3& p : c.pts)
            Q.AddItemToArray(p, 8);
        for (const V3& p : c.kept)
            kept.AddItemToArray(p, 8);
        NurbsSegment<double> s;
        s.FitPnts(Q, nullptr, 3, c.closed);
        EXPECT_FALSE(s.IsNan());
        const int p = s.Degree();
        EXPECT_EQ(p, std::min(3, kept.Count() - 1));
        EXPECT_EQ(s.Count(), kept.Count() + (c.closed ? p : 0));
        ExpectThroughPoints(s, kept, c.closed);
    }
    // A caller's list loses the parameters of the dropped points; the last
    // point keeps its own.
    NurbsSegment<double> s;
    const DynamicArray<V3> Q = Pnts<double>({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}});
    const DynamicArray<double> t = Params({0, 0.3, 0.4, 0.8, 1});
    s.FitPnts(Q, &t, 3, false);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_TRUE(Near(s.CalcPnt(0.3), V3(1, 0, 0), 1e-12));
    EXPECT_TRUE(Near(s.CalcPnt(1.0), V3(1, 1, 0), 1e-12));
}

// Equal parameters of different points make the system singular: the
// polyline through the points instead of non-finite control points.
TEST(InterpolateSegFnc, FitPntsOfSingularParametersGivesThePolyline)
{
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const DynamicArray<V3> Q = Pnts<double>({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 3, 0}});
        const DynamicArray<double> t = closed ? Params({0, 0.5, 0.5, 0.75, 1}) : Params({0, 0.5, 0.5, 1});
        NurbsSegment<double> s;
        s.FitPnts(Q, &t, 3, closed);
        EXPECT_EQ(s.Degree(), 1);
        EXPECT_EQ(s.m_closed, closed);
        ASSERT_EQ(s.Count(), closed ? 5 : 4);
        for (int k = 0; k < s.Count(); k++)
            EXPECT_TRUE(Near(s.CalcCP(k), Q.Get(k % 4), 0)) << k;
        EXPECT_TRUE(s.m_U.IsValid());
        ExpectThroughPoints(s, Q, closed);
    }
}

// Points on a loop of radius about 1: regular (equal angles, radius 1) or
// irregular (angles and radii jittered).
template <class T>
DynamicArray<Vec3<T>> LoopPnts(int n, bool irregular, std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> jitter(-0.3, 0.3), lift(-0.2, 0.2);
    DynamicArray<Vec3<T>> Q;
    for (int k = 0; k < n; k++) {
        const double a = 2 * std::numbers::pi * (k + (irregular ? jitter(rng) : 0)) / n;
        const double r = 1 + (irregular ? jitter(rng) / 3 : 0);
        Q.AddItemToArray(Vec3<T>(T(r * std::cos(a)), T(r * std::sin(a)), T(irregular ? lift(rng) : 0)), 8);
    }
    return Q;
}

// A closed quadratic through the six corners of a slightly irregular
// hexagon of radius 1: knots at the parameters make its system singular,
// and the solve went on to control points of 1e15 and a curve units off its
// points. Halfway knots fit it.
TEST(InterpolateSegFnc, ClosedQuadraticThroughAnIrregularHexagonPassesThroughItsCorners)
{
    DynamicArray<V3> Q;
    for (int k = 0; k < 6; k++) {
        const double a = std::numbers::pi / 3 * k + (k % 2 == 0 ? 0.05 : -0.03);
        Q.AddItemToArray(V3((1 + 0.02 * k) * std::cos(a), (1 + 0.02 * k) * std::sin(a), 0), 8);
    }
    NurbsSegment<double> s;
    s.FitPnts(Q, nullptr, 2, true);
    EXPECT_EQ(s.Degree(), 2);
    EXPECT_TRUE(s.m_closed);
    ASSERT_TRUE(s.m_U.IsValid());
    for (int i = 0; i < s.Count(); i++)
        EXPECT_LT(s.CalcCP(i).Length(), 2) << i;
    DynamicArray<double> t;
    ASSERT_TRUE(CalcPolyLengthParams(t, Q, true));
    for (int k = 0; k < 6; k++)
        EXPECT_LT((s.CalcPnt(t.Get(k)) - Q.Get(k)).Length(), 1e-12) << k;
    // The seam is the first point, the range the parameters'.
    EXPECT_EQ(s.StartT(), 0);
    EXPECT_NEAR(s.EndT(), 1, 1e-15);
    EXPECT_LT((s.CalcPnt(s.EndT()) - Q.Get(0)).Length(), 1e-12);
}

// Closed interpolation of every degree through 4 to 30 points, regular and
// irregular: the curve passes through every point at its chord-length
// parameter to 1e-10, whether it is the interpolation or the polyline the
// fit falls back to (of degree 1), and it is closed at the first point.
TEST(InterpolateSegFnc, ClosedInterpolationPassesThroughEveryPointOrFallsBack)
{
    std::mt19937_64 rng(42110);
    int fits = 0, fallbacks = 0;
    for (int p = 1; p <= 3; p++)
        for (int n = 4; n <= 30; n++)
            for (bool irregular : {false, true}) {
                SCOPED_TRACE(testing::Message() << "p " << p << " n " << n << " irregular " << irregular);
                const DynamicArray<V3> Q = LoopPnts<double>(n, irregular, rng);
                NurbsSegment<double> s;
                s.FitPnts(Q, nullptr, p, true);
                ASSERT_TRUE(s.m_U.IsValid());
                EXPECT_TRUE(s.m_closed);
                EXPECT_TRUE(s.Degree() == p || s.Degree() == 1);
                (s.Degree() == p ? fits : fallbacks)++;
                DynamicArray<double> t;
                ASSERT_TRUE(CalcPolyLengthParams(t, Q, true));
                double worst = 0;
                for (int k = 0; k < n; k++)
                    worst = std::max(worst, (s.CalcPnt(t.Get(k)) - Q.Get(k)).Length());
                EXPECT_LE(worst, 1e-10);
                EXPECT_LE((s.CalcPnt(s.EndT()) - Q.Get(0)).Length(), 1e-10);
                EXPECT_EQ(s.CalcPnt(s.StartT()).x, s.CalcPnt(t.Get(0)).x);
            }
    EXPECT_EQ(fallbacks, 0);
    ::testing::Test::RecordProperty("fits", fits);
}

// A fit whose solve rounds to control points off its points falls back to
// the polyline, also where they are finite: parameters a rounding apart make
// the system as good as singular.
TEST(InterpolateSegFnc, FitThatMissesItsPointsGivesThePolyline)
{
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const DynamicArray<V3> Q = Pnts<double>({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 3, 0}});
        const double a = 0.5, b = std::nextafter(0.5, 1.0);
        const DynamicArray<double> t = closed ? Params({0, a, b, 0.75, 1}) : Params({0, a, b, 1});
        NurbsSegment<double> trial;
        InterpolateBSpline(trial, Q, t, 3, closed);
        ASSERT_TRUE(IsFiniteSeg(trial));
        double worst = 0;
        for (int k = 0; k < 4; k++)
            worst = std::max(worst, (trial.CalcPnt(t.Get(k)) - Q.Get(k)).Length());
        ASSERT_GT(worst, 1e-3);
        NurbsSegment<double> s;
        s.FitPnts(Q, &t, 3, closed);
        EXPECT_EQ(s.Degree(), 1);
        EXPECT_EQ(s.m_closed, closed);
        ExpectThroughPoints(s, Q, closed);
    }
}

using orbak_testing::BitHash;

// Open fits of every degree and closed fits of odd degree keep the knots
// and control points they had before even closed degrees took halfway
// knots and every fit was checked against its points, bit for bit.
template <class T>
std::uint64_t HashOddAndOpenFits()
{
    std::mt19937_64 rng(42111);
    BitHash hash;
    for (int p = 1; p <= 3; p++)
        for (int n = 3; n <= 24; n++)
            for (int closed = 0; closed < 2; closed++) {
                if (closed && std::min(p, n - 1) % 2 == 0)
                    continue;
                const DynamicArray<Vec3<T>> Q = LoopPnts<T>(n, n % 2 == 1, rng);
                NurbsSegment<T> s;
                s.FitPnts(Q, nullptr, p, closed == 1);
                hash.Add(s.Count());
                for (int k = 0; k < s.m_U.Count(); k++)
                    hash.Add(s.m_U.Get(k));
                for (int i = 0; i < s.Count(); i++)
                    hash.Add(s.m_pw.Get(i).m_posw);
            }
    return hash.h;
}

TEST(InterpolateSegFnc, OpenAndOddClosedFitsStayBitForBitAsPinned)
{
    EXPECT_EQ(HashOddAndOpenFits<double>(), 0x0bdebb30430507a7ull) << std::hex << HashOddAndOpenFits<double>();
    EXPECT_EQ(HashOddAndOpenFits<float>(), 0x682d5ca99e3835a0ull) << std::hex << HashOddAndOpenFits<float>();
}

// The band solve of an open interpolation gives the dense driver's control
// points to the bit, whatever the pivots.
TEST(InterpolateSegFnc, OpenInterpolationEqualsDenseDriverBitForBit)
{
    std::mt19937 gen(17);
    std::uniform_real_distribution<double> d(-10.0, 10.0);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int run = 0; run < 60; run++) {
        const int n = 2 + run % 37;
        const int p = 1 + run % 3;
        SCOPED_TRACE(testing::Message() << "n " << n << " p " << p);
        DynamicArray<V3> Q;
        for (int k = 0; k < n; k++)
            Q.AddItemToArray(V3(d(gen), d(gen), d(gen)), 8);
        // Chord lengths, or uneven increasing parameters that move the
        // pivots off the diagonal.
        DynamicArray<double> t;
        if (run % 2 == 0) {
            ASSERT_TRUE(CalcPolyLengthParams(t, Q, false));
        } else {
            double sum = 0;
            std::vector<double> steps;
            for (int k = 1; k < n; k++) {
                steps.push_back(std::pow(u(gen), 3) + 1e-3);
                sum += steps.back();
            }
            t.AddItemToArray(0.0, 8);
            for (int k = 1; k < n - 1; k++)
                t.AddItemToArray(t.Last() + steps[k - 1] / sum, 8);
            t.AddItemToArray(1.0, 8);
        }
        NurbsSegment<double> s;
        InterpolateBSpline(s, Q, t, p, false);
        const int q = std::min(p, n - 1);
        ASSERT_EQ(s.Count(), n);

        DynamicGrid<double> A, B;
        A.Alloc(n, n);
        B.Alloc(n, 3);
        for (int k = 0; k < n; k++) {
            const int span = s.m_U.FindSpan(t.Get(k));
            BKnot<double>::BasisFunsP(A[k] + span - q, span, s.m_U, t.Get(k));
            for (int c = 0; c < 3; c++)
                B[k][c] = Q.Get(k)[c];
        }
        DynamicArray<V3> X;
        LinearEquationsSolverVec3(A, B, X);
        for (int k = 0; k < n; k++)
            for (int c = 0; c < 3; c++)
                EXPECT_EQ(s.CalcCP(k)[c], X.Get(k)[c]) << k << "," << c;
    }
}

TEST(InterpolateSegFnc, AllocArcIsTheQuarterCircle)
{
    NurbsSegment<double> s;
    s.AllocArc(V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0), 4, 5, 6);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_NEAR(s.Weight(1), std::cos(std::numbers::pi / 4), 1e-15);
    EXPECT_EQ(s.Weight(0), 1.0);
    EXPECT_EQ(s.Weight(2), 1.0);
    EXPECT_TRUE(Near(s.CalcCP(1), V3(1, 1, 0), 1e-15));
    EXPECT_EQ(s.Pnt(0), 4);
    EXPECT_EQ(s.Pnt(1), 5);
    EXPECT_EQ(s.Pnt(2), 6);
    EXPECT_EQ(s.P(1).m_remap, -1);
    EXPECT_TRUE(s.Uv(1).IsEmpty());
    EXPECT_EQ(Knots(s), (std::vector<double>{0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(Near(s.Box().m_min, V3(0, 0, 0), 0));
    EXPECT_TRUE(Near(s.Box().m_max, V3(1, 1, 0), 0));
    EXPECT_EQ(s.m_bubble.m_axis, e_PAxis());
    for (double t = 0; t <= 1; t += 0.125)
        EXPECT_NEAR(s.CalcPnt(t).Length(), 1.0, 1e-15) << t;
    // A wider arc: the third of a circle of radius 2 about the origin.
    NurbsSegment<double> w;
    const double a = 2 * std::numbers::pi / 3;
    const V3 P0(2, 0, 0), P2(2 * std::cos(a), 2 * std::sin(a), 0);
    const V3 P1(2, 2 * std::tan(a / 2), 0);
    w.AllocArc(P0, P1, P2, -1, -1, -1);
    EXPECT_NEAR(w.Weight(1), std::cos(a / 2), 1e-15);
    for (double t = 0; t <= 1; t += 0.125)
        EXPECT_NEAR(w.CalcPnt(t).Length(), 2.0, 1e-14) << t;
}

TEST(InterpolateSegFnc, AllocArcStopsOnAFilledSegment)
{
    NurbsSegment<double> s;
    s.AllocArc(V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0), -1, -1, -1);
    EXPECT_ASRT(s.AllocArc(V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0), -1, -1, -1), "AllocP", "m_pw.IsEmpty()");
}

void FillFree(NurbsSegment<double>& s, std::initializer_list<V3> pts, int p)
{
    s.AllocP(int(pts.size()));
    int i = 0;
    for (const V3& q : pts)
        s.m_pw.GetM(i++).Alloc(q, -1);
    s.m_U.AllocDefKnot(p, false, int(pts.size()));
    s.RefreshBox();
}

TEST(InterpolateSegFnc, CalcMidCpFromTansMeetsTheTangents)
{
    NurbsSegment<double> s3;
    FillFree(s3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 2);
    s3.CalcMidCpFromTans(BRay<double>(V3(0, 0, 0), V3(1, 0, 0)), BRay<double>(V3(2, 2, 0), V3(0, 1, 0)));
    EXPECT_TRUE(Near(s3.CalcCP(1), V3(2, 0, 0), 1e-15));
    EXPECT_TRUE(Near(s3.CalcCP(0), V3(0, 0, 0), 0));
    EXPECT_TRUE(Near(s3.CalcCP(2), V3(2, 2, 0), 0));
    // Skew lines: the point of the start line nearest the end line.
    s3.CalcMidCpFromTans(BRay<double>(V3(0, 0, 0), V3(2, 0, 0)), BRay<double>(V3(3, -1, 1), V3(0, 1, 0)));
    EXPECT_TRUE(Near(s3.CalcCP(1), V3(3, 0, 0), 1e-15));
    EXPECT_TRUE(Near(s3.Box().m_max, V3(3, 2, 0), 0));

    NurbsSegment<double> s5;
    FillFree(s5, {{0, 0, 0}, {1, 1, 0}, {2, 3, 0}, {3, 1, 0}, {4, 0, 0}}, 3);
    s5.CalcMidCpFromTans(BRay<double>(V3(0, 0, 0), V3(2, 0, 0)), BRay<double>(V3(4, 0, 0), V3(0, 0, 1)));
    const V3 expected[] = {{0, 0, 0}, {1, 0, 0}, {2, 3, 0}, {4, 0, 0}, {4, 0, 0}};
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(Near(s5.CalcCP(i), expected[i], 1e-15)) << i;
}

// Parallel tangents once sent the middle point to o1 + 1.8e308 d1.
TEST(InterpolateSegFnc, CalcMidCpFromTansKeepsThePointForParallelTangents)
{
    const BRay<double> cases[][2] = {
        {BRay<double>(V3(0, 0, 0), V3(1, 0, 0)), BRay<double>(V3(2, 0, 0), V3(1, 0, 0))},
        {BRay<double>(V3(0, 0, 0), V3(1, 0, 0)), BRay<double>(V3(2, 1, 0), V3(-3, 0, 0))},
        {BRay<double>(V3(0, 0, 0), V3(1, 0, 0)), BRay<double>(V3(2, 1, 0), V3(1, 1e-11, 0))},
        {BRay<double>(V3(0, 0, 0), V3(0, 0, 0)), BRay<double>(V3(2, 1, 0), V3(0, 1, 0))},
    };
    for (const auto& c : cases) {
        NurbsSegment<double> s;
        FillFree(s, {{0, 0, 0}, {1, 0.5, 0}, {2, 0, 0}}, 2);
        s.CalcMidCpFromTans(c[0], c[1]);
        EXPECT_TRUE(Near(s.CalcCP(1), V3(1, 0.5, 0), 0));
    }
    NurbsSegment<float> f;
    f.AllocP(3);
    f.m_pw.GetM(0).Alloc(Vec3<float>(0, 0, 0), -1);
    f.m_pw.GetM(1).Alloc(Vec3<float>(1, 0.5f, 0), -1);
    f.m_pw.GetM(2).Alloc(Vec3<float>(2, 0, 0), -1);
    f.m_U.AllocDefKnot(2, false, 3);
    f.CalcMidCpFromTans(BRay<float>(Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 0)),
                        BRay<float>(Vec3<float>(2, 0, 0), Vec3<float>(1, 0, 0)));
    EXPECT_EQ(f.CalcCP(1).y, 0.5f);
    // Fewer than three points: nothing moves.
    NurbsSegment<double> s2;
    FillFree(s2, {{0, 0, 0}, {1, 1, 0}}, 1);
    s2.CalcMidCpFromTans(BRay<double>(V3(0, 0, 0), V3(1, 0, 0)), BRay<double>(V3(2, 2, 0), V3(0, 1, 0)));
    EXPECT_TRUE(Near(s2.CalcCP(1), V3(1, 1, 0), 0));
}

} // namespace

}  // namespace InterpolateSegFnc_test

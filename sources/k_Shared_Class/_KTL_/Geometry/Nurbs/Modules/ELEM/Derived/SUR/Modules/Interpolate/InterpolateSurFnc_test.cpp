#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/InterpolateSurFnc.h"

#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/NumMethods/LinearEquationsLUD.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace InterpolateSurFnc_test {

namespace {

using orbak_testing::FillKnotVector;

template <class T>
double Tol()
{
    return sizeof(T) == 8 ? 1e-12 : 2e-5;
}

// The homogeneous point of a line of control points at u: a row of the net
// (row >= 0) or a column (col >= 0).
template <class T>
Vec4<T> EvalLine(const DynamicGrid<Vec4<T>>& net, int row, int col, const BKnot<T>& K, T u)
{
    const int span = K.FindSpan(u);
    T N[4];
    BKnot<T>::BasisFunsP(N, span, K, u);
    Vec4<T> s(0, 0, 0, 0);
    for (int i = 0; i <= K.m_p; i++) {
        const int k = span - K.m_p + i;
        s += (row >= 0 ? net.Get(row, k) : net.Get(k, col)) * N[i];
    }
    return s;
}

template <class T>
double Gap(const Vec4<T>& a, const Vec4<T>& b)
{
    const Vec4<T> d = a - b;
    const double m = std::max({1.0, std::fabs(double(b.x)), std::fabs(double(b.y)), std::fabs(double(b.z)),
                               std::fabs(double(b.w))});
    return std::max({std::fabs(double(d.x)), std::fabs(double(d.y)), std::fabs(double(d.z)), std::fabs(double(d.w))}) /
           m;
}

template <class T>
void FillGrid(DynamicGrid<Vec4<T>>& g, int rows, int cols, std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
    g.Alloc(rows, cols);
    for (int u = 0; u < rows; u++)
        for (int v = 0; v < cols; v++) {
            const T w = T(weight(rng));
            g.GetM(u, v) = Vec4<T>(T(coord(rng)) * w, T(coord(rng)) * w, T(coord(rng)) * w, w);
        }
}

template <class T>
void Transpose(DynamicGrid<Vec4<T>>& out, const DynamicGrid<Vec4<T>>& in)
{
    out.Alloc(in.CountV(), in.CountU());
    for (int u = 0; u < in.CountU(); u++)
        for (int v = 0; v < in.CountV(); v++)
            out.GetM(v, u) = in.Get(u, v);
}

template <class T>
class InterpolateSur : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(InterpolateSur, RealTypes);

// Degree 2 through three points: P0 and P2 are the ends, and Q1 = (1-t)^2 P0
// + 2t(1-t) P1 + t^2 P2 gives P1; both directions, homogeneous data.
TYPED_TEST(InterpolateSur, ThreePointsGiveTheUniqueQuadratic)
{
    using T = TypeParam;
    const T t = T(0.4);
    DynamicGrid<Vec4<T>> rows;
    rows.Alloc(2, 3);
    const Vec4<T> Q[2][3] = {{{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 0, 1, 1}}, {{0, 2, 4, 2}, {2, 6, 2, 2}, {6, 2, 2, 2}}};
    for (int u = 0; u < 2; u++)
        for (int v = 0; v < 3; v++)
            rows.GetM(u, v) = Q[u][v];
    DynamicArray<T> params;
    for (T x : {T(0), t, T(1)})
        params.AddItemToArray(x, 4);
    BKnot<T> lin, quad;
    FillKnotVector(lin, 1, {0, 0, 1, 1});
    FillKnotVector(quad, 2, {0, 0, 0, 1, 1, 1});
    const DynamicArray<Vec3<T>> none;
    DynamicGrid<Vec4<T>> cols, byRu, byRv;
    Transpose(cols, rows);
    EXPECT_TRUE(InterpolatePwFromRu(byRu, params, lin, quad, rows, none, none));
    EXPECT_TRUE(InterpolatePwFromRv(byRv, params, quad, lin, cols, none, none));
    ASSERT_EQ(byRu.CountU(), 2);
    ASSERT_EQ(byRu.CountV(), 3);
    ASSERT_EQ(byRv.CountU(), 3);
    ASSERT_EQ(byRv.CountV(), 2);
    for (int u = 0; u < 2; u++) {
        const Vec4<T> P1 = (Q[u][1] - Q[u][0] * ((1 - t) * (1 - t)) - Q[u][2] * (t * t)) / (2 * t * (1 - t));
        const Vec4<T> want[3] = {Q[u][0], P1, Q[u][2]};
        for (int v = 0; v < 3; v++) {
            EXPECT_LE(Gap(byRu.Get(u, v), want[v]), Tol<T>()) << u << " " << v;
            EXPECT_LE(Gap(byRv.Get(v, u), want[v]), Tol<T>()) << u << " " << v;
        }
    }
}

// The NURBS Book, Example 9.1: five points, chord parameters, averaged
// knots; every row curve passes through its points.
TYPED_TEST(InterpolateSur, TextbookRowsPassThroughTheirPoints)
{
    using T = TypeParam;
    const double pts[5][2] = {{0, 0}, {3, 4}, {-1, 4}, {-4, 0}, {-4, -3}};
    const T t[5] = {T(0), T(5.0 / 17), T(9.0 / 17), T(14.0 / 17), T(1)};
    DynamicGrid<Vec4<T>> data;
    data.Alloc(2, 5);
    DynamicArray<T> params;
    for (int j = 0; j < 5; j++) {
        params.AddItemToArray(t[j], 8);
        data.GetM(0, j) = Vec4<T>(T(pts[j][0]), T(pts[j][1]), 0, 1);
        // The second row carries weight 2 and lies at z = 1.
        data.GetM(1, j) = Vec4<T>(T(2 * pts[j][0]), T(2 * pts[j][1]), 2, 2);
    }
    BKnot<T> A, B;
    FillKnotVector(A, 1, {0, 0, 1, 1});
    FillKnotVector(B, 3, {0, 0, 0, 0, 28.0 / 51, 1, 1, 1, 1});
    DynamicGrid<Vec4<T>> net;
    const DynamicArray<Vec3<T>> none;
    ASSERT_TRUE(InterpolatePwFromRu(net, params, A, B, data, none, none));
    ASSERT_EQ(net.CountV(), 5);
    for (int r = 0; r < 2; r++)
        for (int j = 0; j < 5; j++)
            EXPECT_LE(Gap(EvalLine(net, r, -1, B, t[j]), data.Get(r, j)), Tol<T>()) << r << " " << j;
}

// Closed directions: a closed degree-3 B over n points per row gives n + 3
// control points, the last three repeating the first, and a closed curve
// through the points; a closed degree-2 A repeats rows 0 and 1. Both
// directions, on transposed data.
TYPED_TEST(InterpolateSur, ClosedDirectionsRepeatTheirFirstControlPoints)
{
    using T = TypeParam;
    const int n = 7, rows = 5;
    std::mt19937_64 rng(5);
    DynamicGrid<Vec4<T>> data, dataT;
    FillGrid(data, rows, n, rng);
    Transpose(dataT, data);
    DynamicArray<T> params;
    for (int j = 0; j < n; j++)
        params.AddItemToArray(T(j), 8);
    BKnot<T> A, B;
    A.AllocDefKnot(2, true, rows + 2);
    B.AllocDefKnot(3, true, n + 3);
    const DynamicArray<Vec3<T>> none;
    DynamicGrid<Vec4<T>> net, netT;
    ASSERT_TRUE(InterpolatePwFromRu(net, params, A, B, data, none, none));
    ASSERT_TRUE(InterpolatePwFromRv(netT, params, B, A, dataT, none, none));
    ASSERT_EQ(net.CountU(), rows + 2);
    ASSERT_EQ(net.CountV(), n + 3);
    ASSERT_EQ(netT.CountU(), n + 3);
    ASSERT_EQ(netT.CountV(), rows + 2);
    for (int u = 0; u < rows + 2; u++) {
        for (int v = 0; v < n + 3; v++) {
            const int su = u < rows ? u : u - rows;
            const int sv = v < n ? v : v - n;
            EXPECT_EQ(net.Get(u, v), net.Get(su, sv)) << u << " " << v;
            EXPECT_EQ(netT.Get(v, u), netT.Get(sv, su)) << u << " " << v;
        }
    }
    for (int r = 0; r < rows; r++) {
        for (int j = 0; j < n; j++) {
            EXPECT_LE(Gap(EvalLine(net, r, -1, B, T(j)), data.Get(r, j)), 100 * Tol<T>()) << r << " " << j;
            EXPECT_LE(Gap(EvalLine(netT, -1, r, B, T(j)), data.Get(r, j)), 100 * Tol<T>()) << r << " " << j;
        }
        // The closed curve returns to its first point at the end of its range.
        EXPECT_LE(Gap(EvalLine(net, r, -1, B, T(n)), data.Get(r, 0)), 100 * Tol<T>()) << r;
    }
}

// A closed direction of degree 2 through an even count of data points per
// line: the interpolation knots (halfway between the parameters) give a net
// through the data; knots at the parameters make the system singular, and
// the interpolation answers false instead of a net far off its data.
TYPED_TEST(InterpolateSur, ClosedQuadraticDirectionPassesThroughItsDataOrAnswersFalse)
{
    using T = TypeParam;
    const int n = 6, rows = 3;
    std::mt19937_64 rng(6);
    DynamicGrid<Vec4<T>> data;
    FillGrid(data, rows, n, rng);
    DynamicArray<T> loop;
    for (int j = 0; j <= n; j++)
        loop.AddItemToArray(T(j) / T(n), 8);
    BKnot<T> A, B;
    A.AllocDefKnot(1, false, rows);
    B.AllocKnotEq98(loop, n, 2, true, false, false);
    const DynamicArray<Vec3<T>> none;
    DynamicGrid<Vec4<T>> net;
    ASSERT_TRUE(InterpolatePwFromRu(net, loop, A, B, data, none, none));
    for (int r = 0; r < rows; r++)
        for (int j = 0; j < n; j++)
            EXPECT_LE(Gap(EvalLine(net, r, -1, B, loop.Get(j)), data.Get(r, j)), 100 * Tol<T>()) << r << " " << j;

    // Knots at the parameters, continued with the period 1.
    BKnot<T> atParams;
    atParams.m_p = 2;
    atParams.AddItemToArray(loop.Get(n - 2) - T(1), 8);
    atParams.AddItemToArray(loop.Get(n - 1) - T(1), 8);
    for (int j = 0; j <= n; j++)
        atParams.AddItemToArray(loop.Get(j), 8);
    atParams.AddItemToArray(T(1) + loop.Get(1), 8);
    atParams.AddItemToArray(T(1) + loop.Get(2), 8);
    ASSERT_TRUE(atParams.IsValid());
    ASSERT_TRUE(atParams.IsClosed());
    DynamicGrid<Vec4<T>> bad;
    EXPECT_FALSE(InterpolatePwFromRu(bad, loop, A, atParams, data, none, none));
}

// End derivatives: a line of b control points takes b - 2 data points with
// both, b - 1 with one; the derivative rows give the first and last
// control-point differences, and the curve passes through the points.
TYPED_TEST(InterpolateSur, EndDerivativesFixTheEndDifferences)
{
    using T = TypeParam;
    const struct {
        bool start, end;
    } cases[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        const int b = 8, rows = 3;
        const int count = b - (c.start ? 1 : 0) - (c.end ? 1 : 0);
        std::mt19937_64 rng(11);
        DynamicGrid<Vec4<T>> data, dataT;
        FillGrid(data, rows, count, rng);
        Transpose(dataT, data);
        DynamicArray<T> params;
        for (int j = 0; j < count; j++)
            params.AddItemToArray(T(j) / T(count - 1), 8);
        DynamicArray<Vec3<T>> d0, d1;
        for (int r = 0; r < rows; r++) {
            if (c.start)
                d0.AddItemToArray(Vec3<T>(T(r + 1), -2, T(0.5)), 8);
            if (c.end)
                d1.AddItemToArray(Vec3<T>(3, T(r), -1), 8);
        }
        BKnot<T> A, B;
        A.AllocDefKnot(1, false, rows);
        B.AllocDefKnot(3, false, b);
        B.ScaleParamRange(false, 0, 1);
        DynamicGrid<Vec4<T>> net, netT;
        ASSERT_TRUE(InterpolatePwFromRu(net, params, A, B, data, d0, d1));
        ASSERT_TRUE(InterpolatePwFromRv(netT, params, B, A, dataT, d0, d1));
        ASSERT_EQ(net.CountV(), b);
        for (int r = 0; r < rows; r++) {
            for (int i = 0; i < b; i++)
                EXPECT_LE(Gap(netT.Get(i, r), net.Get(r, i)), Tol<T>());
            if (c.start) {
                const Vec3<T> d = d0.Get(r);
                EXPECT_LE(Gap(net.Get(r, 1) - net.Get(r, 0), Vec4<T>(d.x, d.y, d.z, 0)), Tol<T>()) << r;
            }
            if (c.end) {
                const Vec3<T> d = d1.Get(r);
                EXPECT_LE(Gap(net.Get(r, b - 1) - net.Get(r, b - 2), Vec4<T>(d.x, d.y, d.z, 0)), Tol<T>()) << r;
            }
            for (int j = 0; j < count; j++)
                EXPECT_LE(Gap(EvalLine(net, r, -1, B, params.Get(j)), data.Get(r, j)), 10 * Tol<T>()) << r << " " << j;
        }
    }
}

// One decomposition for all lines gives, to the bit, what solving each
// coordinate of each line on its own with the core solver gives.
TEST(InterpolateSur, AllLinesSolveAsTheCoreSolverDoesEachAlone)
{
    for (const bool closed : {false, true}) {
        const int n = 9, rows = 4, p = 3;
        std::mt19937_64 rng(closed ? 3 : 4);
        DynamicGrid<Vec4<double>> data;
        FillGrid(data, rows, n, rng);
        BKnot<double> A, B;
        A.AllocDefKnot(1, false, rows);
        B.AllocDefKnot(p, closed, closed ? n + p : n);
        DynamicArray<double> params;
        // Parameters of uneven steps across the valid range.
        const double lo = B.Get(p), hi = B.Get(B.Count() - p - 1);
        for (int j = 0; j < n; j++) {
            const double s = double(j) / (closed ? n : n - 1);
            params.AddItemToArray(lo + (hi - lo) * s * s, 8);
        }
        const DynamicArray<Vec3<double>> none;
        DynamicGrid<Vec4<double>> net;
        ASSERT_TRUE(InterpolatePwFromRu(net, params, A, B, data, none, none));
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < 4; c++) {
                DynamicGrid<double> M;
                M.Alloc(n, n + p);
                DynamicArray<double> rhs, x;
                for (int j = 0; j < n; j++) {
                    const int span = B.FindSpan(params.Get(j));
                    BKnot<double>::BasisFunsP(M[j] + span - p, span, B, params.Get(j));
                    const Vec4<double>& q = data.Get(r, j);
                    rhs.AddItemToArray(c == 0 ? q.x : c == 1 ? q.y : c == 2 ? q.z : q.w, 8);
                }
                if (closed)
                    for (int j = 0; j < n; j++)
                        for (int k = 0; k < p; k++)
                            M[j][k] += M[j][n + k];
                LinearEquationsSolver<double, DynamicGrid>(M, rhs, x);
                for (int i = 0; i < n; i++) {
                    const Vec4<double>& P = net.Get(r, i);
                    EXPECT_EQ(c == 0 ? P.x : c == 1 ? P.y : c == 2 ? P.z : P.w, x.Get(i)) << r << " " << i;
                }
            }
        }
    }
}

// Solves of several sizes in a row on one thread give, bit for bit, what
// each gives as the first solve of a new thread: nothing of an earlier
// solve's work is left in a later one, larger or smaller.
TEST(InterpolateSur, SolvesInARowMatchFirstSolvesOfAThread)
{
    struct Case {
        int n, rows, p;
        bool closed;
    };
    const Case cases[] = {{9, 4, 3, false}, {4, 2, 2, false}, {9, 4, 3, true}, {5, 6, 1, false}, {3, 2, 2, false}};
    auto solve = [](const Case& c, DynamicGrid<Vec4<double>>& net) {
        std::mt19937_64 rng(c.n * 31 + c.rows);
        DynamicGrid<Vec4<double>> data;
        FillGrid(data, c.rows, c.n, rng);
        BKnot<double> A, B;
        A.AllocDefKnot(1, false, c.rows);
        B.AllocDefKnot(c.p, c.closed, c.closed ? c.n + c.p : c.n);
        DynamicArray<double> params;
        const double lo = B.Get(c.p), hi = B.Get(B.Count() - c.p - 1);
        for (int j = 0; j < c.n; j++) {
            const double s = double(j) / (c.closed ? c.n : c.n - 1);
            params.AddItemToArray(lo + (hi - lo) * s * s, 8);
        }
        const DynamicArray<Vec3<double>> none;
        InterpolatePwFromRu(net, params, A, B, data, none, none);
    };
    constexpr int kCases = sizeof(cases) / sizeof(cases[0]);
    DynamicGrid<Vec4<double>> first[kCases];
    for (int k = 0; k < kCases; k++)
        std::thread([&] { solve(cases[k], first[k]); }).join();
    for (int round = 0; round < 2; round++)
        for (int k = 0; k < kCases; k++) {
            DynamicGrid<Vec4<double>> net;
            solve(cases[k], net);
            ASSERT_TRUE(net.IsValidCnt(first[k].CountUV())) << k;
            for (int r = 0; r < net.CountU(); r++)
                EXPECT_EQ(std::memcmp(net[r], first[k][r], sizeof(Vec4<double>) * net.CountV()), 0)
                    << "case " << k << " row " << r;
        }
}

// A work grid comes back as zeros of the asked size from any earlier size.
TEST(InterpolateSur, WorkGridIsZerosOfTheAskedSize)
{
    DynamicGrid<double> grid;
    const int sizes[][2] = {{4, 5}, {3, 2}, {3, 2}, {6, 3}, {2, 7}, {1, 1}, {6, 7}};
    for (const auto& size : sizes) {
        ZeroWorkGrid(grid, size[0], size[1]);
        ASSERT_EQ(grid.CountU(), size[0]);
        ASSERT_EQ(grid.CountV(), size[1]);
        for (int u = 0; u < size[0]; u++)
            for (int v = 0; v < size[1]; v++) {
                EXPECT_EQ(grid.Get(u, v), 0.0) << size[0] << "x" << size[1] << " at " << u << "," << v;
                grid.GetM(u, v) = 1 + u * 10 + v;
            }
    }
}

TEST(InterpolateSur, TooFewParametersStop)
{
    DynamicGrid<Vec4<double>> data;
    data.Alloc(2, 3);
    DynamicArray<double> params;
    params.AddItemToArray(0.0, 4);
    params.AddItemToArray(1.0, 4);
    BKnot<double> lin, quad;
    FillKnotVector(lin, 1, {0, 0, 1, 1});
    FillKnotVector(quad, 2, {0, 0, 0, 1, 1, 1});
    const DynamicArray<Vec3<double>> none;
    DynamicArray<Vec3<double>> der;
    der.AddItemToArray(Vec3<double>(1, 0, 0), 4);
    der.AddItemToArray(Vec3<double>(1, 0, 0), 4);
    DynamicGrid<Vec4<double>> net;
    EXPECT_ASRT(InterpolatePwFromRu(net, params, lin, quad, data, none, none), "InterpolatePwFromRu", "false");
    EXPECT_ASRT(InterpolatePwFromRv(net, params, quad, lin, data, none, none), "InterpolatePwFromRv", "false");
    // A derivative makes up for the missing point.
    EXPECT_TRUE(InterpolatePwFromRu(net, params, lin, quad, data, der, none));
}

} // namespace

} // namespace InterpolateSurFnc_test

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"

namespace RefineSegFnc_test {

namespace {

using V4 = Vec4<double>;

// Boehm's insertion of u once (The NURBS Book, A5.1 with r = 1, s = 0) into
// the homogeneous points P over knots U of degree p.
void InsertKnotA51(std::vector<double>& U, std::vector<V4>& P, int p, double u)
{
    const int np = int(P.size()) - 1;
    int k = p;
    while (k < np && !(U[k] <= u && u < U[k + 1]))
        k++;
    std::vector<double> UQ(U.begin(), U.begin() + k + 1);
    UQ.push_back(u);
    UQ.insert(UQ.end(), U.begin() + k + 1, U.end());
    std::vector<V4> Q(P.size() + 1);
    for (int i = 0; i <= k - p; i++)
        Q[i] = P[i];
    for (int i = k; i <= np; i++)
        Q[i + 1] = P[i];
    for (int i = k - p + 1; i <= k; i++) {
        const double a = (u - U[i]) / (U[i + p] - U[i]);
        Q[i] = P[i] * a + P[i - 1] * (1 - a);
    }
    U = UQ;
    P = Q;
}

template <class T>
BKnot<T> Knots(const std::vector<double>& U, int p)
{
    BKnot<T> k;
    for (double v : U)
        k.AddItemToArray(T(v), 4);
    k.m_p = p;
    return k;
}

// Three columns of weighted points; column c is the base line shifted by c,
// weights varying, every point a store reference.
struct RoundTrip {
    int p;
    std::vector<double> U;
    double u;
};

TEST(RemoveCurvKnot, InsertedKnotIsRemovedOnEveryColumn)
{
    const RoundTrip cases[] = {
        {3, {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1}, 0.5},
        {5, {0, 0, 0, 0, 0, 0, 0.4, 1, 1, 1, 1, 1, 1}, 0.55},
    };
    for (const RoundTrip& c : cases) {
        const int cols = 3;
        const int n0 = int(c.U.size()) - c.p - 1;
        std::vector<std::vector<V4>> orig(cols), ins(cols);
        std::vector<double> UQ;
        for (int v = 0; v < cols; v++) {
            for (int i = 0; i < n0; i++) {
                const double w = 0.5 + 0.25 * ((i * 7 + v) % 5);
                orig[v].push_back(V4((i * 1.5 + v) * w, std::sin(i + v) * w, (v - i * 0.3) * w, w));
            }
            UQ = c.U;
            ins[v] = orig[v];
            InsertKnotA51(UQ, ins[v], c.p, c.u);
        }
        DynamicGrid<PntPw<double>> grid;
        grid.Alloc(n0 + 1, cols);
        for (int v = 0; v < cols; v++)
            for (int i = 0; i <= n0; i++) {
                PntPw<double>& q = grid.GetM(i, v);
                q.m_posw = ins[v][i];
                q.m_pnt = 10 + i;
            }
        BKnot<double> U = Knots<double>(UQ, c.p);
        int r = 0;
        while (UQ[r] != c.u)
            r++;
        for (int v = 0; v < cols; v++) {
            EXPECT_EQ(RemoveCurvKnotFnc(GridColumn<PntPw<double>>(grid, v), U, r, 1, 1, v + 1 < cols ? 1 : 3), 1);
            // The knots change once, with the last column.
            EXPECT_EQ(U.Count(), int(UQ.size()) - (v + 1 < cols ? 0 : 1));
        }
        for (int k = 0; k < U.Count(); k++)
            EXPECT_EQ(U.Get(k), c.U[k]);
        for (int v = 0; v < cols; v++)
            for (int i = 0; i < n0; i++) {
                const V4 d = grid.Get(i, v).m_posw - orig[v][i];
                EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w), 1e-12) << c.p << " " << v << " " << i;
            }
        // Recomputed points are free; untouched ones keep their reference
        // (the first point never moves).
        EXPECT_EQ(grid.Get(0, 0).m_pnt, 10);
        EXPECT_EQ(grid.Get(r - c.p, 0).m_pnt, -1);
        EXPECT_TRUE(grid.Get(r - c.p, 0).Uv().IsEmpty());
    }
}

TEST(RemoveCurvKnot, CubicPlainPointsInFloat)
{
    std::vector<double> U = {0, 0, 0, 0, 0.25, 0.75, 1, 1, 1, 1};
    std::vector<V4> P;
    for (int i = 0; i < 6; i++)
        P.push_back(V4(i, i * i * 0.1, 1 - i, 1));
    std::vector<V4> Q = P;
    InsertKnotA51(U, Q, 3, 0.5);
    DynamicGrid<PntP<float>> grid;
    grid.Alloc(7, 1);
    for (int i = 0; i < 7; i++)
        grid.GetM(i, 0).m_pos = Vec3<float>(float(Q[i].x), float(Q[i].y), float(Q[i].z));
    BKnot<float> K = Knots<float>(U, 3);
    EXPECT_EQ(RemoveCurvKnotFnc(GridColumn<PntP<float>>(grid, 0), K, 5, 1, 1, 3), 1);
    EXPECT_EQ(K.Count(), 10);
    for (int i = 0; i < 6; i++) {
        EXPECT_NEAR(grid.Get(i, 0).m_pos.x, P[i].x, 1e-5);
        EXPECT_NEAR(grid.Get(i, 0).m_pos.y, P[i].y, 1e-5);
        EXPECT_NEAR(grid.Get(i, 0).m_pos.z, P[i].z, 1e-5);
    }
}

TEST(RemoveCurvKnot, PeriodicLineStaysPeriodic)
{
    // Uniform closed cubic: 9 points, the last 3 repeating the first 3.
    std::vector<double> U;
    for (int k = 0; k < 13; k++)
        U.push_back(k);
    for (int r : {4, 8}) {
        DynamicGrid<PntP<double>> grid;
        grid.Alloc(9, 2);
        for (int v = 0; v < 2; v++)
            for (int i = 0; i < 9; i++) {
                const int j = i % 6;
                grid.GetM(i, v).m_pos = Vec3<double>(std::cos(j) + v, std::sin(j), j * 0.1);
            }
        BKnot<double> K = Knots<double>(U, 3);
        EXPECT_EQ(RemoveCurvKnotFnc(GridColumn<PntP<double>>(grid, 0), K, r, 1, 1, 1), 1);
        EXPECT_EQ(RemoveCurvKnotFnc(GridColumn<PntP<double>>(grid, 1), K, r, 1, 1, 3), 1);
        ASSERT_EQ(K.Count(), 12);
        const int N = 8;
        for (int v = 0; v < 2; v++)
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(grid.Get(N - 3 + k, v).m_pos, grid.Get(k, v).m_pos) << r << " " << v << " " << k;
        const int Kc = K.Count();
        const double period = K.Get(Kc - 1 - 3) - K.Get(3);
        for (int l = 0; l < 3; l++) {
            EXPECT_DOUBLE_EQ(K.Get(Kc - 3 + l) - K.Get(3 + 1 + l), period);
            EXPECT_DOUBLE_EQ(K.Get(Kc - 7 + l) - K.Get(l), period);
        }
    }
}

TEST(RemoveCurvKnot, NoRemovalChangesNothing)
{
    DynamicGrid<PntP<double>> grid;
    grid.Alloc(6, 1);
    for (int i = 0; i < 6; i++) {
        grid.GetM(i, 0).m_pos = Vec3<double>(i, 0, 0);
        grid.GetM(i, 0).m_pnt = i;
    }
    BKnot<double> K = Knots<double>({0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1}, 3);
    EXPECT_EQ(RemoveCurvKnotFnc(GridColumn<PntP<double>>(grid, 0), K, 4, 1, 0, 3), 0);
    EXPECT_EQ(K.Count(), 10);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(grid.Get(i, 0).m_pos, Vec3<double>(i, 0, 0));
        EXPECT_EQ(grid.Get(i, 0).m_pnt, i);
    }
    EXPECT_ASRT(RemoveCurvKnotFnc(GridColumn<PntP<double>>(grid, 0), K, 10, 1, 1, 3), "RemoveCurvKnotFnc",
                "r>=0 && r<U.Count()");
    EXPECT_ASRT(RemoveCurvKnotFnc(GridColumn<PntP<double>>(grid, 1), K, 4, 1, 1, 3), "Get",
                "IsValidI(indexU, indexV)");
}

} // namespace

// Segment point arrays: insertion, removal, refinement and repositioning.

namespace {

using V3 = Vec3<double>;

double Dist(const V4& a, const V4& b)
{
    const V4 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
}

// Weighted store points 10, 11, ... of the homogeneous points P.
void FillPw(ObjectArray<PntPw<double>>& pw, const std::vector<V4>& P)
{
    ::ReAllocObjArray(pw.m_array, int(P.size()), pw.m_count, pw.m_count_mem);
    for (int i = 0; i < int(P.size()); i++) {
        pw.GetM(i).m_posw = P[i];
        pw.GetM(i).m_pnt = 10 + i;
    }
}

std::vector<V4> RandomPw(std::mt19937& rng, int n)
{
    std::uniform_real_distribution<double> coord(-5, 5), weight(0.2, 5);
    std::vector<V4> P;
    for (int i = 0; i < n; i++) {
        const double w = weight(rng);
        P.push_back(V4(coord(rng) * w, coord(rng) * w, coord(rng) * w, w));
    }
    return P;
}

// A clamped vector of degree p on [0, 1] with the inner knots given.
std::vector<double> Clamped(int p, std::vector<double> inner)
{
    std::vector<double> U(p + 1, 0.0);
    U.insert(U.end(), inner.begin(), inner.end());
    U.insert(U.end(), p + 1, 1.0);
    return U;
}

// A periodic vector of degree p over the spans d (one period), starting its
// valid range at start: C = N + 2p + 1 for N = d.size() distinct points.
std::vector<double> Periodic(int p, const std::vector<double>& d, double start)
{
    const int N = int(d.size());
    const int C = N + 2 * p + 1;
    std::vector<double> U(C);
    U[p] = start;
    for (int i = p; i + 1 < C; i++)
        U[i + 1] = U[i] + d[(i - p) % N];
    for (int i = p - 1; i >= 0; i--)
        U[i] = U[i + 1] - d[((i - p) % N + N) % N];
    return U;
}

// The N distinct points of P and the first p again.
std::vector<V4> Repeat(std::vector<V4> P, int p)
{
    for (int i = 0; i < p; i++)
        P.push_back(P[i]);
    return P;
}

template <class A>
void ExpectPeriodic(const A& pw, const BKnot<double>& U, const char* what)
{
    const int p = U.Degree();
    const int n = pw.Count();
    for (int i = 0; i < p; i++) {
        EXPECT_EQ(pw.Get(n - p + i).m_posw, pw.Get(i).m_posw) << what << " point " << i;
        EXPECT_EQ(pw.Get(n - p + i).m_pnt, pw.Get(i).m_pnt) << what << " point " << i;
    }
    const int C = U.Count();
    const double period = U.Get(C - p - 1) - U.Get(p);
    for (int m = 0; m < p; m++) {
        EXPECT_NEAR(U.Get(C - p + m) - U.Get(p + 1 + m), period, 1e-12) << what << " knot " << m;
        EXPECT_NEAR(U.Get(C - 2 * p - 1 + m) - U.Get(m), period, 1e-12) << what << " knot " << m;
    }
    EXPECT_EQ(n, C - p - 1) << what;
}

struct InsertCase {
    int p;
    std::vector<double> inner;
    double u;
};

TEST(InsertCurvKnot, BoehmInsertionThenRemovalRestores)
{
    const InsertCase cases[] = {
        {1, {0.4}, 0.7},       {1, {0.4}, 0.4},        {2, {0.3, 0.6}, 0.1}, {2, {0.3, 0.6}, 0.6},
        {3, {0.5}, 0.25},      {3, {0.2, 0.2, 0.7}, 0.95}, {3, {0.2, 0.2, 0.7}, 0.2},
    };
    std::mt19937 rng(5);
    for (const InsertCase& c : cases) {
        const std::vector<double> U0 = Clamped(c.p, c.inner);
        const std::vector<V4> P0 = RandomPw(rng, int(U0.size()) - c.p - 1);
        ObjectArray<PntPw<double>> pw;
        FillPw(pw, P0);
        BKnot<double> U = Knots<double>(U0, c.p);
        InsertCurvKnotFnc(pw, U, c.u, 2);
        std::vector<double> UQ = U0;
        std::vector<V4> Q = P0;
        InsertKnotA51(UQ, Q, c.p, c.u);
        ASSERT_EQ(pw.Count(), int(Q.size()));
        ASSERT_EQ(U.Count(), int(UQ.size()));
        for (int k = 0; k < U.Count(); k++)
            EXPECT_EQ(U.Get(k), UQ[k]);
        int a = 0;
        while (U0[a + 1] <= c.u)
            a++;
        for (int i = 0; i < pw.Count(); i++) {
            EXPECT_LT(Dist(pw.Get(i).m_posw, Q[i]), 1e-12) << c.p << " " << c.u << " " << i;
            // New points a - p + 1 .. a are free, the others keep their records.
            const bool computed = i >= a - c.p + 1 && i <= a;
            EXPECT_EQ(pw.Get(i).m_pnt, computed ? -1 : 10 + (i <= a ? i : i - 1)) << c.p << " " << c.u << " " << i;
        }
        if (U0[a] == c.u)
            continue;  // a raised multiplicity: removal by index wants the simple knot
        EXPECT_EQ(RemoveCurvKnotFnc(pw, U, a + 1, 1, 1, 3), 1);
        ASSERT_EQ(pw.Count(), int(P0.size()));
        ASSERT_EQ(U.Count(), int(U0.size()));
        for (int k = 0; k < U.Count(); k++)
            EXPECT_EQ(U.Get(k), U0[k]);
        for (int i = 0; i < pw.Count(); i++)
            EXPECT_LT(Dist(pw.Get(i).m_posw, P0[i]), 1e-12) << c.p << " " << c.u << " " << i;
    }
}

TEST(InsertCurvKnot, PlainFloatPointsRoundTrip)
{
    const std::vector<double> U0 = Clamped(3, {0.3, 0.6});
    ObjectArray<PntP<float>> pp;
    ::ReAllocObjArray(pp.m_array, 6, pp.m_count, pp.m_count_mem);
    for (int i = 0; i < 6; i++)
        pp.GetM(i).m_pos = Vec3<float>(float(i), float(i * i) * 0.1f, 1.0f - float(i));
    BKnot<float> U = Knots<float>(U0, 3);
    InsertCurvKnotFnc(pp, U, 0.45f, 1);
    EXPECT_EQ(pp.Count(), 7);
    EXPECT_EQ(U.Get(5), 0.45f);
    EXPECT_EQ(RemoveCurvKnotFnc(pp, U, 5, 1, 1, 3), 1);
    ASSERT_EQ(pp.Count(), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_NEAR(pp.Get(i).m_pos.x, float(i), 1e-5);
        EXPECT_NEAR(pp.Get(i).m_pos.z, 1.0f - float(i), 1e-5);
    }
}

// Closed quadratic and cubic with a valid range from 10 on: knots inserted
// near the start, in the middle and near the end keep the repeats and the
// overlap knots, keep the curve, and their removal restores everything.
TEST(InsertCurvKnot, ClosedSegmentsStayPeriodic)
{
    std::mt19937 rng(9);
    for (int p : {1, 2, 3}) {
        const std::vector<double> d = {0.5, 1.25, 0.75, 1.0, 0.6};
        const std::vector<double> U0 = Periodic(p, d, 10);
        const std::vector<V4> P0 = Repeat(RandomPw(rng, int(d.size())), p);
        const double start = U0[p];
        const double end = U0[U0.size() - p - 1];
        for (double u : {start + 0.01, start + 2.1, end - 0.01}) {
            ObjectArray<PntPw<double>> pw;
            FillPw(pw, P0);
            for (int i = 0; i < p; i++)
                pw.GetM(int(P0.size()) - p + i).m_pnt = 10 + i;
            BKnot<double> U = Knots<double>(U0, p);
            const NurbsSegment<double> before(pw, U);
            InsertCurvKnotFnc(pw, U, u, 1);
            ExpectPeriodic(pw, U, "inserted");
            const NurbsSegment<double> after(pw, U);
            ASSERT_TRUE(after.m_closed);
            for (int k = 0; k <= 40; k++) {
                const double t = start + (end - start) * k / 40;
                EXPECT_LT((after.CalcPnt(t) - before.CalcPnt(t)).Length(), 1e-12) << p << " " << u << " " << t;
            }
            int r = 0;
            while (U.Get(r) != u)
                r++;
            EXPECT_EQ(RemoveCurvKnotFnc(pw, U, r, 1, 1, 3), 1);
            ExpectPeriodic(pw, U, "removed");
            ASSERT_EQ(pw.Count(), int(P0.size()));
            for (int k = 0; k < U.Count(); k++)
                EXPECT_NEAR(U.Get(k), U0[k], 1e-12) << p << " " << u << " " << k;
            for (int i = 0; i < pw.Count(); i++)
                EXPECT_LT(Dist(pw.Get(i).m_posw, P0[i]), 1e-12) << p << " " << u << " " << i;
        }
    }
}

// The one pass of a list gives what single insertions give, bit for bit,
// capacities included: ascending lists with repeats and existing knots,
// unsorted lists, and lists the single path takes (a closed line).
TEST(InsertCurvKnots, ListEqualsSingleInsertions)
{
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 60; trial++) {
        const int p = 1 + trial % 3;
        const bool closed = trial % 10 == 9;
        std::vector<double> inner;
        for (int i = 0; i < 1 + trial % 7; i++)
            inner.push_back(unit(rng));
        std::sort(inner.begin(), inner.end());
        const std::vector<double> U0 = closed ? Periodic(p, {0.5, 1, 0.25, 2}, 0) : Clamped(p, inner);
        const std::vector<V4> P0 = closed ? Repeat(RandomPw(rng, 4), p) : RandomPw(rng, int(U0.size()) - p - 1);
        const double lo = U0[p], hi = U0[U0.size() - p - 1];
        DynamicArray<double> list;
        for (int i = 0; i < 2 + trial % 9; i++) {
            const double pick = unit(rng);
            // Repeats and existing knots as well as new values.
            const double u = pick < 0.2 && i > 0 ? list.Get(i - 1) : pick < 0.4 ? U0[p + 1 + trial % (U0.size() - 2 * p - 2)]
                                                                                : lo + (hi - lo) * unit(rng);
            list.AddItemToArray(u < hi ? u : lo, 4);
        }
        if (trial % 3 != 0)
            std::sort(list.m_array, list.m_array + list.Count());
        ObjectArray<PntPw<double>> one, many;
        FillPw(one, P0);
        FillPw(many, P0);
        BKnot<double> Uone = Knots<double>(U0, p), Umany = Knots<double>(U0, p);
        InsertCurvKnotsFnc(many, Umany, list, list.Count());
        for (int i = 0; i < list.Count(); i++)
            InsertCurvKnotFnc(one, Uone, list.Get(i), list.Count());
        ASSERT_EQ(many.Count(), one.Count()) << trial;
        EXPECT_EQ(many.m_count_mem, one.m_count_mem) << trial;
        ASSERT_EQ(Umany.Count(), Uone.Count()) << trial;
        EXPECT_EQ(Umany.m_count_mem, Uone.m_count_mem) << trial;
        for (int k = 0; k < Uone.Count(); k++)
            EXPECT_EQ(Umany.Get(k), Uone.Get(k)) << trial << " knot " << k;
        for (int i = 0; i < one.Count(); i++) {
            EXPECT_EQ(many.Get(i).m_posw, one.Get(i).m_posw) << trial << " point " << i;
            EXPECT_EQ(many.Get(i).m_pnt, one.Get(i).m_pnt) << trial << " point " << i;
        }
    }
}

TEST(RemoveCurvKnot, SegmentArraysDropTheirLastPoints)
{
    const std::vector<double> U0 = Clamped(2, {0.25, 0.5, 0.75});
    std::mt19937 rng(3);
    const std::vector<V4> P0 = RandomPw(rng, 6);
    struct FlagCase {
        int num, flags, points, knots;
    };
    for (const FlagCase& c : {FlagCase{0, 3, 6, 9}, FlagCase{1, 1, 5, 9}, FlagCase{1, 2, 6, 8}, FlagCase{1, 3, 5, 8}}) {
        ObjectArray<PntPw<double>> pw;
        FillPw(pw, P0);
        BKnot<double> U = Knots<double>(U0, 2);
        EXPECT_EQ(RemoveCurvKnotFnc(pw, U, 4, 1, c.num, c.flags), c.num);
        EXPECT_EQ(pw.Count(), c.points) << c.flags;
        EXPECT_EQ(U.Count(), c.knots) << c.flags;
        if (c.num == 0) {
            for (int i = 0; i < 6; i++)
                EXPECT_EQ(pw.Get(i).m_posw, P0[i]);
        }
    }
}

TEST(RefineKnotCurvSegLegacy, AgreesWithSingleInsertions)
{
    std::mt19937 rng(17);
    for (int p : {1, 2, 3}) {
        const std::vector<double> U0 = Clamped(p, {0.2, 0.5, 0.8});
        const std::vector<V4> P0 = RandomPw(rng, int(U0.size()) - p - 1);
        ObjectArray<PntPw<double>> pw, single;
        FillPw(pw, P0);
        FillPw(single, P0);
        BKnot<double> U = Knots<double>(U0, p), Usingle = Knots<double>(U0, p);
        KnotInsert<double> X;
        for (double u : {0.1, 0.5, 0.6, 0.6, 0.8})
            X.AddItemToArray(u, 8);
        BKnot<double> Ubar;
        ObjectArray<PntPw<double>> Qw;
        RefineKnotCurvSegLegacy(U, pw, X, Ubar, Qw);
        InsertCurvKnotsFnc(single, Usingle, X, X.Count());
        EXPECT_EQ(Ubar.Degree(), p);
        EXPECT_EQ(Qw.m_count_mem, pw.Count() + X.Count());
        EXPECT_EQ(Ubar.m_count_mem, U.Count() + X.Count());
        ASSERT_EQ(Qw.Count(), single.Count());
        for (int k = 0; k < Ubar.Count(); k++)
            EXPECT_EQ(Ubar.Get(k), Usingle.Get(k)) << p << " " << k;
        for (int i = 0; i < Qw.Count(); i++)
            EXPECT_LT(Dist(Qw.Get(i).m_posw, single.Get(i).m_posw), 1e-12) << p << " " << i;
    }
}

// A degree-1 polyline refined at its knot 0.5 doubles point 1: a copy of
// its record (the exact-zero branch), not a blend.
TEST(RefineKnotCurvSegLegacy, ExistingKnotCopiesRecords)
{
    ObjectArray<PntPw<double>> pw;
    FillPw(pw, {V4(0, 0, 0, 1), V4(2, 2, 0, 2), V4(2, 0, 0, 1)});
    const BKnot<double> U = Knots<double>({0, 0, 0.5, 1, 1}, 1);
    KnotInsert<double> X;
    X.AddItemToArray(0.25, 4);
    X.AddItemToArray(0.5, 4);
    BKnot<double> Ubar;
    ObjectArray<PntPw<double>> Qw;
    RefineKnotCurvSegLegacy(U, pw, X, Ubar, Qw);
    ASSERT_EQ(Qw.Count(), 5);
    const int want[] = {10, -1, 11, 11, 12};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(Qw.Get(i).m_pnt, want[i]) << i;
    EXPECT_EQ(Qw.Get(3).m_posw, V4(2, 2, 0, 2));
}

TEST(RefineKnotCurvSegLegacy, Preconditions)
{
    ObjectArray<PntPw<double>> pw;
    FillPw(pw, {V4(0, 0, 0, 1), V4(1, 1, 0, 1), V4(2, 0, 0, 1)});
    const BKnot<double> U = Knots<double>({0, 0, 0.5, 1, 1}, 1);
    KnotInsert<double> X;
    BKnot<double> Ubar;
    ObjectArray<PntPw<double>> Qw;
    EXPECT_ASRT(RefineKnotCurvSegLegacy(U, pw, X, Ubar, Qw), "RefineKnotCurvSegLegacy", "X.Count()");
    X.AddItemToArray(0.7, 4);
    X.AddItemToArray(0.3, 4);
    EXPECT_ASRT(RefineKnotCurvSegLegacy(U, pw, X, Ubar, Qw), "RefineKnotCurvSegLegacy", "X.IsSorted()");
    X.Reset();
    X.AddItemToArray(0.3, 4);
    Ubar.AddItemToArray(0, 4);
    EXPECT_ASRT(RefineKnotCurvSegLegacy(U, pw, X, Ubar, Qw), "AllocArray", "m_count==0 && m_count_mem==0");
}

// A closed quadratic refined by the kinks of its own valid range: open,
// clamped, p points shorter at each end than the refined array, the same
// curve on the valid range.
TEST(InsertKnotsCloneLegacy, ClampsAClosedSegment)
{
    const int p = 2;
    const std::vector<double> U0 = Periodic(p, {1, 2, 1, 1}, 0);
    std::mt19937 rng(2);
    ObjectArray<PntPw<double>> pw;
    FillPw(pw, Repeat(RandomPw(rng, 4), p));
    NurbsSegment<double> seg(pw, Knots<double>(U0, p));
    seg.m_number = 7;
    ASSERT_TRUE(seg.m_closed);
    KnotInsert<double> X;
    EXPECT_EQ(InsertKnotsCloneLegacy(seg, X, false), nullptr);
    DynamicArray<double> ends;
    ends.AddItemToArray(seg.StartT(), 2);
    ends.AddItemToArray(seg.EndT(), 2);
    X.AddKinks(seg.m_U, ends);
    ASSERT_EQ(X.Count(), 2 * p);
    for (bool drop : {false, true}) {
        std::unique_ptr<NurbsSegment<double>> out(InsertKnotsCloneLegacy(seg, X, drop));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->m_number, drop ? -1 : 7);
        EXPECT_FALSE(out->m_closed);
        EXPECT_TRUE(out->m_U.IsClampedStart() && out->m_U.IsClampedEnd());
        EXPECT_EQ(out->Count(), seg.Count() + X.Count() - 2 * p);
        EXPECT_EQ(out->StartT(), seg.StartT());
        EXPECT_EQ(out->EndT(), seg.EndT());
        for (int k = 0; k <= 20; k++) {
            const double t = seg.StartT() + (seg.EndT() - seg.StartT()) * k / 20;
            EXPECT_LT((out->CalcPnt(t) - seg.CalcPnt(t)).Length(), 1e-12) << t;
        }
    }
}

// The unit quarter circle: at t = 0.5 the middle point dominates with
// R = 0.5·w1 / (0.25 + 0.5·w1 + 0.25), so the ratio is 1 + sqrt 2; moving
// it by ratio times the gap puts the curve point on the target.
TEST(ReposCP, MovesTheCurvePointOntoTheTarget)
{
    const double w = std::sqrt(0.5);
    ObjectArray<PntPw<double>> pw;
    FillPw(pw, {V4(1, 0, 0, 1), V4(w, w, 0, w), V4(0, 1, 0, 1)});
    NurbsSegment<double> seg(pw, Knots<double>({0, 0, 0, 1, 1, 1}, 2));
    seg.ResetPntI();
    IdxItem<double> item;
    item.m_index.Set(1);
    item.m_t = 0.5;
    EXPECT_NEAR(CalcReposCpRatio(seg, item), 1 + std::sqrt(2.0), 1e-15);
    const V3 on = seg.CalcPnt(0.5);
    EXPECT_EQ(ReposCP(seg, on, item, 3), 0.0);
    EXPECT_EQ(seg.m_pw.Get(1).m_posw, V4(w, w, 0, w));
    const V3 target = on + V3(0.5, 0.25, 1);
    EXPECT_NEAR(ReposCP(seg, target, item, 3), V3(0.5, 0.25, 1).Length(), 1e-15);
    EXPECT_LT((seg.CalcPnt(0.5) - target).Length(), 1e-14);
    EXPECT_EQ(seg.m_pw.Get(1).Weight(), w);
    // A store point cannot move.
    NurbsSegment<double> stored(pw, Knots<double>({0, 0, 0, 1, 1, 1}, 2));
    EXPECT_ASRT(ReposCP(stored, target, item, 3), "ChangeCp", "!this->IsPnt()");
}

TEST(ReposCP, ClosedRepeatsMoveAlong)
{
    const int p = 2;
    std::mt19937 rng(4);
    ObjectArray<PntPw<double>> pw;
    FillPw(pw, Repeat(RandomPw(rng, 4), p));
    NurbsSegment<double> seg(pw, Knots<double>(Periodic(p, {1, 1, 1, 1}, 0), p));
    seg.ResetPntI();
    IdxItem<double> item;
    item.m_index.Set(1);
    item.m_t = seg.m_U.CalcCpPeakT(1, true);
    ReposCP(seg, V3(9, 9, 9), item, 4);
    EXPECT_EQ(seg.m_pw.Get(5).m_posw, seg.m_pw.Get(1).m_posw);
    EXPECT_EQ(seg.m_pw.Get(4).m_posw, seg.m_pw.Get(0).m_posw);
}

} // namespace

}  // namespace RefineSegFnc_test

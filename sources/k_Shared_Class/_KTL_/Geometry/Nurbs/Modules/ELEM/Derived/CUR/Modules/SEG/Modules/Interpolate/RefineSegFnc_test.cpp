#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace RefineSegFnc_test

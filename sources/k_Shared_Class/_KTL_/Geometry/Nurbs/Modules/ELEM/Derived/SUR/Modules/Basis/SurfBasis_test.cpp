#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/NetTesting.h"

namespace SurfBasis_test {

namespace {

using namespace orbak_testing;
using V3d = Vec3<double>;

template <class T>
class SurfBasisT : public ::testing::Test {
public:
    // Relative tolerance of the real type.
    static double Tol() { return std::is_same_v<T, float> ? 2e-5 : 1e-12; }
};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SurfBasisT, Reals);

template <class T>
V3d ToD(const Vec3<T>& a)
{
    return V3d(a.x, a.y, a.z);
}

double Dist(const V3d& a, const V3d& b)
{
    return (a - b).Length();
}

// Bernstein polynomial i of degree n at t, and its first and second derivative.
double Bern(int n, int i, double t)
{
    if (i < 0 || i > n)
        return 0;
    double c = 1;
    for (int k = 1; k <= i; k++)
        c = c * (n - i + k) / k;
    return c * std::pow(t, i) * std::pow(1 - t, n - i);
}
double Bern1(int n, int i, double t)
{
    return n == 0 ? 0 : n * (Bern(n - 1, i - 1, t) - Bern(n - 1, i, t));
}
double Bern2(int n, int i, double t)
{
    return n < 2 ? 0 : n * (n - 1) * (Bern(n - 2, i - 2, t) - 2 * Bern(n - 2, i - 1, t) + Bern(n - 2, i, t));
}

// One Bezier patch over [a, b] x [c, d] with its net and knots.
template <class T>
struct Patch {
    int p, q;
    double a = 2, b = 4.5, c = -1, d = 0.5;
    std::vector<std::vector<V3d>> pos;
    DynamicGrid<PntP<T>> net;
    BKnot<T> U, V;

    Patch(int p_, int q_, std::mt19937_64& rng) : p(p_), q(q_)
    {
        pos = RandomNetPos(p + 1, q + 1, 0, 0, rng);
        FillNet(net, pos);
        FillRandomClampedKnots(U, p, p + 1, a, b, rng);
        FillRandomClampedKnots(V, q, q + 1, c, d, rng);
    }

    // d^(k+l) S / du^k dv^l from the Bernstein form.
    V3d Der(int k, int l, double u, double v) const
    {
        const double s = (u - a) / (b - a), t = (v - c) / (d - c);
        const auto basis = [](int order, int n, int i, double x) {
            return order == 0 ? Bern(n, i, x) : order == 1 ? Bern1(n, i, x) : Bern2(n, i, x);
        };
        V3d S;
        for (int i = 0; i <= p; i++)
            for (int j = 0; j <= q; j++)
                S += pos[i][j] * (basis(k, p, i, s) * basis(l, q, j, t));
        return S / (std::pow(b - a, k) * std::pow(d - c, l));
    }
};

TYPED_TEST(SurfBasisT, BilinearPatchAtTheMiddleIsTheMeanOfItsCorners)
{
    using T = TypeParam;
    DynamicGrid<PntP<T>> net;
    FillNet<T>(net, {{V3d(0, 0, 0), V3d(0, 1, 0)}, {V3d(1, 0, 0), V3d(1, 1, 1)}});
    BKnot<T> U, V;
    FillKnotVector(U, 1, {0, 0, 1, 1});
    FillKnotVector(V, 1, {0, 0, 1, 1});
    SurfBasis<T> b;
    SurfBasis<T>::CalcBasis(b, U, V, T(0.5), T(0.5));
    Vec3<T> S;
    EvalPnt(b, S, net);
    EXPECT_EQ(S, Vec3<T>(T(0.5), T(0.5), T(0.25)));
    SurfBasisDer1<T> b1;
    SurfBasisDer1<T>::CalcBasis(b1, U, V, T(0.5), T(0.5));
    SurfDerMatrix<T, 2> m;
    CalcDerMatrix1(b1, m, net);
    EXPECT_EQ(m.Get(0, 0), S);
    // (1 - v)(P10 - P00) + v (P11 - P01), and the twin along v.
    EXPECT_EQ(m.Get(1, 0), Vec3<T>(T(1), T(0), T(0.5)));
    EXPECT_EQ(m.Get(0, 1), Vec3<T>(T(0), T(1), T(0.5)));
}

// Point and derivatives of random Bezier patches against the Bernstein form,
// the degree-0 and degree-1 directions included (their higher derivatives are zero).
TYPED_TEST(SurfBasisT, DerivativesMatchTheBernsteinForm)
{
    using T = TypeParam;
    const struct {
        int p, q;
    } cases[] = {{3, 3}, {3, 2}, {2, 1}, {1, 3}, {0, 2}};
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const auto& c : cases) {
        const Patch<T> patch(c.p, c.q, rng);
        for (int k = 0; k < 20; k++) {
            const double u = patch.a + (patch.b - patch.a) * unit(rng);
            const double v = patch.c + (patch.d - patch.c) * unit(rng);
            const T tu = T(u), tv = T(v);
            SurfBasis<T> b0;
            SurfBasis<T>::CalcBasis(b0, patch.U, patch.V, tu, tv);
            Vec3<T> S;
            EvalPnt(b0, S, patch.net);
            EXPECT_LT(Dist(ToD(S), patch.Der(0, 0, u, v)), this->Tol() * 100) << c.p << c.q;
            SurfBasisDer1<T> b1;
            SurfBasisDer1<T>::CalcBasis(b1, patch.U, patch.V, tu, tv);
            SurfDerMatrix<T, 2> m1;
            CalcDerMatrix1(b1, m1, patch.net);
            SurfBasisDer2<T> b2;
            SurfBasisDer2<T>::CalcBasis(b2, patch.U, patch.V, tu, tv);
            SurfDerMatrix<T, 3> m2;
            CalcDerMatrix2(b2, m2, patch.net);
            for (int i = 0; i <= 2; i++)
                for (int j = 0; i + j <= 2; j++) {
                    const V3d want = patch.Der(i, j, u, v);
                    const double tol = this->Tol() * 10 * (10 + want.Length());
                    EXPECT_LT(Dist(ToD(m2.Get(i, j)), want), tol) << c.p << c.q << " " << i << j;
                    if (i + j <= 1) {
                        EXPECT_LT(Dist(ToD(m1.Get(i, j)), want), tol) << c.p << c.q << " " << i << j;
                    }
                }
        }
    }
}

// A3.6 in the order the sums are documented: per column s the U sums of
// every row k from zero in index order, then per (k, l) the V sum of those.
template <class Pos, class T, int R, class P>
void ReferenceSums(const SegBasisRows<T, R>& bu, const SegBasisRows<T, R>& bv, const DynamicGrid<P>& net,
                   Pos (&H)[R][R])
{
    const int p = bu.m_degree, q = bv.m_degree;
    Pos t[R][4];
    for (int s = 0; s <= q; s++)
        for (int k = 0; k < R; k++) {
            t[k][s] = Pos{};
            for (int r = 0; r <= p; r++)
                t[k][s] += RefinePos(net.Get(bu.m_first_cp + r, bv.m_first_cp + s)) * bu.Get(k).Get(r);
        }
    for (int k = 0; k < R; k++)
        for (int l = 0; k + l < R; l++) {
            H[k][l] = Pos{};
            for (int s = 0; s <= q; s++)
                H[k][l] += t[k][s] * bv.Get(l).Get(s);
        }
}

template <class T>
bool SameBits(const Vec3<T>& a, const Vec3<T>& b)
{
    return std::memcmp(&a.x, &b.x, sizeof(T)) == 0 && std::memcmp(&a.y, &b.y, sizeof(T)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(T)) == 0;
}

// The sums over bicubic blocks, unrolled at their degrees, against the
// documented order bit for bit: plain and weighted nets (the rational finish
// A4.4 from the reference's homogeneous sums), first and second derivatives
// and the homogeneous ones up to order 3, on clamped and periodic knots, at
// the ends, on knots and inside the spans.
TYPED_TEST(SurfBasisT, BicubicSumsFollowTheDocumentedOrderBitForBit)
{
    using T = TypeParam;
    std::mt19937_64 rng(29);
    std::uniform_real_distribution<double> unit(0, 1), weight(0.3, 3);
    const auto pos = RandomNetPos(7, 6, 3, 0, rng);
    DynamicGrid<PntP<T>> plain;
    FillNet(plain, pos);
    DynamicGrid<PntPw<T>> weighted;
    weighted.Alloc(7, 6);
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 6; j++) {
            weighted.GetM(i, j).Alloc(plain.Get(i, j).m_pos, -1);
            weighted.GetM(i, j).ChangeWeight(T(weight(rng)));
        }
    BKnot<T> clampedU, periodicU, V;
    FillRandomClampedKnots(clampedU, 3, 7, 0, 1, rng);
    FillPeriodicKnots(periodicU, 3, {0.5, 1, 0.25, 0.8}, -1);
    FillRandomClampedKnots(V, 3, 6, -2, 2, rng);
    for (const BKnot<T>* U : {&clampedU, &periodicU}) {
        const T u0 = U->Get(3), u1 = U->Get(U->Count() - 4), v0 = V.Get(3), v1 = V.Get(V.Count() - 4);
        std::vector<std::pair<T, T>> params{{u0, v0}, {u1, v1}, {u0, v1}, {U->Get(5), V.Get(4)}};
        for (int k = 0; k < 30; k++)
            params.push_back({u0 + (u1 - u0) * T(unit(rng)), v0 + (v1 - v0) * T(unit(rng))});
        for (const auto& [u, v] : params) {
            const std::string at = std::to_string(double(u)) + ", " + std::to_string(double(v));
            SurfBasisDer1<T> b1;
            SurfBasisDer1<T>::CalcBasis(b1, *U, V, u, v);
            SurfBasisDer2<T> b2;
            SurfBasisDer2<T>::CalcBasis(b2, *U, V, u, v);
            SurfDerMatrix<T, 2> m1;
            SurfDerMatrix<T, 3> m2;
            Vec3<T> H1[2][2], H2[3][3];
            CalcDerMatrix1(b1, m1, plain);
            CalcDerMatrix2(b2, m2, plain);
            ReferenceSums(b1.m_u, b1.m_v, plain, H1);
            ReferenceSums(b2.m_u, b2.m_v, plain, H2);
            for (int k = 0; k < 3; k++)
                for (int l = 0; k + l < 3; l++) {
                    if (k + l < 2) {
                        EXPECT_TRUE(SameBits(m1.Get(k, l), H1[k][l])) << "plain, order 1, " << k << l << " at " << at;
                    }
                    EXPECT_TRUE(SameBits(m2.Get(k, l), H2[k][l])) << "plain, order 2, " << k << l << " at " << at;
                }

            Vec4<T> W1[2][2], W2[3][3];
            CalcDerMatrix1(b1, m1, weighted);
            CalcDerMatrix2(b2, m2, weighted);
            ReferenceSums(b1.m_u, b1.m_v, weighted, W1);
            ReferenceSums(b2.m_u, b2.m_v, weighted, W2);
            Vec3<T> A1[2][2], A2[3][3], S1[2][2], S2[3][3];
            T w1[2][2], w2[3][3];
            for (int k = 0; k < 3; k++)
                for (int l = 0; k + l < 3; l++) {
                    A2[k][l] = Vec3<T>(W2[k][l].x, W2[k][l].y, W2[k][l].z);
                    w2[k][l] = W2[k][l].w;
                    if (k + l < 2) {
                        A1[k][l] = Vec3<T>(W1[k][l].x, W1[k][l].y, W1[k][l].z);
                        w1[k][l] = W1[k][l].w;
                    }
                }
            CalcRatSurDers<1>(A1, w1, S1);
            CalcRatSurDers<2>(A2, w2, S2);
            for (int k = 0; k < 3; k++)
                for (int l = 0; k + l < 3; l++) {
                    if (k + l < 2) {
                        EXPECT_TRUE(SameBits(m1.Get(k, l), S1[k][l])) << "weighted, order 1, " << k << l << " at " << at;
                    }
                    EXPECT_TRUE(SameBits(m2.Get(k, l), S2[k][l])) << "weighted, order 2, " << k << l << " at " << at;
                }

            SegBasisRows<T, 4> bu, bv;
            SegBasis<T>::CalcRows(bu, 3, *U, u);
            SegBasis<T>::CalcRows(bv, 3, V, v);
            Vec4<T> W3[4][4];
            ReferenceSums(bu, bv, weighted, W3);
            Vec3<T> A[4][4];
            T w[4][4];
            CalcSurDersPwFnc(*U, V, weighted, 3, A, w, u, v);
            for (int k = 0; k < 4; k++)
                for (int l = 0; k + l < 4; l++) {
                    EXPECT_TRUE(SameBits(A[k][l], Vec3<T>(W3[k][l].x, W3[k][l].y, W3[k][l].z)) &&
                                std::memcmp(&w[k][l], &W3[k][l].w, sizeof(T)) == 0)
                        << "homogeneous, order 3, " << k << l << " at " << at;
                }
        }
    }
}

// A random bicubic net of several spans: the drag lands the surface point on
// the target, moves only the items of the span, keeps every store index, and
// a target already reached moves nothing.
TYPED_TEST(SurfBasisT, DragNetPntsReachesItsTarget)
{
    using T = TypeParam;
    std::mt19937_64 rng(5);
    DynamicGrid<PntP<T>> net;
    FillNet(net, RandomNetPos(7, 6, 0, 0, rng));
    for (int u = 0; u < 7; u++)
        for (int v = 0; v < 6; v++)
            net.GetM(u, v).m_pnt = u == 3 && v == 2 ? -1 : 100 + 10 * u + v;
    BKnot<T> U, V;
    FillRandomClampedKnots(U, 3, 7, 0, 1, rng);
    FillRandomClampedKnots(V, 3, 6, 0, 2, rng);
    const T u = T(0.43), v = T(1.1);
    SurfBasis<T> b;
    SurfBasis<T>::CalcBasis(b, U, V, u, v);
    Vec3<T> S;
    EvalPnt(b, S, net);
    const Vec3<T> target = S + Vec3<T>(T(0.3), T(-1.2), T(2));
    DynamicGrid<PntP<T>> before;
    before.Set(net);

    const T moved = DragNetPnts(b, net, target);
    EXPECT_NEAR(double(moved), (ToD(target) - ToD(S)).Length(), 10 * this->Tol());
    Vec3<T> after;
    EvalPnt(b, after, net);
    EXPECT_LT(Dist(ToD(after), ToD(target)), 20 * this->Tol());
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 6; j++) {
            const bool in_span = i >= b.m_u.m_first_cp && i <= b.m_u.m_first_cp + 3 && j >= b.m_v.m_first_cp &&
                                 j <= b.m_v.m_first_cp + 3;
            EXPECT_EQ(net.Get(i, j).m_pnt, before.Get(i, j).m_pnt);
            EXPECT_EQ(net.Get(i, j).m_pos == before.Get(i, j).m_pos, !in_span) << i << " " << j;
        }

    before.Set(net);
    EXPECT_EQ(DragNetPnts(b, net, after), T(0));
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 6; j++)
            EXPECT_EQ(net.Get(i, j).m_pos, before.Get(i, j).m_pos);
}

TEST(SurfBasis, NetSmallerThanItsKnotsStops)
{
    DynamicGrid<PntP<double>> net;
    FillNet<double>(net, {{V3d(0, 0, 0), V3d(0, 1, 0)}, {V3d(1, 0, 0), V3d(1, 1, 0)}});
    BKnot<double> U, V;
    FillKnotVector(U, 2, {0, 0, 0, 1, 1, 1});
    FillKnotVector(V, 1, {0, 0, 1, 1});
    SurfBasis<double> b;
    SurfBasis<double>::CalcBasis(b, U, V, 0.5, 0.5);
    Vec3<double> S;
    EXPECT_ASRT(EvalPnt(b, S, net), "Get", "IsValidI(indexU, indexV)");
}

} // namespace

} // namespace SurfBasis_test

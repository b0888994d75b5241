#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Knot/SurfKnotFnc.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/NetTesting.h"

namespace SurfKnotFnc_test {

namespace {

using namespace orbak_testing;
using V3d = Vec3<double>;

template <class T>
class SurfKnotT : public ::testing::Test {
public:
    static double Tol() { return std::is_same_v<T, float> ? 1e-4 : 1e-11; }
};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SurfKnotT, Reals);

template <class T>
V3d Eval(const DynamicGrid<PntP<T>>& net, const BKnot<T>& U, const BKnot<T>& V, double u, double v)
{
    SurfBasis<T> b;
    SurfBasis<T>::CalcBasis(b, U, V, T(u), T(v));
    Vec3<T> S;
    EvalPnt(b, S, net);
    return V3d(S.x, S.y, S.z);
}

// Item k along the direction of the insertion and i across it.
template <class T>
const PntP<T>& Along(const DynamicGrid<PntP<T>>& net, int dir, int k, int i)
{
    return dir == 0 ? net.Get(k, i) : net.Get(i, k);
}

TYPED_TEST(SurfKnotT, MiddleOfAClampedCubicGivesTheAveragesOfNeighbours)
{
    using T = TypeParam;
    std::mt19937_64 rng(3);
    for (int dir = 0; dir < 2; dir++) {
        DynamicGrid<PntP<T>> net;
        FillNet(net, RandomNetPos(dir == 0 ? 4 : 3, dir == 0 ? 3 : 4, 0, 0, rng));
        for (int u = 0; u < net.CountU(); u++)
            for (int v = 0; v < net.CountV(); v++)
                net.GetM(u, v).m_pnt = 10 * u + v;
        DynamicGrid<PntP<T>> old;
        old.Set(net);
        BKnot<T> cubic;
        FillKnotVector(cubic, 3, {0, 0, 0, 0, 1, 1, 1, 1});
        if (dir == 0)
            InsertKnotU(net, cubic, T(0.5), 1);
        else
            InsertKnotV(net, cubic, T(0.5), 1);

        ASSERT_EQ(cubic.Count(), 9);
        const double want[] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
        for (int k = 0; k < 9; k++)
            EXPECT_EQ(cubic.Get(k), T(want[k]));
        EXPECT_EQ(dir == 0 ? net.CountU() : net.CountV(), 5);
        EXPECT_EQ(dir == 0 ? net.CountV() : net.CountU(), 3);
        for (int i = 0; i < 3; i++) {
            EXPECT_TRUE(Along(net, dir, 0, i).IsEqual(Along(old, dir, 0, i)));
            EXPECT_TRUE(Along(net, dir, 4, i).IsEqual(Along(old, dir, 3, i)));
            for (int k = 1; k <= 3; k++) {
                const PntP<T>& q = Along(net, dir, k, i);
                EXPECT_EQ(q.m_pos, (Along(old, dir, k - 1, i).m_pos + Along(old, dir, k, i).m_pos) * T(0.5))
                    << dir << " " << k << " " << i;
                EXPECT_EQ(q.Pnt(), -1);
                EXPECT_TRUE(q.Uv().IsEmpty());
            }
        }
    }
}

// Knot vector of a direction: clamped with random spacings, or periodic
// with its valid range starting at 0.37.
template <class T>
void MakeKnots(BKnot<T>& K, bool closed, int p, int distinct, std::mt19937_64& rng)
{
    if (!closed) {
        FillRandomClampedKnots(K, p, distinct, -0.5, 2, rng);
        return;
    }
    std::uniform_real_distribution<double> step(0.3, 1.1);
    std::vector<double> spans(distinct);
    for (double& s : spans)
        s = step(rng);
    FillPeriodicKnots(K, p, spans, 0.37);
}

template <class T>
void ExpectRepeats(const DynamicGrid<PntP<T>>& net, int dir, int p)
{
    const int n = dir == 0 ? net.CountU() : net.CountV();
    const int across = dir == 0 ? net.CountV() : net.CountU();
    for (int j = 0; j < p; j++)
        for (int i = 0; i < across; i++)
            EXPECT_TRUE(Along(net, dir, n - p + j, i).IsEqual(Along(net, dir, j, i))) << dir << " " << j << " " << i;
}

template <class T>
void ExpectPeriodic(const BKnot<T>& K, double tol)
{
    const int p = K.Degree(), n = K.Count();
    const double period = double(K.Get(n - p - 1)) - double(K.Get(p));
    for (int i = 0; i < p; i++) {
        EXPECT_NEAR(double(K.Get(n - p + i)) - double(K.Get(p + 1 + i)), period, tol);
        EXPECT_NEAR(double(K.Get(n - 2 * p - 1 + i)) - double(K.Get(i)), period, tol);
    }
}

// Values inside the valid range (as fractions of it, -1 for the first inner
// knot, which then has multiplicity 2) inserted along both directions keep
// the surface; a closed direction keeps its repeats and periodic knots, also
// for values in its first and last span, where the knot ends are rebuilt.
TYPED_TEST(SurfKnotT, InsertionKeepsTheSurface)
{
    using T = TypeParam;
    const struct {
        bool closedU, closedV;
        int p, q;
        std::vector<double> fu, fv;
    } cases[] = {
        {false, false, 3, 3, {0.5, -1, 0.02, 0.97}, {0.3, -1}},
        {false, false, 2, 1, {0.6}, {0.01, 0.99}},
        {true, false, 3, 2, {0.02, 0.5, 0.99, -1}, {0.4}},
        {false, true, 2, 3, {0.7}, {0.995, 0.01, -1}},
        {true, true, 3, 3, {0.01, 0.98}, {0.5, 0.02}},
    };
    std::mt19937_64 rng(17);
    for (const auto& c : cases) {
        const int du = 5, dv = 5;
        const int nu = du + (c.closedU ? c.p : 0), nv = dv + (c.closedV ? c.q : 0);
        BKnot<T> U, V;
        MakeKnots(U, c.closedU, c.p, c.closedU ? du : nu, rng);
        MakeKnots(V, c.closedV, c.q, c.closedV ? dv : nv, rng);
        DynamicGrid<PntP<T>> net;
        FillNet(net, RandomNetPos(nu, nv, c.closedU ? c.p : 0, c.closedV ? c.q : 0, rng));
        const double u0 = U.Get(c.p), u1 = U.Get(U.Count() - c.p - 1);
        const double v0 = V.Get(c.q), v1 = V.Get(V.Count() - c.q - 1);
        std::vector<V3d> before;
        for (int i = 0; i <= 8; i++)
            for (int j = 0; j <= 8; j++)
                before.push_back(Eval(net, U, V, u0 + (u1 - u0) * i / 8, v0 + (v1 - v0) * j / 8));

        for (double f : c.fu)
            InsertKnotU(net, U, f < 0 ? U.Get(c.p + 1) : T(u0 + (u1 - u0) * f), int(c.fu.size()));
        for (double f : c.fv)
            InsertKnotV(net, V, f < 0 ? V.Get(c.q + 1) : T(v0 + (v1 - v0) * f), int(c.fv.size()));

        ASSERT_EQ(net.CountU(), nu + int(c.fu.size()));
        ASSERT_EQ(net.CountV(), nv + int(c.fv.size()));
        ASSERT_EQ(U.Count(), net.CountU() + c.p + 1);
        ASSERT_EQ(V.Count(), net.CountV() + c.q + 1);
        EXPECT_EQ(U.IsClosed(), c.closedU);
        EXPECT_EQ(V.IsClosed(), c.closedV);
        // The valid ranges stay.
        EXPECT_NEAR(double(U.Get(c.p)), u0, this->Tol());
        EXPECT_NEAR(double(V.Get(V.Count() - c.q - 1)), v1, this->Tol());
        int k = 0;
        for (int i = 0; i <= 8; i++)
            for (int j = 0; j <= 8; j++, k++) {
                const V3d S = Eval(net, U, V, u0 + (u1 - u0) * i / 8, v0 + (v1 - v0) * j / 8);
                EXPECT_LT((S - before[k]).Length(), 20 * this->Tol()) << c.p << c.q << " " << i << " " << j;
            }
        if (c.closedU) {
            ExpectRepeats(net, 0, c.p);
            ExpectPeriodic(U, this->Tol());
        }
        if (c.closedV) {
            ExpectRepeats(net, 1, c.q);
            ExpectPeriodic(V, this->Tol());
        }
    }
}

// Inserting a value and removing its knot again gives back the net and the
// knots, along U and along V (on the transposed net), open and closed.
TYPED_TEST(SurfKnotT, RemovalAfterInsertionRestoresTheNet)
{
    using T = TypeParam;
    const struct {
        int axis;
        bool closed;
        double f;
    } cases[] = {{0, false, 0.45}, {1, false, 0.45}, {1, false, 0.03}, {0, true, 0.6}, {1, true, 0.01}};
    std::mt19937_64 rng(23);
    for (const auto& c : cases) {
        const int p = 3, distinct = 6;
        const int n = distinct + (c.closed ? p : 0);
        BKnot<T> K;
        MakeKnots(K, c.closed, p, c.closed ? distinct : n, rng);
        DynamicGrid<PntP<T>> net;
        const int rep = c.closed ? p : 0;
        FillNet(net, c.axis == 0 ? RandomNetPos(n, 4, rep, 0, rng) : RandomNetPos(4, n, 0, rep, rng));
        // A repeat names the store point of the item it repeats.
        const int du = net.CountU() - (c.axis == 0 ? rep : 0), dv = net.CountV() - (c.axis == 1 ? rep : 0);
        for (int u = 0; u < net.CountU(); u++)
            for (int v = 0; v < net.CountV(); v++)
                net.GetM(u, v).m_pnt = 1000 + 10 * (u % du) + v % dv;
        DynamicGrid<PntP<T>> old;
        old.Set(net);
        const BKnot<T> oldK(K);

        const T t = T(K.Get(p) + (K.Get(K.Count() - p - 1) - K.Get(p)) * c.f);
        if (c.axis == 0)
            InsertKnotU(net, K, t, 1);
        else
            InsertKnotV(net, K, t, 1);
        int r = 0;
        while (K.Get(r) != t)
            r++;
        RemoveSurKnotFnc(net, K, c.axis, r);

        ASSERT_EQ(net.CountU(), old.CountU());
        ASSERT_EQ(net.CountV(), old.CountV());
        ASSERT_EQ(K.Count(), oldK.Count());
        for (int k = 0; k < K.Count(); k++)
            EXPECT_NEAR(double(K.Get(k)), double(oldK.Get(k)), this->Tol()) << k;
        for (int u = 0; u < net.CountU(); u++)
            for (int v = 0; v < net.CountV(); v++) {
                const Vec3<T> d = net.Get(u, v).m_pos - old.Get(u, v).m_pos;
                EXPECT_LT(double(d.Length()), 10 * this->Tol()) << c.axis << c.closed << " " << u << " " << v;
            }
        // In an open direction the first item lies outside both blends and
        // keeps its reference; a closed one may get it back from a blend.
        if (c.closed)
            ExpectRepeats(net, c.axis, p);
        else
            EXPECT_EQ(net.Get(0, 0).Pnt(), old.Get(0, 0).Pnt());
    }
}

TEST(SurfKnot, RemovalPreconditionsStop)
{
    DynamicGrid<PntP<double>> net;
    std::mt19937_64 rng(1);
    FillNet(net, RandomNetPos(5, 5, 0, 0, rng));
    BKnot<double> K;
    FillKnotVector(K, 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    EXPECT_ASRT(RemoveSurKnotFnc(net, K, 0, -1), "RemoveSurKnotFnc", "r>=0");
    EXPECT_ASRT(RemoveSurKnotFnc(net, K, 2, 4), "RemoveSurKnotFnc", "major_axis>=0 && major_axis<2");
}

} // namespace

} // namespace SurfKnotFnc_test

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasisGrid.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"
#include "testing/NetTesting.h"

namespace SurfBasisGrid_test {

namespace {

using namespace orbak_testing;

template <class T>
class SurfBasisGridT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SurfBasisGridT, Reals);

template <class T>
bool SameBits(const Vec3<T>& a, const Vec3<T>& b)
{
    return std::memcmp(&a.x, &b.x, sizeof(T)) == 0 && std::memcmp(&a.y, &b.y, sizeof(T)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(T)) == 0;
}

// Knots of n control points of degree p, clamped or periodic, at random spacings.
template <class T>
void FillKnots(BKnot<T>& K, int p, int n, bool periodic, std::mt19937_64& rng)
{
    if (!periodic) {
        FillRandomClampedKnots(K, p, n, -1.5, 2.0, rng);
        return;
    }
    std::uniform_real_distribution<double> step(0.2, 1.2);
    std::vector<double> spans(n - p);
    for (double& s : spans)
        s = step(rng);
    FillPeriodicKnots(K, p, spans, -0.5);
}

// Parameters of the valid range: random ones, its knot values and both
// ends, in random order with repeats.
template <class T>
std::vector<T> SomeParams(const BKnot<T>& K, int count, std::mt19937_64& rng)
{
    const T a = K.Get(K.Degree());
    const T b = K.Get(K.Count() - K.Degree() - 1);
    std::vector<T> t;
    for (int i = K.Degree(); i < K.Count() - K.Degree(); i++)
        t.push_back(K.Get(i));
    std::uniform_real_distribution<double> in(0, 1);
    while (int(t.size()) < count)
        t.push_back(a + (b - a) * T(in(rng)));
    t.resize(count);
    t[0] = a;
    t[count - 1] = b;
    if (count > 3) {
        t[1] = t[2];
        std::shuffle(t.begin() + 1, t.end() - 1, rng);
    }
    if (count % 2 == 0)
        std::sort(t.begin(), t.end());
    return t;
}

// Every marked grid point against EvalPnt at the same pair, bit for bit, on
// nets of PntP and PntPw (unit and random weights), both from the knots and
// over bases made beforehand; unmarked entries stay.
TYPED_TEST(SurfBasisGridT, EachPointIsEvalPntsBitForBit)
{
    using T = TypeParam;
    std::mt19937_64 rng(23);
    std::uniform_int_distribution<int> deg(1, 3), flip(0, 1), count(1, 45);
    std::uniform_real_distribution<double> weight(0.3, 3.0);
    const Vec3<T> untouched(T(7777), T(-7777), T(7777));
    int compared = 0;
    for (int trial = 0; trial < 60; trial++) {
        const int p = deg(rng);
        const int q = deg(rng);
        const bool perU = flip(rng) == 1;
        const bool perV = flip(rng) == 1;
        // Wide nets now and then, so that blocks of v values weigh more
        // columns than are shared.
        const int nU = p + 1 + std::uniform_int_distribution<int>(0, 6)(rng);
        const int nV = q + 1 + std::uniform_int_distribution<int>(0, trial % 4 == 0 ? 70 : 6)(rng);
        BKnot<T> U;
        BKnot<T> V;
        FillKnots(U, p, perU ? nU + p : nU, perU, rng);
        FillKnots(V, q, perV ? nV + q : nV, perV, rng);
        const int cU = U.Count() - p - 1;
        const int cV = V.Count() - q - 1;
        DynamicGrid<PntP<T>> net;
        FillNet(net, RandomNetPos(cU, cV, perU ? p : 0, perV ? q : 0, rng));
        DynamicGrid<PntPw<T>> netW;
        netW.Alloc(cU, cV);
        for (int i = 0; i < cU; i++)
            for (int j = 0; j < cV; j++) {
                netW.GetM(i, j).Alloc(net.Get(i, j).m_pos, -1);
                if (trial % 2 == 1)
                    netW.GetM(i, j).ChangeWeight(T(weight(rng)));
            }
        const std::vector<T> u = SomeParams(U, count(rng), rng);
        const std::vector<T> v = SomeParams(V, count(rng), rng);
        const int nu = int(u.size());
        const int nv = int(v.size());
        std::vector<char> mark(nu * nv);
        for (char& m : mark)
            m = char(flip(rng));
        bool want[45 * 45];
        for (int k = 0; k < nu * nv; k++)
            want[k] = mark[k] != 0;
        const bool all = trial % 3 == 0;
        std::vector<Vec3<T>> out(nu * nv, untouched);
        std::vector<Vec3<T>> outW(nu * nv, untouched);
        EvalPntGrid(out.data(), U, V, net, u.data(), nu, v.data(), nv, all ? nullptr : want);
        EvalPntGrid(outW.data(), U, V, netW, u.data(), nu, v.data(), nv, all ? nullptr : want);
        std::vector<SegBasis<T>> bu(nu), bv(nv);
        for (int i = 0; i < nu; i++)
            SegBasis<T>::CalcBasis(bu[i], U, u[i]);
        for (int j = 0; j < nv; j++)
            SegBasis<T>::CalcBasis(bv[j], V, v[j]);
        std::vector<Vec3<T>> outB(nu * nv, untouched);
        std::vector<Vec3<T>> outBW(nu * nv, untouched);
        EvalPntGrid(outB.data(), net, bu.data(), nu, bv.data(), nv, all ? nullptr : want);
        EvalPntGrid(outBW.data(), netW, bu.data(), nu, bv.data(), nv, all ? nullptr : want);
        for (int j = 0; j < nv; j++)
            for (int i = 0; i < nu; i++) {
                const int k = j * nu + i;
                if (!all && !want[k]) {
                    ASSERT_TRUE(SameBits(out[k], untouched) && SameBits(outW[k], untouched)) << trial;
                    ASSERT_TRUE(SameBits(outB[k], untouched) && SameBits(outBW[k], untouched)) << trial;
                    continue;
                }
                SurfBasis<T> b;
                SurfBasis<T>::CalcBasis(b, U, V, u[i], v[j]);
                Vec3<T> ref;
                EvalPnt(b, ref, net);
                ASSERT_TRUE(SameBits(out[k], ref)) << "trial " << trial << " at " << u[i] << ", " << v[j];
                ASSERT_TRUE(SameBits(outB[k], ref)) << "made bases, trial " << trial << " at " << u[i] << ", " << v[j];
                EvalPnt(b, ref, netW);
                ASSERT_TRUE(SameBits(outW[k], ref)) << "weighted trial " << trial << " at " << u[i] << ", " << v[j];
                ASSERT_TRUE(SameBits(outBW[k], ref))
                    << "made bases, weighted trial " << trial << " at " << u[i] << ", " << v[j];
                compared++;
            }
    }
    EXPECT_GT(compared, 10000);
}

} // namespace

} // namespace SurfBasisGrid_test

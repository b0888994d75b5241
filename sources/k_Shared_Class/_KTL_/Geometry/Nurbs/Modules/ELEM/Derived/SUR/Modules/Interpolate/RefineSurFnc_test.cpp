#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/RefineSurFnc.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace RefineSurFnc_test {

namespace {

using orbak_testing::FillKnotVector;

template <class T>
const Vec4<T>& Hom(const Vec4<T>& p)
{
    return p;
}
template <class T>
const Vec4<T>& Hom(const PntPw<T>& p)
{
    return p.m_posw;
}
template <class T>
void SetHom(Vec4<T>& p, const Vec4<T>& h)
{
    p = h;
}
template <class T>
void SetHom(PntPw<T>& p, const Vec4<T>& h)
{
    p.m_posw = h;
}

template <class Item>
struct RealOf;
template <class T>
struct RealOf<Vec4<T>> {
    using type = T;
};
template <class T>
struct RealOf<PntPw<T>> {
    using type = T;
};

// The homogeneous surface point of net over U x V.
template <class Item, class T>
Vec4<T> EvalSur(const DynamicGrid<Item>& net, const BKnot<T>& U, const BKnot<T>& V, T u, T v)
{
    const int su = U.FindSpan(u), sv = V.FindSpan(v);
    T Nu[4], Nv[4];
    BKnot<T>::BasisFunsP(Nu, su, U, u);
    BKnot<T>::BasisFunsP(Nv, sv, V, v);
    Vec4<T> s(0, 0, 0, 0);
    for (int i = 0; i <= U.m_p; i++)
        for (int j = 0; j <= V.m_p; j++)
            s += Hom(net.Get(su - U.m_p + i, sv - V.m_p + j)) * (Nu[i] * Nv[j]);
    return s;
}

template <class T>
double Gap(const Vec4<T>& a, const Vec4<T>& b)
{
    const Vec4<T> d = a - b;
    return std::max({std::fabs(double(d.x)), std::fabs(double(d.y)), std::fabs(double(d.z)), std::fabs(double(d.w))});
}

// A rational net of 6 x 6 over a cubic U with inner knots .3 and .6 and a
// quadratic V with inner knots .25, .5 and .75; store points u * 100 + v,
// each with a UV interval.
template <class Item, class T>
void MakeNet(DynamicGrid<Item>& P, BKnot<T>& U, BKnot<T>& V)
{
    FillKnotVector(U, 3, {0, 0, 0, 0, .3, .6, 1, 1, 1, 1});
    FillKnotVector(V, 2, {0, 0, 0, .25, .5, .75, 1, 1, 1});
    std::mt19937_64 rng(21);
    std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
    P.Alloc(6, 6);
    for (int u = 0; u < 6; u++) {
        for (int v = 0; v < 6; v++) {
            const T w = T(weight(rng));
            Item& item = P.GetM(u, v);
            SetHom(item, Vec4<T>(T(coord(rng)) * w, T(coord(rng)) * w, T(coord(rng)) * w, w));
            if constexpr (std::is_same_v<Item, PntPw<T>>) {
                item.m_pnt = u * 100 + v;
                item.m_duv = Interval(u, v + 1);
            }
        }
    }
}

template <class T>
void Fill(DynamicArray<T>& X, std::initializer_list<double> values)
{
    for (double x : values)
        X.AddItemToArray(T(x), 8);
}

template <class Item>
class RefineSur : public ::testing::Test {};
using ItemTypes = ::testing::Types<Vec4<double>, Vec4<float>, PntPw<double>, PntPw<float>>;
TYPED_TEST_SUITE(RefineSur, ItemTypes);

// In either direction: the knots are the merged list, the net grows by the
// list's count and the surface stays where it was; a value listed p times
// into a simple knot makes the iso line there a control line.
TYPED_TEST(RefineSur, RefinedNetKeepsTheSurface)
{
    using Item = TypeParam;
    using T = typename RealOf<Item>::type;
    const double tol = sizeof(T) == 8 ? 1e-12 : 2e-5;
    const std::vector<std::vector<double>> lists = {{0.1}, {0.3}, {0.05, 0.3, 0.3, 0.3, 0.5, 0.95}, {0.6, 0.7, 0.7}};
    for (const bool inU : {true, false}) {
        for (const auto& list : lists) {
            DynamicGrid<Item> P, Q;
            BKnot<T> U, V, bar;
            MakeNet(P, U, V);
            DynamicArray<T> X;
            for (double x : list)
                X.AddItemToArray(T(x), 8);
            const BKnot<T>& K = inU ? U : V;
            ASSERT_TRUE(inU ? RefineSurKnotU_Legacy(Q, bar, P, U, X) : RefineSurKnotV_Legacy(Q, bar, P, V, X));
            std::vector<T> merged(K.m_array, K.m_array + K.Count());
            merged.insert(merged.end(), X.m_array, X.m_array + X.Count());
            std::sort(merged.begin(), merged.end());
            EXPECT_EQ(bar.m_p, K.m_p);
            ASSERT_EQ(bar.Count(), int(merged.size()));
            for (int i = 0; i < bar.Count(); i++)
                EXPECT_EQ(bar.Get(i), merged[i]) << i;
            ASSERT_EQ(Q.CountU(), P.CountU() + (inU ? X.Count() : 0));
            ASSERT_EQ(Q.CountV(), P.CountV() + (inU ? 0 : X.Count()));
            const BKnot<T>& QU = inU ? bar : U;
            const BKnot<T>& QV = inU ? V : bar;
            for (int a = 0; a <= 10; a++)
                for (int b = 0; b <= 10; b++) {
                    const T u = T(a) / 10, v = T(b) / 10;
                    EXPECT_LE(Gap(EvalSur(Q, QU, QV, u, v), EvalSur(P, U, V, u, v)), tol) << u << " " << v;
                }
            // 0.3 four times over: the iso line at 0.3 is control line k - 1,
            // k the first knot at 0.3.
            if (list.size() == 6) {
                const int k = int(std::find(merged.begin(), merged.end(), T(0.3)) - merged.begin());
                for (int b = 0; b <= 10; b++) {
                    const T t = T(b) / 10;
                    const Vec4<T> S = inU ? EvalSur(Q, QU, QV, T(0.3), t) : EvalSur(Q, QU, QV, t, T(0.3));
                    Vec4<T> line(0, 0, 0, 0);
                    const BKnot<T>& other = inU ? V : U;
                    const int s = other.FindSpan(t);
                    T N[4];
                    BKnot<T>::BasisFunsP(N, s, other, t);
                    for (int i = 0; i <= other.m_p; i++)
                        line += Hom(inU ? Q.Get(k - 1, s - other.m_p + i) : Q.Get(s - other.m_p + i, k - 1)) * N[i];
                    EXPECT_LE(Gap(S, line), tol) << t;
                }
            }
        }
    }
}

TYPED_TEST(RefineSur, EmptyListAnswersFalseAndCopies)
{
    using Item = TypeParam;
    using T = typename RealOf<Item>::type;
    for (const bool inU : {true, false}) {
        DynamicGrid<Item> P, Q;
        BKnot<T> U, V, bar;
        MakeNet(P, U, V);
        const DynamicArray<T> X;
        EXPECT_FALSE(inU ? RefineSurKnotU_Legacy(Q, bar, P, U, X) : RefineSurKnotV_Legacy(Q, bar, P, V, X));
        const BKnot<T>& K = inU ? U : V;
        EXPECT_EQ(bar.m_p, K.m_p);
        ASSERT_EQ(bar.Count(), K.Count());
        for (int i = 0; i < K.Count(); i++)
            EXPECT_EQ(bar.Get(i), K.Get(i));
        ASSERT_EQ(Q.CountU(), P.CountU());
        ASSERT_EQ(Q.CountV(), P.CountV());
        for (int u = 0; u < P.CountU(); u++)
            for (int v = 0; v < P.CountV(); v++) {
                EXPECT_EQ(Hom(Q.Get(u, v)), Hom(P.Get(u, v)));
                if constexpr (std::is_same_v<Item, PntPw<T>>) {
                    EXPECT_EQ(Q.Get(u, v).m_pnt, P.Get(u, v).m_pnt);
                }
            }
    }
}

template <class T>
class RefineSurPw : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RefineSurPw, RealTypes);

// Copied references keep everything, store point and UV included; blended
// ones are free. A value new to the knots, listed r times, blends p + r - 1
// lines (the second copy meets the first: the exact-zero branch copies).
TYPED_TEST(RefineSurPw, CopiedPointsKeepTheirStorePointsBlendedOnesAreFree)
{
    using T = TypeParam;
    const struct {
        double x;
        int r;
    } cases[] = {{0.1, 1}, {0.45, 2}};
    for (const auto& c : cases) {
        for (const bool inU : {true, false}) {
            DynamicGrid<PntPw<T>> P, Q;
            BKnot<T> U, V, bar;
            MakeNet(P, U, V);
            DynamicArray<T> X;
            for (int k = 0; k < c.r; k++)
                X.AddItemToArray(T(c.x), 4);
            ASSERT_TRUE(inU ? RefineSurKnotU_Legacy(Q, bar, P, U, X) : RefineSurKnotV_Legacy(Q, bar, P, V, X));
            const int p = inU ? U.m_p : V.m_p;
            std::vector<int> free_lines;
            for (int u = 0; u < Q.CountU(); u++) {
                for (int v = 0; v < Q.CountV(); v++) {
                    const PntPw<T>& q = Q.Get(u, v);
                    if (q.m_pnt >= 0) {
                        const PntPw<T>& src = P.Get(q.m_pnt / 100, q.m_pnt % 100);
                        EXPECT_EQ(q.m_posw, src.m_posw);
                        EXPECT_EQ(q.m_remap, src.m_remap);
                        EXPECT_EQ(q.m_duv.StartI(), src.m_duv.StartI());
                        EXPECT_EQ(q.m_duv.Count(), src.m_duv.Count());
                    } else {
                        EXPECT_EQ(q.m_remap, -1);
                        EXPECT_EQ(q.m_duv.StartI(), -1);
                        EXPECT_EQ(q.m_duv.Count(), 0);
                        const int line = inU ? u : v;
                        if (std::find(free_lines.begin(), free_lines.end(), line) == free_lines.end())
                            free_lines.push_back(line);
                    }
                }
            }
            // Whole lines are blended, and only they.
            EXPECT_EQ(int(free_lines.size()), p + c.r - 1) << c.x << " " << inU;
            for (int line : free_lines)
                for (int k = 0; k < (inU ? Q.CountV() : Q.CountU()); k++)
                    EXPECT_LT((inU ? Q.Get(line, k) : Q.Get(k, line)).m_pnt, 0);
        }
    }
}

TEST(RefineSur, Preconditions)
{
    DynamicGrid<Vec4<double>> P;
    BKnot<double> U, V;
    MakeNet(P, U, V);
    const struct {
        std::initializer_list<double> X;
        const char* u_expr;
        const char* v_expr;
    } cases[] = {
        {{0.5, 0.2}, "X.IsSorted()", "X.IsSorted()"},
        {{-0.1, 0.5}, "X.First()>=U.First() && X.First()<=U.Last()", "X.First()>=V.First() && X.First()<=V.Last()"},
        {{0.5, 1.1}, "X.Last()>=U.First() && X.Last()<=U.Last()", "X.Last()>=V.First() && X.Last()<=V.Last()"},
    };
    for (const auto& c : cases) {
        DynamicArray<double> X;
        Fill(X, c.X);
        DynamicGrid<Vec4<double>> Q;
        BKnot<double> bar;
        EXPECT_ASRT(RefineSurKnotU_Legacy(Q, bar, P, U, X), "RefineSurKnotU_Legacy", c.u_expr);
        EXPECT_ASRT(RefineSurKnotV_Legacy(Q, bar, P, V, X), "RefineSurKnotV_Legacy", c.v_expr);
    }
    DynamicArray<double> X;
    Fill(X, {0.5});
    DynamicGrid<Vec4<double>> used;
    used.Alloc(1, 1);
    BKnot<double> bar, used_bar;
    Fill(used_bar, {0.0});
    EXPECT_ASRT(RefineSurKnotU_Legacy(used, bar, P, U, X), "Alloc", "CountU() == 0 && CountV() == 0");
    EXPECT_ASRT(RefineSurKnotV_Legacy(used, bar, P, V, X), "Alloc", "CountU() == 0 && CountV() == 0");
    DynamicGrid<Vec4<double>> Q;
    EXPECT_ASRT(RefineSurKnotU_Legacy(Q, used_bar, P, U, X), "AllocArray", "m_count==0 && m_count_mem==0");
    EXPECT_ASRT(RefineSurKnotV_Legacy(Q, used_bar, P, V, X), "AllocArray", "m_count==0 && m_count_mem==0");
}

} // namespace

} // namespace RefineSurFnc_test

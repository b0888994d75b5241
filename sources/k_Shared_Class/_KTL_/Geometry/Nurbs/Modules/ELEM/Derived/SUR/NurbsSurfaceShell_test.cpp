#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/NurbsSurfaceTesting.h"

namespace NurbsSurfaceShell_test {

namespace {

using orbak_testing::NewNurbsSurface;

template <class T>
class Shell : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(Shell, Reals);

std::vector<double> Clamped(int p, int n)
{
    std::vector<double> k(p + 1, 0.0);
    for (int i = 1; i < n - p; i++)
        k.push_back(i);
    k.insert(k.end(), p + 1, double(n - p));
    return k;
}

std::vector<double> Uniform(int count)
{
    std::vector<double> k;
    for (int i = 0; i < count; i++)
        k.push_back(i);
    return k;
}

// One ray per store point: the surface point and unit normal at the iso
// parameters of the control point that names it.
template <class T>
DynamicArray<BRay<T>> NormalRays(const NurbsSurface<T>& s, const Points<T>& store)
{
    const int n = store.PntsArray().Count();
    DynamicArray<BRay<T>> rays;
    rays.ReAllocArray(n);
    for (int i = 0; i < n; i++)
        new (&rays.GetM(i)) BRay<T>();
    IdxItemArray<T> iu;
    IdxItemArray<T> iv;
    s.m_U.CalcIsoItems(iu, s.m_U.IsClosed());
    s.m_V.CalcIsoItems(iv, s.m_V.IsClosed());
    for (int i = 0; i < iu.Count(); i++)
        for (int j = 0; j < iv.Count(); j++) {
            BRay<T> r;
            EXPECT_TRUE(s.CalcRayNorm(r, iu.Get(i).m_t, iv.Get(j).m_t));
            rays.GetM(s.NetPntI(iu.Get(i).m_index.Int(), iv.Get(j).m_index.Int())) = r;
        }
    return rays;
}

// The control-point fit alone, pass by pass, answering each pass's largest
// distance: the oracle for what the shell must leave untouched.
template <class T>
std::vector<T> FitPasses(NurbsSurface<T>& fit, const NurbsSurface<T>& src, const DynamicArray<BRay<T>>& rays, T d,
                         int passes)
{
    IdxItemArray<T> iu;
    IdxItemArray<T> iv;
    src.m_U.CalcIsoItems(iu, src.m_U.IsClosed());
    src.m_V.CalcIsoItems(iv, src.m_V.IsClosed());
    fit.Copy(src);
    for (int u = 0; u < fit.CountU(); u++)
        for (int v = 0; v < fit.CountV(); v++) {
            fit.m_net.GetM(u, v).m_pnt = -1;
            fit.m_net.GetM(u, v).m_remap = -1;
        }
    std::vector<T> worst;
    for (int pass = 0; pass < passes; pass++) {
        T w = T(0);
        for (int i = 0; i < iu.Count(); i++)
            for (int j = 0; j < iv.Count(); j++) {
                const BRay<T>& r = rays.Get(src.NetPntI(iu.Get(i).m_index.Int(), iv.Get(j).m_index.Int()));
                w = std::max(w, NurbsSurface<T>::ReposIsoCp(fit, r.m_pnt + r.m_norm * d, iu.Get(i), iv.Get(j),
                                                            iu.Count(), iv.Count()));
            }
        worst.push_back(w);
        if (w <= T(1e-10))
            break;
    }
    return worst;
}

template <class T>
void ExpectAllFree(const NurbsSurface<T>& s)
{
    for (int u = 0; u < s.CountU(); u++)
        for (int v = 0; v < s.CountV(); v++)
            EXPECT_FALSE(s.m_net.Get(u, v).IsPnt()) << u << "," << v;
}

template <class T>
void ExpectSameNet(const NurbsSurface<T>& a, const NurbsSurface<T>& b)
{
    ASSERT_EQ(a.CountU(), b.CountU());
    ASSERT_EQ(a.CountV(), b.CountV());
    for (int u = 0; u < a.CountU(); u++)
        for (int v = 0; v < a.CountV(); v++) {
            const Vec4<T> pa = a.m_net.Get(u, v).m_posw;
            const Vec4<T> pb = b.m_net.Get(u, v).m_posw;
            EXPECT_TRUE(pa.x == pb.x && pa.y == pb.y && pa.z == pb.z && pa.w == pb.w) << u << "," << v;
        }
}

} // namespace

TYPED_TEST(Shell, BilinearMeetsEveryTargetInOnePass)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> src(NewNurbsSurface<T>(
        store, 1, {0, 0, 1, 2, 2}, 1, {0, 0, 1, 1},
        [](int i, int j) { return Vec3<T>(T(i), T(j), T(0.3 * i * j)); },
        [](int i, int j) { return 1.0 + 0.5 * ((i + j) % 2); }));
    src->AllocEdg();
    // Slanted unit directions, different per point: a bilinear net reaches any target.
    const int n = store.PntsArray().Count();
    DynamicArray<BRay<T>> rays;
    rays.ReAllocArray(n);
    for (int k = 0; k < n; k++) {
        const Vec3<T> dir = Vec3<T>(T(0.1 * k), T(-0.2), T(1)) / Vec3<T>(T(0.1 * k), T(-0.2), T(1)).Length();
        new (&rays.GetM(k)) BRay<T>(store.PntsArray().Get(k).m_pos, dir);
    }
    const T d = T(0.5);

    NurbsSurface<T> fit(store);
    const std::vector<T> worst = FitPasses(fit, *src, rays, d, 64);
    // The second pass measures only the rounding of the weighted positions;
    // a float net never gets below the 1e-10 stop and runs every pass.
    ASSERT_GE(worst.size(), 2u);
    EXPECT_GT(worst[0], T(0.4));
    const T residue = std::is_same_v<T, float> ? T(1e-6) : T(1e-15);
    EXPECT_LE(worst[1], residue);
    if constexpr (std::is_same_v<T, double>) {
        EXPECT_EQ(worst.size(), 2u);
    }

    NurbsSurface<T> shell(store);
    NurbsSurface<T>::AllocOffsetShell(shell, rays, *src, d);
    ExpectAllFree(shell);
    const T tol = std::is_same_v<T, float> ? T(1e-6) : T(1e-14);
    for (int u = 0; u < shell.CountU(); u++)
        for (int v = 0; v < shell.CountV(); v++) {
            const BRay<T>& r = rays.Get(src->NetPntI(u, v));
            const Vec3<T> want = r.m_pnt + r.m_norm * d;
            const Vec3<T> got = shell.m_net.Get(u, v).Pos();
            EXPECT_NEAR(got.x, want.x, tol);
            EXPECT_NEAR(got.y, want.y, tol);
            EXPECT_NEAR(got.z, want.z, tol);
            EXPECT_EQ(shell.Weight(u, v), src->Weight(u, v));
        }
}

TEST(Shell, ReposIsoCpAnswersZeroAndMovesNothingOnTarget)
{
    Points<double> store;
    std::unique_ptr<NurbsSurface<double>> s(NewNurbsSurface<double>(
        store, 3, Clamped(3, 6), 3, Clamped(3, 6),
        [](int i, int j) { return Vec3<double>(i, j, 0.2 * std::sin(0.7 * i + 0.4 * j)); },
        [](int, int) { return 1.0; }, false));
    IdxItemArray<double> iu;
    IdxItemArray<double> iv;
    s->m_U.CalcIsoItems(iu, false);
    s->m_V.CalcIsoItems(iv, false);
    Vec3<double> on;
    s->CalcPnt(on, iu.Get(2).m_t, iv.Get(3).m_t);
    const Vec4<double> before = s->m_net.Get(2, 3).m_posw;
    EXPECT_EQ(NurbsSurface<double>::ReposIsoCp(*s, on, iu.Get(2), iv.Get(3), 6, 6), 0.0);
    EXPECT_EQ(s->m_net.Get(2, 3).m_posw.z, before.z);
    // Off target by 0.1: the answer is measured before the move.
    EXPECT_NEAR(NurbsSurface<double>::ReposIsoCp(*s, on + Vec3<double>(0, 0, 0.1), iu.Get(2), iv.Get(3), 6, 6), 0.1,
                1e-15);
}

TEST(Shell, BicubicFitConvergesAndOpenEdgesFollowTheSourceTangents)
{
    Points<double> store;
    std::unique_ptr<NurbsSurface<double>> src(NewNurbsSurface<double>(
        store, 3, Clamped(3, 6), 3, Clamped(3, 6),
        [](int i, int j) { return Vec3<double>(i, j, 0.15 * std::sin(0.6 * i) * std::cos(0.5 * j)); },
        [](int i, int j) { return 1.0 + 0.1 * ((i + 2 * j) % 3); }));
    src->AllocEdg();
    const DynamicArray<BRay<double>> rays = NormalRays(*src, store);

    NurbsSurface<double> fit(store);
    const std::vector<double> worst = FitPasses(fit, *src, rays, 0.3, 64);
    ASSERT_LT(worst.size(), 64u);
    EXPECT_LE(worst.back(), 1e-10);

    NurbsSurface<double> shell(store);
    NurbsSurface<double>::AllocOffsetShell(shell, rays, *src, 0.3);
    ExpectAllFree(shell);
    for (int e = 0; e < 4; e++) {
        std::unique_ptr<BaseSegment<double>> a(src->CalcEdgNSeg(e));
        std::unique_ptr<BaseSegment<double>> b(shell.CalcEdgNSeg(e));
        for (const double t : {a->StartT(), a->EndT()}) {
            const Vec3<double> ta = a->CalcTan(t);
            const Vec3<double> tb = b->CalcTan(t);
            EXPECT_LT(ta.Cross(tb).Length(), 1e-12 * ta.Length() * tb.Length()) << "edge " << e;
            EXPECT_GT(ta.Dot(tb), 0.0) << "edge " << e;
        }
    }
    // The corners keep their fitted offset points.
    for (const auto& [u, v] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{0, 5}, std::pair{5, 5}}) {
        const Vec3<double> a = shell.m_net.Get(u, v).Pos();
        const Vec3<double> b = fit.m_net.Get(u, v).Pos();
        EXPECT_LT((a - b).Length(), 1e-15);
    }
}

// Closed directions: their edges are closed curves, so only the fit acts,
// and every overlap item (the corner ones too) stays a copy.
TYPED_TEST(Shell, ClosedDirectionsKeepTheFitAndTheirOverlapCopies)
{
    using T = TypeParam;
    const double pi = std::acos(-1.0);
    struct Case {
        bool closedV;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        Points<T> store;
        // Closed in U (a tube), degree 2 over 5 distinct columns; V clamped or closed.
        std::unique_ptr<NurbsSurface<T>> src(NewNurbsSurface<T>(
            store, 2, Uniform(10), 2, c.closedV ? Uniform(9) : Clamped(2, 4),
            [&](int i, int j) {
                const double a = 2 * pi * i / 5;
                const double r = 1.0 + 0.1 * j;
                return Vec3<T>(T(r * std::cos(a)), T(r * std::sin(a)), T(j));
            },
            [](int i, int j) { return 1.0 + 0.2 * ((i + j) % 2); }));
        ASSERT_TRUE(src->IsClosedU());
        ASSERT_EQ(src->IsClosedV(), c.closedV);
        src->AllocEdg();
        const DynamicArray<BRay<T>> rays = NormalRays(*src, store);

        NurbsSurface<T> fit(store);
        FitPasses(fit, *src, rays, T(0.25), 64);
        NurbsSurface<T> shell(store);
        NurbsSurface<T>::AllocOffsetShell(shell, rays, *src, T(0.25));
        ExpectAllFree(shell);
        ExpectSameNet(shell, fit);
        const int nU = shell.CountUniqueU();
        const int nV = shell.CountUniqueV();
        for (int u = 0; u < shell.CountU(); u++)
            for (int v = 0; v < shell.CountV(); v++) {
                const Vec4<T> a = shell.m_net.Get(u, v).m_posw;
                const Vec4<T> b = shell.m_net.Get(u % nU, v % nV).m_posw;
                EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << c.closedV << " " << u << "," << v;
            }
    }
}

} // namespace NurbsSurfaceShell_test

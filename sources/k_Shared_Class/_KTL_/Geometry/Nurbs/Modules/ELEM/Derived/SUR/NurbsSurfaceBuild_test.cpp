#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/CornerSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"
#include "testing/NurbsSurfaceTesting.h"
#include "testing/SurfaceTesting.h"

namespace NurbsSurfaceBuild_test {

namespace {

using orbak_testing::NewNurbsSurface;
using orbak_testing::NewQuad;

template <class T>
class SurfBuild : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SurfBuild, Reals);

template <class T>
T Tol()
{
    return std::is_same_v<T, float> ? T(2e-5) : T(1e-12);
}

// An r x c index grid over new store points at (i, j, i*j/4); close_u makes
// the last row repeat the first.
template <class T>
void FillGrid(DynamicGrid<int>& g, Points<T>& store, int r, int c, bool close_u)
{
    g.Alloc(r, c);
    for (int i = 0; i < r; i++)
        for (int j = 0; j < c; j++)
            g.GetM(i, j) = close_u && i == r - 1 ? g.Get(0, j)
                                                 : store.AddPnt(Vec3<T>(T(i), T(j), T(i * j) / T(4)));
}

// A curved bicubic-ready net: degree pU x pV over uniform clamped knots,
// nU x nV free points, varied weights.
template <class T>
NurbsSurface<T>* CurvedSurface(Points<T>& store, int pU, int nU, int pV, int nV, bool stored = false)
{
    const auto knots = orbak_testing::ClampedUniformKnots;
    return NewNurbsSurface<T>(
        store, pU, knots(pU, nU), pV, knots(pV, nV),
        [](int i, int j) { return Vec3<T>(T(i), T(j), T(std::sin(i + 0.5 * j))); },
        [](int i, int j) { return 1.0 + 0.25 * ((i + 2 * j) % 3); }, stored);
}

template <class T>
void ExpectSameSurface(const NurbsSurface<T>& a, const NurbsSurface<T>& b, T tol)
{
    for (int i = 0; i <= 6; i++)
        for (int j = 0; j <= 6; j++) {
            const T u = a.U0() + (a.U1() - a.U0()) * T(i) / T(6);
            const T v = a.V0() + (a.V1() - a.V0()) * T(j) / T(6);
            Vec3<T> pa, pb;
            a.CalcPnt(pa, u, v);
            b.CalcPnt(pb, u, v);
            EXPECT_NEAR(pa.x, pb.x, tol);
            EXPECT_NEAR(pa.y, pb.y, tol);
            EXPECT_NEAR(pa.z, pb.z, tol);
        }
}

TYPED_TEST(SurfBuild, GridPntsChooseDegreesClosureAndWeights)
{
    using T = TypeParam;
    struct Case {
        int r, c;
        bool close_u;
        int pU, pV, nU, nV;
    };
    for (const Case& k : {Case{3, 3, false, 2, 2, 3, 3}, Case{2, 2, false, 1, 1, 2, 2}, Case{3, 3, true, 2, 2, 4, 3},
                          Case{5, 4, true, 3, 3, 7, 4}}) {
        Points<T> store;
        DynamicGrid<int> g;
        FillGrid(g, store, k.r, k.c, k.close_u);
        DynamicGrid<double> w;
        w.Alloc(k.r, k.c);
        for (int i = 0; i < k.r; i++)
            for (int j = 0; j < k.c; j++)
                w.GetM(i, j) = 1.0 + 0.5 * i + 0.25 * j;
        NurbsSurface<T> s(store);
        s.AllocGridPnts(g, &w);
        SCOPED_TRACE(testing::Message() << k.r << " x " << k.c << (k.close_u ? " closed" : ""));
        EXPECT_EQ(s.IsClosedU(), k.close_u);
        EXPECT_FALSE(s.IsClosedV());
        EXPECT_EQ(s.KnotU().Degree(), k.pU);
        EXPECT_EQ(s.KnotV().Degree(), k.pV);
        ASSERT_EQ(s.CountU(), k.nU);
        ASSERT_EQ(s.CountV(), k.nV);
        for (int i = 0; i < k.nU; i++)
            for (int j = 0; j < k.nV; j++) {
                const int gi = k.close_u ? i % (k.r - 1) : i;
                const PntPw<T>& item = s.m_net.Get(i, j);
                EXPECT_EQ(item.Pnt(), g.Get(gi, j));
                EXPECT_TRUE(item.IsNotRemap());
                EXPECT_EQ(item.Uv().StartI(), -1);
                EXPECT_NEAR(item.Weight(), T(w.Get(gi, j)), Tol<T>());
                const Vec3<T> p = store.PntsArray().Get(g.Get(gi, j)).m_pos;
                EXPECT_NEAR(item.Pos().z, p.z, Tol<T>());
            }
        EXPECT_TRUE(s.Box().IsActive());
    }
}

TYPED_TEST(SurfBuild, GridPntsWithoutWeightsAreUnitAndRefuseForeignIndex)
{
    using T = TypeParam;
    Points<T> store;
    DynamicGrid<int> g;
    FillGrid(g, store, 2, 3, false);
    NurbsSurface<T> s(store);
    s.AllocGridPnts(g, nullptr);
    EXPECT_EQ(s.Weight(1, 2), T(1));
    EXPECT_EQ(s.KnotV().Degree(), 2);
    g.GetM(1, 1) = store.PntsArray().Count();
    NurbsSurface<T> bad(store);
    EXPECT_ASRT(bad.AllocGridPnts(g, nullptr), "AllocGridPnts", "index>=0 && index<store.Count()");
}

TYPED_TEST(SurfBuild, DegreeElevateKeepsTheSurface)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(CurvedSurface<T>(store, 1, 5, 2, 4, true));
    std::unique_ptr<NurbsSurface<T>> ref(CurvedSurface<T>(store, 1, 5, 2, 4, true));
    const int first = s->m_net.Get(0, 2).Pnt();
    ASSERT_TRUE(s->DegreeElevateU(3));
    EXPECT_EQ(s->KnotU().Degree(), 3);
    EXPECT_EQ(s->CountU(), s->KnotU().Count() - 4);
    EXPECT_EQ(s->CountV(), 4);
    ExpectSameSurface(*s, *ref, T(1e3) * Tol<T>());
    // The first item of every raised line keeps its store point.
    EXPECT_EQ(s->m_net.Get(0, 2).Pnt(), first);
    ASSERT_TRUE(s->DegreeElevateV(3));
    EXPECT_EQ(s->KnotV().Degree(), 3);
    EXPECT_EQ(s->CountV(), s->KnotV().Count() - 4);
    ExpectSameSurface(*s, *ref, T(1e3) * Tol<T>());
}

TYPED_TEST(SurfBuild, DegreeElevateToThePresentDegreeChangesNothing)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(CurvedSurface<T>(store, 2, 4, 3, 5));
    std::unique_ptr<NurbsSurface<T>> ref(CurvedSurface<T>(store, 2, 4, 3, 5));
    EXPECT_FALSE(s->DegreeElevateU(2));
    EXPECT_FALSE(s->DegreeElevateU(1));
    EXPECT_FALSE(s->DegreeElevateV(3));
    EXPECT_TRUE(s->IsEqual(*ref));
    EXPECT_ASRT(s->DegreeElevateU(4), "DegreeElevateSeg", "p_new<=3 && p_new>U.Degree()");
}

TYPED_TEST(SurfBuild, SwapUVTransposesAndTwiceRestores)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(CurvedSurface<T>(store, 2, 4, 3, 6));
    std::unique_ptr<NurbsSurface<T>> ref(CurvedSurface<T>(store, 2, 4, 3, 6));
    s->AllocEdg();
    s->SwapUV();
    EXPECT_TRUE(s->m_edgseg.IsEmpty());
    ASSERT_EQ(s->CountU(), 6);
    ASSERT_EQ(s->CountV(), 4);
    EXPECT_EQ(s->KnotU().Degree(), 3);
    Vec3<T> a, b;
    s->CalcPnt(a, T(1.3), T(0.7));
    ref->CalcPnt(b, T(0.7), T(1.3));
    EXPECT_NEAR(a.x, b.x, Tol<T>());
    EXPECT_NEAR(a.z, b.z, Tol<T>());
    s->SwapUV();
    EXPECT_TRUE(s->IsEqual(*ref));
    EXPECT_TRUE(s->m_edgseg.IsEmpty());
}

TYPED_TEST(SurfBuild, SwapUVCarriesTheClosedFlags)
{
    using T = TypeParam;
    Points<T> store;
    DynamicGrid<int> g;
    FillGrid(g, store, 4, 3, true);
    NurbsSurface<T> s(store);
    s.AllocGridPnts(g, nullptr);
    s.SwapUV();
    EXPECT_FALSE(s.IsClosedU());
    EXPECT_TRUE(s.IsClosedV());
}

TYPED_TEST(SurfBuild, MergeEdgFollowsTheSegmentOnBoundariesOnly)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> src(CurvedSurface<T>(store, 2, 4, 2, 3, true));
    std::unique_ptr<BaseSegment<T>> seg(src->AllocEdgSeg0());  // 4 points, like edge 0 and 2 below
    std::unique_ptr<NurbsSurface<T>> s(CurvedSurface<T>(store, 1, 4, 1, 3));
    s->MergeEdg2(*seg);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(s->m_net.Get(3 - k, 2).Pnt(), seg->P(k).Pnt());
        EXPECT_EQ(s->m_net.Get(3 - k, 2).Pw().w, seg->P(k).Pw().w);
    }
    EXPECT_EQ(s->m_net.Get(0, 0).Pnt(), -1);
    EXPECT_ASRT(s->MergeEdg1(*seg), "MergeEdg", "CountV()==seg.Count()");
    EXPECT_ASRT(s->MergeEdg0(*std::unique_ptr<BaseSegment<T>>(src->AllocEdgSeg1())), "MergeEdg",
                "CountU()==seg.Count()");

    // Closed in V: edges 0 and 2 are seams and stay.
    DynamicGrid<int> g;
    FillGrid(g, store, 3, 4, true);
    NurbsSurface<T> closed(store);
    closed.AllocGridPnts(g, nullptr);
    closed.SwapUV();  // 4 rows, V closed with 4 columns
    NurbsSurface<T> ref(store);
    ref.Copy(closed);
    ASSERT_EQ(closed.CountU(), 4);
    closed.MergeEdg0(*seg);
    closed.MergeEdg2(*seg);
    EXPECT_TRUE(closed.IsEqual(ref));
}

TYPED_TEST(SurfBuild, OpenEdgesAndOppositeParameters)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(CurvedSurface<T>(store, 2, 4, 1, 3));  // U [0, 2], V [0, 2]
    EXPECT_EQ(s->CalcOpposEdgT(0, T(0.5)), T(1.5));
    EXPECT_EQ(s->CalcOpposEdgT(3, T(0.25)), T(1.75));
    EXPECT_ASRT(s->CalcOpposEdgT(4, T(0.5)), "CalcOpposEdgT", "false");
    for (int e = 0; e < 4; e++)
        EXPECT_TRUE(s->IsOpenEdg(e));
    EXPECT_FALSE(s->IsOpenEdg(4));
    EXPECT_FALSE(s->IsOpenEdg(-1));
    DynamicGrid<int> g;
    FillGrid(g, store, 4, 3, true);
    NurbsSurface<T> closed(store);
    closed.AllocGridPnts(g, nullptr);
    EXPECT_TRUE(closed.IsOpenEdg(0));
    EXPECT_FALSE(closed.IsOpenEdg(1));
    EXPECT_TRUE(closed.IsOpenEdg(2));
    EXPECT_FALSE(closed.IsOpenEdg(3));
}

TYPED_TEST(SurfBuild, CpDivPointsOrderAndZeroNormals)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(CurvedSurface<T>(store, 2, 4, 1, 2, true));
    DynamicArray<Vec3<T>> pnts, norms;
    const auto [cu, cv] = s->CalcCpDivPoints(pnts, &norms, 2, false);
    EXPECT_EQ(cv, 2);  // fewer than 3 points: one division
    EXPECT_EQ(cu, 2 * 3 + 1);
    ASSERT_EQ(pnts.Count(), cu * cv);
    ASSERT_EQ(norms.Count(), cu * cv);
    DynamicArray<T> tu;
    s->KnotU().CalcCpDivT(tu, 2, false, false);
    Vec3<T> p;
    s->CalcPnt(p, tu.Get(3), s->V1());
    EXPECT_NEAR(pnts.Get(1 * cu + 3).z, p.z, Tol<T>());
    EXPECT_NEAR(norms.Get(5).Length(), T(1), T(100) * Tol<T>());

    // Every control point at one place: no normal anywhere.
    std::unique_ptr<NurbsSurface<T>> dot(NewNurbsSurface<T>(
        store, 1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, [](int, int) { return Vec3<T>(1, 2, 3); },
        [](int, int) { return 1.0; }));
    DynamicArray<Vec3<T>> dp, dn;
    dot->CalcCpDivPoints(dp, &dn, 1, false);
    ASSERT_EQ(dn.Count(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(dn.Get(i).Length(), T(0));
    DynamicArray<Vec3<T>> only;
    EXPECT_EQ(dot->CalcCpDivPoints(only, nullptr, 1, true), (std::pair<int, int>{1, 1}));
    EXPECT_ASRT(dot->CalcCpDivPoints(only, nullptr, 1, true), "CalcCpDivPoints",
                "pnts.m_count==0 && pnts.m_count_mem==0");
}

TYPED_TEST(SurfBuild, ConnectSharesEdgePoints)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> A(CurvedSurface<T>(store, 2, 4, 1, 3));
    std::unique_ptr<NurbsSurface<T>> B(CurvedSurface<T>(store, 2, 4, 2, 3));
    A->m_net.GetM(3, 2).m_pnt = store.AddPnt(A->m_net.Get(3, 2).Pos());  // A's edge 2, point 0
    const int named = A->m_net.Get(3, 2).Pnt();
    std::vector<Vec3<T>> a, b;
    for (int k = 0; k < 4; k++) {
        a.push_back(A->m_net.EdgPnt(2, k).Pos());
        b.push_back(B->m_net.EdgPnt(0, k).Pos());
    }
    const T wB = B->m_net.EdgPnt(0, 1).Weight();
    ConnectSurfToSurfLegacy(store, *A, e_Edg4(2), *B, e_Edg4(0), true);
    for (int i = 0; i < 4; i++) {
        const PntPw<T>& q = B->m_net.EdgPnt(0, i);
        const PntPw<T>& r = A->m_net.EdgPnt(2, 3 - i);
        EXPECT_EQ(q.Pnt(), r.Pnt());
        EXPECT_GE(q.Pnt(), 0);
        EXPECT_EQ(q.Pw().w, r.Pw().w);
    }
    // B's point 3 meets A's named point 0 and takes it whole.
    EXPECT_EQ(B->m_net.EdgPnt(0, 3).Pnt(), named);
    const PntPw<T>& mid = B->m_net.EdgPnt(0, 1);
    EXPECT_NEAR(mid.Pos().x, (a[2].x + b[1].x) / T(2), Tol<T>());
    EXPECT_NEAR(mid.Pos().z, (a[2].z + b[1].z) / T(2), Tol<T>());
    EXPECT_EQ(mid.Weight(), wB);
    EXPECT_EQ(store.PntsArray().Get(mid.Pnt()).m_pos.z, mid.Pos().z);

    // Edges of different counts: nothing happens.
    std::unique_ptr<NurbsSurface<T>> C(CurvedSurface<T>(store, 1, 3, 1, 3));
    std::unique_ptr<NurbsSurface<T>> ref(CurvedSurface<T>(store, 1, 3, 1, 3));
    const int before = store.PntsArray().Count();
    ConnectSurfToSurfLegacy(store, *C, e_Edg4(0), *B, e_Edg4(2), false);
    EXPECT_TRUE(C->IsEqual(*ref));
    EXPECT_EQ(store.PntsArray().Count(), before);
}

TYPED_TEST(SurfBuild, ConnectClosedEdgeRepeatsItsFirstPoints)
{
    using T = TypeParam;
    Points<T> store;
    DynamicGrid<int> ga, gb;
    FillGrid(ga, store, 4, 3, true);
    NurbsSurface<T> A(store);
    A.AllocGridPnts(ga, nullptr);
    NurbsSurface<T> B(store);
    B.AllocGridPnts(ga, nullptr);
    for (NurbsSurface<T>* s : {&A, &B})
        for (int u = 0; u < s->CountU(); u++)
            for (int v = 0; v < s->CountV(); v++)
                s->m_net.GetM(u, v).m_pnt = -1;
    ConnectSurfToSurfLegacy(store, A, e_Edg4(0), B, e_Edg4(0), false);
    const int n = B.CountU();
    const int p = B.KnotU().Degree();
    for (int i = n - p; i < n; i++)
        EXPECT_EQ(B.m_net.EdgPnt(0, i).Pnt(), B.m_net.EdgPnt(0, i - (n - p)).Pnt());
    for (int i = 0; i < n; i++)
        EXPECT_EQ(A.m_net.EdgPnt(0, i).Pnt(), B.m_net.EdgPnt(0, i).Pnt());
}

TYPED_TEST(SurfBuild, AlignNorm)
{
    using T = TypeParam;
    Points<T> store;
    for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(1, 0, 0), Vec3<T>(1, 1, 0), Vec3<T>(0, 1, 0)})
        store.AddPnt(p);
    std::unique_ptr<Quad<T>> q(NewQuad(store, 0, 1, 2, 3));  // normal +z
    EXPECT_TRUE(q->AlignNorm(Vec3<T>(1, 0, 0)));
    EXPECT_EQ(q->m_corner.Get(1).Pnt(), 1);
    EXPECT_TRUE(q->AlignNorm(Vec3<T>(0, 0, 1)));
    EXPECT_EQ(q->m_corner.Get(1).Pnt(), 1);
    EXPECT_TRUE(q->AlignNorm(Vec3<T>(0.1f, 0, -1)));
    Vec3<T> n;
    ASSERT_TRUE(q->CalcNorm(n));
    EXPECT_LT(n.z, T(0));
    // A degenerate quad has no normal from any start edge.
    std::unique_ptr<Quad<T>> flat(NewQuad(store, 0, 0, 0, 0));
    EXPECT_FALSE(flat->AlignNorm(Vec3<T>(0, 0, 1)));

    // A grid surface across the direction answers at once, never reaching its flip.
    std::unique_ptr<NurbsSurface<T>> s(NewNurbsSurface<T>(
        store, 1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, [](int i, int j) { return Vec3<T>(T(i), T(j), 0); },
        [](int, int) { return 1.0; }, false));
    EXPECT_TRUE(s->AlignNorm(Vec3<T>(0, 1, 0)));
    EXPECT_ASRT(s->AlignNorm(Vec3<T>(0, 0, -1)), "FlipNorm", "false");
}

void AddLine(Container<NurbsSegment<double>>& segs, const Vec3<double>& a, const Vec3<double>& b)
{
    NurbsSegment<double>* seg = new NurbsSegment<double>(a, b, -1, -1);
    segs.m_array = MoveItemToCont(segs.m_array, segs.m_count, segs.m_count_mem, seg, 4);
}

// Four boundary lines make the bilinear patch through the corners; one U
// segment makes none and leaves the surface empty.
TEST(SurfBuildPatch, FourLinesGiveTheirPatchAndTooFewNone)
{
    Points<double> store;
    const Vec3<double> c[4] = {Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0), Vec3<double>(2, 1, 1),
                               Vec3<double>(0, 1, 0.5)};
    Container<NurbsSegment<double>> segU, segV;
    AddLine(segU, c[0], c[1]);
    AddLine(segU, c[3], c[2]);
    AddLine(segV, c[0], c[3]);
    AddLine(segV, c[1], c[2]);
    DynamicGrid<Vec3<double>> pnts;
    pnts.Alloc(2, 2);
    pnts.GetM(0, 0) = c[0];
    pnts.GetM(0, 1) = c[3];
    pnts.GetM(1, 0) = c[1];
    pnts.GetM(1, 1) = c[2];
    NurbsSurface<double> s(store);
    ASSERT_TRUE(s.AllocPatch(segU, segV, pnts, true, 1e-10));
    EXPECT_FALSE(s.IsClosedU());
    EXPECT_FALSE(s.IsClosedV());
    for (const auto& [u, v, k] :
         {std::tuple{0, 0, 0}, std::tuple{1, 0, 1}, std::tuple{1, 1, 2}, std::tuple{0, 1, 3}}) {
        Vec3<double> p;
        s.CalcPnt(p, u ? s.U1() : s.U0(), v ? s.V1() : s.V0());
        EXPECT_LT((p - c[k]).Length(), 1e-12) << k;
    }
    Vec3<double> mid;
    s.CalcPnt(mid, (s.U0() + s.U1()) / 2, (s.V0() + s.V1()) / 2);
    EXPECT_LT((mid - (c[0] + c[1] + c[2] + c[3]) / 4.0).Length(), 1e-12);
    EXPECT_EQ(s.Box().m_max.x, 2.0);
    EXPECT_EQ(s.Box().m_max.z, 1.0);

    Container<NurbsSegment<double>> one;
    AddLine(one, c[0], c[1]);
    NurbsSurface<double> none(store);
    EXPECT_FALSE(none.AllocPatch(one, segV, pnts, true, 1e-10));
    EXPECT_EQ(none.CountU(), 0);
    EXPECT_TRUE(none.KnotU().IsEmpty());
}

// A rational quarter arc of radius r about (x, 0, z) on new store points.
NurbsSegment<double>* QuarterArc(Points<double>& store, double x, double z, double r = 1)
{
    const int a = store.AddPnt(Vec3<double>(x + r, 0, z));
    const int b = store.AddPnt(Vec3<double>(x + r, r, z));
    const int c = store.AddPnt(Vec3<double>(x, r, z));
    return static_cast<NurbsSegment<double>*>(
        orbak_testing::NewNurbs(store, {a, b, c}, 2, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1}));
}

// Row i of the ruled patch is control point i of both segments, and the
// patch runs straight from one curve to the other.
TEST(SurfBuildRuled, TwoSegmentsGiveTheRuledPatch)
{
    Points<double> store;
    std::unique_ptr<NurbsSegment<double>> base(QuarterArc(store, 0, 0));
    std::unique_ptr<NurbsSegment<double>> top(QuarterArc(store, 1, 2, 2));
    NurbsSurface<double> s(store);
    s.Alloc2SegU(*base, *top);
    ASSERT_EQ(s.CountU(), 3);
    ASSERT_EQ(s.CountV(), 2);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(s.NetPntI(i, 0), base->Pnt(i));
        EXPECT_EQ(s.NetPntI(i, 1), top->Pnt(i));
        EXPECT_EQ(s.Weight(i, 1), top->Weight(i));
    }
    EXPECT_EQ(s.KnotU().Degree(), 2);
    EXPECT_TRUE(s.KnotU() == base->Knot());
    EXPECT_EQ(s.KnotV().Degree(), 1);
    EXPECT_EQ(s.KnotV().Count(), 4);
    EXPECT_FALSE(s.IsClosedU());
    EXPECT_FALSE(s.IsClosedV());
    for (double t : {0.0, 0.3, 1.0}) {
        const Vec3<double> a = base->CalcPnt(t);
        const Vec3<double> b = top->CalcPnt(t);
        for (double v : {0.0, 0.25, 1.0}) {
            Vec3<double> p;
            s.CalcPnt(p, t, v);
            EXPECT_LT((p - (a * (1 - v) + b * v)).Length(), 1e-12) << t << " " << v;
        }
    }
    EXPECT_EQ(s.Box().m_max.x, 3.0);
    EXPECT_EQ(s.Box().m_max.z, 2.0);

    std::unique_ptr<BaseSegment<double>> line(orbak_testing::NewLine(store, base->Pnt(0), top->Pnt(0)));
    NurbsSurface<double> bad(store);
    EXPECT_ASRT(bad.Alloc2SegU(*base, *line), "Alloc2SegU",
                "seg_base.Count()==seg_offset.Count() && seg_base.Degree()==seg_offset.Degree()");
}

// Sections j: the quarter arc moved to (0.3 j^2, 0, height[j]). Every row of
// the section grid moves by the same vectors, so the averaged chord
// parameters are the normalised running lengths of those moves.
struct Sections {
    static constexpr double height[5] = {0, 1, 3, 4, 6};
    static Vec3<double> Move(int j) { return Vec3<double>(0.3 * j * j, 0, height[j]); }
    explicit Sections(int n)
    {
        for (int j = 0; j < n; j++) {
            const Vec3<double> d = Move(j);
            NurbsSegment<double>* seg = QuarterArc(store, d.x, d.z);
            sections.m_array = MoveItemToCont(sections.m_array, sections.m_count, sections.m_count_mem, seg, 4);
        }
    }
    std::vector<double> Params(int n, bool closed) const
    {
        std::vector<double> t{0};
        for (int j = 1; j < n + (closed ? 1 : 0); j++)
            t.push_back(t.back() + (Move(j % n) - Move(j - 1)).Length());
        for (double& x : t)
            x /= t.back();
        return t;
    }

    Points<double> store;
    Container<NurbsSegment<double>> sections;
};

TEST(SurfSkin, SectionCountChoosesTheVDegreeAndTheSkinPassesThroughThem)
{
    struct Case {
        int n;
        bool startDer, endDer, closed;
        int q;
        bool closedV;
    };
    const Case cases[] = {{2, false, false, false, 1, false}, {3, false, false, false, 2, false},
                          {5, false, false, false, 3, false}, {2, true, false, false, 2, false},
                          {2, true, true, false, 3, false},   {2, false, false, true, 1, false},
                          {4, false, false, true, 3, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.n << " sections" << (k.startDer ? " start" : "")
                                        << (k.endDer ? " end" : "") << (k.closed ? " closed" : ""));
        Sections g(k.n);
        const double* height = Sections::height;
        const Container<NurbsSegment<double>>& sections = g.sections;
        DynamicArray<Vec3<double>> D, E;
        for (int i = 0; i < 3; i++) {
            if (k.startDer)
                D.AddItemToArray(Vec3<double>(0, 0, 0.5), 3);
            if (k.endDer)
                E.AddItemToArray(Vec3<double>(0.5, 0, 0.5), 3);
        }
        NurbsSurface<double> s(g.store);
        ASSERT_TRUE(s.AllocSkin(sections, D, E, k.closed));
        EXPECT_EQ(s.KnotV().Degree(), k.q);
        EXPECT_EQ(s.IsClosedV(), k.closedV);
        EXPECT_FALSE(s.IsClosedU());
        EXPECT_TRUE(s.KnotU() == sections.Get(0).Knot());
        ASSERT_EQ(s.CountU(), 3);
        const std::vector<double> t = g.Params(k.n, k.closedV);
        for (int j = 0; j < k.n; j++)
            for (double u : {0.0, 0.4, 1.0}) {
                Vec3<double> p;
                s.CalcPnt(p, u, t[j]);
                EXPECT_LT((p - sections.Get(j).CalcPnt(u)).Length(), 1e-9) << j << " " << u;
            }
        for (int i = 0; i < s.CountU(); i++)
            for (int j = 0; j < s.CountV(); j++) {
                const int want = k.closedV                 ? -1
                                 : j == 0                  ? sections.Get(0).Pnt(i)
                                 : j == s.CountV() - 1     ? sections.Get(k.n - 1).Pnt(i)
                                                           : -1;
                EXPECT_EQ(s.m_net.Get(i, j).m_pnt, want) << i << " " << j;
                EXPECT_TRUE(s.m_net.Get(i, j).IsNotRemap());
            }
        EXPECT_EQ(s.Box().m_min.z, 0.0);
        EXPECT_EQ(s.Box().m_max.z, height[k.n - 1]);
        EXPECT_EQ(s.Box().m_max.x, 1 + 0.3 * (k.n - 1) * (k.n - 1));
    }
}

// Sections that coincide give no parameters that increase: the skin fails
// and the patch stays empty, as with a single section.
TEST(SurfSkin, CoincidentOrTooFewSectionsLeaveThePatchEmpty)
{
    Sections g(3);
    const Container<NurbsSegment<double>>& sections = g.sections;
    const DynamicArray<Vec3<double>> none;
    Container<NurbsSegment<double>> one, equal, middle;
    auto add = [](Container<NurbsSegment<double>>& to, const NurbsSegment<double>& seg) {
        to.m_array = MoveItemToCont(to.m_array, to.m_count, to.m_count_mem,
                                    static_cast<NurbsSegment<double>*>(seg.Clone()), 4);
    };
    add(one, sections.Get(0));
    add(equal, sections.Get(1));
    add(equal, sections.Get(1));
    add(middle, sections.Get(0));
    add(middle, sections.Get(2));
    add(middle, sections.Get(2));
    for (const Container<NurbsSegment<double>>* c : {&one, &equal, &middle}) {
        NurbsSurface<double> s(g.store);
        EXPECT_FALSE(s.AllocSkin(*c, none, none, false)) << c->Count();
        EXPECT_EQ(s.CountU(), 0);
        EXPECT_TRUE(s.KnotU().IsEmpty());
        EXPECT_TRUE(s.KnotV().IsEmpty());
        DynamicGrid<PntPw<double>> net;
        BKnot<double> U, V;
        EXPECT_FALSE(SkinGrid(net, U, V, *c, true, none, none));
        EXPECT_EQ(net.CountU(), 0);
    }
}

} // namespace

} // namespace NurbsSurfaceBuild_test

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "testing/AsrtDeath.h"

namespace GridSurface_test {

namespace {

// The least grid kind: a net of store points, evaluated as a tensor-product
// B-spline; derivatives by central differences, enough for the normals.
template <class T>
class TestGrid : public GridSurface<T> {
public:
    explicit TestGrid(Points<T>& pnts) : GridSurface<T>(pnts) {}

    Element<T>* Clone(Points<T>& pnts) const override
    {
        TestGrid* c = new TestGrid(pnts);
        c->Copy(*this);
        return c;
    }
    void Copy(const Element<T>& src) override
    {
        GridSurface<T>::Copy(src);
        const TestGrid& o = static_cast<const TestGrid&>(src);
        m_net.Alloc(o.m_net.CountU(), o.m_net.CountV());
        for (int i = 0; i < o.m_net.CountU(); i++)
            for (int j = 0; j < o.m_net.CountV(); j++)
                m_net.GetM(i, j) = o.m_net.Get(i, j);
    }
    void RefreshBox() override {}
    void RemapPnts(::Remap<T>&) override {}
    bool Import(MemBlockReader&, double) override { return false; }
    bool Export(MemBlockWriter&) const override { return false; }
    e_ElemType Type() const override { return e_ElemType(6); }
    std::uint32_t SurfPickFlags() const override { return 0x180; }
    int Pnt(const PntTopo& pt) const override { return m_net.Get(pt.U, pt.V).Pnt(); }
    const PRef<T>& PntRefC(const PntTopo& pt) const override { return m_net.Get(pt.U, pt.V); }
    PRef<T>& PntRefM(const PntTopo& pt) override { return m_net.GetM(pt.U, pt.V); }
    const Interval1D& Uv(const PntTopo& pt) const override { return m_net.Get(pt.U, pt.V).Uv(); }
    void RefreshNewPnt(Points<T>&) override {}

    GridSurface<T>* New() const override { return new TestGrid(const_cast<Points<T>&>(this->Pnts())); }
    GridSurface<T>* CloneInsertKnot(const DynamicArray<T>*, const DynamicArray<T>*) const override { return nullptr; }
    GridSurface<T>* CloneRemoveKnot(const EdgTopo&, const DynamicArray<int>&) const override { return nullptr; }
    T DragSurfPnt(const SurFoot<T>&) override { return 0; }
    void CalcPnt(Vec3<T>& out, T u, T v) const override
    {
        const BKnot<T>& U = this->m_U;
        const BKnot<T>& V = this->m_V;
        const int su = U.FindSpan(u);
        const int sv = V.FindSpan(v);
        T Nu[4];
        T Nv[4];
        BKnot<T>::BasisFunsP(Nu, su, U, u);
        BKnot<T>::BasisFunsP(Nv, sv, V, v);
        Vec3<T> s;
        for (int a = 0; a <= U.Degree(); a++)
            for (int b = 0; b <= V.Degree(); b++)
                s += m_net.Get(su - U.Degree() + a, sv - V.Degree() + b).m_pos * (Nu[a] * Nv[b]);
        out = s;
    }
    bool CalcDer1(BRay<T>& ru, BRay<T>& rv, T u, T v) const override
    {
        const T h = std::is_same_v<T, float> ? T(1e-3) : T(1e-6);
        const auto clampU = [&](T x) { return std::min(std::max(x, this->U0()), this->U1()); };
        const auto clampV = [&](T x) { return std::min(std::max(x, this->V0()), this->V1()); };
        Vec3<T> p, a, b, c, d;
        CalcPnt(p, u, v);
        CalcPnt(a, clampU(u - h), v);
        CalcPnt(b, clampU(u + h), v);
        CalcPnt(c, u, clampV(v - h));
        CalcPnt(d, u, clampV(v + h));
        ru = BRay<T>(p, (b - a) / (clampU(u + h) - clampU(u - h)));
        rv = BRay<T>(p, (d - c) / (clampV(v + h) - clampV(v - h)));
        return true;
    }
    bool CalcDer2(BRay<T>& ru, BRay<T>& rv, T u, T v) const override { return CalcDer1(ru, rv, u, v); }
    bool CalcRayNorm(BRay<T>& out, T u, T v) const override
    {
        if (GridSurface<T>::CalcRayNorm(out, u, v))
            return true;
        BRay<T> ru, rv;
        CalcDer1(ru, rv, u, v);
        Vec3<T> n = ru.m_norm.Cross(rv.m_norm);
        n.Normalize();
        out = BRay<T>(ru.m_pnt, n);
        return n.Length() > 0;
    }
    void Hash(std::uint32_t&) const override {}
    int CountU() const override { return m_net.CountU(); }
    int CountV() const override { return m_net.CountV(); }
    int NetPntI(int u, int v) const override { return m_net.Get(u, v).Pnt(); }
    const PRef<T>& NetRefC(int u, int v) const override { return m_net.Get(u, v); }
    void NetPnt(Vec3<T>& out, const Pair<int, int>& uv) const override
    {
        out = m_net.Get(uv.m_first, uv.m_second).m_pos;
    }
    void NetPw(PntPw<T>& out, const Pair<int, int>& uv) const override
    {
        const PntP<T>& p = m_net.Get(uv.m_first, uv.m_second);
        out.Alloc(p.m_pos, p.m_pnt);
    }
    T Weight(int, int) const override { return T(1); }

    DynamicGrid<PntP<T>> m_net;
};

template <class T>
void FillKnots(BKnot<T>& k, int p, const std::vector<double>& values)
{
    k.m_p = p;
    for (double v : values)
        k.AddItemToArray(T(v), 4);
}

// A net of store points at pos(i, j), knots U and V.
template <class T, class F>
TestGrid<T>* NewGrid(Points<T>& store, int pU, const std::vector<double>& U, int pV, const std::vector<double>& V,
                     F pos)
{
    TestGrid<T>* g = new TestGrid<T>(store);
    FillKnots(g->m_U, pU, U);
    FillKnots(g->m_V, pV, V);
    const int nU = int(U.size()) - pU - 1;
    const int nV = int(V.size()) - pV - 1;
    g->m_net.Alloc(nU, nV);
    for (int i = 0; i < nU; i++)
        for (int j = 0; j < nV; j++) {
            const Vec3<T> p = pos(i, j);
            g->m_net.GetM(i, j).Alloc(p, store.AddPnt(p));
        }
    g->RefreshClosed();
    return g;
}

// A gently curved bicubic sheet over [0, 3] x [0, 2], 4 x 4 points.
template <class T>
TestGrid<T>* NewSheet(Points<T>& store)
{
    return NewGrid<T>(store, 3, {0, 0, 0, 0, 1, 1, 1, 1}, 3, {0, 0, 0, 0, 1, 1, 1, 1}, [](int i, int j) {
        return Vec3<T>(T(i), T(j) * T(2) / T(3), T(0.2) * T((i - 1.5) * (j - 1.5)));
    });
}

template <class T>
class Grid : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(Grid, RealTypes);

TYPED_TEST(Grid, EdgeTwoReflectsItsKnotsInTheValidRange)
{
    using T = TypeParam;
    Points<T> store;
    for (const auto& c : {std::pair<std::vector<double>, std::vector<double>>{{0, 0, 0, 0.5, 2, 2, 2}, {0, 0, 0, 1.5, 2, 2, 2}},
                          {{0, 0, 0, 1, 2, 2, 2}, {0, 0, 0, 1, 2, 2, 2}}}) {
        TestGrid<T>* g = NewGrid<T>(store, 2, c.first, 1, {0, 0, 1, 1}, [](int i, int j) {
            return Vec3<T>(T(i), T(j), T(0));
        });
        g->AllocEdg();
        const BKnot<T>& k = g->EdgSeg(EdgTopo(0, 0, 2)).Knot();
        ASSERT_EQ(k.Count(), 7);
        for (int i = 0; i < 7; i++)
            EXPECT_EQ(k.Get(i), T(c.second[i])) << i;
        // Edge 2 starts at corner 2 and runs back along U.
        EXPECT_EQ(g->EdgSeg(EdgTopo(0, 0, 2)).Pnt(0), g->NetPntI(3, 1));
        EXPECT_EQ(g->EdgSeg(EdgTopo(0, 0, 3)).Pnt(0), g->NetPntI(0, 1));
        delete g;
    }
}

TYPED_TEST(Grid, IterPntWalksTheNetVFastestThenResets)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewGrid<T>(store, 2, {0, 0, 0, 1, 1, 1}, 1, {0, 0, 1, 1}, [](int i, int j) {
        return Vec3<T>(T(i), T(j), T(0));
    });
    PntTopo pt;
    pt.U = 0;
    pt.V = 0;
    std::vector<std::pair<int, int>> seen{{0, 0}};
    while (g->IterPnt(pt))
        seen.push_back({pt.U, pt.V});
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(pt.U, 0);
    EXPECT_EQ(pt.V, 0);
    EXPECT_EQ(pt.EdgI, 0);
    EXPECT_EQ(pt.EdgPntI, 0);
    delete g;
}

// Row u = 0 collapsed to one point: edge 3 is a pole, and the normal there
// comes from the first two rows of the net.
TYPED_TEST(Grid, PoleRowGivesTheNetNormal)
{
    using T = TypeParam;
    Points<T> store;
    const auto pos = [](int i, int j) {
        if (i == 0)
            return Vec3<T>(0, 0, 1);
        return Vec3<T>(T(i) * T(std::cos(j * 0.7)), T(i) * T(std::sin(j * 0.7)), T(1) - T(0.3) * T(i));
    };
    TestGrid<T>* g = NewGrid<T>(store, 2, {0, 0, 0, 1, 1, 1}, 2, {0, 0, 0, 0.5, 1, 1, 1}, pos);
    EXPECT_TRUE(g->IsEdgSingular(EdgTopo(0, 0, 3)));
    EXPECT_FALSE(g->IsEdgSingular(EdgTopo(0, 0, 1)));
    const Vec3<T> a = pos(1, 0) - pos(0, 0);
    const Vec3<T> b = pos(1, 3) - pos(0, 3);
    Vec3<T> want = a.Cross(b);
    want.Normalize();
    for (T v : {T(0), T(0.3), T(1)}) {
        BRay<T> r;
        ASSERT_TRUE(g->GridSurface<T>::CalcRayNorm(r, T(0), v));
        EXPECT_EQ(r.m_pnt.z, T(1));
        EXPECT_NEAR(r.m_norm.x, want.x, 1e-6);
        EXPECT_NEAR(r.m_norm.y, want.y, 1e-6);
        EXPECT_NEAR(r.m_norm.z, want.z, 1e-6);
    }
    BRay<T> r;
    EXPECT_FALSE(g->GridSurface<T>::CalcRayNorm(r, T(0.5), T(0.5)));
    // No tolerance: the least move of one item ends the pole.
    g->m_net.GetM(0, 2).m_pos.x = std::nextafter(T(0), T(1));
    EXPECT_FALSE(g->IsEdgSingular(EdgTopo(0, 0, 3)));
    delete g;
}

// V closed (periodic quadratic, 5 distinct columns plus 2 repeats): edges 0
// and 2 are seams, singular and skipped by the edge walk.
TYPED_TEST(Grid, ClosedVMakesEdgesZeroAndTwoInner)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewGrid<T>(store, 1, {0, 0, 1, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}, [](int i, int j) {
        const int jj = j % 5;
        return Vec3<T>(T(std::cos(jj * 1.2566)), T(std::sin(jj * 1.2566)), T(i));
    });
    ASSERT_TRUE(g->IsClosedV());
    EXPECT_EQ(g->CountV(), 7);
    EXPECT_EQ(g->EdgPntTpCount(EdgTopo(0, 0, 1)), 5);
    EXPECT_EQ(g->EdgPntCount(EdgTopo(0, 0, 1)), 7);
    EXPECT_TRUE(g->IsEdgInner(0) && g->IsEdgInner(2));
    EXPECT_TRUE(g->IsEdgSingular(EdgTopo(0, 0, 0)));
    EXPECT_FALSE(g->IsEdgSingular(EdgTopo(0, 0, 1)));
    PntTopo pt;
    pt.EdgI = 1;
    std::vector<int> edges{pt.EdgI};
    while (g->IterEdgPnt(pt))
        edges.push_back(pt.EdgI);
    EXPECT_EQ(int(edges.size()), 14);
    for (int e : edges)
        EXPECT_TRUE(e == 1 || e == 3);
    PntTopo over;
    over.V = 5;
    PntTopo folded;
    g->CalcOverlapPT(folded, over);
    EXPECT_EQ(folded.V, 0);
    EXPECT_TRUE(g->IsOverlapPT(over));
    delete g;
}

TYPED_TEST(Grid, CalcEdgFindsEdgeTwoInBothOrders)
{
    using T = TypeParam;
    Points<T> store;
    Container<Element<T>> elems;
    TestGrid<T>* g = NewSheet(store);
    g->AllocEdg();
    elems.m_array = MoveItemToCont(elems.m_array, elems.m_count, elems.m_count_mem, static_cast<Element<T>*>(g), 1);
    const int a = g->NetPntI(3, 3);
    const int b = g->NetPntI(0, 3);
    const EdgTopo fwd = g->CalcEdg(elems, 0, a, b);
    EXPECT_EQ(fwd.EdgI, 2);
    EXPECT_EQ(fwd.Orient().e, 1);
    EXPECT_EQ(g->CalcEdg(elems, 0, b, a).Orient().e, 0);
    const EdgTopo none = g->CalcEdg(elems, 0, a, a);
    EXPECT_EQ(none.ElemI, -1);
    EXPECT_EQ(none.Orient().e, -1);
}

TEST(GridDeath, KnotsAndCachesGuardTheirState)
{
    Points<double> store;
    TestGrid<double>* g = NewSheet(store);
    g->AllocIso(1);
    EXPECT_ASRT(g->KnotUM(), "KnotUM", "m_isoU.IsEmpty()");
    EXPECT_ASRT(g->AllocIso(1), "AllocIso", "m_isoU.IsEmpty()");
    EXPECT_ASRT(g->EdgSeg(EdgTopo(0, 0, 0)), "CachedEdgSeg", "edgI<m_edgseg.Count()");
    g->m_closedU = true;
    EXPECT_ASRT(g->IsClosedU(), "IsClosedU", "m_U.IsClosed()==m_closedU");
    g->m_closedU = false;
    EXPECT_ASRT(g->ShiftClosedU(1), "ShiftClosedU", "false");
    delete g;
}

// Searches

TYPED_TEST(Grid, PointFootAtIsoNodesGetsTheNodeUv)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewSheet(store);
    g->AllocIso(1);
    // UV set 7 on every store point: (i, 10 j) for net item (i, j).
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            const int k = g->NetPntI(i, j);
            store.UvM().AddItemToArray(PntUv<T>{7, T(i), T(10 * j)}, 16);
            store.PntsArrayM().GetM(k).m_cuv = Interval1D(store.Uv().Count() - 1, 1);
        }
    const T tol = std::is_same_v<T, float> ? T(2e-3) : T(1e-6);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            Vec3<T> x;
            g->CalcPnt(x, g->IsoU().Get(i), g->IsoV().Get(j));
            SurFoot<T> f;
            ASSERT_TRUE(g->CalcPntDist(f, x, -std::numeric_limits<T>::max(), std::numeric_limits<T>::max()));
            EXPECT_NEAR(f.m_dist, 0, tol);
            const Vec2<T> uv = g->CalcNewPntUv(x, 7);
            EXPECT_NEAR(uv.x, T(i), 10 * tol) << i << " " << j;
            EXPECT_NEAR(uv.y, T(10 * j), 100 * tol) << i << " " << j;
        }
    Vec3<T> x;
    g->CalcPnt(x, T(0.4), T(0.6));
    const Vec2<T> none = g->CalcNewPntUv(x, 8);
    EXPECT_EQ(none.x, T(0));
    EXPECT_EQ(none.y, T(0));
    delete g;
}

// Row u = 0 collapsed: the distances to the two ends of a V step both vanish
// there, and the interpolation must not form 0 / 0.
TYPED_TEST(Grid, NewPntUvAtACollapsedEdgeIsFinite)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewGrid<T>(store, 1, {0, 0, 0.5, 1, 1}, 1, {0, 0, 1, 1}, [](int i, int j) {
        return i == 0 ? Vec3<T>(0, 0, 0) : Vec3<T>(T(i), T(i) * T(j), T(0));
    });
    g->AllocIso(1);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 2; j++) {
            const int k = g->NetPntI(i, j);
            if (store.PntsArray().Get(k).m_cuv.m_count)
                continue;
            store.UvM().AddItemToArray(PntUv<T>{0, T(i), T(j)}, 16);
            store.PntsArrayM().GetM(k).m_cuv = Interval1D(store.Uv().Count() - 1, 1);
        }
    const Vec2<T> at_pole = g->CalcNewPntUv(Vec3<T>(0, 0, 0), 0);
    EXPECT_TRUE(std::isfinite(at_pole.x) && std::isfinite(at_pole.y));
    // A foot on the far corner (u = 1, v = 1) takes the last intervals.
    const Vec2<T> far = g->CalcNewPntUv(Vec3<T>(2, 2, 0), 0);
    EXPECT_NEAR(far.x, T(2), 1e-3);
    EXPECT_NEAR(far.y, T(1), 1e-3);
    delete g;
}

TYPED_TEST(Grid, OneUIsoParameterFindsNothing)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewSheet(store);
    g->m_isoU.AddItemToArray(T(0), 1);
    g->m_isoV.AddItemToArray(T(0), 1);
    g->m_isoV.AddItemToArray(T(1), 1);
    SurFoot<T> f;
    EXPECT_FALSE(g->CalcPntDist(f, Vec3<T>(1, 1, 0), T(0), T(10)));
    EXPECT_EQ(f.m_dist, SurFoot<T>::NoT);
    delete g;
}

// A ray through a fold meets the surface in two cells: the hit list holds
// both in cell order, the ray foot the one nearer the origin.
TYPED_TEST(Grid, RayThroughAFoldHitsTwice)
{
    using T = TypeParam;
    Points<T> store;
    // A degree-1 V-shaped strip along U: x = |u - 1|, z = u, over u in [0, 2].
    TestGrid<T>* g = NewGrid<T>(store, 1, {0, 0, 1, 2, 2}, 1, {0, 0, 1, 1}, [](int i, int j) {
        return Vec3<T>(T(i == 1 ? 0 : 1), T(j), T(i));
    });
    const BRay<T> ray(Vec3<T>(0.5, 0.5, -5), Vec3<T>(0, 0, 1));
    DynamicArray<SurFoot<T>> hits;
    ASSERT_TRUE(g->CalcRayHits(hits, ray, T(1e-4)));
    ASSERT_EQ(hits.Count(), 2);
    EXPECT_LT(hits.Get(0).m_u, T(1));
    EXPECT_GT(hits.Get(1).m_u, T(1));
    SurFoot<T> f;
    ASSERT_TRUE(g->CalcRayDist(f, ray, T(1e-4)));
    EXPECT_NEAR(f.m_pnt.z, T(0.5), 1e-3);
    EXPECT_NEAR(f.m_dist, T(5.5), 1e-3);
    delete g;
}

TEST(Grid, IsoSpanOfOpenAndWrappingLists)
{
    BKnot<double> k;
    FillKnots(k, 2, {-2, -1, 0, 1, 2, 3, 4, 5});
    DynamicArray<double> iso;
    for (double v : {2.5, 3.5, 0.5, 1.5})
        iso.AddItemToArray(v, 4);
    EXPECT_EQ(CalcIsoSpan(k, iso, 3.0), 0);
    EXPECT_EQ(CalcIsoSpan(k, iso, 3.7), 1);
    EXPECT_EQ(CalcIsoSpan(k, iso, 0.2), 1);
    EXPECT_EQ(CalcIsoSpan(k, iso, 1.0), 2);
    EXPECT_ASRT(CalcIsoSpan(k, iso, 2.0), "CalcIsoSpan", "false");
    EXPECT_ASRT(CalcIsoSpan(k, iso, 9.0), "CalcIsoSpan", "IsInside(t)");
}

} // namespace

}  // namespace GridSurface_test

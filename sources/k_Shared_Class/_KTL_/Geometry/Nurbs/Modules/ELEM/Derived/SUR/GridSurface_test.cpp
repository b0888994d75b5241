#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "testing/AsrtDeath.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"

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

// The zoom search of one cell, stopped after its first pass by a band no
// distance reaches: the written foot is the centre of the shrunk cell and
// shows which sample the pass moved to. Every value is exact in both types.
TYPED_TEST(Grid, ZoomSearchTiesTakeTheFirstChordAndItsSecondSample)
{
    using T = TypeParam;
    Points<T> store;
    const struct {
        const char* what;
        double z[3];  // heights of the three rows along U at u = 0, 0.5, 1
        double target[3];
        double u, v;  // the centre after the first pass
        double foot;  // u of the foot the whole search finds
    } cases[] = {
        // A roof: samples u = 0.25 and 0.75 are the two equal feet; the
        // chords ending there tie, and the first (cols 0-1) moves left.
        {"equal chords", {0, 1, 0}, {0.5, 0.5, 0.375}, 0.25, 0.5, 0.25},
        // A plane: the best chord's two samples are equally far; the second
        // (col 1) halves the cell instead of quartering it at col 0.
        {"equal samples", {0, 0, 0}, {0.125, 0.5, 1}, 0.25, 0.5, 0.125},
    };
    for (const auto& c : cases) {
        TestGrid<T>* g = NewGrid<T>(store, 1, {0, 0, 0.5, 1, 1}, 1, {0, 0, 1, 1}, [&](int i, int j) {
            return Vec3<T>(T(0.5 * i), T(j), T(c.z[i]));
        });
        const Vec3<T> x(T(c.target[0]), T(c.target[1]), T(c.target[2]));
        SurFoot<T> f;
        EXPECT_FALSE(CalcPntFootInCell(f, x, *g, Vec2<T>(0, 0), Vec2<T>(1, 1), T(100), T(200))) << c.what;
        EXPECT_EQ(f.m_u, T(c.u)) << c.what;
        EXPECT_EQ(f.m_v, T(c.v)) << c.what;
        // Run to the end, the search settles where the first pass went (a
        // float distance is flat over about 1e-3 around a foot).
        ASSERT_TRUE(CalcPntFootInCell(f, x, *g, Vec2<T>(0, 0), Vec2<T>(1, 1), T(0), T(200))) << c.what;
        EXPECT_NEAR(f.m_u, T(c.foot), 2e-3) << c.what;
        delete g;
    }
}

// Picks

template <class T>
Vec3<double> D(const Vec3<T>& v)
{
    return Vec3<double>(double(v.x), double(v.y), double(v.z));
}

template <class T>
void ExpectNear(const Vec3<T>& a, const Vec3<double>& b, double tol, const std::string& what)
{
    EXPECT_NEAR(double(a.x), b.x, tol) << what;
    EXPECT_NEAR(double(a.y), b.y, tol) << what;
    EXPECT_NEAR(double(a.z), b.z, tol) << what;
}

template <class T>
struct PickView {
    PickView(int axis, const Vec3<double>& eye, const Vec3<double>& at) : ev(&vp, eye)
    {
        vp.SetProj(e_PAxis(axis));
        ev.AimAt(at);
    }
    const Container<GeomEventPick<T>>& Pick(const GridSurface<T>& surf, int flags, T dist)
    {
        surf.CalcEventPicks(picks, ev, flags, 5, dist);
        return picks;
    }

    orbak_testing::RecordingViewport vp;
    orbak_testing::FakeCameraEvent ev;
    Container<GeomEventPick<T>> picks;
};

// The plane z = 0 over [0, 3] x [0, 2]: quadratic in U over 4 rows, linear
// in V over 3 columns, net item (i, j) at (i, j, 0). Items (1, 1) and (2, 1)
// are inner.
template <class T>
TestGrid<T>* NewPickPlane(Points<T>& store)
{
    TestGrid<T>* g = NewGrid<T>(store, 2, {0, 0, 0, 0.5, 1, 1, 1}, 1, {0, 0, 0.5, 1, 1}, [](int i, int j) {
        return Vec3<T>(T(i), T(j), T(0));
    });
    g->AllocEdg();
    return g;
}

TYPED_TEST(Grid, ControlPointsBeforeEdgesBeforeTheFaceWhichAxisViewsNeverPick)
{
    using T = TypeParam;
    enum Kind { none, cp, edge, face };
    const struct {
        int axis;
        double x, y;
        int flags;
        Kind kind;
        int a, b;  // control point (U, V), or edge and -
    } cases[] = {
        {6, 3.02, 0.01, 0xC00, cp, 3, 0},
        {2, 0.01, 1.98, 0xD80, cp, 0, 2},
        {6, 1.0, 1.0, 0xC00, none, 0, 0},  // an inner control point
        {6, 1.5, 0.03, 0xC00, edge, 0, 0},
        {2, 2.98, 1.5, 0xD80, edge, 1, 0},
        {6, 1.5, 1.97, 0x400, edge, 2, 0},
        {6, 0.03, 0.5, 0x400, edge, 3, 0},
        {6, 1.2, 1.3, 0xD80, face, 0, 0},
        {6, 1.2, 1.3, 0x080, face, 0, 0},
        {2, 1.5, 1.2, 0xD80, none, 0, 0},
        {0, 1.5, 1.2, 0x180, none, 0, 0},
        {6, 2.98, 0.01, 0x180, face, 0, 0},  // without the lower bits
        {6, 4, 1, 0xD80, none, 0, 0},
    };
    Points<T> store;
    TestGrid<T>* g = NewPickPlane(store);
    for (const auto& c : cases) {
        const std::string at = std::to_string(c.axis) + " (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                               ") flags " + std::to_string(c.flags);
        // Axis view 0 looks along x: its view frame turns with it.
        PickView<T> v(c.axis, Vec3<double>(1.5, 1, 10), Vec3<double>(c.x, c.y, 0));
        if (c.axis == 0)
            v.vp.SetViewCs(CSys<double>(Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 0),
                                        Vec3<double>(5, 0, 0)));
        const Container<GeomEventPick<T>>& picks = v.Pick(*g, c.flags, T(0.05));
        if (c.kind == none) {
            EXPECT_EQ(picks.Count(), 0) << at;
            continue;
        }
        ASSERT_EQ(picks.Count(), 1) << at;
        const GeomEventPick<T>& e = picks.Get(0);
        const GeomPick<T>& p = e.Pick();
        EXPECT_EQ(e.m_flags, c.flags) << at;
        ASSERT_TRUE(p.IsESurfPick()) << at;
        const SIEP& siep = static_cast<const ESurPick<T>&>(p).Siep();
        EXPECT_EQ(siep.m_surfI, 5) << at;
        EXPECT_EQ(siep.m_surfIh, c.kind == edge ? 0 : -1) << at;
        EXPECT_EQ(siep.m_surfEdg, c.kind == edge ? c.a : -1) << at;
        EXPECT_EQ(siep.m_surfEdgPntI, -1) << at;
        EXPECT_EQ(p.IsGSurfPick(), c.kind != edge) << at;
        EXPECT_EQ(p.IsEdgT(), c.kind == edge) << at;
        if (c.kind == cp) {
            const GSurPick<T>& gp = static_cast<const GSurPick<T>&>(p);
            EXPECT_EQ(gp.m_cpU, c.a) << at;
            EXPECT_EQ(gp.m_cpV, c.b) << at;
            EXPECT_EQ(gp.m_u, GeomPick<T>::NoT) << at;
            ExpectNear(e.m_pnt, Vec3<double>(c.a, c.b, 0), 0, at);
            ExpectNear(e.m_dir, Vec3<double>(0, 0, 0), 0, at);
            continue;
        }
        ExpectNear(e.m_dir, Vec3<double>(0, 0, 1), 1e-3, at);
        if (c.kind == edge) {
            // The pick's parameter is the edge's: its place lies on the surface.
            T u, w;
            g->CalcEdgTtUV(u, w, c.a, p.EdgT());
            Vec3<T> s;
            g->CalcPnt(s, u, w);
            ExpectNear(e.m_pnt, D(s), 1e-4, at);
            continue;
        }
        const GSurPick<T>& gp = static_cast<const GSurPick<T>&>(p);
        EXPECT_EQ(gp.m_cpU, -1) << at;
        EXPECT_EQ(gp.m_isoU, -1) << at;
        Vec3<T> s;
        g->CalcPnt(s, gp.m_u, gp.m_v);
        ExpectNear(s, Vec3<double>(c.x, c.y, 0), 1e-3, at);
        ExpectNear(e.m_pnt, Vec3<double>(c.x, c.y, 0), 1e-3, at);
        EXPECT_NEAR(e.m_cam_dist, (Vec3<double>(1.5, 1, 10) - Vec3<double>(c.x, c.y, 0)).Length(), 1e-3) << at;
    }
    delete g;
}

// The fold of RayThroughAFoldHitsTwice seen along its ray: two face picks,
// in the order of their cells.
TYPED_TEST(Grid, ARayThroughAFoldPicksEachCellItMeets)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewGrid<T>(store, 1, {0, 0, 1, 2, 2}, 1, {0, 0, 1, 1}, [](int i, int j) {
        return Vec3<T>(T(i == 1 ? 0 : 1), T(j), T(i));
    });
    g->AllocEdg();
    orbak_testing::FakeCameraEvent ev(nullptr, Vec3<double>(0.5, 0.5, -10));
    ev.SetRay(BRay<double>(Vec3<double>(0.5, 0.5, -5), Vec3<double>(0, 0, 1)));
    Container<GeomEventPick<T>> picks;
    g->CalcEventPicks(picks, ev, 0x180, 2, T(0.01));
    ASSERT_EQ(picks.Count(), 2);
    for (int k = 0; k < 2; k++) {
        const GSurPick<T>& p = static_cast<const GSurPick<T>&>(picks.Get(k).Pick());
        EXPECT_EQ(k == 0, p.m_u < T(1)) << k;
        EXPECT_NEAR(double(picks.Get(k).m_pnt.z), k == 0 ? 0.5 : 1.5, 1e-3) << k;
        EXPECT_NEAR(picks.Get(k).m_cam_dist, k == 0 ? 10.5 : 11.5, 1e-3) << k;
    }
    delete g;
}

// A flat ring closed in V: rows at radii 1 and 2, five distinct columns.
// Edges 0 and 2 are the seam and give no edge picks; the seam's corner is
// one control point.
TYPED_TEST(Grid, AClosedDirectionPicksNeitherSeamNorItsCornerTwice)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewGrid<T>(store, 1, {0, 0, 1, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}, [](int i, int j) {
        const double a = (j % 5) * 1.2566370614359172;
        return Vec3<T>(T((i + 1) * std::cos(a)), T((i + 1) * std::sin(a)), T(0));
    });
    g->AllocEdg();
    const Vec3<double> eye(0, 0, 10);
    const auto pick = [&](const Vec3<double>& at, int flags) {
        PickView<T> v(6, eye, at);
        v.Pick(*g, flags, T(0.02));
        std::vector<std::pair<int, int>> out;
        for (int k = 0; k < v.picks.Count(); k++) {
            const GeomPick<T>& p = v.picks.Get(k).Pick();
            if (p.IsGSurfPick())
                out.push_back({static_cast<const GSurPick<T>&>(p).m_cpU, static_cast<const GSurPick<T>&>(p).m_cpV});
            else
                out.push_back({-1, static_cast<const ESurPick<T>&>(p).Siep().m_surfEdg});
        }
        return out;
    };
    using Picks = std::vector<std::pair<int, int>>;
    EXPECT_EQ(pick(Vec3<double>(1, 0, 0), 0x800), (Picks{{0, 0}}));
    EXPECT_EQ(pick(Vec3<double>(2 * std::cos(1.2566370614359172), 2 * std::sin(1.2566370614359172), 0), 0xC00),
              (Picks{{1, 1}}));
    // Halfway across the seam nothing is near but the seam itself.
    EXPECT_EQ(pick(Vec3<double>(1.5, 0, 0), 0x400), Picks{});
    for (int e : {1, 3}) {
        Vec3<T> s;
        g->CalcPnt(s, e == 1 ? g->U1() : g->U0(), T(1.3));
        EXPECT_EQ(pick(D(s), 0xC00), (Picks{{-1, e}})) << e;
    }
    delete g;
}

TEST(GridDeath, PicksNeedItemsAndAView)
{
    Points<double> store;
    TestGrid<double>* g = NewPickPlane(store);
    orbak_testing::RecordingViewport vp;
    vp.SetProj(e_PAxis());
    orbak_testing::FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    Container<GeomEventPick<double>> picks;
    EXPECT_ASRT(g->CalcEventPicks(picks, ev, 0x400, 0, 0.1), "IsPerspIso", "e!=err");
    delete g;
}

// A surface without items picks nothing in any view, whatever is asked.
TEST(Grid, EmptySurfacePicksNothing)
{
    Points<double> store;
    TestGrid<double> empty(store);
    orbak_testing::RecordingViewport vp;
    for (const int axis : {2, 6}) {
        vp.SetProj(e_PAxis(axis));
        orbak_testing::FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
        Container<GeomEventPick<double>> picks;
        empty.CalcEventPicks(picks, ev, 0xD80, 0, 0.1);
        EXPECT_EQ(picks.Count(), 0) << axis;
    }
}

// Drawing

// Knot marks on the plane of the picks: edge 0 runs along +x, so the tick
// D = N x T points along +y into the surface and the normal along +z.
TYPED_TEST(Grid, KnotMarksAndValuesFollowTheEdgeKnots)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewGrid<T>(store, 2, {-1, -1, -1, -0.5, 0, 0, 0}, 1, {0, 0, 1, 1}, [](int i, int j) {
        return Vec3<T>(T(i), T(j), T(0));
    });
    g->AllocEdg();
    orbak_testing::RecordingViewport vp;
    vp.SetPixSize(0.5);
    EdgTopo etp(0, 0, 0);
    etp.m_orient = e_Orient(1);
    g->DrawEdgKnots(vp, etp, 4, 3);
    ASSERT_EQ(vp.lines.size(), 6u);
    const BaseSegment<T>& seg = g->EdgSeg(etp);
    for (int k = 0; k < 3; k++) {
        const Vec3<double> P = D(seg.CalcPnt(seg.Knot().Get(2 + k)));
        ExpectNear(vp.lines[2 * k].a, P, 1e-5, "tick");
        ExpectNear(vp.lines[2 * k].b, P + Vec3<double>(0, 2, 0), 1e-5, "tick");
        ExpectNear(vp.lines[2 * k + 1].a, P, 1e-5, "normal");
        ExpectNear(vp.lines[2 * k + 1].b, P + Vec3<double>(0, 0, 2), 1e-5, "normal");
        EXPECT_EQ(vp.lines[2 * k].colour, 3);
    }
    vp.Clear();
    g->DrawEdgKnotsVal(vp, etp, 10, 1);
    ASSERT_EQ(vp.texts.size(), 3u);
    EXPECT_EQ(vp.texts[0].text, "1.00");
    EXPECT_EQ(vp.texts[1].text, "0.50");
    EXPECT_EQ(vp.texts[2].text, "0.00");
    EXPECT_EQ(vp.texts[1].p, vp.WorldToPix(D(seg.CalcPnt(T(-0.5))) + Vec3<double>(0, 5, 0)));
    delete g;
}

// Closed in U (periodic quadratic, 5 distinct rows): edge 0 is a closed
// segment, whose last knot is its first and gets no second label.
TYPED_TEST(Grid, AClosedEdgeWritesOneKnotValueFewerThanItMarks)
{
    using T = TypeParam;
    Points<T> store;
    TestGrid<T>* g = NewGrid<T>(store, 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}, 1, {0, 0, 1, 1}, [](int i, int j) {
        const double a = (i % 5) * 1.2566370614359172;
        return Vec3<T>(T((j + 1) * std::cos(a)), T((j + 1) * std::sin(a)), T(0));
    });
    g->AllocEdg();
    orbak_testing::RecordingViewport vp;
    EdgTopo etp(0, 0, 0);
    etp.m_orient = e_Orient(0);
    g->DrawEdgKnots(vp, etp, 4, 3);
    g->DrawEdgKnotsVal(vp, etp, 10, 1);
    EXPECT_EQ(vp.lines.size(), 2u * 6);
    ASSERT_EQ(vp.texts.size(), 5u);
    EXPECT_EQ(vp.texts[4].text, "4.00");
    // Normals at the distinct control points only: 5 x 2.
    vp.Clear();
    g->DrawNorm(vp, 3, 2);
    EXPECT_EQ(vp.lines.size(), 10u);
    for (const auto& l : vp.lines)
        EXPECT_NEAR((l.b - l.a).Length(), 3, 1e-3);
    // A record without an orientation, as a refine record read from a
    // document may hold, draws the same marks.
    for (const bool values : {false, true}) {
        orbak_testing::RecordingViewport with;
        orbak_testing::RecordingViewport without;
        if (values) {
            g->DrawEdgKnotsVal(with, etp, 10, 1);
            g->DrawEdgKnotsVal(without, EdgTopo(0, 0, 0), 10, 1);
        } else {
            g->DrawEdgKnots(with, etp, 4, 3);
            g->DrawEdgKnots(without, EdgTopo(0, 0, 0), 4, 3);
        }
        ASSERT_EQ(without.lines.size(), with.lines.size()) << values;
        ASSERT_EQ(without.texts.size(), with.texts.size()) << values;
        for (std::size_t i = 0; i < with.lines.size(); i++)
            EXPECT_EQ(without.lines[i].b, with.lines[i].b) << values << " " << i;
        for (std::size_t i = 0; i < with.texts.size(); i++)
            EXPECT_EQ(without.texts[i].text, with.texts[i].text) << values << " " << i;
    }
    delete g;
}

// Nets

template <class T>
std::unique_ptr<DynamicGrid<PntP<T>>> NewNet(int nU, int nV)
{
    auto net = std::make_unique<DynamicGrid<PntP<T>>>();
    net->Alloc(nU, nV);
    for (int i = 0; i < nU; i++)
        for (int j = 0; j < nV; j++)
            net->GetM(i, j).Alloc(Vec3<T>(T(i), T(j), T(-0.5)), 10 * i + j);
    return net;
}

TYPED_TEST(Grid, NetsAreEqualOnlyItemByItem)
{
    using T = TypeParam;
    const auto a = NewNet<T>(3, 2);
    EXPECT_TRUE(IsEqualNet(*a, *NewNet<T>(3, 2)));
    EXPECT_FALSE(IsEqualNet(*a, *NewNet<T>(4, 2)));
    EXPECT_FALSE(IsEqualNet(*a, *NewNet<T>(3, 3)));
    const auto uv = NewNet<T>(3, 2);
    uv->GetM(2, 1).AllocUv(Interval1D(0, 1));
    EXPECT_FALSE(IsEqualNet(*a, *uv));
    const auto index = NewNet<T>(3, 2);
    index->GetM(1, 0).SetPntNoRemap(7);
    EXPECT_FALSE(IsEqualNet(*a, *index));
    const auto nan = NewNet<T>(3, 2);
    nan->GetM(0, 0).m_pos.x = std::numeric_limits<T>::quiet_NaN();
    EXPECT_FALSE(IsEqualNet(*nan, *nan));
    nan->GetM(0, 0).DirtyOldPnt();
    EXPECT_ASRT(IsEqualNet(*nan, *a), "Pnt", "IsNotRemap()");
}

TYPED_TEST(Grid, NetColumnPrintsEveryRow)
{
    using T = TypeParam;
    const auto owned = NewNet<T>(3, 2);
    DynamicGrid<PntP<T>>& net = *owned;
    DynamicString<char> text("net ");
    PrintNetColumn(text, net, 1);
    EXPECT_STREQ(text.String(), "net [1:<0.00,1.00,-0.50>][11:<1.00,1.00,-0.50>][21:<2.00,1.00,-0.50>]");
    for (int col : {-1, 2})
        PrintNetColumn(text, net, col);
    EXPECT_EQ(text.StrCount(), 69);
    net.GetM(2, 0).m_pos.x = T(1e30);
    DynamicString<char> big;
    PrintNetColumn(big, net, 0);
    // 31 digits before the point: the item is not cut.
    const std::string all = big.String();
    EXPECT_EQ(all.substr(0, 26), "[0:<0.00,0.00,-0.50>][10:<");
    EXPECT_EQ(all.size(), 21u + 22 + 22 - 4 + 34);
    EXPECT_EQ(all.substr(all.size() - 16), ".00,0.00,-0.50>]");
}

} // namespace

}  // namespace GridSurface_test

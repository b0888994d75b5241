#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/IndexListTesting.h"
#include "testing/NurbsSurfaceTesting.h"

namespace NSurf_test {

namespace {

using V = Vec3<double>;
using orbak_testing::ClampedUniformKnots;
using orbak_testing::IndexVals;

// An nU x nV net of degree min(n - 1, 2) each way on new store points at
// (i, j, z(i, j)), weights 1, its edge segments built.
template <class Z>
std::unique_ptr<NSurf> Net(Points<double>& store, int nU, int nV, Z z)
{
    const int pU = nU > 2 ? 2 : 1;
    const int pV = nV > 2 ? 2 : 1;
    auto s = std::make_unique<NSurf>();
    s->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
        store, pU, ClampedUniformKnots(pU, nU), pV, ClampedUniformKnots(pV, nV), [&](int i, int j) { return V(i, j, z(i, j)); },
        [](int, int) { return 1.0; }));
    s->RefreshEdgs();
    return s;
}

std::unique_ptr<NSurf> Flat(Points<double>& store, int nU, int nV)
{
    return Net(store, nU, nV, [](int, int) { return 0.0; });
}

// The net's point indices, row by row.
std::vector<int> NetPnts(const NSurf& s)
{
    std::vector<int> out;
    for (int u = 0; u < s.Patch().CountU(); u++)
        for (int v = 0; v < s.Patch().CountV(); v++)
            out.push_back(s.Patch().NetPntI(u, v));
    return out;
}

// Sets net point (u, v) to stored point i at its stored position.
void Name(NSurf& s, int u, int v, int i)
{
    PntPw<double>& q = s.PatchM().m_net.GetM(u, v);
    q.Alloc(s.Pnts().PntsArray().Get(i).m_pos, i);
}

TEST(NSurf, OneLoopOfFourEdgesWhateverTheNet)
{
    Points<double> store;
    auto s = Flat(store, 2, 2);
    auto q = Flat(store, 3, 4);
    for (const NSurf* n : {s.get(), q.get()}) {
        EXPECT_EQ(n->IhCount(), 1);
        EXPECT_EQ(n->EdgCount(0), 4);
        EXPECT_EQ(n->Edgs(0).Count(), 4);
        EXPECT_TRUE(n->IsNSurf());
        EXPECT_FALSE(n->IsFSurf());
        EXPECT_EQ(n->CalcOrient(0), 1);
        EXPECT_EQ(n->Attr1, -1);
    }
    EXPECT_TRUE(s->IsPolygonal());
    EXPECT_FALSE(q->IsPolygonal());
    EXPECT_EQ(s->ReservedOp(), 0);
    NSurf none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_TRUE(s->IsValid());
}

TEST(NSurf, CloneCopiesPatchAndAttributesClearDropsIndices)
{
    Points<double> store;
    auto s = Net(store, 3, 3, [](int i, int j) { return 0.1 * i * j; });
    s->SetAttrs(3, 4, 5);
    Points<double> other;
    std::unique_ptr<Surf> c(s->Clone(other));
    std::unique_ptr<Surf> e(s->CloneClearPntI(other));
    EXPECT_EQ(&c->Pnts(), &other);
    EXPECT_EQ(c->Attr2, 4);
    EXPECT_EQ(e->Attr3, 5);
    EXPECT_EQ(NetPnts(static_cast<const NSurf&>(*c)), NetPnts(*s));
    for (int i : NetPnts(static_cast<const NSurf&>(*e)))
        EXPECT_EQ(i, -1);
    V a, b;
    s->CalcCenter(a);
    e->CalcCenter(b);
    EXPECT_LT((a - b).Length(), 1e-12);
}

// The other net read from the corner holding corner 0, turning the same way.
TEST(NSurf, IsEqualReadsTheOtherNetFromTheMatchingCorner)
{
    Points<double> store;
    auto s = Flat(store, 3, 2);
    auto half = Flat(store, 3, 2);
    auto quarter = Flat(store, 2, 3);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 2; j++) {
            const int p = s->Patch().NetPntI(i, j);
            Name(*half, 2 - i, 1 - j, p);
            // r = 1 reads other[CountU' - 1 - j][i].
            Name(*quarter, 1 - j, i, p);
        }
    EXPECT_TRUE(s->IsEqual(*s));
    EXPECT_TRUE(s->IsEqual(*half));
    EXPECT_TRUE(s->IsEqual(*quarter));

    auto other = Flat(store, 3, 2);
    EXPECT_FALSE(s->IsEqual(*other)) << "corner 0 lies at no corner of the other";
    Name(*other, 0, 0, s->Patch().NetPntI(0, 0));
    EXPECT_FALSE(s->IsEqual(*other)) << "corner 1 differs";

    // Corners alike, but the rotated read has other counts.
    auto small = Flat(store, 2, 2);
    Name(*small, 0, 0, s->Patch().NetPntI(0, 0));
    Name(*small, 1, 0, s->Patch().NetPntI(2, 0));
    Name(*small, 1, 1, s->Patch().NetPntI(2, 1));
    Name(*small, 0, 1, s->Patch().NetPntI(0, 1));
    EXPECT_FALSE(s->IsEqual(*small));
    EXPECT_FALSE(small->IsEqual(*s));
}

// The text's walk, as the oracle of the candidate grid.
int PairWalk(const Points<double>& points, NurbsSurface<double>& patch, double tol)
{
    std::vector<PntPw<double>*> items;
    for (int u = 0; u < patch.CountU(); u++)
        for (int v = 0; v < patch.CountV(); v++)
            items.push_back(&patch.m_net.GetM(u, v));
    int merged = 0;
    for (PntPw<double>* A : items)
        for (PntPw<double>* B : items)
            merged += MergeNetPnt(points, *B, A->m_pnt, tol) ? 1 : 0;
    return merged;
}

TEST(NSurf, MergePntsMergesLaterOntoEarlierOnce)
{
    Points<double> store;
    auto s = Flat(store, 3, 3);
    // Point (2, 2) comes to name a second stored point at (0, 0, 0), weight 2.
    const int twin = store.AddPnt(V(0, 0, 0));
    Name(*s, 2, 2, twin);
    s->PatchM().m_net.GetM(2, 2).ChangeWeight(2);
    EXPECT_TRUE(s->MergePnts(1e-6));
    const PntPw<double>& q = s->Patch().m_net.Get(2, 2);
    EXPECT_EQ(q.Pnt(), s->Patch().NetPntI(0, 0));
    EXPECT_EQ(q.Weight(), 2.0);
    EXPECT_EQ(q.m_posw.x, 0.0);
    EXPECT_FALSE(s->MergePnts(1e-6));
    EXPECT_FALSE(s->MergePnts(0));
}

// Clustered points chain within the tolerance (a near b near c, a not near
// c): the order of the walk decides, and the grid must decide alike.
TEST(NSurf, MergePntsEqualsThePairWalk)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    // A position that has no cell (NaN) sends the merge to the walk itself.
    // A spread net chains across many cells: a merged point must be found
    // where it went.
    struct Case {
        double tol;
        bool nan, spread;
    };
    for (const auto& [tol, nan, spread] : {Case{0.05, false, false}, Case{0.1, false, false}, Case{0.3, false, false},
                                           Case{0.1, true, false}, Case{0.1, false, true}}) {
        Points<double> store;
        auto s = Flat(store, 12, 10);
        for (int u = 0; u < 12; u++)
            for (int v = 0; v < 10; v++) {
                const double x = spread ? 0.07 * ((u * 7 + v) % 12) : 0.07 * (u % 5);
                const double y = spread ? 0.07 * ((v * 3 + u) % 10) : 0.07 * (v % 4);
                const V p(x + 0.05 * jitter(rng), y + 0.05 * jitter(rng),
                          nan && u == 3 && v == 3 ? std::nan("") : 0.02 * jitter(rng));
                Name(*s, u, v, store.AddPnt(p));
            }
        s->RefreshBox();
        std::unique_ptr<Surf> o(s->Clone(store));
        NSurf& oracle = static_cast<NSurf&>(*o);
        const int want = PairWalk(store, oracle.PatchM(), tol);
        EXPECT_EQ(s->MergePnts(tol), want > 0) << tol;
        EXPECT_EQ(NetPnts(*s), NetPnts(oracle)) << tol;
        for (int u = 0; u < 12; u++)
            for (int v = 0; v < 10; v++)
                EXPECT_EQ(s->Patch().m_net.Get(u, v).m_posw.x, oracle.Patch().m_net.Get(u, v).m_posw.x) << tol;
    }
}

TEST(NSurf, MergeAgainstOthersNeedsNearBoxes)
{
    Points<double> store;
    auto s = Flat(store, 2, 2);
    const int near = store.AddPnt(V(1, 1, 0.0005));
    const int far = store.AddPnt(V(1, 1, 0.5));
    std::unique_ptr<BaseSegment<double>> farSeg(orbak_testing::NewLine(store, far, far));
    EXPECT_FALSE(s->MergePntsSeg(*farSeg, 0.001));
    EXPECT_EQ(s->Patch().NetPntI(1, 1), 3);
    std::unique_ptr<BaseSegment<double>> seg(orbak_testing::NewLine(store, near, far));
    EXPECT_TRUE(s->MergePntsSeg(*seg, 0.001));
    EXPECT_EQ(s->Patch().NetPntI(1, 1), near);

    DynamicArray<int> pol;
    pol.AddItemToArray(store.AddPnt(V(0, 0, 0.0001)), 1);
    BBox<double> box;
    box.Set2Pnt(V(0, 0, 0), V(0, 0, 0.0001));
    EXPECT_TRUE(s->MergePntsPol(box, pol, 0.001));
    EXPECT_EQ(s->Patch().NetPntI(0, 0), pol.Get(0));

    auto t = Flat(store, 2, 2);
    EXPECT_TRUE(t->MergePntsSurf(*s, 0.001));
    EXPECT_EQ(NetPnts(*t), NetPnts(*s));
    EXPECT_FALSE(t->MergePntsSurf(*s, 0.001));
}

// Corners belong to the edge that starts there; the centre to none.
TEST(NSurf, AddPntNormsTagsBoundaryPlaces)
{
    Points<double> store;
    auto s = Net(store, 3, 3, [](int i, int j) { return 0.2 * i - 0.1 * j; });
    Container<DynamicArray<SIEPRay>> lists;
    lists.ReAllocNew(store.Count());
    s->AddPntNorms(lists, 6);
    const int place[3][3][2] = {{{0, 0}, {3, 1}, {3, 0}}, {{0, 1}, {-1, -1}, {2, 1}}, {{1, 0}, {1, 1}, {2, 0}}};
    int boundary = 0;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            const DynamicArray<SIEPRay>& l = lists.Get(s->Patch().NetPntI(i, j));
            ASSERT_EQ(l.Count(), 1) << i << " " << j;
            const SIEPRay& r = l.Get(0);
            EXPECT_EQ(r.m_siep.m_surfI, 6);
            EXPECT_EQ(r.m_siep.m_surfIh, 0);
            EXPECT_EQ(r.m_siep.m_surfEdg, place[i][j][0]) << i << " " << j;
            EXPECT_EQ(r.m_siep.m_surfEdgPntI, place[i][j][1]) << i << " " << j;
            boundary += r.m_siep.m_surfEdg >= 0;
            EXPECT_NEAR(r.m_ray.m_norm.Length(), 1, 1e-12);
            // The plane z = 0.2 x - 0.1 y has the normal (-0.2, 0.1, 1).
            EXPECT_NEAR(r.m_ray.m_norm.z, 1 / std::sqrt(1.05), 1e-12);
        }
    EXPECT_EQ(boundary, 8);
}

TEST(NSurf, PicksAddressNetOrEdgePoints)
{
    Points<double> store;
    auto s = Net(store, 3, 3, [](int i, int j) { return 0.1 * i * j; });
    CurPick<double> cur(0, 0, 0, 0.5);
    EXPECT_EQ(s->PickWeight(cur), -1.0);
    EXPECT_EQ(s->PickPntI(cur), -1);
    V p;
    EXPECT_FALSE(s->CalcPickPnt(p, cur));

    GSurPick<double> g(0, 0, -1, -1, GeomPick<double>::NoT);
    g.m_cpU = 2;
    g.m_cpV = 1;
    EXPECT_EQ(s->PickPntI(g), s->Patch().NetPntI(2, 1));
    s->SetPickWeight(g, 3);
    EXPECT_EQ(s->PickWeight(g), 3.0);
    EXPECT_LT((s->Patch().m_net.Get(2, 1).Pos() - V(2, 1, 0.2)).Length(), 1e-12);

    ESurPick<double> e(0, 0, 1, 2, 0.5);
    EXPECT_EQ(s->PickPntI(e), s->Patch().NetPntI(2, 2));
    ASSERT_TRUE(s->CalcPickPnt(p, e));
    EXPECT_LT((p - s->Edgs(0).Get(1).CalcPnt(0.5)).Length(), 1e-12);

    // Edge 1 at t 0.25 faces edge 3 at the mirrored parameter.
    ESurPick<double> at(4, 0, 1, -1, 0.25);
    ESurPick<double> opp;
    ASSERT_TRUE(s->CalcOpposEdgPick(opp, at));
    EXPECT_EQ(opp.ElemI(), 4);
    EXPECT_EQ(opp.EdgI(), 3);
    EXPECT_EQ(opp.EdgT(), 0.75);
}

// Edge 2 runs backwards: its t = Us sits at (Ue, Ve).
TEST(NSurf, EdgeNormalsFollowTheEdgeDirection)
{
    Points<double> store;
    auto s = Net(store, 3, 3, [](int i, int j) { return 0.1 * i * i + 0.2 * j * j; });
    const NurbsSurface<double>& patch = s->Patch();
    V n;
    s->CalcEdgNorm(n, 0, 2, patch.U0());
    BRay<double> want;
    patch.CalcRayNorm(want, patch.U1(), patch.V1());
    EXPECT_LT((n - want.m_norm).Length(), 1e-12);
    BRay<double> perp;
    s->CalcEdgPerp(perp, -1, 0, 0, 0.5);
    EXPECT_NEAR(perp.m_norm.Length(), 1, 1e-12);
    EXPECT_LT(perp.m_norm.y, 0) << "edge 0's perpendicular leaves the patch";

    CSys<double> cs;
    ASSERT_TRUE(s->CalcCSys(cs));
    EXPECT_LT((cs.m_o - V(0, 0, 0)).Length(), 1e-12);
    BRay<double> corner;
    patch.CalcRayNorm(corner, patch.U0(), patch.V0());
    EXPECT_NEAR(cs.m_k.Dot(corner.m_norm), 1, 1e-12);
    EXPECT_NEAR(cs.m_k.Dot(cs.m_i), 0, 1e-12);
    EXPECT_NEAR(cs.m_i.Length(), 1, 1e-12);
    EXPECT_FALSE(s->IsFlat(0.01));
    auto flat = Flat(store, 3, 3);
    EXPECT_TRUE(flat->IsFlat(1e-12));
}

TEST(NSurf, AlignSurfFlipsOnlyBeyondAQuarterTurn)
{
    Points<double> store;
    auto s = Flat(store, 2, 3);
    V n0, n;
    s->CalcNorm(n0);
    s->AlignSurf(V(1, 0, 0));
    s->AlignSurf(V());
    s->CalcNorm(n);
    EXPECT_EQ(n.z, n0.z);
    s->AlignSurf(n0 * -1.0);
    s->CalcNorm(n);
    EXPECT_EQ(n.z, -n0.z);
    EXPECT_EQ(s->Patch().CountU(), 3);
    EXPECT_EQ(s->Edgs(0).Count(), 4) << "the edges are rebuilt";
}

TEST(NSurf, CollapsedOnlyWhenEveryPointIsOne)
{
    Points<double> store;
    auto s = Flat(store, 2, 2);
    bool collapsed = true;
    EXPECT_FALSE(s->CleanDegenerated(collapsed));
    EXPECT_FALSE(collapsed);
    for (int u = 0; u < 2; u++)
        for (int v = 0; v < 2; v++)
            Name(*s, u, v, 0);
    EXPECT_TRUE(s->CleanDegenerated(collapsed));
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(s->Patch().CountU(), 2);
}

// A pole: row U = 0 (edge 3) names one point.
std::unique_ptr<NSurf> Pole(Points<double>& store)
{
    auto s = Net(store, 3, 3, [](int i, int j) { return 0.1 * i * j; });
    const int pole = s->Patch().NetPntI(0, 0);
    Name(*s, 0, 1, pole);
    Name(*s, 0, 2, pole);
    s->RefreshEdgs();
    return s;
}

TEST(NSurf, ExportPntLeavesSingularEdgesOut)
{
    Points<double> store;
    auto s = Flat(store, 3, 3);
    DynamicArray<int> all;
    s->ExportPnt(all, 0);
    const auto& P = s->Patch();
    EXPECT_EQ(IndexVals(all), (std::vector<int>{P.NetPntI(0, 0), P.NetPntI(1, 0), P.NetPntI(2, 0), P.NetPntI(2, 1),
                                                 P.NetPntI(2, 2), P.NetPntI(1, 2), P.NetPntI(0, 2), P.NetPntI(0, 1)}));
    auto pole = Pole(store);
    EXPECT_TRUE(pole->IsEdgSingular(0, 3));
    EXPECT_FALSE(pole->IsEdgOuterNotSing(0, 3));
    DynamicArray<int> out;
    pole->ExportPnt(out, 0);
    const auto& Q = pole->Patch();
    EXPECT_EQ(IndexVals(out), (std::vector<int>{Q.NetPntI(0, 0), Q.NetPntI(1, 0), Q.NetPntI(2, 0), Q.NetPntI(2, 1),
                                                 Q.NetPntI(2, 2), Q.NetPntI(1, 2)}));
}

struct Frozen {
    Container<Pol> pols;
    int added = 0;
};

void FreezeOf(Frozen& f, NSurf& s, Points<double>& store, int div)
{
    // A lone surface: edge lists over the store, and no edge to share.
    Container<Surf> none;
    SurfTopo top(none, store);
    top.AllocEdges();
    Container<DynamicArray<int>> edgpnts;
    const int before = store.Count();
    s.Freeze(f.pols, store, edgpnts, top, div);
    f.added = store.Count() - before;
}

// A quadratic 3 x 3 net samples (3 - 1) * div + 1 points each way, at
// least two divisions per span; the net's corners are reused.
TEST(NSurf, FreezeMakesAQuadPerSampleCell)
{
    struct Case {
        int div, pols;
    };
    for (const Case& k : {Case{0, 16}, Case{1, 16}, Case{2, 16}, Case{3, 36}}) {
        Points<double> store;
        auto s = Net(store, 3, 3, [](int i, int j) { return 0.1 * i * j; });
        s->SetAttrs(7, 8, 9);
        Frozen f;
        FreezeOf(f, *s, store, k.div);
        SCOPED_TRACE(k.div);
        ASSERT_EQ(f.pols.Count(), k.pols);
        const int n = int(std::sqrt(double(k.pols))) + 1;
        EXPECT_EQ(f.added, n * n - 4);
        for (int i = 0; i < f.pols.Count(); i++) {
            const Pol& p = f.pols.Get(i);
            EXPECT_EQ(p.Count(), 4);
            EXPECT_EQ(p.Attr1, 7);
            EXPECT_EQ(p.Attr3, 9);
            EXPECT_EQ(p.Attr4, 0);
        }
        EXPECT_EQ(f.pols.Get(0).PntI(0), s->Patch().NetPntI(0, 0));
        EXPECT_EQ(f.pols.Get(k.pols - 1).PntI(2), s->Patch().NetPntI(2, 2));
    }
    Points<double> store;
    auto bilinear = Flat(store, 2, 2);
    Frozen f;
        FreezeOf(f, *bilinear, store, 4);
    EXPECT_EQ(f.pols.Count(), 1);
    EXPECT_EQ(f.added, 0);
}

// Surfaces frozen one after another over more distinct knot vectors than
// freezing keeps between surfaces, a vector met again among them: each one's
// samples lie exactly at its own vectors' parameters.
TEST(NSurf, FreezeSamplesEverySurfaceAtItsOwnKnots)
{
    Points<double> store;
    auto check = [&store](int nU, int nV, double scale) {
        auto knots = [scale](int n) {
            std::vector<double> k = ClampedUniformKnots(2, n);
            for (double& x : k)
                x *= scale;
            return k;
        };
        auto s = std::make_unique<NSurf>();
        s->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
            store, 2, knots(nU), 2, knots(nV), [](int i, int j) { return V(i, j, 0.1 * i * j); },
            [](int, int) { return 1.0; }));
        s->RefreshEdgs();
        const int before = store.Count();
        Frozen f;
        FreezeOf(f, *s, store, 2);
        DynamicArray<double> tu, tv;
        s->Patch().KnotU().CalcCpDivT(tu, 2, false, false);
        s->Patch().KnotV().CalcCpDivT(tv, 2, false, false);
        const int nu = tu.Count(), nv = tv.Count();
        std::vector<V> pos(std::size_t(nu * nv));
        s->Patch().CalcPntGrid(pos.data(), tu.m_array, nu, tv.m_array, nv, nullptr);
        SCOPED_TRACE(testing::Message() << nU << " x " << nV << " at " << scale);
        ASSERT_EQ(f.added, nu * nv - 4);
        // New points row by row, the net's four corners reused.
        int at = before;
        for (int j = 0; j < nv; j++)
            for (int i = 0; i < nu; i++)
                if ((i != 0 && i != nu - 1) || (j != 0 && j != nv - 1)) {
                    EXPECT_EQ(store.PntsArray().Get(at++).m_pos, pos[std::size_t(j * nu + i)]) << i << ", " << j;
                }
    };
    // Whatever was kept before, one of the rounds meets the first vector
    // again just as the next new one is due to replace it.
    for (int round = 0; round < 9; round++) {
        const double scale = 1 + 0.125 * round;
        for (int k = 0; k < round; k++)
            check(20 + k, 20 + k, scale);
        for (int k = 0; k < 4; k++)
            check(3 + k, 7 + k, scale);
        check(3, 11, scale);
    }
}

TEST(NSurf, FreezeGivesTrianglesAtAPole)
{
    Points<double> store;
    auto s = Pole(store);
    Frozen f;
        FreezeOf(f, *s, store, 2);
    ASSERT_EQ(f.pols.Count(), 16);
    const int pole = s->Patch().NetPntI(0, 0);
    int triangles = 0;
    for (int i = 0; i < 16; i++) {
        const Pol& p = f.pols.Get(i);
        bool at_pole = false;
        for (int k = 0; k < p.Count(); k++)
            at_pole = at_pole || p.PntI(k) == pole;
        EXPECT_EQ(p.Count(), at_pole ? 3 : 4) << i;
        triangles += p.Count() == 3;
    }
    EXPECT_EQ(triangles, 4);
    // The pole is one point: 5 x 5 samples less the collapsed row's 4 and the 3 reused corners.
    EXPECT_EQ(f.added, 25 - 4 - 3);
}

// A ring closed in U: four distinct rows, quadratic, periodic knots. Its
// sample rows wrap, so the cells between the last row and the first exist.
TEST(NSurf, FreezeOfAClosedDirectionWrapsToItsFirstRow)
{
    Points<double> store;
    auto s = std::make_unique<NSurf>();
    const double ring[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    s->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
        store, 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6}, 2, ClampedUniformKnots(2, 3),
        [&](int i, int j) { return V(ring[i][0], ring[i][1], j); }, [](int, int) { return 1.0; }));
    s->RefreshEdgs();
    ASSERT_TRUE(s->Patch().IsClosedU());
    Frozen f;
    FreezeOf(f, *s, store, 2);
    // 8 sample rows (4 spans of 2 steps, the last wrapping) by 5 columns.
    ASSERT_EQ(f.pols.Count(), 8 * 4);
    EXPECT_EQ(f.added, 8 * 5);
    const Pol& last = f.pols.Get(7 * 4);
    const Pol& first = f.pols.Get(0);
    EXPECT_EQ(last.PntI(1), first.PntI(0)) << "the last row's cell closes on the first row";
    EXPECT_EQ(last.PntI(2), first.PntI(3));
}

// A whole patch collapsed to one point freezes to nothing.
TEST(NSurf, FreezeOfACollapsedPatchAddsNoPolygon)
{
    Points<double> store;
    auto s = Flat(store, 2, 2);
    for (int u = 0; u < 2; u++)
        for (int v = 0; v < 2; v++)
            Name(*s, u, v, 0);
    s->RefreshEdgs();
    Frozen f;
        FreezeOf(f, *s, store, 2);
    EXPECT_EQ(f.pols.Count(), 0);
}

TEST(NSurf, ReplaceEdgFitsTheEdgeAndAnswersTheOppositeOne)
{
    Points<double> store;
    auto s = Flat(store, 2, 2);
    const int c0 = s->Patch().NetPntI(0, 0);
    const int c1 = s->Patch().NetPntI(1, 0);
    const int a = store.AddPnt(V(0.3, -0.5, 0));
    const int b = store.AddPnt(V(0.7, -0.5, 0));
    // A cubic from corner 1 back to corner 0: reversed, degree raised to 3.
    std::unique_ptr<BaseSegment<double>> cubic(
        orbak_testing::NewNurbs(store, {c1, b, a, c0}, 3, {0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(s->ReplaceEdg(*cubic, 0, 0), 2);
    const NurbsSurface<double>& P = s->Patch();
    EXPECT_EQ(P.KnotU().Degree(), 3);
    ASSERT_EQ(P.CountU(), 4);
    EXPECT_EQ(P.NetPntI(0, 0), c0);
    EXPECT_EQ(P.NetPntI(1, 0), a);
    EXPECT_EQ(P.NetPntI(2, 0), b);
    EXPECT_EQ(P.NetPntI(3, 0), c1);
    V mid;
    P.CalcPnt(mid, (P.U0() + P.U1()) / 2, P.V0());
    EXPECT_NEAR(mid.y, -0.375, 1e-12);
    // The far edge keeps its straight line.
    P.CalcPnt(mid, (P.U0() + P.U1()) / 2, P.V1());
    EXPECT_NEAR(mid.y, 1, 1e-12);

    const std::vector<int> before = NetPnts(*s);
    std::unique_ptr<BaseSegment<double>> other(orbak_testing::NewLine(store, a, b));
    EXPECT_EQ(s->ReplaceEdg(*other, 0, 1), -1);
    EXPECT_EQ(s->ReplaceEdg(*other, 0, 4), -1);
    EXPECT_EQ(NetPnts(*s), before);
    EXPECT_ASRT(s->ReplaceEdg(*other, 0, -1), "ReplaceEdg", "m_pntI>=0");
}

TEST(NSurf, AllocFrom4SegsSpansTheBoundaries)
{
    Points<double> store;
    const V c[4] = {V(0, 0, 0), V(2, 0, 0), V(2, 1, 1), V(0, 1, 0.5)};
    int i[4];
    for (int k = 0; k < 4; k++)
        i[k] = store.AddPnt(c[k]);
    std::unique_ptr<BaseSegment<double>> u0(orbak_testing::NewLine(store, i[0], i[1]));
    std::unique_ptr<BaseSegment<double>> u1(orbak_testing::NewLine(store, i[3], i[2]));
    std::unique_ptr<BaseSegment<double>> v0(orbak_testing::NewLine(store, i[0], i[3]));
    std::unique_ptr<BaseSegment<double>> v1(orbak_testing::NewLine(store, i[1], i[2]));
    NSurf s(store);
    ASSERT_TRUE(NSurf::AllocFrom4Segs(s.PatchM(), *u0, *u1, *v0, *v1));
    const NurbsSurface<double>& P = s.Patch();
    V p;
    P.CalcPnt(p, P.U1(), P.V1());
    EXPECT_LT((p - c[2]).Length(), 1e-12);
    EXPECT_EQ(P.NetPntI(0, 0), i[0]);
    EXPECT_EQ(P.NetPntI(P.CountU() - 1, P.CountV() - 1), i[2]);
}

TEST(NSurf, ProgrammingErrorsStop)
{
    Points<double> store;
    auto s = Flat(store, 2, 2);
    EXPECT_ASRT(s->Move(V(1, 0, 0)), "Move", "false");
    std::unique_ptr<BaseSegment<double>> line(orbak_testing::NewLine(store, 0, 1));
    EXPECT_ASRT(s->MergeEdg(*line, 0, 0, 4), "MergeEdg", "false");
    EXPECT_ASRT(s->IsEdgSingular(0, 4), "IsEdgSingular", "edgI>=0&&edgI<4");
    NSurf none;
    EXPECT_ASRT(none.RefreshBox(), "ObjM", "m_obj!=__null");
}

} // namespace

} // namespace NSurf_test

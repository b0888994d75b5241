#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/NurbsSurfaceTesting.h"
#include "testing/SurfMeshTesting.h"

namespace NSurfBuild_test {

namespace {

using V = Vec3<double>;
using orbak_testing::ClampedUniformKnots;

// Two flat patches of nU x nV points in z = 0, A at (i, j) and B at
// (i + nU - 1, j): B's first row names A's last, so A's edge 1 is B's edge 3
// run the other way.
struct Neighbours {
    Polys mesh{nullptr};

    Neighbours(int nU, int nV)
    {
        const int pU = nU > 2 ? 2 : 1;
        const int pV = nV > 2 ? 2 : 1;
        for (int s = 0; s < 2; s++) {
            auto* surf = new NSurf();
            surf->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
                mesh.m_pnts, pU, ClampedUniformKnots(pU, nU), pV, ClampedUniformKnots(pV, nV),
                [&](int i, int j) { return V(i + s * (nU - 1), j, 0); }, [](int, int) { return 1.0; }));
            if (s == 1)
                for (int j = 0; j < nV; j++)
                    surf->PatchM().m_net.GetM(0, j) = Patch(0).m_net.Get(nU - 1, j);
            surf->RefreshEdgs();
            AppendSurf(mesh.m_surfs, surf, 2);
        }
        mesh.AllocTopo();
    }
    NSurf& Surf(int i) { return static_cast<NSurf&>(mesh.m_surfs.GetM(i)); }
    const NurbsSurface<double>& Patch(int i) const
    {
        return static_cast<const NSurf&>(mesh.m_surfs.Get(i)).Patch();
    }
};

struct Extruded {
    Points<double> pnts;
    Container<Surf> out;
    std::vector<bool> answers;
};

void Extrude(Neighbours& n, std::initializer_list<int> chosen, Extruded& e)
{
    e.answers = orbak_testing::ExtrudeAlongZ(n.mesh, chosen, e.pnts, e.out);
}

const V& Pos(const Points<double>& pnts, int i)
{
    return pnts.PntsArray().Get(i).m_pos;
}

} // namespace

TEST(NSurfExtrude, NeighboursShareTheirTopEdgeAndHaveNoSideThere)
{
    Neighbours n(3, 2);
    n.Surf(0).SetAttrs(7, 8, 9);
    Extruded e;
    Extrude(n, {0, 1}, e);
    EXPECT_EQ(e.answers, (std::vector<bool>{true, true}));
    // A's top and its three sides, then B's.
    ASSERT_EQ(e.out.Count(), 8);
    ASSERT_TRUE(e.out.Get(0).IsNSurf());
    ASSERT_TRUE(e.out.Get(4).IsNSurf());
    const NurbsSurface<double>& topA = static_cast<const NSurf&>(e.out.Get(0)).Patch();
    const NurbsSurface<double>& topB = static_cast<const NSurf&>(e.out.Get(4)).Patch();
    EXPECT_EQ(e.out.Get(0).Attr2, 8);
    // Each top lies right above its patch, the edge B took over included.
    std::set<int> tops;
    for (int s = 0; s < 2; s++) {
        const NurbsSurface<double>& t = s == 0 ? topA : topB;
        for (int u = 0; u < 3; u++)
            for (int v = 0; v < 2; v++) {
                const V& p = Pos(e.pnts, t.NetPntI(u, v));
                EXPECT_LT((p - V(u + 2 * s, v, 1)).Length(), 1e-12) << s << ": " << u << "," << v;
                tops.insert(t.NetPntI(u, v));
            }
    }
    for (int v = 0; v < 2; v++)
        EXPECT_EQ(topB.NetPntI(0, v), topA.NetPntI(2, v));
    // Ten points below, ten above: the shared edge is made once each way.
    EXPECT_EQ(e.pnts.Count(), 20);
    for (int i : {1, 2, 3, 5, 6, 7}) {
        const Surf& side = e.out.Get(i);
        V c;
        side.CalcCenter(c);
        EXPECT_GT(std::fabs(c.x - 2), 0.1) << "a side along the shared edge, surface " << i;
        // A side ends on its top's own points.
        DynamicArray<int> loop;
        side.ExportPnt(loop, 0);
        for (int k = 0; k < loop.Count(); k++) {
            if (Pos(e.pnts, loop.Get(k)).z > 0.5) {
                EXPECT_TRUE(tops.count(loop.Get(k))) << "surface " << i;
            }
        }
    }
}

TEST(NSurfExtrude, ASideStandsOnAnEdgeSharedWithAnUnselectedNeighbour)
{
    Neighbours n(3, 2);
    Extruded e;
    Extrude(n, {0}, e);
    EXPECT_EQ(e.answers, std::vector<bool>{false});
    // A's top and all four of its sides.
    ASSERT_EQ(e.out.Count(), 5);
    int at_shared = 0;
    for (int i = 1; i < 5; i++) {
        V c;
        e.out.Get(i).CalcCenter(c);
        at_shared += std::fabs(c.x - 2) < 1e-12 ? 1 : 0;
    }
    EXPECT_EQ(at_shared, 1);

    DynamicArray<std::uint8_t> selected;
    selected.AddItemToArray(1, 2);
    DynamicArray<V> dirs;
    Remap<double> remap(e.pnts, n.mesh.m_pnts, 0);
    Container<Container<BaseSegment<double>>> top;
    EXPECT_ASRT(n.Surf(0).Extrude(e.out, remap, top, n.mesh.surftop, selected, 1.0, dirs, 0), "Extrude",
                "countplus>0");
}

// A quarter of the unit cylinder, rational in U, three rows high, moved out
// by 1 along the radial directions: the top is the quarter of radius 2. The
// shell's rays start on the surface; started at the control points, the
// middle of the inner row (at radius sqrt 2) would bulge the top out.
TEST(NSurfExtrude, TheTopIsTheOffsetOfTheSurfaceNotOfItsNet)
{
    Polys mesh(nullptr);
    const double c[3][2] = {{1, 0}, {1, 1}, {0, 1}};
    auto* s = new NSurf();
    s->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
        mesh.m_pnts, 2, ClampedUniformKnots(2, 3), 1, ClampedUniformKnots(1, 3),
        [&](int i, int j) { return V(c[i][0], c[i][1], 0.5 * j); },
        [](int i, int) { return i == 1 ? std::sqrt(0.5) : 1.0; }));
    s->RefreshEdgs();
    AppendSurf(mesh.m_surfs, s, 1);
    mesh.AllocTopo();
    DynamicArray<V> radial;
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V& p = Pos(mesh.m_pnts, i);
        radial.AddItemToArray(V(p.x, p.y, 0) / std::hypot(p.x, p.y), mesh.m_pnts.Count());
    }
    Extruded e;
    e.answers = orbak_testing::ExtrudeAlongZ(mesh, {0}, e.pnts, e.out, &radial);
    EXPECT_EQ(e.answers, std::vector<bool>{true});
    // The top and a side on each of its four edges.
    ASSERT_EQ(e.out.Count(), 5);
    const NurbsSurface<double>& top = static_cast<const NSurf&>(e.out.Get(0)).Patch();
    for (const double u : {0.0, 0.2, 0.5, 0.9, 1.0})
        for (const double v : {0.0, 0.5, 1.0}) {
            V p;
            top.CalcPnt(p, top.U0() + u * (top.U1() - top.U0()), top.V0() + v * (top.V1() - top.V0()));
            EXPECT_NEAR(std::hypot(p.x, p.y), 2.0, 1e-9) << u << "," << v;
            EXPECT_NEAR(p.z, v, 1e-12) << u << "," << v;
        }
}

// Quadratic 3 x 3 neighbours at two divisions sample 5 x 5 points each; the
// second to freeze takes the five along the shared edge from the first,
// whichever goes first (B runs the edge against the topology's direction).
TEST(NSurfFreeze, NeighboursShareTheirEdgesPoints)
{
    for (const int first : {0, 1}) {
        SCOPED_TRACE(first);
        Neighbours n(3, 3);
        Container<DynamicArray<int>> edgpnts;
        Container<Pol> pols;
        std::vector<int> added;
        for (const int s : {first, 1 - first}) {
            const int before = n.mesh.m_pnts.Count();
            n.Surf(s).Freeze(pols, n.mesh.m_pnts, edgpnts, n.mesh.surftop, 2);
            added.push_back(n.mesh.m_pnts.Count() - before);
        }
        EXPECT_EQ(added, (std::vector<int>{25 - 4, 25 - 5 - 2}));
        ASSERT_EQ(pols.Count(), 32);
        // Every cell is a quad about half a unit wide: a list read the wrong
        // way round would stretch the cells along the edge to a unit or more.
        for (int f = 0; f < pols.Count(); f++) {
            const Pol& p = pols.Get(f);
            ASSERT_EQ(p.Count(), 4);
            for (int a = 0; a < 4; a++)
                for (int b = 0; b < a; b++) {
                    const V d = p.PntPos(a) - p.PntPos(b);
                    EXPECT_LT(std::fabs(d.x), 0.75) << f;
                    EXPECT_LT(std::fabs(d.y), 0.75) << f;
                }
        }
    }
}

// A ring closed in U capped at z = 0 by a flat surface on its closed edge:
// the cap's closed list repeats its first point, the ring's sample row does
// not, and either may freeze first.
TEST(NSurfFreeze, AClosedEdgeIsSharedWithAFlatCap)
{
    for (const int first : {0, 1}) {
        SCOPED_TRACE(first);
        Polys mesh(nullptr);
        auto* ring = new NSurf();
        const double c[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        ring->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
            mesh.m_pnts, 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6}, 2, ClampedUniformKnots(2, 3),
            [&](int i, int j) { return V(c[i][0], c[i][1], j); }, [](int, int) { return 1.0; }));
        ring->RefreshEdgs();
        ASSERT_TRUE(ring->Patch().IsClosedU());
        Container<BaseSegment<double>> chain;
        chain.m_array =
            MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, ring->Edgs(0).Get(0).Clone(), 1);
        auto* cap = new FSurf(mesh.m_pnts, chain);
        AppendSurf(mesh.m_surfs, ring, 2);
        AppendSurf(mesh.m_surfs, cap, 2);
        mesh.AllocTopo();

        Container<DynamicArray<int>> edgpnts;
        Container<Pol> pols;
        std::vector<int> added;
        for (const int s : {first, 1 - first}) {
            const int before = mesh.m_pnts.Count();
            mesh.m_surfs.GetM(s).Freeze(pols, mesh.m_pnts, edgpnts, mesh.surftop, 2);
            added.push_back(mesh.m_pnts.Count() - before);
        }
        // The ring: 8 sample rows by 5 columns; the cap: the 8 of its rim.
        EXPECT_EQ(added, first == 0 ? (std::vector<int>{40, 0}) : (std::vector<int>{8, 32}));
        ASSERT_EQ(pols.Count(), 8 * 4 + 1);
        const Pol& capPol = pols.Get(first == 0 ? 32 : 0);
        ASSERT_EQ(capPol.Count(), 8);
        std::set<int> rim;
        for (int k = 0; k < capPol.Count(); k++)
            rim.insert(capPol.PntI(k));
        std::set<int> ringRim;
        for (int f = 0; f < pols.Count(); f++) {
            const Pol& p = pols.Get(f);
            if (&p == &capPol)
                continue;
            for (int k = 0; k < p.Count(); k++)
                if (std::fabs(p.PntPos(k).z) < 1e-12)
                    ringRim.insert(p.PntI(k));
        }
        EXPECT_EQ(ringRim, rim);
    }
}

// A straight NURBS boundary in the form its conversion gives (weights 1,
// knots 0 0 1 1) serves the patch as it is: the patch is the one of the
// same boundaries as plain lines, which are converted, bit for bit, net,
// point indices and knots; so is one of other knots or weights, which is
// still converted. The far side is a line or a curve.
TEST(NSurfBuild, AllocFrom4SegsBorrowsTheStraightBoundariesItWouldConvert)
{
    Points<double> store;
    const V c[5] = {V(0, 0, 0), V(2, -0.0, 0), V(2, 1, 1), V(-0.0, 1, 0.5), V(1, 1.5, 0.75)};
    int i[5];
    for (int k = 0; k < 5; k++)
        i[k] = store.AddPnt(c[k]);
    using orbak_testing::NewLine;
    using orbak_testing::NewNurbs;
    using Seg = std::unique_ptr<BaseSegment<double>>;
    const struct {
        const char* name;
        std::initializer_list<double> knots;
        std::initializer_list<double> weights;
        bool curved_far;
    } cases[] = {
        {"as converted", {0, 0, 1, 1}, {1, 1}, false},
        {"as converted, a curve across", {0, 0, 1, 1}, {1, 1}, true},
        {"other knots", {0, 0, 2, 2}, {1, 1}, false},
        {"other weights", {0, 0, 1, 1}, {1, 0.5}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto nurbs = [&](int a, int b) { return Seg(NewNurbs(store, {i[a], i[b]}, 1, k.knots, k.weights)); };
        const Seg far(k.curved_far ? NewNurbs(store, {i[3], i[4], i[2]}, 2, {0, 0, 0, 1, 1, 1})
                                   : NewLine(store, i[3], i[2]));
        const Seg u0 = nurbs(0, 1), v0 = nurbs(0, 3), v1 = nurbs(1, 2);
        const Seg u0l(NewLine(store, i[0], i[1])), v0l(NewLine(store, i[0], i[3])), v1l(NewLine(store, i[1], i[2]));
        NSurf borrowed(store), converted(store);
        ASSERT_TRUE(NSurf::AllocFrom4Segs(borrowed.PatchM(), *u0, *far, *v0, *v1));
        ASSERT_TRUE(NSurf::AllocFrom4Segs(converted.PatchM(), *u0l, *far, *v0l, *v1l));
        const NurbsSurface<double>& a = borrowed.Patch();
        const NurbsSurface<double>& b = converted.Patch();
        ASSERT_EQ(a.CountU(), b.CountU());
        ASSERT_EQ(a.CountV(), b.CountV());
        for (int u = 0; u < a.CountU(); u++)
            for (int v = 0; v < a.CountV(); v++) {
                const PntPw<double>& p = a.m_net.Get(u, v);
                const PntPw<double>& q = b.m_net.Get(u, v);
                EXPECT_EQ(std::memcmp(&p.m_posw, &q.m_posw, sizeof(p.m_posw)), 0) << u << " " << v;
                EXPECT_EQ(p.m_pnt, q.m_pnt) << u << " " << v;
            }
        for (const auto& [x, y] : {std::pair{&a.KnotU(), &b.KnotU()}, std::pair{&a.KnotV(), &b.KnotV()}}) {
            ASSERT_EQ(x->Count(), y->Count());
            EXPECT_EQ(x->Degree(), y->Degree());
            EXPECT_EQ(std::memcmp(x->m_array, y->m_array, sizeof(double) * std::size_t(x->Count())), 0);
        }
    }
}

} // namespace NSurfBuild_test

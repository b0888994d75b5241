// The NURBS surface of a mesh: freezing a 16 x 16 bicubic net at 4
// divisions (61 x 61 samples, their points and 3600 quads) against
// OpenCASCADE's Geom_BSplineSurface::D0 at the same 3721 parameters; and
// merging the control points of a 64 x 64 net that names every position
// twice (two stored points each) against a nanoflann k-d tree's radius
// search finding the same pairs. Results are compared outside the time.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>
#include <nanoflann.hpp>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kFreezeN = 16;
constexpr int kFreezeDiv = 4;
constexpr int kMergeN = 64;
constexpr double kNetMergeTol = 1e-3;

// A clamped uniform knot vector of degree p for n points, as OpenCASCADE's
// distinct values and multiplicities too.
void UniformKnots(BKnot<double>& K, std::vector<double>& k, std::vector<int>& m, int p, int n)
{
    K.m_p = p;
    for (int i = 0; i <= p; i++)
        K.AddItemToArray(0, n + p + 1);
    for (int i = 1; i < n - p; i++)
        K.AddItemToArray(i, n + p + 1);
    for (int i = 0; i <= p; i++)
        K.AddItemToArray(n - p, n + p + 1);
    for (int i = 0; i < K.Count(); i++) {
        if (!k.empty() && k.back() == K.Get(i)) {
            m.back()++;
        } else {
            k.push_back(K.Get(i));
            m.push_back(1);
        }
    }
}

Handle(Geom_BSplineSurface) ToOcc(const NurbsSurface<double>& s, const std::vector<double>& uk,
                                   const std::vector<int>& um, const std::vector<double>& vk,
                                   const std::vector<int>& vm)
{
    TColgp_Array2OfPnt poles(1, s.CountU(), 1, s.CountV());
    for (int u = 0; u < s.CountU(); u++)
        for (int v = 0; v < s.CountV(); v++) {
            const Vec3<double> q = s.m_net.Get(u, v).Pos();
            poles.SetValue(u + 1, v + 1, gp_Pnt(q.x, q.y, q.z));
        }
    TColStd_Array1OfReal UK(1, int(uk.size())), VK(1, int(vk.size()));
    TColStd_Array1OfInteger UM(1, int(um.size())), VM(1, int(vm.size()));
    for (std::size_t i = 0; i < uk.size(); i++) {
        UK.SetValue(int(i) + 1, uk[i]);
        UM.SetValue(int(i) + 1, um[i]);
    }
    for (std::size_t i = 0; i < vk.size(); i++) {
        VK.SetValue(int(i) + 1, vk[i]);
        VM.SetValue(int(i) + 1, vm[i]);
    }
    return new Geom_BSplineSurface(poles, UK, VK, UM, VM, s.KnotU().Degree(), s.KnotV().Degree());
}

struct FreezeScene {
    Points<double> store;
    NSurf surf;
    Handle(Geom_BSplineSurface) occ;
    std::vector<double> tu, tv;

    FreezeScene() : surf(store)
    {
        NurbsSurface<double>& s = surf.PatchM();
        std::vector<double> uk, vk;
        std::vector<int> um, vm;
        UniformKnots(s.m_U, uk, um, 3, kFreezeN);
        UniformKnots(s.m_V, vk, vm, 3, kFreezeN);
        s.RefreshClosed();
        std::mt19937_64 rng(49);
        std::uniform_real_distribution<double> z(-1, 1);
        s.m_net.Alloc(kFreezeN, kFreezeN);
        for (int u = 0; u < kFreezeN; u++)
            for (int v = 0; v < kFreezeN; v++) {
                const Vec3<double> p(u, v, z(rng));
                s.m_net.GetM(u, v).Alloc(p, store.AddPnt(p));
            }
        s.RefreshBox();
        surf.RefreshEdgs();
        occ = ToOcc(s, uk, um, vk, vm);
        DynamicArray<double> a, b;
        s.KnotU().CalcCpDivT(a, kFreezeDiv, false, false);
        s.KnotV().CalcCpDivT(b, kFreezeDiv, false, false);
        for (int i = 0; i < a.Count(); i++)
            tu.push_back(a.Get(i));
        for (int j = 0; j < b.Count(); j++)
            tv.push_back(b.Get(j));
    }
};

void NSurfFreeze_vs_OccBSplineSurfaceD0(benchmark::State& state)
{
    FreezeScene scene;
    std::unique_ptr<Points<double>> out;
    std::unique_ptr<Container<Pol>> pols;
    std::vector<gp_Pnt> ref(scene.tu.size() * scene.tv.size());
    bool evaluated = false;
    const auto fresh = [&] {
        pols.reset();
        out = std::make_unique<Points<double>>();
        pols = std::make_unique<Container<Pol>>();
    };
    fresh();
    const Container<Surf> none;
    const Points<double> no_pnts;
    const SurfTopo top(none, no_pnts);
    Container<DynamicArray<int>> edgpnts;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            scene.surf.Freeze(*pols, *out, edgpnts, top, kFreezeDiv);
            benchmark::DoNotOptimize(pols->m_array);
        },
        [&] {
            std::size_t k = 0;
            for (double v : scene.tv)
                for (double u : scene.tu)
                    scene.occ->D0(u, v, ref[k++]);
            benchmark::DoNotOptimize(ref.data());
            evaluated = true;
        },
        [&] {
            if (out->Count() == 0)
                return;
            if (out->Count() != int(ref.size()) || pols->Count() != 3600) {
                std::fprintf(stderr, "the freeze made %d points and %d polygons\n", out->Count(), pols->Count());
                std::abort();
            }
            // Both evaluated the same points: the frozen grid, U fastest, is the reference's order.
            for (std::size_t k = 0; evaluated && k < ref.size(); k += 97) {
                const Vec3<double>& p = out->PntsArray().Get(int(k)).m_pos;
                if ((p - Vec3<double>(ref[k].X(), ref[k].Y(), ref[k].Z())).Length() > 1e-9) {
                    std::fprintf(stderr, "the frozen point %zu differs from D0\n", k);
                    std::abort();
                }
            }
            fresh();
        });
    state.counters["samples"] = double(ref.size());
}
BENCHMARK(NSurfFreeze_vs_OccBSplineSurfaceD0)->Unit(benchmark::kMicrosecond);

// A 64 x 64 net whose second half names new stored points at the positions
// of the first half's: positions on a jittered lattice of spacing 1.
struct MergeScene {
    Points<double> store;
    NSurf surf;
    DynamicGrid<PntPw<double>> net;
    std::vector<Vec3<double>> pos;

    MergeScene() : surf(store)
    {
        NurbsSurface<double>& s = surf.PatchM();
        std::vector<double> uk, vk;
        std::vector<int> um, vm;
        UniformKnots(s.m_U, uk, um, 3, kMergeN);
        UniformKnots(s.m_V, vk, vm, 3, kMergeN);
        s.RefreshClosed();
        std::mt19937_64 rng(64);
        std::uniform_real_distribution<double> jitter(-0.2, 0.2);
        const int half = kMergeN * kMergeN / 2;
        std::vector<Vec3<double>> distinct;
        for (int k = 0; k < half; k++)
            distinct.emplace_back((k % 64) + jitter(rng), (k / 64) + jitter(rng), jitter(rng));
        s.m_net.Alloc(kMergeN, kMergeN);
        for (int u = 0; u < kMergeN; u++)
            for (int v = 0; v < kMergeN; v++) {
                const Vec3<double>& p = distinct[std::size_t((u * kMergeN + v) % half)];
                s.m_net.GetM(u, v).Alloc(p, store.AddPnt(p));
                pos.push_back(p);
            }
        s.RefreshBox();
        net.Set(s.m_net);
    }
};

struct NetCloud {
    const std::vector<Vec3<double>>& pts;
    std::size_t kdtree_get_point_count() const { return pts.size(); }
    double kdtree_get_pt(std::size_t i, std::size_t d) const { return pts[i][int(d)]; }
    template <class B>
    bool kdtree_get_bbox(B&) const
    {
        return false;
    }
};

using NetTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, NetCloud>, NetCloud, 3, int>;

// The walk's pairs from the tree: for each net point A in order, the points
// the radius search finds and the per-axis test keeps take A's point. The
// positions of this net never chain, so the tree of the first positions
// serves the whole walk.
std::vector<int> MergeByTree(const std::vector<Vec3<double>>& pos, const std::vector<int>& index)
{
    std::vector<int> idx = index;
    NetCloud cloud{pos};
    NetTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    const double radius = 3 * kNetMergeTol * kNetMergeTol * (1 + 1e-9);
    std::vector<std::pair<int, double>> found;
    const nanoflann::SearchParams params(32, 0, false);
    for (std::size_t a = 0; a < pos.size(); a++) {
        found.clear();
        const double q[3] = {pos[a].x, pos[a].y, pos[a].z};
        tree.radiusSearch(q, radius, found, params);
        for (const auto& f : found) {
            const Vec3<double>& b = pos[std::size_t(f.first)];
            if (idx[std::size_t(f.first)] != idx[a] && std::fabs(b.x - pos[a].x) < kNetMergeTol &&
                std::fabs(b.y - pos[a].y) < kNetMergeTol && std::fabs(b.z - pos[a].z) < kNetMergeTol)
                idx[std::size_t(f.first)] = idx[a];
        }
    }
    return idx;
}

void NSurfMergePnts_vs_NanoflannRadius(benchmark::State& state)
{
    MergeScene scene;
    std::vector<int> index;
    for (int u = 0; u < kMergeN; u++)
        for (int v = 0; v < kMergeN; v++)
            index.push_back(scene.net.Get(u, v).Pnt());
    std::vector<int> ref;
    bool merged = false;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            merged = scene.surf.MergePnts(kNetMergeTol);
            benchmark::DoNotOptimize(merged);
        },
        [&] {
            ref = MergeByTree(scene.pos, index);
            benchmark::DoNotOptimize(ref.data());
        },
        [&] {
            if (!merged)
                return;
            NurbsSurface<double>& s = scene.surf.PatchM();
            for (int u = 0; u < kMergeN && !ref.empty(); u++)
                for (int v = 0; v < kMergeN; v++)
                    if (s.m_net.Get(u, v).Pnt() != ref[std::size_t(u * kMergeN + v)]) {
                        std::fprintf(stderr, "the merge and the tree differ at %d %d\n", u, v);
                        std::abort();
                    }
            s.m_net.Set(scene.net);
            merged = false;
        });
}
BENCHMARK(NSurfMergePnts_vs_NanoflannRadius)->Unit(benchmark::kMicrosecond);

} // namespace

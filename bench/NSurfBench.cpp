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

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/PointCloudTree.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kFreezeN = 16;
constexpr int kFreezeDiv = 4;
constexpr int kMergeN = 64;
constexpr double kNetMergeTol = 1e-3;

// The net's knots: clamped, uniform, degree 3 each way for n x n points.
void UniformKnots(NurbsSurface<double>& s, int n)
{
    for (BKnot<double>* K : {&s.m_U, &s.m_V}) {
        K->m_p = 3;
        for (int i = 0; i < n + 4; i++)
            K->AddItemToArray(i < 4 ? 0 : (i >= n ? n - 3 : i - 3), n + 4);
    }
    s.RefreshClosed();
}

// The same surface for OpenCASCADE: knots 0 .. n - 3, the ends four times.
Handle(Geom_BSplineSurface) ToOcc(const NurbsSurface<double>& s, int n)
{
    TColgp_Array2OfPnt poles(1, n, 1, n);
    for (int u = 0; u < n; u++)
        for (int v = 0; v < n; v++) {
            const Vec3<double> q = s.m_net.Get(u, v).Pos();
            poles.SetValue(u + 1, v + 1, gp_Pnt(q.x, q.y, q.z));
        }
    TColStd_Array1OfReal K(1, n - 2);
    TColStd_Array1OfInteger M(1, n - 2);
    for (int i = 0; i < n - 2; i++) {
        K.SetValue(i + 1, i);
        M.SetValue(i + 1, i == 0 || i == n - 3 ? 4 : 1);
    }
    return new Geom_BSplineSurface(poles, K, K, M, M, 3, 3);
}

struct FreezeScene {
    Points<double> store;
    NSurf surf;
    Handle(Geom_BSplineSurface) occ;
    std::vector<double> tu, tv;

    FreezeScene() : surf(store)
    {
        NurbsSurface<double>& s = surf.PatchM();
        UniformKnots(s, kFreezeN);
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
        occ = ToOcc(s, kFreezeN);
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
    // A lone surface: edge lists over its store, and no edge to share.
    const Container<Surf> none;
    SurfTopo top(none, scene.store);
    top.AllocEdges();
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
        UniformKnots(s, kMergeN);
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

// The walk's pairs from the tree: for each net point A in order, the points
// the radius search finds and the per-axis test keeps take A's point. The
// positions of this net never chain, so the tree of the first positions
// serves the whole walk.
std::vector<int> MergeByTree(const std::vector<Vec3<double>>& pos, const std::vector<int>& index)
{
    std::vector<int> idx = index;
    orbak_bench::PointCloud cloud{pos};
    orbak_bench::PointCloudTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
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

// The 2D polygons against their references on the same star-shaped polygons
// of 16, 64 and 1000 corners:
// - the orientation test against the sign of Boost.Geometry's area;
// - the ear clipping of a projected polygon against CGAL's constrained
//   Delaunay triangulation of its edges.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <boost/geometry.hpp>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Polygon2D.h"
#include "bench/SideBySide.h"

namespace {

using Pol2 = Polygon2D<Points<double>, double>;
namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgRing = bg::model::ring<BgPoint, false, false>;  // counter-clockwise, open
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<K>;

// Corners at increasing angles about the origin, every gap below pi.
std::vector<Vec2<double>> Star(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> r(0.3, 1.0);
    std::vector<Vec2<double>> pts;
    for (int i = 0; i < n; i++) {
        const double a = 6.283185307179586 * (i + 0.8 * std::uniform_real_distribution<double>(0, 1)(rng)) / n;
        const double rr = r(rng);
        pts.push_back(Vec2<double>(rr * std::cos(a), rr * std::sin(a)));
    }
    return pts;
}

void BM_CalcOrient_vs_BoostArea(benchmark::State& state)
{
    // One test takes nanoseconds, about what a read of the thread clock
    // costs: each side is timed over passes through a set of polygons of
    // 4096 corners in all, the same polygons in the same layout (x, y pairs
    // in one array per polygon) for both.
    constexpr int kCorners = 4096;
    constexpr int kPasses = 16;
    const int n = int(state.range(0));
    const int polygons = std::max(1, kCorners / n);
    std::vector<DynamicArray<Vec2<double>>> arrs(polygons);
    std::vector<BgRing> rings(polygons);
    for (int i = 0; i < polygons; i++) {
        for (const Vec2<double>& p : Star(n, 3 + unsigned(i))) {
            arrs[i].AddItemToArray(p, n);
            rings[i].push_back(BgPoint(p.x, p.y));
        }
    }
    int a = 0, b = 0;
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            int ccw = 0;
            for (int pass = 0; pass < kPasses; pass++)
                for (const DynamicArray<Vec2<double>>& arr : arrs) {
                    ccw += Pol2::CalcOrient(arr);
                    benchmark::ClobberMemory();
                }
            a = ccw;
            benchmark::DoNotOptimize(a);
        },
        [&] {
            int ccw = 0;
            for (int pass = 0; pass < kPasses; pass++)
                for (const BgRing& ring : rings) {
                    ccw += bg::area(ring) > 0;
                    benchmark::ClobberMemory();
                }
            b = ccw;
            benchmark::DoNotOptimize(b);
        });
    if (a != b || a != kPasses * polygons)
        state.SkipWithError("orientations differ");
}
BENCHMARK(BM_CalcOrient_vs_BoostArea)->Arg(16)->Arg(1000)->Name("CalcOrient_vs_BoostArea");

// The ear clipping of the polygon with corners pts beside CGAL's constrained
// Delaunay triangulation of its edges.
void TriangulateSideBySide(benchmark::State& state, double goal, const std::vector<Vec2<double>>& pts)
{
    const int n = int(pts.size());
    Points<double> store;
    DynamicArray<int> idx;
    std::vector<K::Point_2> cpts;
    for (int i = 0; i < n; i++) {
        store.AddPnt(Vec3<double>(pts[std::size_t(i)].x, pts[std::size_t(i)].y, 0));
        idx.AddItemToArray(i, n);
        cpts.push_back(K::Point_2(pts[std::size_t(i)].x, pts[std::size_t(i)].y));
    }
    const CSys<double> xy(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());
    const Pol2 pol(store, idx, true, true, false, &xy);
    DynamicArray<Vec3<int>> tri;
    std::size_t faces = 0;
    orbak_bench::SideBySide(
        state, goal,
        [&] {
            tri.Reset(0);
            Pol2::Triangulate(&tri, nullptr, pol, idx, pol.Orient());
            benchmark::DoNotOptimize(tri.m_array);
        },
        [&] {
            Cdt cdt;
            cdt.insert_constraint(cpts.begin(), cpts.end(), true);
            faces = cdt.number_of_faces();
            benchmark::DoNotOptimize(faces);
        });
    if (tri.Count() != n - 2)
        state.SkipWithError("incomplete triangulation");
}

void BM_Triangulate_vs_CgalCdt(benchmark::State& state)
{
    TriangulateSideBySide(state, 0.5, Star(int(state.range(0)), 5));
}
BENCHMARK(BM_Triangulate_vs_CgalCdt)->Arg(16)->Arg(64)->Name("Triangulate_vs_CgalCdt");

// Corners on a circle at sorted random angles: a convex polygon.
std::vector<Vec2<double>> Convex(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 6.283185307179586);
    std::vector<double> a(static_cast<std::size_t>(n));
    for (double& x : a)
        x = u(rng);
    std::sort(a.begin(), a.end());
    std::vector<Vec2<double>> pts;
    for (const double x : a)
        pts.push_back(Vec2<double>(std::cos(x), std::sin(x)));
    return pts;
}

// Large polygons, convex (range(1) 0) and star-shaped (1), of range(0)
// corners: the ear clipping's time should grow about as n log n, as the
// constrained Delaunay triangulation's does. The goal, 1, at both sizes.
void BM_TriangulateLarge_vs_CgalCdt(benchmark::State& state)
{
    const int n = int(state.range(0));
    TriangulateSideBySide(state, 1.0, state.range(1) == 0 ? Convex(n, 9) : Star(n, 9));
}
BENCHMARK(BM_TriangulateLarge_vs_CgalCdt)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Name("TriangulateLarge_vs_CgalCdt");

} // namespace

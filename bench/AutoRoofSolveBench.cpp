// The automatic roof's solver over six outlines (a rectangle, an L, a T, a
// U, a concave 12-gon and one with collinear edges) at 45 degrees: the faces,
// the corner slopes and the steps until none is left, beside CGAL's interior
// straight skeleton of the same outlines (exact predicates, inexact
// constructions). The goal is 1.0: no slower than the reference.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "testing/RandomOutlines.h"
#include "testing/RoofTesting.h"

namespace {

using ArsKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using V2 = Vec2<double>;

const std::vector<std::vector<V2>>& ArsOutlines()
{
    static const std::vector<std::vector<V2>> outlines = {
        {V2(0, 0), V2(4, 0), V2(4, 10), V2(0, 10)},
        {V2(0, 0), V2(6, 0), V2(6, 2), V2(2, 2), V2(2, 6), V2(0, 6)},
        {V2(3, 0), V2(5, 0), V2(5, 4), V2(8, 4), V2(8, 6), V2(0, 6), V2(0, 4), V2(3, 4)},
        {V2(0, 0), V2(6, 0), V2(6, 6), V2(4, 6), V2(4, 2), V2(2, 2), V2(2, 6), V2(0, 6)},
        {V2(0, 0), V2(8, 1), V2(10, 5), V2(7, 4), V2(6, 8), V2(9, 10), V2(3, 11), V2(4, 7), V2(1, 9), V2(-2, 6),
         V2(2, 4), V2(-1, 2)},
        {V2(0, 0), V2(5, 0), V2(10, 0), V2(10, 4), V2(6, 4), V2(6, 5), V2(4, 5), V2(4, 4), V2(0, 4)},
    };
    return outlines;
}

void BM_AutoRoofSolve_vs_CgalStraightSkeleton(benchmark::State& state)
{
    std::vector<CGAL::Polygon_2<ArsKernel>> polygons;
    for (const std::vector<V2>& outline : ArsOutlines()) {
        polygons.emplace_back();
        for (const V2& p : outline)
            polygons.back().push_back(ArsKernel::Point_2(p.x, p.y));
    }
    for (const std::vector<V2>& outline : ArsOutlines()) {
        orbak_testing::RoofGraph graph(outline, std::numbers::pi / 4);
        graph.Solve();
        if (graph.OpenSlopes() != 0) {
            state.SkipWithError("a roof was left open");
            return;
        }
    }
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (const std::vector<V2>& outline : ArsOutlines()) {
                orbak_testing::RoofGraph graph(outline, std::numbers::pi / 4);
                benchmark::DoNotOptimize(graph.Solve());
            }
        },
        [&] {
            for (const auto& poly : polygons) {
                auto skeleton = CGAL::create_interior_straight_skeleton_2(poly.vertices_begin(), poly.vertices_end(),
                                                                          ArsKernel());
                benchmark::DoNotOptimize(skeleton.get());
            }
        });
}
BENCHMARK(BM_AutoRoofSolve_vs_CgalStraightSkeleton)->Name("AutoRoofSolve_vs_CgalStraightSkeleton");

} // namespace

namespace {

// The solver over outline at 45 degrees, at most maxIter steps, beside
// CGAL's interior straight skeleton of the same outline, against goal. The
// counter open reports the slope lines the solver left open, steps the
// steps it took.
void SolveBesideCgal(benchmark::State& state, const std::vector<V2>& outline, double goal, int maxIter)
{
    CGAL::Polygon_2<ArsKernel> polygon;
    for (const V2& p : outline)
        polygon.push_back(ArsKernel::Point_2(p.x, p.y));
    double diam = 0;
    for (const V2& a : outline)
        for (const V2& b : outline)
            diam = std::max(diam, (a - b).Length());
    const double tol = std::max(1e-10, diam / 10000);
    {
        orbak_testing::RoofGraph graph(outline, std::numbers::pi / 4, tol);
        state.counters["steps"] = graph.Solve(maxIter);
        state.counters["open"] = graph.OpenSlopes();
    }
    orbak_bench::SideBySide(
        state, goal,
        [&] {
            orbak_testing::RoofGraph graph(outline, std::numbers::pi / 4, tol);
            benchmark::DoNotOptimize(graph.Solve(maxIter));
        },
        [&] {
            auto skeleton = CGAL::create_interior_straight_skeleton_2(polygon.vertices_begin(), polygon.vertices_end(),
                                                                      ArsKernel());
            benchmark::DoNotOptimize(skeleton.get());
        });
}

// One seeded star-shaped outline of 64, 256 or 1,024 corners (corner 0 at
// the centre, the rest on a wavy curve). The goals: no slower than the
// reference at 64 corners, at most twice its time at 256 and 1,024.
void BM_AutoRoofSolveStar_vs_CgalStraightSkeleton(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    SolveBesideCgal(state, orbak_testing::StarShaped(n, 8), n <= 64 ? 1.0 : 2.0, 2000000);
}
BENCHMARK(BM_AutoRoofSolveStar_vs_CgalStraightSkeleton)
    ->Name("AutoRoofSolveStar_vs_CgalStraightSkeleton")
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Iterations(1);

// One seeded spiky outline of 1,024, 2,048 or 4,096 corners (corner 0 at
// the centre, the others at even angles at radii in [7, 10]). The goal: no
// slower than the reference at 2,048 and 4,096 corners. The solver is given
// 4 steps a corner (a closed roof takes about 1.4).
void BM_AutoRoofSolveSpiky_vs_CgalStraightSkeleton(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    SolveBesideCgal(state, orbak_testing::RandomOutline(orbak_testing::OutlineKind::Spiky, 1, n), 1.0, 4 * n);
}
BENCHMARK(BM_AutoRoofSolveSpiky_vs_CgalStraightSkeleton)
    ->Name("AutoRoofSolveSpiky_vs_CgalStraightSkeleton")
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Iterations(1);

} // namespace

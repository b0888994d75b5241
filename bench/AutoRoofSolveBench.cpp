// The automatic roof's solver over six outlines (a rectangle, an L, a T, a
// U, a concave 12-gon and one with collinear edges) at 45 degrees: the faces,
// the corner slopes and the steps until none is left, beside CGAL's interior
// straight skeleton of the same outlines (exact predicates, inexact
// constructions). The goal is 1.0: no slower than the reference.
#include <cmath>
#include <numbers>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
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

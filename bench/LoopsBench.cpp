// The point-in-loop test of the curve loops against Boost.Geometry's
// covered_by, and the mesh polygon's point-in-ring test against its within,
// on the same star polygon of 1000 corners and the same 10^5 points spread
// over its box, each side classifying every point.
#include <cmath>
#include <random>
#include <vector>

#include <boost/geometry.hpp>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Loops.h"
#include "_KTL_/Geometry/PntInPolygon2D.h"
#include "bench/SideBySide.h"

namespace {

namespace bg = boost::geometry;
using LoopBgPoint = bg::model::d2::point_xy<double>;
using LoopBgPolygon = bg::model::polygon<LoopBgPoint, false, false>;  // counter-clockwise, open

// A star of n corners (n even) evenly spaced in angle about the origin,
// alternately on radius 1 and 0.45: n / 2 spikes, counter-clockwise.
std::vector<Vec2<double>> LoopStar(int n)
{
    std::vector<Vec2<double>> pts;
    for (int i = 0; i < n; i++) {
        const double a = 6.283185307179586 * i / n;
        const double rr = i % 2 == 0 ? 1.0 : 0.45;
        pts.push_back(Vec2<double>(rr * std::cos(a), rr * std::sin(a)));
    }
    return pts;
}

// The star of 1000 corners and 10^5 points over its box, for both sides.
struct StarCase {
    static constexpr int kCorners = 1000;
    static constexpr int kPoints = 100000;
    DynamicArray<Vec2<double>> pos;
    LoopBgPolygon polygon;
    std::vector<Vec2<double>> pnts;
    std::vector<LoopBgPoint> bg_pnts;

    explicit StarCase(unsigned seed)
    {
        for (const Vec2<double>& p : LoopStar(kCorners)) {
            pos.AddItemToArray(p, kCorners);
            polygon.outer().push_back(LoopBgPoint(p.x, p.y));
        }
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-1.05, 1.05);
        for (int i = 0; i < kPoints; i++) {
            pnts.push_back(Vec2<double>(u(rng), u(rng)));
            bg_pnts.push_back(LoopBgPoint(pnts.back().x, pnts.back().y));
        }
    }
};

void BM_IsPntInsideLoop2D_vs_BoostCoveredBy(benchmark::State& state)
{
    const StarCase c(5);
    const DynamicArray<Vec2<double>>& pos = c.pos;
    const LoopBgPolygon& polygon = c.polygon;
    const std::vector<Vec2<double>>& pnts = c.pnts;
    const std::vector<LoopBgPoint>& bg_pnts = c.bg_pnts;
    const Interval1D loop(0, StarCase::kCorners);
    int module_inside = 0;
    int reference_inside = 0;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            int n = 0;
            for (const Vec2<double>& p : pnts)
                n += IsPntInsideLoop2D(p, loop, pos, 1e-12) != 1;
            module_inside = n;
            benchmark::DoNotOptimize(module_inside);
        },
        [&] {
            int n = 0;
            for (const LoopBgPoint& p : bg_pnts)
                n += bg::covered_by(p, polygon);
            reference_inside = n;
            benchmark::DoNotOptimize(reference_inside);
        });
    // Both sides classify alike: 0 when every point agrees.
    state.counters["inside_diff"] = module_inside - reference_inside;
}

// Strictly inside on both sides: IsPntInPolygon2D answers 0, within is true.
void BM_IsPntInPolygon2D_vs_BoostWithin(benchmark::State& state)
{
    const StarCase c(7);
    const DynamicArray<Vec2<double>>& ring = c.pos;
    const LoopBgPolygon& polygon = c.polygon;
    const std::vector<Vec2<double>>& pnts = c.pnts;
    const std::vector<LoopBgPoint>& bg_pnts = c.bg_pnts;
    int module_inside = 0;
    int reference_inside = 0;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            int n = 0;
            for (const Vec2<double>& p : pnts)
                n += IsPntInPolygon2D(p, ring, 1e-12) == 0;
            module_inside = n;
            benchmark::DoNotOptimize(module_inside);
        },
        [&] {
            int n = 0;
            for (const LoopBgPoint& p : bg_pnts)
                n += bg::within(p, polygon);
            reference_inside = n;
            benchmark::DoNotOptimize(reference_inside);
        });
    state.counters["inside_diff"] = module_inside - reference_inside;
}

} // namespace

BENCHMARK(BM_IsPntInPolygon2D_vs_BoostWithin)->Name("IsPntInPolygon2D_vs_BoostWithin");
BENCHMARK(BM_IsPntInsideLoop2D_vs_BoostCoveredBy)->Name("IsPntInsideLoop2D_vs_BoostCoveredBy");

// The strip buttons' point-in-quad test against Boost.Geometry's covered_by:
// 10^5 random points, each on a random quad of its own (rotated, sheared
// rectangles like the buttons' projected outlines), points kept off the
// edges so that both sides classify alike.
#include <cmath>
#include <random>
#include <vector>

#include <boost/geometry.hpp>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/UcsBut.h"
#include "bench/SideBySide.h"

namespace {

namespace bg = boost::geometry;
using StripBgPoint = bg::model::d2::point_xy<double>;
using StripBgPolygon = bg::model::polygon<StripBgPoint, false, false>;  // counter-clockwise, open

// Distance from p to the segment a-b.
double SegDist(const Vec2<double>& p, const Vec2<double>& a, const Vec2<double>& b)
{
    const Vec2<double> d = b - a;
    double t = (p - a).Dot(d) / d.Dot(d);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (p - (a + d * t)).Length();
}

struct QuadCase {
    static constexpr int kQuads = 1000;
    static constexpr int kPerQuad = 100;
    std::vector<Vec2<double>> corners;  // four per quad, counter-clockwise
    std::vector<StripBgPolygon> polygons;
    std::vector<Vec2<double>> pnts;
    std::vector<StripBgPoint> bg_pnts;

    explicit QuadCase(unsigned seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> pos(-100, 100);
        std::uniform_real_distribution<double> size(1, 20);
        std::uniform_real_distribution<double> angle(0, 6.283185307179586);
        std::uniform_real_distribution<double> shear(-0.5, 0.5);
        std::uniform_real_distribution<double> unit(-0.2, 1.2);
        for (int q = 0; q < kQuads; q++) {
            const Vec2<double> o(pos(rng), pos(rng));
            const double a = angle(rng);
            const double w = size(rng);
            const double h = size(rng);
            const double s = shear(rng);
            const Vec2<double> x(std::cos(a), std::sin(a));
            const Vec2<double> y(-x.y, x.x);
            const Vec2<double> c[4] = {o, o + x * w, o + x * (w + s * h) + y * h, o + x * (s * h) + y * h};
            StripBgPolygon polygon;
            for (const Vec2<double>& p : c) {
                corners.push_back(p);
                polygon.outer().push_back(StripBgPoint(p.x, p.y));
            }
            polygons.push_back(polygon);
            for (int i = 0; i < kPerQuad;) {
                const double u = unit(rng);
                const double v = unit(rng);
                const Vec2<double> p = o + x * (w * u + s * h * v) + y * (h * v);
                bool near = false;
                for (int k = 0; k < 4; k++)
                    near = near || SegDist(p, c[k], c[(k + 1) % 4]) < 1e-6;
                if (near)
                    continue;
                pnts.push_back(p);
                bg_pnts.push_back(StripBgPoint(p.x, p.y));
                i++;
            }
        }
    }
};

void BM_IsPntInUcsButPolygon_vs_BoostCoveredBy(benchmark::State& state)
{
    const QuadCase c(11);
    int module_inside = 0;
    int reference_inside = 0;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            int n = 0;
            for (size_t i = 0; i < c.pnts.size(); i++)
                n += IsPntInUcsButPolygon(c.pnts[i], &c.corners[4 * (i / QuadCase::kPerQuad)], 4);
            module_inside = n;
            benchmark::DoNotOptimize(module_inside);
        },
        [&] {
            int n = 0;
            for (size_t i = 0; i < c.bg_pnts.size(); i++)
                n += bg::covered_by(c.bg_pnts[i], c.polygons[i / QuadCase::kPerQuad]);
            reference_inside = n;
            benchmark::DoNotOptimize(reference_inside);
        });
    // Both sides classify alike: 0 when every point agrees.
    state.counters["inside_diff"] = module_inside - reference_inside;
}

} // namespace

BENCHMARK(BM_IsPntInUcsButPolygon_vs_BoostCoveredBy)->Name("IsPntInUcsButPolygon_vs_BoostCoveredBy");

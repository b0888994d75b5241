// The legacy offset of a closed chain against Clipper's ClipperOffset: a
// regular polygon of 100 and of 1000 corners offset outwards with mitred
// corners, Clipper's mitre limit high enough to keep every corner sharp, as
// the legacy offset does. Clipper works on integer coordinates: the polygon
// is scaled by 1e9 for it, the conversion outside its timed part.
#include <cmath>
#include <vector>

#include <polyclipping/clipper.hpp>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "bench/SideBySide.h"

namespace {

constexpr double kOffsetDist = 0.05;
constexpr double kClipperScale = 1e9;

// The regular polygon of radius 1, anticlockwise, as free lines.
void OffsetBenchPolygon(Container<BaseSegment<double>>& chain, ClipperLib::Path& path, int n)
{
    std::vector<Vec3<double>> c;
    for (int i = 0; i < n; i++) {
        const double a = 6.283185307179586 * i / n;
        c.push_back(Vec3<double>(std::cos(a), std::sin(a), 0));
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(c.back().x * kClipperScale)),
                                            ClipperLib::cInt(std::llround(c.back().y * kClipperScale))));
    }
    for (int i = 0; i < n; i++) {
        auto* s = new LineSegment<double>();
        s->AllocLinePos(c[std::size_t(i)], c[std::size_t((i + 1) % n)]);
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, s, n);
    }
}

void BM_OffsetSegsLegacy_vs_ClipperOffset(benchmark::State& state)
{
    const int n = int(state.range(0));
    Container<BaseSegment<double>> src;
    ClipperLib::Path path;
    OffsetBenchPolygon(src, path, n);
    NOffsetParam<double> param;
    param.m_dist = kOffsetDist;
    param.m_side = 0;  // the outside of an anticlockwise chain
    Container<BaseSegment<double>> out;
    ClipperLib::Paths solution;
    orbak_bench::SideBySide(
        state, 3.0,
        [&] {
            OffsetSegsLegacy<double>(out, src, param, true, nullptr, 1e-9);
            benchmark::DoNotOptimize(out.m_array);
        },
        [&] {
            // A mitre limit of 2 distances keeps the corners of every polygon
            // of four corners or more.
            ClipperLib::ClipperOffset offset(2.0);
            offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
            offset.Execute(solution, kOffsetDist * kClipperScale);
            benchmark::DoNotOptimize(solution.data());
        },
        [&] {
            out.DeleteItems();
            solution.clear();
        });
    // Both keep one corner per corner of the polygon.
    state.counters["corners"] = double(n);
}
BENCHMARK(BM_OffsetSegsLegacy_vs_ClipperOffset)->Arg(100)->Arg(1000);

} // namespace

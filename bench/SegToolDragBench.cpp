// One press and drag of the segment tool over a NURBS of 10^4 line segments
// in a front view: for each of the two events the pick search over the
// elements, the match of the picks against the zones and the adding of the
// new zones; the zones are dropped again outside the time. Beside it
// Boost.Geometry's R-tree, built per drag over the same segments projected
// to the view plane and queried at both cursor points for the segments
// within the selection radius.
#include <cstddef>
#include <random>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/geometries/segment.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/SegTool.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "testing/EditToolTesting.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using DragPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using DragSeg = bg::model::segment<DragPoint>;
using DragBox = bg::model::box<DragPoint>;
using DragValue = std::pair<DragSeg, int>;

// 100 rows of 100 segments of length 0.08, 0.1 apart each way.
constexpr int kDragSide = 100;
constexpr double kDragStep = 0.1;
constexpr int kDragPlaces = 64;

void SegToolDragCellsOnce()
{
    // The option tree's materials are the host's.
    orbak_bench::BenchHost();
}

// The option tree the benchmarks share, made once.
struct BenchOpt {
    BenchOpt()
    {
        if (!g_opt.IsObj())
            g_opt.MoveObj(new Opt());
    }
};

void BM_SegToolDragFront_vs_BoostRtree(benchmark::State& state)
{
    SegToolDragCellsOnce();
    orbak_testing::EditWorldOf<BenchOpt> w;
    std::vector<std::pair<Vec3<double>, Vec3<double> > > segs;
    for (int r = 0; r < kDragSide; r++)
        for (int c = 0; c < kDragSide; c++) {
            const Vec3<double> a(c * kDragStep, r * kDragStep, 0);
            segs.emplace_back(a, a + Vec3<double>(0.08, 0, 0));
            w.AddLine(segs.back().first, segs.back().second);
        }
    SegTool tool;
    w.Bind(tool);
    const double radius = w.scene.EventC().SelDist();

    // Each drag presses on one row and drags to the next one up.
    std::mt19937 rng(73);
    std::uniform_int_distribution<int> cell(0, kDragSide - 2);
    std::uniform_real_distribution<double> along(0.01, 0.07);
    std::vector<Vec3<double> > places;
    for (int i = 0; i < kDragPlaces; i++)
        places.emplace_back(cell(rng) * kDragStep + along(rng), cell(rng) * kDragStep, 0);

    int module_place = 0, reference_place = 0;
    int zones = 0, hits = 0;
    auto module_drag = [&] {
        const Vec3<double>& at = places[std::size_t(module_place)];
        module_place = (module_place + 1) % kDragPlaces;
        w.Down(tool, at);
        w.Drag(tool, at + Vec3<double>(0, kDragStep, 0));
        w.Up(tool);
        zones = tool.Zones().Count();
        benchmark::DoNotOptimize(zones);
    };
    auto reference_drag = [&] {
        const Vec3<double>& at = places[std::size_t(reference_place)];
        reference_place = (reference_place + 1) % kDragPlaces;
        // The front view's plane: x and y.
        std::vector<DragValue> values;
        values.reserve(segs.size());
        for (std::size_t i = 0; i < segs.size(); i++)
            values.emplace_back(DragSeg(DragPoint(segs[i].first.x, segs[i].first.y),
                                        DragPoint(segs[i].second.x, segs[i].second.y)),
                                int(i));
        bgi::rtree<DragValue, bgi::quadratic<16> > tree(values.begin(), values.end());
        hits = 0;
        for (const Vec3<double>& p : {at, at + Vec3<double>(0, kDragStep, 0)}) {
            const DragPoint q(p.x, p.y);
            const DragBox around(DragPoint(p.x - radius, p.y - radius), DragPoint(p.x + radius, p.y + radius));
            std::vector<DragValue> found;
            tree.query(bgi::intersects(around) && bgi::satisfies([&](const DragValue& v) {
                           return bg::distance(q, v.first) <= radius;
                       }),
                       std::back_inserter(found));
            hits += int(found.size());
        }
        benchmark::DoNotOptimize(hits);
    };
    auto drop_zones = [&] { tool.Reset(); };
    orbak_bench::SideBySide(state, 2.0, module_drag, reference_drag, drop_zones);
    state.counters["zones"] = zones;
    state.counters["reference_hits"] = hits;
}
BENCHMARK(BM_SegToolDragFront_vs_BoostRtree);

} // namespace

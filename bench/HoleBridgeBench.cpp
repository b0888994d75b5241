// The hole bridging against CGAL's connect_holes: a 10 x 3 rectangle with a
// row of 2 and of 6 rectangular holes joined into one outline. Both sides get
// their input built beforehand (the projected rings here, the polygon with
// holes there) and write into an output they keep between runs.
//
// CGAL's passages run vertically from each hole's top corner to a new point on
// the edge above, ours between existing corners: its outline has one more
// point per hole. Before timing, both outlines must run through every corner
// of the input and through no other point but CGAL's passage feet, and have
// the same signed area (shoelace) within 1e-9.
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Polygon_with_holes_2.h>
#include <CGAL/connect_holes.h>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/IhToObPolFnc.h"
#include "bench/SideBySide.h"

namespace {

using HbPol2 = Polygon2D<Points<double>, double>;
using HbKernel = CGAL::Exact_predicates_exact_constructions_kernel;
using HbPoint = HbKernel::Point_2;
using HbPolygon = CGAL::Polygon_2<HbKernel>;
using HbPolygonHoles = CGAL::Polygon_with_holes_2<HbKernel>;
using HbXY = std::pair<double, double>;

// The rectangle [0, 10] x [0, 3] anticlockwise and its holes clockwise, as a
// mesh stores them: holes [x0, x1] x [1, 2], one in the middle half of each
// of n equal columns.
struct HoleBridgeInput {
    explicit HoleBridgeInput(int n)
    {
        cs.SetIdentity();
        Ring({{0, 0}, {10, 0}, {10, 3}, {0, 3}});
        const double w = 10.0 / n;
        for (int i = 0; i < n; i++) {
            const double x0 = (i + 0.25) * w;
            const double x1 = (i + 0.75) * w;
            Ring({{x1, 2}, {x1, 1}, {x0, 1}, {x0, 2}});
        }
        outer = std::make_unique<HbPol2>(store, *lists[0], false, false, false, &cs);
        for (std::size_t i = 1; i < lists.size(); i++)
            holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem,
                                           new HbPol2(store, *lists[i], false, false, false, &cs), 8);
        ctx = Polygon2DHoles{&store, outer.get(), &holes, Vec3<double>(0, 0, 1)};

        HbPolygon outer_ring;
        for (const HbXY& p : rings[0])
            outer_ring.push_back(HbPoint(p.first, p.second));
        reference = HbPolygonHoles(outer_ring);
        for (std::size_t i = 1; i < rings.size(); i++) {
            HbPolygon hole;
            for (const HbXY& p : rings[i])
                hole.push_back(HbPoint(p.first, p.second));
            reference.add_hole(hole);
        }
    }

    void Ring(const std::vector<HbXY>& pts)
    {
        rings.push_back(pts);
        lists.push_back(std::make_unique<DynamicArray<int>>());
        for (const HbXY& p : pts)
            lists.back()->AddItemToArray(store.AddPnt(Vec3<double>(p.first, p.second, 0)), 8);
    }

    Points<double> store;
    CSys<double> cs;
    std::vector<std::vector<HbXY>> rings;
    std::vector<std::unique_ptr<DynamicArray<int>>> lists;
    std::unique_ptr<HbPol2> outer;
    Container<HbPol2> holes;
    Polygon2DHoles ctx{};
    HbPolygonHoles reference;
};

double HoleBridgeShoelace(const std::vector<HbXY>& pts)
{
    double s = 0;
    for (std::size_t i = 0; i < pts.size(); i++) {
        const HbXY& a = pts[i];
        const HbXY& b = pts[(i + 1) % pts.size()];
        s += a.first * b.second - a.second * b.first;
    }
    return s / 2;
}

// Whether p lies on an edge of a ring of in (CGAL's passage feet do).
bool HoleBridgeOnEdge(const HoleBridgeInput& in, const HbXY& p)
{
    for (const std::vector<HbXY>& ring : in.rings)
        for (std::size_t k = 0; k < ring.size(); k++) {
            const HbXY& a = ring[k];
            const HbXY& b = ring[(k + 1) % ring.size()];
            const double cross = (b.first - a.first) * (p.second - a.second) -
                                 (b.second - a.second) * (p.first - a.first);
            const double dot = (p.first - a.first) * (b.first - a.first) + (p.second - a.second) * (b.second - a.second);
            const double len2 = (b.first - a.first) * (b.first - a.first) + (b.second - a.second) * (b.second - a.second);
            if (std::fabs(cross) <= 1e-12 && dot >= 0 && dot <= len2)
                return true;
        }
    return false;
}

// The number of input corners the outline runs through, or -1 when it runs
// through a point that is neither an input corner nor (with feet) on an
// input edge.
int HoleBridgeCorners(const HoleBridgeInput& in, const std::vector<HbXY>& outline, bool feet)
{
    std::set<HbXY> corners;
    for (const std::vector<HbXY>& ring : in.rings)
        corners.insert(ring.begin(), ring.end());
    std::set<HbXY> met;
    for (const HbXY& p : outline) {
        if (corners.count(p) != 0)
            met.insert(p);
        else if (!feet || !HoleBridgeOnEdge(in, p))
            return -1;
    }
    return int(met.size());
}

void BM_IhToObPolFnc_vs_CgalConnectHoles(benchmark::State& state)
{
    const HoleBridgeInput in(int(state.range(0)));
    DynamicArray<int> out;
    DynamicArray<HConnect<double>> bridges;
    std::vector<HbPoint> cgal_out;

    if (!IhToObPolFnc(out, bridges, in.ctx, 1e-9)) {
        state.SkipWithError("a hole got no bridge");
        return;
    }
    CGAL::connect_holes(in.reference, std::back_inserter(cgal_out));
    std::vector<HbXY> module_outline, reference_outline;
    for (int i = 0; i < out.Count(); i++) {
        const Vec3<double>& p = in.store.PntsArray().Get(out.Get(i)).m_pos;
        module_outline.emplace_back(p.x, p.y);
    }
    for (const HbPoint& p : cgal_out)
        reference_outline.emplace_back(CGAL::to_double(p.x()), CGAL::to_double(p.y()));
    int input_corners = 0;
    for (const std::vector<HbXY>& ring : in.rings)
        input_corners += int(ring.size());
    if (HoleBridgeCorners(in, module_outline, false) != input_corners ||
        HoleBridgeCorners(in, reference_outline, true) != input_corners) {
        state.SkipWithError("the outlines do not run through the same corners");
        return;
    }
    if (std::fabs(HoleBridgeShoelace(module_outline) - HoleBridgeShoelace(reference_outline)) > 1e-9) {
        state.SkipWithError("the outlines differ in area");
        return;
    }

    orbak_bench::SideBySide(
        state, 0.25,
        [&] {
            IhToObPolFnc(out, bridges, in.ctx, 1e-9);
            benchmark::DoNotOptimize(out.m_array);
        },
        [&] {
            cgal_out.clear();
            CGAL::connect_holes(in.reference, std::back_inserter(cgal_out));
            benchmark::DoNotOptimize(cgal_out.data());
        });
    state.counters["corners"] = out.Count();
    state.counters["reference_corners"] = double(cgal_out.size());
}
BENCHMARK(BM_IhToObPolFnc_vs_CgalConnectHoles)->Arg(2)->Arg(6)->Name("HoleBridge_vs_CgalConnectHoles");

} // namespace

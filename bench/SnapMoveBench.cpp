// One mouse move's snap and draw over an own mesh object of a 100 x 100 quad
// grid (10,201 points) in a front view: the scene's snap run and the event's
// snap drawing into a recording viewport, side by side with a nanoflann k-d
// tree built over the same points projected to the view plane and one
// nearest query within the snap radius. A tree per move, since the
// projection follows the view. The cursor walks a fixed list of places over
// the grid; the median move in microseconds is reported beside the ratio.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <random>
#include <vector>

#include <nanoflann.hpp>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "testing/SceneTesting.h"

namespace {

constexpr int kSnapMoveSide = 100;
constexpr double kSnapMoveStep = 0.05;
constexpr double kSnapMovePix = 0.01;
constexpr int kSnapMovePlaces = 64;

void SnapMoveCellsOnce()
{
    // The option tree's materials are the host's.
    orbak_bench::BenchHost();
    if (!g_opt.IsObj())
        g_opt.MoveObj(new Opt());
}

// The view-plane points of the reference's tree.
struct PlaneCloud {
    std::vector<Vec2<double> > pts;
    std::size_t kdtree_get_point_count() const { return pts.size(); }
    double kdtree_get_pt(std::size_t i, std::size_t d) const { return d == 0 ? pts[i].x : pts[i].y; }
    template <class B>
    bool kdtree_get_bbox(B&) const
    {
        return false;
    }
};

using PlaneTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, PlaneCloud>, PlaneCloud, 2, int>;

void BM_SnapMoveFront_vs_NanoflannNearest(benchmark::State& state)
{
    SnapMoveCellsOnce();
    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
    // The grid in the z = 0 plane, centred on the origin.
    std::vector<Vec3<double> > pnts;
    std::vector<std::vector<int> > faces;
    const int n = kSnapMoveSide + 1;
    const double half = kSnapMoveSide * kSnapMoveStep / 2;
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++)
            pnts.emplace_back(x * kSnapMoveStep - half, y * kSnapMoveStep - half, 0);
    for (int y = 0; y < kSnapMoveSide; y++)
        for (int x = 0; x < kSnapMoveSide; x++)
            faces.push_back({y * n + x, y * n + x + 1, (y + 1) * n + x + 1, (y + 1) * n + x});
    const int grid = doc.Add("Grid", 3);
    doc.Node(grid).box = orbak_testing::Box(Vec3<double>(-half, -half, 0), Vec3<double>(half, half, 0));
    scene.SyncAll();
    if (!orbak_testing::BuildObjMesh(doc.Obj(grid), scene.WrapOf(grid).ObjM(), pnts, faces)) {
        state.SkipWithError("the grid's mesh was not built");
        return;
    }
    scene.View().SetProj(e_PAxis(5));
    scene.View().SetPixSize(kSnapMovePix);

    std::mt19937 rng(69);
    std::uniform_real_distribution<double> place(-half, half);
    std::vector<Vec3<double> > places;
    for (int i = 0; i < kSnapMovePlaces; i++)
        places.emplace_back(place(rng), place(rng), 0);

    Ucs ucs;
    scene.Event().AimAt(places[0]);
    ucs.CalcFromEvent(scene.EventM(), scene, 0);
    const SSlave<Hnd> no_hnd;
    const double radius = g_opt->SnapData().SnapPix(kSnapMovePix);
    PlaneCloud cloud;
    cloud.pts.reserve(pnts.size());
    int module_place = 0, reference_place = 0;
    int module_candidates = 0;
    int reference_hits = 0;
    auto module_move = [&] {
        scene.Event().AimAt(places[std::size_t(module_place)]);
        module_place = (module_place + 1) % kSnapMovePlaces;
        scene.SnapPoint(ucs, no_hnd);
        scene.EventC().DrawSnap(scene.View());
        module_candidates = scene.EventC().Picks().Count();
        benchmark::DoNotOptimize(module_candidates);
    };
    auto reference_move = [&] {
        const Vec3<double>& at = places[std::size_t(reference_place)];
        reference_place = (reference_place + 1) % kSnapMovePlaces;
        // The front view's plane: its x and y axes.
        const Vec3<double> vx(1, 0, 0), vy(0, 1, 0);
        cloud.pts.clear();
        for (const Vec3<double>& p : pnts)
            cloud.pts.emplace_back(p.Dot(vx), p.Dot(vy));
        PlaneTree tree(2, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
        tree.buildIndex();
        const double q[2] = {at.Dot(vx), at.Dot(vy)};
        int index = -1;
        double dist2 = 0;
        tree.knnSearch(q, 1, &index, &dist2);
        if (index >= 0 && dist2 <= radius * radius)
            reference_hits++;
        benchmark::DoNotOptimize(index);
    };
    auto clear_drawing = [&] {
        scene.View().lines.clear();
        scene.View().pnts.clear();
        scene.View().lines2d.clear();
        scene.View().pnts2d.clear();
        scene.View().texts.clear();
    };
    orbak_bench::SideBySide(state, 2.0, module_move, reference_move, clear_drawing);

    // The median move, timed one by one outside the comparison.
    std::vector<double> moves;
    for (int i = 0; i < 2 * kSnapMovePlaces + 1; i++) {
        const orbak_bench::ThreadClock::time_point start = orbak_bench::ThreadClock::now();
        module_move();
        moves.push_back(std::chrono::duration<double, std::micro>(orbak_bench::ThreadClock::now() - start).count());
        clear_drawing();
    }
    std::nth_element(moves.begin(), moves.begin() + std::ptrdiff_t(moves.size() / 2), moves.end());
    state.counters["median_move_us"] = moves[moves.size() / 2];
    state.counters["candidates"] = module_candidates;
    state.counters["reference_hits"] = reference_hits;
}
BENCHMARK(BM_SnapMoveFront_vs_NanoflannNearest);

} // namespace

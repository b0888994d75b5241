// The scene's collection of the wraps under the cursor, over 10,000 host
// polygon nodes of the test scene, each a small box turned and moved by its
// matrix, side by side with a plain loop over the same nodes: the eight
// corners under the matrix, their box, then in perspective the bubble around
// it tested with OpenCASCADE's gp_Lin::SquareDistance (the ray's line through
// the centre, or the bubble's edge within the pick radius), in the front view
// the box tested with Bnd_Box2d::IsOut at the ray's origin, widened by the
// radius. Both sides append what passes; about one node in a hundred does.
#include <cmath>
#include <random>
#include <vector>

#include <Bnd_Box2d.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/SideBySide.h"
#include "testing/SceneTesting.h"

namespace {

constexpr int kSnapBenchSide = 100;
constexpr double kSnapBenchRadius = 0.5;

void FillSnapBenchCellTable()
{
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        RegisterCells();
    }
}

// A grid of boxes in the z = 0 plane, 2 apart, each turned about z and
// of its own size; the view looks down -z at the grid's middle.
struct SnapBenchScene {
    explicit SnapBenchScene(int proj)
    {
        std::mt19937 rng(31);
        std::uniform_real_distribution<double> size(0.2, 0.6), turn(0, 6.283185307179586);
        for (int y = 0; y < kSnapBenchSide; y++)
            for (int x = 0; x < kSnapBenchSide; x++) {
                const int n = doc.Add("Box", 2);
                orbak_testing::FakeNode& node = doc.Node(n);
                const double a = turn(rng);
                node.matrix = CSys<double>(Vec3<double>(std::cos(a), std::sin(a), 0),
                                           Vec3<double>(-std::sin(a), std::cos(a), 0), Vec3<double>(0, 0, 1),
                                           Vec3<double>(2.0 * (x - kSnapBenchSide / 2), 2.0 * (y - kSnapBenchSide / 2), 0));
                const double s = size(rng);
                node.box = orbak_testing::Box(Vec3<double>(-s, -s, -s), Vec3<double>(s, s, s));
            }
        scene.SyncAll();
        scene.View().SetProj(e_PAxis(proj));
        scene.Event().AimAt(Vec3<double>(0.3, 0.2, 0));
    }

    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
};

// The world box of a node as the plain loop makes it.
void SnapBenchWorldBox(const orbak_testing::FakeNode& node, Vec3<double>& lo, Vec3<double>& hi)
{
    const CSys<double>& m = node.matrix;
    const Vec3<double>& a = node.box.m_min;
    const Vec3<double>& b = node.box.m_max;
    for (int i = 0; i < 8; i++) {
        const Vec3<double> p((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
        const Vec3<double> w = m.m_o + m.m_i * p.x + m.m_j * p.y + m.m_k * p.z;
        if (i == 0) {
            lo = w;
            hi = w;
            continue;
        }
        lo = Vec3<double>(std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z));
        hi = Vec3<double>(std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z));
    }
}

void RunSnapWrapsBench(benchmark::State& state, int proj)
{
    FillSnapBenchCellTable();
    SnapBenchScene bench(proj);
    orbak_testing::TestScene& scene = bench.scene;
    orbak_testing::FakeDoc& doc = bench.doc;
    const BRay<double> ray = scene.EventC().Ray();
    const gp_Lin line(gp_Pnt(ray.m_pnt.x, ray.m_pnt.y, ray.m_pnt.z), gp_Dir(ray.m_norm.x, ray.m_norm.y, ray.m_norm.z));
    const gp_Pnt2d origin(ray.m_pnt.x, ray.m_pnt.y);
    const double radius2 = kSnapBenchRadius * kSnapBenchRadius;
    std::vector<int> passed;
    passed.reserve(doc.Count());
    int module_count = 0;
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            Container<SSlave<Wrap> > out;
            scene.CollectSnapWraps(out, kSnapBenchRadius);
            module_count = out.Count();
            benchmark::DoNotOptimize(module_count);
        },
        [&] {
            passed.clear();
            for (int i = doc.Count() - 1; i >= 0; i--) {
                const orbak_testing::FakeNode& node = doc.Node(i);
                Vec3<double> lo, hi;
                SnapBenchWorldBox(node, lo, hi);
                bool pass;
                if (proj == 6) {
                    const Vec3<double> c = (lo + hi) * 0.5;
                    const Vec3<double> d = c - lo;
                    const double r2 = d.Dot(d);
                    const double l2 = line.SquareDistance(gp_Pnt(c.x, c.y, c.z));
                    const double gap = std::sqrt(l2) - std::sqrt(r2);
                    pass = l2 <= r2 || gap * gap <= radius2;
                } else {
                    Bnd_Box2d box;
                    box.Update(lo.x, lo.y, hi.x, hi.y);
                    box.SetGap(kSnapBenchRadius);
                    pass = !box.IsOut(origin);
                }
                if (pass)
                    passed.push_back(i);
            }
            benchmark::DoNotOptimize(passed.data());
        });
    state.counters["passed"] = module_count;
    state.counters["reference_passed"] = static_cast<double>(passed.size());
}

void BM_CollectSnapWrapsPersp_vs_OcctLin(benchmark::State& state)
{
    RunSnapWrapsBench(state, 6);
}
BENCHMARK(BM_CollectSnapWrapsPersp_vs_OcctLin);

void BM_CollectSnapWrapsFront_vs_OcctBox2d(benchmark::State& state)
{
    RunSnapWrapsBench(state, 2);
}
BENCHMARK(BM_CollectSnapWrapsFront_vs_OcctBox2d);

} // namespace

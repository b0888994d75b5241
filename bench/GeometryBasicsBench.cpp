// The geometry basics against their references on the same data:
// - the five-point minimum search for the nearest point of a circle sampled by
//   8 intervals, against Boost.Math's Brent search run on each interval, both
//   tuned to the coarsest setting that reaches the true distance within 1e-9;
// - the ray distances of a million spherical bubbles, against a plain loop
//   summing their radii (the memory-bandwidth floor);
// - the pointer network on rows of 8 and 15 bubbles, against std::sort by t0;
// - the point-in-triangle test of a million points, against Boost.Geometry's
//   covered_by of the same triangle.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/math/tools/minima.hpp>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/IterateClass.h"
#include "_KTL_/Geometry/PntSeg2D.h"
#include "bench/SideBySide.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The unit circle in the z = 0 plane, t in [0, 1] once round.
Vec3<double> CirclePnt(double t)
{
    return Vec3<double>(std::cos(kTwoPi * t), std::sin(kTwoPi * t), 0);
}

// The point functor of the nearest-point searches: distance to a target,
// keep test by the chord bubble of the interval against the shared bound.
class CirclePntDistF : public IterPosDistFunctor<double>
{
public:
    CirclePntDistF(const Vec3<double>& target, double& bound, long& evals)
        : m_target(&target), m_bound(&bound), m_evals(&evals)
    {
    }

    void Calc(double t) override
    {
        ++*m_evals;
        m_t = t;
        m_pos = CirclePnt(t);
        m_dist = (m_pos - *m_target).Length();
    }
    bool IsBubbleInBound(const IterPosDistFunctor<double>& other) const override
    {
        const Vec3<double> c = (m_pos + other.m_pos) * 0.5;
        const double r = (m_pos - other.m_pos).Length() * 0.5;
        const double dc = (c - *m_target).Length();
        const double min = dc - r;
        const double max = dc + r;
        if (*m_bound > max) {
            *m_bound = max;
            return true;
        }
        return *m_bound + 1e-10 >= min;
    }
    bool IsBetter(const IterPosDistFunctor<double>& other) const override { return other.m_dist > m_dist; }

private:
    const Vec3<double>* m_target;
    double* m_bound;
    long* m_evals;
};

constexpr int kIntervals = 8;

// One search as the driver of the kernel prepares it: the range list and one
// bracket of five fresh functors per interval, all sharing one bound.
struct Search {
    double bound = std::numeric_limits<double>::max();
    DynamicArray<double> rangesT;
    Container<Container<IterPosDistFunctor<double> > > F5;

    Search(const Vec3<double>& target, long& evals)
    {
        rangesT.ReAllocArrayMem(kIntervals + 1);
        for (int i = 0; i <= kIntervals; i++)
            rangesT.AddItemToArray(double(i) / kIntervals, 1);
        F5.ReAllocNew(kIntervals);
        for (int i = 0; i < kIntervals; i++) {
            Container<IterPosDistFunctor<double> >& row = F5.GetM(i);
            for (int k = 0; k < 5; k++)
                row.m_array = MoveItemToCont(row.m_array, row.m_count, row.m_count_mem,
                                             static_cast<IterPosDistFunctor<double>*>(
                                                 new CirclePntDistF(target, bound, evals)),
                                             5);
        }
    }

    double Run()
    {
        // 4e-9 on the value is the coarsest tolerance that reaches the
        // distance within 1e-9 here (5e-9 misses it by 2.2e-10).
        if (!IterateClass::Iterate5PntMin(F5, rangesT, 4e-9))
            return std::numeric_limits<double>::max();
        return F5.Single().Get(2).m_dist;
    }
};

double NearestByIterate(const Vec3<double>& target, long& evals)
{
    Search search(target, evals);
    return search.Run();
}

double NearestByBrent(const Vec3<double>& target, long& evals)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kIntervals; i++) {
        const auto f = [&](double t) {
            ++evals;
            return (CirclePnt(t) - target).Length();
        };
        // 21 bits of the parameter are the fewest that reach the distance
        // within 1e-9 here (20 miss it by 1.7e-9).
        const auto r = boost::math::tools::brent_find_minima(f, double(i) / kIntervals, double(i + 1) / kIntervals, 21);
        best = std::min(best, r.second);
    }
    return best;
}

void BM_Iterate5PntMin_vs_BrentFindMinima(benchmark::State& state)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> radius(0.2, 3.0), angle(0.0, kTwoPi);
    std::vector<Vec3<double> > targets;
    for (int i = 0; i < 256; i++) {
        const double r = radius(rng), a = angle(rng);
        targets.emplace_back(r * std::cos(a), r * std::sin(a), 0.0);
    }
    long module_evals = 0, reference_evals = 0;
    for (const Vec3<double>& p : targets) {
        const double truth = std::abs(p.Length() - 1);
        if (std::abs(NearestByIterate(p, module_evals) - truth) > 1e-9 ||
            std::abs(NearestByBrent(p, reference_evals) - truth) > 1e-9) {
            state.SkipWithError("a search missed the true distance by more than 1e-9");
            return;
        }
    }
    // The brackets are the caller's (the kernel's driver fills them and runs
    // the search at once): each search's clock starts after its brackets are
    // made, and their making is reported apart as fill_ns.
    using Clock = std::chrono::steady_clock;
    Clock::duration fill_time{}, module_time{}, reference_time{};
    double sink = 0;
    long evals = 0;
    for (auto _ : state) {
        for (const Vec3<double>& p : targets) {
            const Clock::time_point t0 = Clock::now();
            Search search(p, evals);
            const Clock::time_point t1 = Clock::now();
            sink += search.Run();
            const Clock::time_point t2 = Clock::now();
            fill_time += t1 - t0;
            module_time += t2 - t1;
        }
        const Clock::time_point t2 = Clock::now();
        for (const Vec3<double>& p : targets)
            sink += NearestByBrent(p, evals);
        const Clock::time_point t3 = Clock::now();
        benchmark::DoNotOptimize(sink);
        reference_time += t3 - t2;
    }
    const double runs = double(state.iterations());
    const double fill_ns = std::chrono::duration<double, std::nano>(fill_time).count() / runs;
    const double module_ns = std::chrono::duration<double, std::nano>(module_time).count() / runs;
    const double reference_ns = std::chrono::duration<double, std::nano>(reference_time).count() / runs;
    state.counters["fill_ns"] = fill_ns;
    state.counters["module_ns"] = module_ns;
    state.counters["reference_ns"] = reference_ns;
    state.counters["ratio"] = reference_ns > 0 ? module_ns / reference_ns : 0;
    state.counters["ratio_with_fill"] = reference_ns > 0 ? (fill_ns + module_ns) / reference_ns : 0;
    state.counters["goal"] = 0.7;
    state.counters["module_evals"] = double(module_evals) / targets.size();
    state.counters["reference_evals"] = double(reference_evals) / targets.size();
}

void BM_CalcDistMinMax_vs_RadiusSum(benchmark::State& state)
{
    constexpr int kBubbles = 1000000;
    std::mt19937_64 rng(6);
    std::uniform_real_distribution<double> coord(-100.0, 100.0), size(0.1, 5.0);
    std::vector<BBubble<double> > bubbles(kBubbles);
    for (BBubble<double>& b : bubbles) {
        BBox<double> box;
        const Vec3<double> c(coord(rng), coord(rng), coord(rng));
        box.Set2Pnt(c, c + Vec3<double>(size(rng), size(rng), size(rng)));
        b.SetBox(box, e_PAxis(6));
    }
    const BRay<double> event_ray(Vec3<double>(1, 2, 3), Vec3<double>(0.3, -0.5, 0.8));
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            // The ray of one event, a local of the pick, as its callers hold it.
            const BRay<double> ray = event_ray;
            double sum = 0;
            for (const BBubble<double>& b : bubbles) {
                double lo, hi;
                b.CalcDistMinMax(ray, lo, hi);
                sum += lo + hi;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const BBubble<double>& b : bubbles)
                sum += b.m_radius;
            benchmark::DoNotOptimize(sum);
        });
}

template <int N>
void NetworkPAgainstStdSort(benchmark::State& state)
{
    constexpr int kSorts = 1000000;
    constexpr int kRows = 4096;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> t(0.0, 1.0);
    std::vector<Bubble2Pnt<double> > bubbles(size_t(kRows) * N);
    for (Bubble2Pnt<double>& b : bubbles)
        b.m_t0 = t(rng);
    std::vector<Bubble2Pnt<double>*> inputs;
    for (Bubble2Pnt<double>& b : bubbles)
        inputs.push_back(&b);
    // The bubbles of a row lie scattered in memory, as halving and pruning leave them.
    std::shuffle(inputs.begin(), inputs.end(), rng);
    Bubble2Pnt<double>* work[N];
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (int i = 0; i < kSorts; i++) {
                std::memcpy(work, &inputs[size_t(i % kRows) * N], sizeof(work));
                SortNetworkP<Bubble2Pnt<double> >(work, 0, N - 1);
                benchmark::DoNotOptimize(work);
            }
        },
        [&] {
            for (int i = 0; i < kSorts; i++) {
                std::memcpy(work, &inputs[size_t(i % kRows) * N], sizeof(work));
                std::sort(work, work + N,
                          [](const Bubble2Pnt<double>* a, const Bubble2Pnt<double>* b) { return a->m_t0 < b->m_t0; });
                benchmark::DoNotOptimize(work);
            }
        });
}

void BM_SortNetworkP8Bubbles_vs_StdSort(benchmark::State& state)
{
    NetworkPAgainstStdSort<8>(state);
}

void BM_SortNetworkP15Bubbles_vs_StdSort(benchmark::State& state)
{
    NetworkPAgainstStdSort<15>(state);
}

void BM_IsPntInTriangle2D_vs_CoveredBy(benchmark::State& state)
{
    namespace bg = boost::geometry;
    using BPnt = bg::model::d2::point_xy<double>;
    // Counter-clockwise and closed, as the module's triangle.
    using BPoly = bg::model::polygon<BPnt, false, true>;
    constexpr int kPnts = 1000000;
    const Vec2<double> a(0.1, 0.2), b(0.9, 0.3), c(0.4, 0.95);
    BPoly tri;
    bg::append(tri.outer(), BPnt(a.x, a.y));
    bg::append(tri.outer(), BPnt(b.x, b.y));
    bg::append(tri.outer(), BPnt(c.x, c.y));
    bg::append(tri.outer(), BPnt(a.x, a.y));
    std::mt19937_64 rng(8);
    std::uniform_real_distribution<double> coord(0.0, 1.0);
    std::vector<Vec2<double> > pnts(kPnts);
    std::vector<BPnt> bpnts(kPnts);
    for (int i = 0; i < kPnts; i++) {
        pnts[i] = Vec2<double>(coord(rng), coord(rng));
        bpnts[i] = BPnt(pnts[i].x, pnts[i].y);
    }
    long module_in = 0, reference_in = 0;
    orbak_bench::SideBySide(
        state, 0.5,
        [&] {
            long in = 0;
            for (const Vec2<double>& p : pnts)
                in += IsPntInTriangle2D(p, a, b, c);
            module_in = in;
            benchmark::DoNotOptimize(in);
        },
        [&] {
            long in = 0;
            for (const BPnt& p : bpnts)
                in += bg::covered_by(p, tri);
            reference_in = in;
            benchmark::DoNotOptimize(in);
        });
    if (module_in != reference_in)
        state.SkipWithError("the two tests disagree on the points inside");
    state.counters["inside"] = double(module_in);
}

} // namespace

BENCHMARK(BM_Iterate5PntMin_vs_BrentFindMinima)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDistMinMax_vs_RadiusSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNetworkP8Bubbles_vs_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNetworkP15Bubbles_vs_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsPntInTriangle2D_vs_CoveredBy)->Unit(benchmark::kMillisecond);

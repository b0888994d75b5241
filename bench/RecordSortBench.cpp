// The cutter's crossing records sorted by their parameter along the cut,
// against std::sort by the same key on the same data: the networks on lists
// of 2 to 15 records (every length in turn, a million lists), and the
// smoothsort on 10^5 random records.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PNTEDGPARAMPARAM.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kCrossingLists = 1000000;
constexpr int kCrossingInputs = 4096;  // distinct random lists of 15, reused in turn
constexpr int kManyCrossings = 100000;

std::vector<PNTEDGPARAMPARAM> RandomCrossings(size_t count, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    std::vector<PNTEDGPARAMPARAM> v(count);
    int i = 0;
    for (PNTEDGPARAMPARAM& r : v) {
        r = PNTEDGPARAMPARAM{i, -1, Vec3<double>(dist(rng), dist(rng), 0), i % 7, dist(rng), dist(rng)};
        i++;
    }
    return v;
}

bool CrossingLess(const PNTEDGPARAMPARAM& a, const PNTEDGPARAMPARAM& b)
{
    return a.segparam < b.segparam;
}

void SortNetworkCrossings_vs_StdSort(benchmark::State& state)
{
    const std::vector<PNTEDGPARAMPARAM> inputs = RandomCrossings(size_t(kCrossingInputs) * 15, 3);
    PNTEDGPARAMPARAM work[15];
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (int i = 0; i < kCrossingLists; i++) {
                const int n = 2 + i % 14;
                std::memcpy(static_cast<void*>(work), &inputs[size_t(i % kCrossingInputs) * 15], n * sizeof(work[0]));
                SortNetwork<PNTEDGPARAMPARAM>(work, 0, n - 1);
                benchmark::DoNotOptimize(work);
            }
        },
        [&] {
            for (int i = 0; i < kCrossingLists; i++) {
                const int n = 2 + i % 14;
                std::memcpy(static_cast<void*>(work), &inputs[size_t(i % kCrossingInputs) * 15], n * sizeof(work[0]));
                std::sort(work, work + n, CrossingLess);
                benchmark::DoNotOptimize(work);
            }
        });
}

void SmoothSortCrossings_vs_StdSort(benchmark::State& state)
{
    const std::vector<PNTEDGPARAMPARAM> input = RandomCrossings(kManyCrossings, 4);
    std::vector<PNTEDGPARAMPARAM> work(input.size());
    orbak_bench::SideBySide(
        state, 2.5,
        [&] {
            std::copy(input.begin(), input.end(), work.begin());
            SmoothSort<PNTEDGPARAMPARAM>(work.data(), 0, kManyCrossings - 1);
            benchmark::DoNotOptimize(work.data());
            benchmark::ClobberMemory();
        },
        [&] {
            std::copy(input.begin(), input.end(), work.begin());
            std::sort(work.begin(), work.end(), CrossingLess);
            benchmark::DoNotOptimize(work.data());
            benchmark::ClobberMemory();
        });
}

} // namespace

BENCHMARK(SortNetworkCrossings_vs_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothSortCrossings_vs_StdSort)->Unit(benchmark::kMillisecond);

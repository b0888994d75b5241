// The sort against std::sort on the same data: the fixed networks on arrays of
// 8 and 15 doubles sorted a million times, and the smoothsort on a million
// doubles, random and already in order.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kSmallSorts = 1000000;
constexpr int kSmallInputs = 4096;  // distinct random arrays, reused in turn
constexpr int kBigCount = 1000000;

std::vector<double> RandomDoubles(size_t count, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(-1000.0, 1000.0);
    std::vector<double> v(count);
    for (double& x : v)
        x = dist(rng);
    return v;
}

template <int N>
void NetworkAgainstStdSort(benchmark::State& state)
{
    const std::vector<double> inputs = RandomDoubles(size_t(kSmallInputs) * N, 1);
    double work[N];
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (int i = 0; i < kSmallSorts; i++) {
                std::memcpy(work, &inputs[size_t(i % kSmallInputs) * N], sizeof(work));
                SortNetwork<double>(work, 0, N - 1);
                benchmark::DoNotOptimize(work);
            }
        },
        [&] {
            for (int i = 0; i < kSmallSorts; i++) {
                std::memcpy(work, &inputs[size_t(i % kSmallInputs) * N], sizeof(work));
                std::sort(work, work + N);
                benchmark::DoNotOptimize(work);
            }
        });
}

void SmoothSortAgainstStdSort(benchmark::State& state, double goal, bool sorted)
{
    std::vector<double> input = RandomDoubles(kBigCount, 2);
    if (sorted)
        std::sort(input.begin(), input.end());
    std::vector<double> work(input.size());
    orbak_bench::SideBySide(
        state, goal,
        [&] {
            std::copy(input.begin(), input.end(), work.begin());
            SmoothSort<double>(work.data(), 0, kBigCount - 1);
            benchmark::DoNotOptimize(work.data());
            benchmark::ClobberMemory();
        },
        [&] {
            std::copy(input.begin(), input.end(), work.begin());
            std::sort(work.begin(), work.end());
            benchmark::DoNotOptimize(work.data());
            benchmark::ClobberMemory();
        });
}

void BM_SortNetwork8_vs_StdSort(benchmark::State& state)
{
    NetworkAgainstStdSort<8>(state);
}

void BM_SortNetwork15_vs_StdSort(benchmark::State& state)
{
    NetworkAgainstStdSort<15>(state);
}

void BM_SmoothSortRandom_vs_StdSort(benchmark::State& state)
{
    SmoothSortAgainstStdSort(state, 2.5, false);
}

void BM_SmoothSortSorted_vs_StdSort(benchmark::State& state)
{
    SmoothSortAgainstStdSort(state, 1.0, true);
}

} // namespace

BENCHMARK(BM_SortNetwork8_vs_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNetwork15_vs_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothSortRandom_vs_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothSortSorted_vs_StdSort)->Unit(benchmark::kMillisecond);

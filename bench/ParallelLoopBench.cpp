// The parallel loop over 10^6 items of about a microsecond each, against the
// same evaluation run serially on the calling thread. The goal is a speed-up
// of 0.7 x the threads of the loop (the CPUs the process may run on), stated
// as a ratio (parallel over serial) of at most 1 / (0.7 x threads); "speedup"
// and "threads" are printed beside it.
#include <cmath>

#include <benchmark/benchmark.h>

#include "_KTL_/Lang/Thread.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kItems = 1000000;
// Dependent floating-point steps: about a microsecond per item.
constexpr int kSteps = 130;

double Work(int i)
{
    double x = 1.0 + (i % 1000) * 1e-6;
    for (int s = 0; s < kSteps; s++)
        x = std::sqrt(x * 1.0000001 + 0.5);
    return x;
}

struct WorkEval {
    Container<DynamicArray<int>> m_tr_kept;
    DynamicArray<int> m_kept;

    int CountTR() const { return kItems; }
    int SerialLimitTR() const { return 99999; }
    Container<DynamicArray<int>>& ThreadListsTR() { return m_tr_kept; }
    DynamicArray<int>& ListTR() { return m_kept; }

    void EvalTR(Interval range)
    {
        DynamicArray<int>& out = g_trI == -1 ? m_kept : m_tr_kept.GetM(g_trI);
        for (int i = range.StartI(); i < range.EndNextI(); i++)
            if (Work(i) > 1.6180339)
                out.AddItemToArray(i, 4096);
    }
};

void BM_ParallelLoop_vs_SerialLoop(benchmark::State& state)
{
    const int threads = TrHardwareThreads();
    // Several threads against one: by the wall clock.
    orbak_bench::SideBySide<orbak_bench::WallClock>(
        state, 1.0 / (0.7 * threads),
        [] {
            WorkEval e;
            TrEvalClass<WorkEval>(&e, -1);
            benchmark::DoNotOptimize(e.m_kept.m_array);
        },
        [] {
            WorkEval e;
            e.EvalTR(Interval(0, kItems));
            benchmark::DoNotOptimize(e.m_kept.m_array);
        });
    const double ratio = state.counters["ratio"];
    state.counters["speedup"] = ratio > 0 ? 1.0 / ratio : 0;
    state.counters["threads"] = threads;
}
BENCHMARK(BM_ParallelLoop_vs_SerialLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

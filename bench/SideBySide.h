// Runs the module's code and its reference alternately on the same data in one
// benchmark, so that the ratio holds on a noisy machine. The ratio (module time
// over reference time) is reported as the counter "ratio", beside "goal", the
// ratio the module must not exceed: smaller is better for every goal, and a
// speed-up goal is stated as the ratio it allows. bench/run reads these two.
#pragma once

#include <chrono>

#include <benchmark/benchmark.h>

namespace orbak_bench {

// untimed runs after each side, outside its time: to take apart what a side
// built, when that work is the same for both and not what is compared.
template <class Module, class Reference, class Untimed>
void SideBySide(benchmark::State& state, double goal, Module&& module, Reference&& reference, Untimed&& untimed)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration module_time{}, reference_time{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        module();
        Clock::time_point t1 = Clock::now();
        untimed();
        Clock::time_point t2 = Clock::now();
        reference();
        Clock::time_point t3 = Clock::now();
        untimed();
        module_time += t1 - t0;
        reference_time += t3 - t2;
    }
    double module_ns = std::chrono::duration<double, std::nano>(module_time).count();
    double reference_ns = std::chrono::duration<double, std::nano>(reference_time).count();
    double runs = static_cast<double>(state.iterations());
    state.counters["module_ns"] = module_ns / runs;
    state.counters["reference_ns"] = reference_ns / runs;
    state.counters["ratio"] = reference_ns > 0 ? module_ns / reference_ns : 0;
    state.counters["goal"] = goal;
}

template <class Module, class Reference>
void SideBySide(benchmark::State& state, double goal, Module&& module, Reference&& reference)
{
    SideBySide(state, goal, module, reference, [] {});
}

} // namespace orbak_bench

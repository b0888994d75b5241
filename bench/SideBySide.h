// Runs the module's code and its reference alternately on the same data in one
// benchmark, so that the ratio holds on a noisy machine; which of the two goes
// first alternates as well, since the side that follows the other meets the
// heap, the caches and the branch history in another state. The ratio (module time
// over reference time) is reported as the counter "ratio", beside "goal", the
// ratio the module must not exceed: smaller is better for every goal, and a
// speed-up goal is stated as the ratio it allows. bench/run reads these two.
//
// Both sides are timed by the processor time of the running thread, so that
// time the thread spends waiting for a processor another program holds counts
// for neither side. Code that runs on more threads than the calling one, or
// that waits for a device, is timed by the wall clock instead (WallClock).
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include <benchmark/benchmark.h>

namespace orbak_bench {

// The processor time of the calling thread, as a steady clock.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock, duration>;
    static time_point now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec));
    }
};

using WallClock = std::chrono::steady_clock;

// untimed runs after each side, outside its time: to take apart what a side
// built, when that work is the same for both and not what is compared.
template <class Clock = ThreadClock, class Module, class Reference, class Untimed>
void SideBySide(benchmark::State& state, double goal, Module&& module, Reference&& reference, Untimed&& untimed)
{
    typename Clock::duration module_time{}, reference_time{};
    bool module_first = true;
    for (auto _ : state) {
        // One call site for each side, so that the compiler treats both as
        // it would a single run of either.
        for (int turn = 0; turn < 2; turn++) {
            const bool module_turn = (turn == 0) == module_first;
            const typename Clock::time_point start = Clock::now();
            if (module_turn)
                module();
            else
                reference();
            (module_turn ? module_time : reference_time) += Clock::now() - start;
            untimed();
        }
        module_first = !module_first;
    }
    double module_ns = std::chrono::duration<double, std::nano>(module_time).count();
    double reference_ns = std::chrono::duration<double, std::nano>(reference_time).count();
    double runs = static_cast<double>(state.iterations());
    state.counters["module_ns"] = module_ns / runs;
    state.counters["reference_ns"] = reference_ns / runs;
    state.counters["ratio"] = reference_ns > 0 ? module_ns / reference_ns : 0;
    state.counters["goal"] = goal;
}

template <class Clock = ThreadClock, class Module, class Reference>
void SideBySide(benchmark::State& state, double goal, Module&& module, Reference&& reference)
{
    SideBySide<Clock>(state, goal, module, reference, [] {});
}

// The module's time against a fixed budget of budget_ns per run, for
// information only: the ratio is the time over the budget, and there is no
// goal, since a time alone moves from run to run and machine to machine;
// the goals are ratios against a reference run beside the module.
template <class Clock = ThreadClock, class Module>
void AgainstBudget(benchmark::State& state, double budget_ns, Module&& module)
{
    typename Clock::duration total{};
    for (auto _ : state) {
        const typename Clock::time_point start = Clock::now();
        module();
        total += Clock::now() - start;
    }
    const double ns = std::chrono::duration<double, std::nano>(total).count() / double(state.iterations());
    state.counters["module_ns"] = ns;
    state.counters["reference_ns"] = budget_ns;
    state.counters["ratio"] = ns / budget_ns;
}

} // namespace orbak_bench

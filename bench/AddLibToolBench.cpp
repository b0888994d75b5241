// One interval merge of the add-to-library tool into a list of 15 ranges
// against Boost.ICL's interval_set<double> add: 1000 lists of 15 disjoint
// closed ranges each take one new range that overlaps a few of them (touching
// ranges merge on both sides); every list is restored, untimed, after each
// run.
#include <random>
#include <vector>

#include <boost/icl/interval_set.hpp>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AddLibTool.h"
#include "bench/SideBySide.h"

namespace {

namespace icl = boost::icl;
using AlbSet = icl::interval_set<double>;

struct AlbCase {
    static constexpr int kLists = 1000;
    static constexpr int kRanges = 15;
    std::vector<std::vector<Range<double>>> lists;
    std::vector<Range<double>> adds;

    AlbCase()
    {
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> gap(0.5, 2), width(0.5, 3), unit(0, 1);
        for (int l = 0; l < kLists; l++) {
            std::vector<Range<double>> list;
            double x = 0;
            for (int r = 0; r < kRanges; r++) {
                x += gap(rng);
                Range<double> range;
                range.m_start = x;
                x += width(rng);
                range.m_end = x;
                list.push_back(range);
            }
            // Lists come sorted; the merge keeps them so.
            Range<double> add;
            add.m_start = x * unit(rng) * 0.8;
            add.m_end = add.m_start + x * 0.15;
            lists.push_back(list);
            adds.push_back(add);
        }
    }
};

void BM_MergeInterval_vs_IclIntervalSet(benchmark::State& state)
{
    const AlbCase c;
    std::vector<DynamicArray<Range<double>>> own(AlbCase::kLists);
    std::vector<AlbSet> sets(AlbCase::kLists);
    const auto restore = [&] {
        for (int l = 0; l < AlbCase::kLists; l++) {
            DynamicArray<Range<double>>& list = own[std::size_t(l)];
            list.Reset(0);
            for (const Range<double>& r : c.lists[std::size_t(l)])
                list.AddItemToArray(r, 16);
            AlbSet& set = sets[std::size_t(l)];
            set.clear();
            for (const Range<double>& r : c.lists[std::size_t(l)])
                set.add(icl::interval<double>::closed(r.m_start, r.m_end));
        }
    };
    restore();
    // Both sides come to the same ranges.
    for (int l = 0; l < AlbCase::kLists; l++) {
        const Range<double>& a = c.adds[std::size_t(l)];
        MergeInterval(own[std::size_t(l)], a.m_start, a.m_end);
        sets[std::size_t(l)].add(icl::interval<double>::closed(a.m_start, a.m_end));
        int i = 0;
        bool same = int(icl::interval_count(sets[std::size_t(l)])) == own[std::size_t(l)].Count();
        for (const auto& r : sets[std::size_t(l)]) {
            if (!same)
                break;
            same = r.lower() == own[std::size_t(l)].Get(i).m_start && r.upper() == own[std::size_t(l)].Get(i).m_end;
            i++;
        }
        if (!same) {
            state.SkipWithError("the merges differ");
            return;
        }
    }
    restore();
    orbak_bench::SideBySide(
        state, 2.0,
        [&] {
            for (int l = 0; l < AlbCase::kLists; l++) {
                const Range<double>& a = c.adds[std::size_t(l)];
                MergeInterval(own[std::size_t(l)], a.m_start, a.m_end);
            }
            benchmark::DoNotOptimize(own.data());
        },
        [&] {
            for (int l = 0; l < AlbCase::kLists; l++) {
                const Range<double>& a = c.adds[std::size_t(l)];
                sets[std::size_t(l)].add(icl::interval<double>::closed(a.m_start, a.m_end));
            }
            benchmark::DoNotOptimize(sets.data());
        },
        restore);
}

}  // namespace

BENCHMARK(BM_MergeInterval_vs_IclIntervalSet)->Unit(benchmark::kMicrosecond)->Name("AddLibMergeInterval_vs_IclIntervalSet");

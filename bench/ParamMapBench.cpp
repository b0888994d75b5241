// The parameter map's lookup: GetParamId over every live key (owner, id
// count, code, path) of the table, against absl::flat_hash_map<std::string,
// int> over the same keys joined into one string each. Both sides answer
// every key's table id; the map is loaded before either side runs, and its
// load is timed once on its own, for information.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapTable.h"
#include "bench/SideBySide.h"

namespace {

struct Key {
    std::uint64_t owner;
    int count;
    ec_ParamMapItemType type;
    TagPath path;
    std::string joined;
};

std::string Joined(const s_ParamMapRow& row)
{
    char head[64];
    std::snprintf(head, sizeof head, "%llx/%d/%d/", static_cast<unsigned long long>(row.m_owner_key), row.m_count,
                  row.m_type);
    return head + std::string(row.m_path);
}

// Every key that a live row answers, first rows first, as controls ask.
const std::vector<Key>& Keys()
{
    static std::vector<Key> keys = [] {
        std::vector<Key> out;
        for (int i = 0; i < s_param_map_row_count; i++) {
            const s_ParamMapRow& row = s_param_map_table[i];
            if (row.m_flag == 0)
                out.push_back(Key{row.m_owner_key, row.m_count, ec_ParamMapItemType(row.m_type), TagPath(row.m_path),
                                  Joined(row)});
        }
        return out;
    }();
    return keys;
}

void BM_ParamMapGetParamId_vs_FlatHashMap(benchmark::State& state)
{
    // The first run of the benchmark loads the table.
    static const double load_us = [] {
        const auto start = std::chrono::steady_clock::now();
        ParamMapGenerator::AllocMap();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }();
    const std::vector<Key>& keys = Keys();
    absl::flat_hash_map<std::string, int> reference;
    for (int i = 0; i < s_param_map_row_count; i++)
        if (s_param_map_table[i].m_flag == 0)
            reference.try_emplace(Joined(s_param_map_table[i]), static_cast<int>(s_param_map_table[i].m_id));
    std::int64_t module_sum = 0, reference_sum = 0;
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            for (const Key& key : keys)
                module_sum += ParamMapGenerator::GetParamId(key.owner, key.count, key.type, 0, key.path);
            benchmark::DoNotOptimize(module_sum);
        },
        [&] {
            for (const Key& key : keys)
                reference_sum += reference.find(key.joined)->second;
            benchmark::DoNotOptimize(reference_sum);
        },
        [] {});
    if (module_sum != reference_sum)
        state.SkipWithError("the two sides answered other ids");
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["load_us"] = load_us;
}

} // namespace

BENCHMARK(BM_ParamMapGetParamId_vs_FlatHashMap)->Unit(benchmark::kMicrosecond);

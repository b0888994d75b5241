// Looking up present 64-bit keys in the hash table, against the standard
// unordered map holding the same keys.
#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/HashContainer.h"
#include "_KTL_/Data_Structures/DataTypes/HashKeySimple.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kKeys = 10000;

using U64Key = HashKeySimple<unsigned long long, unsigned long long>;
using Item = Pair<U64Key, unsigned long long>;

// Keys spread over the whole 64-bit range, as class keys (CRC-64 values) are.
std::vector<unsigned long long> MakeKeys()
{
    std::mt19937_64 random(20180301);
    std::vector<unsigned long long> keys;
    keys.reserve(kKeys);
    while (static_cast<int>(keys.size()) < kKeys) {
        unsigned long long key = random();
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
    return keys;
}

void BM_HashContainerLookup_vs_UnorderedMap(benchmark::State& state)
{
    const std::vector<unsigned long long> keys = MakeKeys();
    // Looked up in another order than inserted, so neither side walks memory
    // in insertion order.
    std::vector<unsigned long long> probes = keys;
    std::shuffle(probes.begin(), probes.end(), std::mt19937_64(7));

    HashContainer<Item> table;
    table.Alloc(64);
    std::unordered_map<unsigned long long, unsigned long long> map;
    for (int i = 0; i < kKeys; i++) {
        table.Move(new Item{U64Key{keys[i]}, static_cast<unsigned long long>(i)}, 1);
        map.emplace(keys[i], static_cast<unsigned long long>(i));
    }

    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            unsigned long long sum = 0;
            for (unsigned long long key : probes)
                sum += table.FindP(U64Key{key})->m_second;
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            unsigned long long sum = 0;
            for (unsigned long long key : probes)
                sum += map.find(key)->second;
            benchmark::DoNotOptimize(sum);
        });
}

} // namespace

BENCHMARK(BM_HashContainerLookup_vs_UnorderedMap)->Unit(benchmark::kMicrosecond);

// Appending one item at a time with a fixed step, against the standard
// vector's geometric growth. Both sides hand only their data pointer, by
// value, to DoNotOptimize: a reference to the array's member would let the
// array escape and keep its count in memory while the vector's stays in
// registers.
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kItems = 1 << 20;

void BM_DynamicArrayAppend_vs_VectorPushBack(benchmark::State& state)
{
    orbak_bench::SideBySide(
        state, 1.3,
        [] {
            DynamicArray<int> a;
            for (int i = 0; i < kItems; i++)
                a.AddItemToArray(i, 1024);
            benchmark::DoNotOptimize(a.GetP(0));
            benchmark::ClobberMemory();
        },
        [] {
            std::vector<int> v;
            for (int i = 0; i < kItems; i++)
                v.push_back(i);
            benchmark::DoNotOptimize(v.data());
            benchmark::ClobberMemory();
        });
}

// The same with 24-byte points, the items the geometry code appends most.
struct Point3 {
    double x, y, z;
};

void BM_DynamicArrayAppendPoints_vs_VectorPushBack(benchmark::State& state)
{
    orbak_bench::SideBySide(
        state, 1.3,
        [] {
            DynamicArray<Point3> a;
            for (int i = 0; i < kItems; i++)
                a.AddItemToArray(Point3{double(i), 1.0, 2.0}, 1024);
            benchmark::DoNotOptimize(a.GetP(0));
            benchmark::ClobberMemory();
        },
        [] {
            std::vector<Point3> v;
            for (int i = 0; i < kItems; i++)
                v.push_back(Point3{double(i), 1.0, 2.0});
            benchmark::DoNotOptimize(v.data());
            benchmark::ClobberMemory();
        });
}

} // namespace

BENCHMARK(BM_DynamicArrayAppend_vs_VectorPushBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DynamicArrayAppendPoints_vs_VectorPushBack)->Unit(benchmark::kMillisecond);

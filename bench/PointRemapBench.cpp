// Remapping a million weighted references into a new store (each old point
// referenced twice, in order, so half a million records are copied) against a
// memcpy of a million point records. The new store holds room for every old
// point, as the remap's constructor gives it; the module's time includes
// marking the references again and clearing the old-to-new table.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kRefs = 1000000;
constexpr int kOld = kRefs / 2;

void PointsRemapP_vs_Memcpy(benchmark::State& state)
{
    Points<double> old_store, new_store;
    for (int i = 0; i < kOld; i++)
        old_store.AddPnt(Vec3<double>(i, 1, 2));
    new_store.PntsArrayM().ReAllocArrayMem(kOld);
    ObjectArray<PntPw<double>> refs;
    ::ReAllocObjArray(refs.m_array, kRefs, refs.m_count, refs.m_count_mem);
    for (int i = 0; i < kRefs; i++)
        refs.GetM(i).Alloc(Vec3<double>(i / 2, 1, 2), i / 2);
    DynamicArray<int> map;
    map.ReAllocArray(kOld);
    std::vector<Pnt<double>> src(kRefs), dst(kRefs);
    for (int i = 0; i < kRefs; i++)
        src[i].AllocNew(Vec3<double>(i, 0, 0));

    orbak_bench::SideBySide(
        state, 3.0,
        [&] {
            // New index = old index here, so marking again restores the references.
            new_store.PntsArrayM().m_count = 0;
            std::memset(map.m_array, 0xff, sizeof(int) * kOld);
            PntPw<double>* r = refs.m_array;
            for (int i = 0; i < kRefs; i++)
                r[i].DirtyOldPnt();
            for (int i = 0; i < kRefs; i++)
                new_store.RemapP(r[i], map, old_store.PntsArray(), 2);
            benchmark::DoNotOptimize(new_store.PntsArray().m_array);
            benchmark::ClobberMemory();
        },
        [&] {
            std::memcpy(static_cast<void*>(dst.data()), static_cast<const void*>(src.data()), sizeof(Pnt<double>) * kRefs);
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        });
    if (new_store.PntsArray().Count() != kOld)
        state.SkipWithError("remap copied the wrong number of points");
}

} // namespace

BENCHMARK(PointsRemapP_vs_Memcpy)->Unit(benchmark::kMillisecond);

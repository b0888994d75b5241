// The curve grouping against CGAL's planar arrangement: a 22 x 22 grid of
// unit cells as 1012 line curves in a shuffled order and random directions.
// Ours groups them into one group (outer boundary and 484 cell loops); CGAL's
// Arrangement_2 of exact segments takes them with insert_non_intersecting_curves
// and its faces are walked, edge by edge, around every bounded face. Both give
// 484 bounded faces; taking either apart is not timed.
#include <optional>
#include <random>
#include <vector>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "testing/CurGroupTesting.h"

namespace {

using CgKernel = CGAL::Exact_predicates_exact_constructions_kernel;
using CgTraits = CGAL::Arr_segment_traits_2<CgKernel>;
using CgArrangement = CGAL::Arrangement_2<CgTraits>;

void BM_AllocCurGroups_vs_CgalArrangement(benchmark::State& state)
{
    const int k = int(state.range(0));
    std::mt19937 rng(2018);
    Curs src;
    orbak_testing::AddShuffledGrid(src, k, rng);
    std::vector<CgTraits::X_monotone_curve_2> segs;
    for (int i = 0; i < src.m_curs.Count(); i++) {
        const BaseSegment<double>& s = src.m_curs.Get(i).m_seg.Get(0);
        const Vec3<double> a = s.CalcPnt(s.StartT());
        const Vec3<double> b = s.CalcPnt(s.EndT());
        segs.emplace_back(CgKernel::Point_2(a.x, a.y), CgKernel::Point_2(b.x, b.y));
    }
    std::optional<CGroups> groups;
    CgArrangement arr;
    int cells = 0;
    int faces = 0;
    orbak_bench::SideBySide(
        state, 2.0,
        [&] {
            groups.emplace(&src);
            groups->AllocCurGroups(2, 1e-10);
            cells = groups->m_groups.Get(0).m_inner.m_curs.Count();
            benchmark::DoNotOptimize(cells);
        },
        [&] {
            CGAL::insert_non_intersecting_curves(arr, segs.begin(), segs.end());
            faces = 0;
            int edges = 0;
            for (auto f = arr.faces_begin(); f != arr.faces_end(); ++f) {
                if (f->is_unbounded())
                    continue;
                faces++;
                auto e = f->outer_ccb();
                auto first = e;
                do {
                    edges++;
                } while (++e != first);
            }
            benchmark::DoNotOptimize(edges);
        },
        [&] {
            groups.reset();
            arr.clear();
        });
    state.counters["cells"] = cells;
    state.counters["reference_faces"] = faces;
}

} // namespace

BENCHMARK(BM_AllocCurGroups_vs_CgalArrangement)->Arg(22)->Name("AllocCurGroups_vs_CgalArrangement");

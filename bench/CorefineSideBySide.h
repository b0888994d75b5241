// A cut of the module's beside CGAL's corefinement of the same wall by the
// same drills, one difference; the corefinement changes its inputs, so each
// run takes fresh copies, untimed.
#pragma once

#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <benchmark/benchmark.h>

#include "bench/PolysSurfaceMesh.h"
#include "bench/SideBySide.h"

namespace orbak_bench {

template <class Cut>
void CutBesideCorefineDifference(benchmark::State& state, Cut cut, const PolysSurfaceMesh& wall,
                                 const PolysSurfaceMesh& drills)
{
    PolysSurfaceMesh a = wall;
    PolysSurfaceMesh b = drills;
    SideBySide(
        state, 1.0, [&] { benchmark::DoNotOptimize(cut()); },
        [&] {
            PolysSurfaceMesh r;
            CGAL::Polygon_mesh_processing::corefine_and_compute_difference(a, b, r);
            benchmark::DoNotOptimize(r.number_of_faces());
        },
        [&] {
            a = wall;
            b = drills;
        });
}

} // namespace orbak_bench

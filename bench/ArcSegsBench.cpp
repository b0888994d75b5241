// The arc tool's curve as it is drawn: a 3π/2 arc of radius 1 built as
// rational quadratic pieces and sampled at span division 8 into the
// viewport's pixel lines, against OpenCASCADE's same arc (GC_MakeArcOfCircle)
// made a B-spline by GeomConvert::CurveToBSplineCurve and evaluated at 8
// divisions of each of its knot spans. Both sample sets are checked to lie
// on the circle before timing.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <GC_MakeArcOfCircle.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "bench/SideBySide.h"
#include "testing/RecordingViewport.h"

namespace {

constexpr double kSweep = 3 * 3.141592653589793 / 2;
constexpr int kDiv = 8;
// Arcs per timed run, so that a run is long enough to time.
constexpr int kArcs = 2000;

Handle(Geom_BSplineCurve) OccArc()
{
    const gp_Circ circ(gp_Ax2(gp_Pnt(0, 0, 0), gp::DZ(), gp::DX()), 1.0);
    const Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfCircle(circ, 0.0, kSweep, true).Value();
    return GeomConvert::CurveToBSplineCurve(arc);
}

double OccSample(const Handle(Geom_BSplineCurve)& c, bool check)
{
    double sum = 0;
    for (int s = 1; s < c->NbKnots(); s++) {
        const double t0 = c->Knot(s), t1 = c->Knot(s + 1);
        for (int k = 0; k <= kDiv; k++) {
            const gp_Pnt p = c->Value(t0 + (t1 - t0) * k / kDiv);
            if (check && std::fabs(std::hypot(p.X(), p.Y()) - 1) > 1e-12) {
                std::fprintf(stderr, "reference off the circle\n");
                std::abort();
            }
            sum += p.X() + p.Y();
        }
    }
    return sum;
}

void Check(orbak_testing::RecordingViewport& vp)
{
    Container<BaseSegment<double>> segs;
    ArcTool::AllocArcSegs(segs, 1.0, kSweep);
    for (int i = 0; i < segs.Count(); i++)
        for (int k = 0; k <= kDiv; k++)
            if (std::fabs(segs.Get(i).CalcPnt(double(k) / kDiv).Length() - 1) > 1e-12) {
                std::fprintf(stderr, "arc off the circle\n");
                std::abort();
            }
    CalcSpanDivPoints(vp, segs, false, 6);
    if (vp.lines2d.size() != std::size_t(segs.Count() * (kDiv + 1) - 1))
        std::abort();
    vp.Clear();
    (void)OccSample(OccArc(), true);
}

void ArcSegsSpanDiv_vs_OccArcToBSpline(benchmark::State& state)
{
    orbak_testing::RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    vp.span_div = kDiv;
    Check(vp);
    orbak_bench::SideBySide(
        state, 2.0,
        [&] {
            for (int a = 0; a < kArcs; a++) {
                Container<BaseSegment<double>> segs;
                ArcTool::AllocArcSegs(segs, 1.0, kSweep);
                CalcSpanDivPoints(vp, segs, false, 6);
                vp.lines2d.clear();
            }
            benchmark::DoNotOptimize(vp.lines2d.data());
        },
        [&] {
            double sum = 0;
            for (int a = 0; a < kArcs; a++)
                sum += OccSample(OccArc(), false);
            benchmark::DoNotOptimize(sum);
        });
}

} // namespace

BENCHMARK(ArcSegsSpanDiv_vs_OccArcToBSpline)->Unit(benchmark::kMillisecond);

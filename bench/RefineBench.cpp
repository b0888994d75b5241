// Knot insertion and degree elevation against OpenCASCADE's
// Geom_BSplineCurve, each side making a new curve from the same source:
// - CloneInsertKnot of one knot into rational cubics of 8 and 1003 points,
//   and of 100 knots into the 1003 points, against Copy + InsertKnot and
//   Copy + InsertKnots;
// - DegreeElevateSeg of rational quadratics of 4 and 1000 points to degree
//   3 against Copy + IncreaseDegree (3).
// Clamped uniform knots, weights in [0.2, 5], random knots to insert; the
// two results are compared before timing. Each timed turn makes Reps(n)
// curves, so that the clock's own cost is small beside the work on small
// curves.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/DegreeSegFnc.h"
#include "bench/SideBySide.h"

namespace {

// One rational curve of degree p and n points, on both sides.
struct RationalCurve {
    NurbsSegment<double> seg;
    Handle(Geom_BSplineCurve) occ;

    RationalCurve(int p, int n, unsigned seed)
    {
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> coord(-10, 10), weight(0.2, 5);
        const int spans = n - p;
        seg.AllocP(n);
        TColgp_Array1OfPnt poles(1, n);
        TColStd_Array1OfReal weights(1, n);
        for (int i = 0; i < n; i++) {
            const Vec3<double> q(coord(rng), coord(rng), coord(rng));
            const double w = weight(rng);
            seg.m_pw.GetM(i).Alloc(q, i);
            seg.m_pw.GetM(i).ChangeWeight(w);
            poles.SetValue(i + 1, gp_Pnt(q.x, q.y, q.z));
            weights.SetValue(i + 1, w);
        }
        seg.m_U.AllocDefKnot(p, false, n);
        seg.RefreshClosed();
        seg.RefreshBox();
        TColStd_Array1OfReal knots(1, spans + 1);
        TColStd_Array1OfInteger mults(1, spans + 1);
        for (int i = 0; i <= spans; i++) {
            knots.SetValue(i + 1, seg.m_U.Get(p + i));
            mults.SetValue(i + 1, i == 0 || i == spans ? p + 1 : 1);
        }
        occ = new Geom_BSplineCurve(poles, weights, knots, mults, p);
    }
};

int Reps(int n)
{
    return n < 100 ? 1000 : 10;
}

// Both results must be the same curve before their times mean anything.
void Check(const ObjectArray<PntPw<double>>& pw, const BKnot<double>& U, const Geom_BSplineCurve& occ)
{
    bool same = pw.Count() == occ.NbPoles() && U.Count() == occ.NbPoles() + occ.Degree() + 1;
    for (int i = 0; same && i < pw.Count(); i++) {
        const gp_Pnt P = occ.Pole(i + 1);
        const Vec3<double> q = pw.Get(i).Pos();
        same = std::fabs(q.x - P.X()) + std::fabs(q.y - P.Y()) + std::fabs(q.z - P.Z()) < 1e-9 &&
               std::fabs(pw.Get(i).Weight() - occ.Weight(i + 1)) < 1e-9;
    }
    if (!same) {
        std::fprintf(stderr, "refined curves differ\n");
        std::abort();
    }
}

void BM_CloneInsertKnot_vs_OccCopyInsertKnots(benchmark::State& state)
{
    const int n = int(state.range(0));
    const int k = int(state.range(1));
    const RationalCurve c(3, n, 11);
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> param(c.seg.StartT(), c.seg.EndT());
    std::vector<double> ts(k);
    for (double& t : ts)
        t = param(rng);
    std::sort(ts.begin(), ts.end());
    DynamicArray<double> list;
    TColStd_Array1OfReal add(1, k);
    TColStd_Array1OfInteger mults(1, k);
    for (int i = 0; i < k; i++) {
        list.AddItemToArray(ts[i], k);
        add.SetValue(i + 1, ts[i]);
        mults.SetValue(i + 1, 1);
    }
    const auto reference = [&] {
        Handle(Geom_BSplineCurve) copy = Handle(Geom_BSplineCurve)::DownCast(c.occ->Copy());
        if (k == 1)
            copy->InsertKnot(ts[0]);
        else
            copy->InsertKnots(add, mults);
        return copy;
    };
    {
        std::unique_ptr<NurbsSegment<double>> out(static_cast<NurbsSegment<double>*>(c.seg.CloneInsertKnot(list)));
        Check(out->m_pw, out->m_U, *reference());
    }
    const int reps = Reps(n);
    orbak_bench::SideBySide(
        state, 0.5,
        [&] {
            for (int r = 0; r < reps; r++) {
                std::unique_ptr<BaseSegment<double>> out(c.seg.CloneInsertKnot(list));
                benchmark::DoNotOptimize(out.get());
            }
        },
        [&] {
            for (int r = 0; r < reps; r++) {
                Handle(Geom_BSplineCurve) out = reference();
                benchmark::DoNotOptimize(out.get());
            }
        });
}

void BM_DegreeElevateSeg_vs_OccCopyIncreaseDegree(benchmark::State& state)
{
    const int n = int(state.range(0));
    const RationalCurve c(2, n, 13);
    const auto reference = [&] {
        Handle(Geom_BSplineCurve) copy = Handle(Geom_BSplineCurve)::DownCast(c.occ->Copy());
        copy->IncreaseDegree(3);
        return copy;
    };
    {
        ObjectArray<PntPw<double>> Qw;
        BKnot<double> Uh;
        DegreeElevateSeg(Qw, Uh, c.seg.m_pw, c.seg.m_U, 3);
        Check(Qw, Uh, *reference());
    }
    const int reps = Reps(n);
    orbak_bench::SideBySide(
        state, 0.5,
        [&] {
            for (int r = 0; r < reps; r++) {
                ObjectArray<PntPw<double>> Qw;
                BKnot<double> Uh;
                DegreeElevateSeg(Qw, Uh, c.seg.m_pw, c.seg.m_U, 3);
                benchmark::DoNotOptimize(Qw.m_array);
            }
        },
        [&] {
            for (int r = 0; r < reps; r++) {
                Handle(Geom_BSplineCurve) out = reference();
                benchmark::DoNotOptimize(out.get());
            }
        });
}

} // namespace

BENCHMARK(BM_CloneInsertKnot_vs_OccCopyInsertKnots)
    ->Args({8, 1})
    ->Args({1003, 1})
    ->Args({1003, 100})
    ->Name("CloneInsertKnot_vs_OccCopyInsertKnots")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DegreeElevateSeg_vs_OccCopyIncreaseDegree)
    ->Arg(4)
    ->Arg(1000)
    ->Name("DegreeElevateSeg_vs_OccCopyIncreaseDegree")
    ->Unit(benchmark::kMicrosecond);

// Segment evaluation against OpenCASCADE's Geom_BSplineCurve on the same
// curves: CalcPnt against D0 and CalcPntDer1 against D1 of a rational cubic
// NURBS segment and a non-rational cubic Bezier segment of 1000 spans at a
// million random parameters, and of the one-span quarter circle. Arc length
// against Gauss-Kronrod quadrature of |C'| per span (boost::math).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <benchmark/benchmark.h>
#include <boost/math/quadrature/gauss_kronrod.hpp>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "bench/SideBySide.h"

namespace {

using V3 = Vec3<double>;

// One curve in both kernels, with its parameters.
struct EvalCurve {
    std::unique_ptr<BaseSegment<double>> seg;
    Handle(Geom_BSplineCurve) occ;
    std::vector<double> params;

    // Clamped uniform knots 0 .. spans; weights 1 for the Bezier kind.
    EvalCurve(int spans, bool rational, unsigned seed)
    {
        const int p = 3, n = spans + p;
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2), param(0, spans);
        ObjectArray<PntPw<double>> pw;
        ::ReAllocObjArray(pw.m_array, n, pw.m_count, pw.m_count_mem);
        std::vector<V3> poles(n);
        std::vector<double> w(n, 1.0);
        for (int i = 0; i < n; i++) {
            poles[i] = V3(coord(rng), coord(rng), coord(rng));
            if (rational)
                w[i] = weight(rng);
            pw.GetM(i).Alloc(poles[i], -1);
            pw.GetM(i).ChangeWeight(w[i]);
        }
        BKnot<double> U;
        U.m_p = p;
        for (int i = 0; i <= spans; i++)
            for (int m = 0; m < (i == 0 || i == spans ? p + 1 : 1); m++)
                U.AddItemToArray(double(i), n + p + 1);
        if (rational)
            seg.reset(new NurbsSegment<double>(pw, U));
        else
            seg.reset(new BezierSegment<double>(pw, U));
        Build(poles, w, p, spans);
        params.resize(1000000);
        for (double& u : params)
            u = param(rng);
    }

    // The unit quarter circle.
    EvalCurve()
    {
        const std::vector<V3> poles = {V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0)};
        const std::vector<double> w = {1, std::sqrt(0.5), 1};
        ObjectArray<PntPw<double>> pw;
        ::ReAllocObjArray(pw.m_array, 3, pw.m_count, pw.m_count_mem);
        for (int i = 0; i < 3; i++) {
            pw.GetM(i).Alloc(poles[i], -1);
            pw.GetM(i).ChangeWeight(w[i]);
        }
        BKnot<double> U;
        U.AllocDefKnot(2, false, 3);
        seg.reset(new NurbsSegment<double>(pw, U));
        Build(poles, w, 2, 1);
        std::mt19937_64 rng(5);
        std::uniform_real_distribution<double> param(0, 1);
        params.resize(1000000);
        for (double& u : params)
            u = param(rng);
    }

    void Build(const std::vector<V3>& pts, const std::vector<double>& w, int p, int spans)
    {
        const int n = int(pts.size());
        TColgp_Array1OfPnt poles(1, n);
        TColStd_Array1OfReal weights(1, n);
        for (int i = 0; i < n; i++) {
            poles.SetValue(i + 1, gp_Pnt(pts[i].x, pts[i].y, pts[i].z));
            weights.SetValue(i + 1, w[i]);
        }
        TColStd_Array1OfReal knots(1, spans + 1);
        TColStd_Array1OfInteger mults(1, spans + 1);
        for (int i = 0; i <= spans; i++) {
            knots.SetValue(i + 1, i);
            mults.SetValue(i + 1, i == 0 || i == spans ? p + 1 : 1);
        }
        occ = new Geom_BSplineCurve(poles, weights, knots, mults, p);
        // Both kernels must evaluate the same curve before their times mean anything.
        std::mt19937_64 rng(3);
        std::uniform_real_distribution<double> param(0, spans);
        for (int i = 0; i < 1000; i++) {
            const double u = param(rng);
            gp_Pnt P;
            gp_Vec V;
            occ->D1(u, P, V);
            const BRay<double> r = seg->CalcPntDer1(u);
            const V3 c = seg->CalcPnt(u);
            const double d = std::fabs(c.x - P.X()) + std::fabs(c.y - P.Y()) + std::fabs(c.z - P.Z()) +
                             std::fabs(r.m_norm.x - V.X()) + std::fabs(r.m_norm.y - V.Y()) +
                             std::fabs(r.m_norm.z - V.Z());
            if (d > 1e-9) {
                std::fprintf(stderr, "curves differ at %g: %g\n", u, d);
                std::abort();
            }
        }
    }
};

const EvalCurve& Rational() { static const EvalCurve c(1000, true, 11); return c; }
const EvalCurve& Polynomial() { static const EvalCurve c(1000, false, 12); return c; }
const EvalCurve& Circle() { static const EvalCurve c; return c; }

void RunD0(benchmark::State& state, const EvalCurve& c)
{
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            V3 sum;
            for (double u : c.params)
                sum += c.seg->CalcPnt(u);
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (double u : c.params) {
                gp_Pnt p;
                c.occ->D0(u, p);
                sum += p.X() + p.Y() + p.Z();
            }
            benchmark::DoNotOptimize(sum);
        });
}

void RunD1(benchmark::State& state, const EvalCurve& c)
{
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            V3 sum;
            for (double u : c.params) {
                const BRay<double> r = c.seg->CalcPntDer1(u);
                sum += r.m_pnt;
                sum += r.m_norm;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (double u : c.params) {
                gp_Pnt p;
                gp_Vec v;
                c.occ->D1(u, p, v);
                sum += p.X() + p.Y() + p.Z() + v.X() + v.Y() + v.Z();
            }
            benchmark::DoNotOptimize(sum);
        });
}

void NurbsSegCalcPnt_vs_OccD0(benchmark::State& state) { RunD0(state, Rational()); }
void NurbsSegCalcPntDer1_vs_OccD1(benchmark::State& state) { RunD1(state, Rational()); }
void BezierSegCalcPnt_vs_OccD0(benchmark::State& state) { RunD0(state, Polynomial()); }
void BezierSegCalcPntDer1_vs_OccD1(benchmark::State& state) { RunD1(state, Polynomial()); }
void CircleCalcPnt_vs_OccD0(benchmark::State& state) { RunD0(state, Circle()); }
void CircleCalcPntDer1_vs_OccD1(benchmark::State& state) { RunD1(state, Circle()); }

BENCHMARK(NurbsSegCalcPnt_vs_OccD0)->Unit(benchmark::kMillisecond);
BENCHMARK(NurbsSegCalcPntDer1_vs_OccD1)->Unit(benchmark::kMillisecond);
BENCHMARK(BezierSegCalcPnt_vs_OccD0)->Unit(benchmark::kMillisecond);
BENCHMARK(BezierSegCalcPntDer1_vs_OccD1)->Unit(benchmark::kMillisecond);
BENCHMARK(CircleCalcPnt_vs_OccD0)->Unit(benchmark::kMillisecond);
BENCHMARK(CircleCalcPntDer1_vs_OccD1)->Unit(benchmark::kMillisecond);

// Arc length: the table (AllocLen 1e-10, CalcLength) against Gauss-Kronrod
// of |C'| per span at the first tolerance that reaches the table's error.

struct LengthCase {
    std::unique_ptr<NurbsSegment<double>> seg;
    double reference = 0;
};

double GaussKronrodLength(const BaseSegment<double>& seg, double tol, long& evals)
{
    const BKnot<double>& U = seg.Knot();
    double len = 0;
    for (int i = U.Degree(); i < U.Count() - U.Degree() - 1; i++) {
        const double a = U.Get(i), b = U.Get(i + 1);
        if (!(b > a))
            continue;
        auto f = [&](double t) {
            evals++;
            return seg.CalcPntDer1(t).m_norm.Length();
        };
        len += boost::math::quadrature::gauss_kronrod<double, 15>::integrate(f, a, b, 15, tol);
    }
    return len;
}

double ReferenceLength(const BaseSegment<double>& seg)
{
    const BKnot<double>& U = seg.Knot();
    double len = 0;
    for (int i = U.Degree(); i < U.Count() - U.Degree() - 1; i++) {
        auto f = [&](double t) { return seg.CalcPntDer1(t).m_norm.Length(); };
        len += boost::math::quadrature::gauss_kronrod<double, 61>::integrate(f, U.Get(i), U.Get(i + 1), 20, 1e-14);
    }
    return len;
}

// The curve evaluations of building the table.
long TableEvals(const NurbsSegment<double>& seg)
{
    // Each final piece was made by a halving (one new middle point) from a
    // span piece (three points); the tree of halvings of n leaves has n - S
    // inner nodes of two evaluations each.
    const int S = seg.m_U.SpanCount();
    const long pieces = seg.m_lenarc.Count();
    return 3L * S + 2L * (pieces - S);
}

LengthCase QuarterCircleCase()
{
    LengthCase c;
    c.seg.reset(static_cast<NurbsSegment<double>*>(Circle().seg->Clone()));
    c.reference = std::numbers::pi / 2;
    return c;
}

LengthCase RandomCubicCase()
{
    LengthCase c;
    EvalCurve curve(10, true, 21);
    c.seg.reset(static_cast<NurbsSegment<double>*>(curve.seg->Clone()));
    c.reference = ReferenceLength(*c.seg);
    return c;
}

// goal: none for a case that is printed for information only.
void RunLength(benchmark::State& state, const LengthCase& c, std::optional<double> goal)
{
    NurbsSegment<double>& seg = *c.seg;
    // The error and the evaluations of both, before timing.
    seg.m_lenarc.DeleteItems();
    seg.AllocLen(1e-10);
    const double table_err = std::fabs(seg.CalcLength() - c.reference);
    const long table_evals = TableEvals(seg);
    double gk_tol = 1e-2, gk_err = 0;
    long gk_evals = 0;
    for (; gk_tol > 1e-16; gk_tol *= 0.5) {
        gk_evals = 0;
        gk_err = std::fabs(GaussKronrodLength(seg, gk_tol, gk_evals) - c.reference);
        if (gk_err <= table_err)
            break;
    }
    orbak_bench::SideBySide(
        state, goal.value_or(0),
        [&] {
            seg.m_lenarc.DeleteItems();
            seg.AllocLen(1e-10);
            benchmark::DoNotOptimize(seg.CalcLength());
        },
        [&] {
            long evals = 0;
            benchmark::DoNotOptimize(GaussKronrodLength(seg, gk_tol, evals));
        });
    state.counters["table_err"] = table_err;
    state.counters["table_evals"] = double(table_evals);
    state.counters["gk_err"] = gk_err;
    state.counters["gk_evals"] = double(gk_evals);
    // The goal is in curve evaluations: ratio is the table's over Gauss-Kronrod's
    // (the times stay in module_ns and reference_ns).
    state.counters["ratio"] = gk_evals > 0 ? double(table_evals) / double(gk_evals) : 0;
    if (!goal)
        state.counters.erase("goal");
}

void ArcLenQuarterCircle_vs_GaussKronrod(benchmark::State& state)
{
    static const LengthCase c = QuarterCircleCase();
    RunLength(state, c, std::nullopt);
}
void ArcLenRandomCubic_vs_GaussKronrod(benchmark::State& state)
{
    static const LengthCase c = RandomCubicCase();
    // For information: the table's evaluations follow from its fixed
    // algorithm, not from a speed of this code.
    RunLength(state, c, std::nullopt);
}

BENCHMARK(ArcLenQuarterCircle_vs_GaussKronrod);
BENCHMARK(ArcLenRandomCubic_vs_GaussKronrod);

} // namespace

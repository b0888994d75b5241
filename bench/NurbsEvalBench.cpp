// Rational curve evaluation against OpenCASCADE's Geom_BSplineCurve on the
// same cubic of 1000 spans (clamped uniform knots, weights in [0.5, 2]) at a
// million random parameters: the span search, the basis record and the
// rational sum for the point (D0) and for the point with its first
// derivative (D1). The two results are compared before timing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kSpans = 1000;
constexpr int kDegree = 3;
constexpr int kPoles = kSpans + kDegree;
constexpr int kParams = 1000000;

struct Curve {
    BKnot<double> knots;
    ObjectArray<PntPw<double>> pw;
    Handle(Geom_BSplineCurve) occ;
    std::vector<double> params;

    Curve()
    {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2), param(0, kSpans);
        knots.AllocDefKnot(kDegree, false, kPoles);
        ::ReAllocObjArray(pw.m_array, kPoles, pw.m_count, pw.m_count_mem);
        TColgp_Array1OfPnt poles(1, kPoles);
        TColStd_Array1OfReal weights(1, kPoles);
        for (int i = 0; i < kPoles; i++) {
            const Vec3<double> p(coord(rng), coord(rng), coord(rng));
            const double w = weight(rng);
            pw.GetM(i).Alloc(p, -1);
            pw.GetM(i).ChangeWeight(w);
            poles.SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
            weights.SetValue(i + 1, w);
        }
        TColStd_Array1OfReal occ_knots(1, kSpans + 1);
        TColStd_Array1OfInteger mults(1, kSpans + 1);
        for (int i = 0; i <= kSpans; i++) {
            occ_knots.SetValue(i + 1, i);
            mults.SetValue(i + 1, i == 0 || i == kSpans ? kDegree + 1 : 1);
        }
        occ = new Geom_BSplineCurve(poles, weights, occ_knots, mults, kDegree);
        params.resize(kParams);
        for (double& u : params)
            u = param(rng);
        Compare();
    }

    // Both kernels must evaluate the same curve before their times mean anything.
    void Compare() const
    {
        for (int i = 0; i < 1000; i++) {
            const double u = params[i];
            SegBasisDer1<double> b;
            SegBasis<double>::CalcBasisDer1(b, knots, u);
            StaticArray<Vec3<double>, 2> res;
            EvalBasisPntWDer(b, res, pw);
            gp_Pnt P;
            gp_Vec V;
            occ->D1(u, P, V);
            const double dp = std::fabs(res.Get(0).x - P.X()) + std::fabs(res.Get(0).y - P.Y()) + std::fabs(res.Get(0).z - P.Z());
            const double dv = std::fabs(res.Get(1).x - V.X()) + std::fabs(res.Get(1).y - V.Y()) + std::fabs(res.Get(1).z - V.Z());
            if (dp > 1e-9 || dv > 1e-7) {
                std::fprintf(stderr, "curves differ at %g: %g %g\n", u, dp, dv);
                std::abort();
            }
        }
    }
};

const Curve& TheCurve()
{
    static const Curve curve;
    return curve;
}

void NurbsPointD0_vs_OccBSplineD0(benchmark::State& state)
{
    const Curve& c = TheCurve();
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            Vec3<double> sum;
            for (double u : c.params) {
                SegBasis<double> b;
                SegBasis<double>::CalcBasis(b, c.knots, u);
                Vec3<double> p;
                EvalBasisPntW(b, p, c.pw);
                sum += p;
            }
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

void NurbsPointD1_vs_OccBSplineD1(benchmark::State& state)
{
    const Curve& c = TheCurve();
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            Vec3<double> sum;
            for (double u : c.params) {
                SegBasisDer1<double> b;
                SegBasis<double>::CalcBasisDer1(b, c.knots, u);
                StaticArray<Vec3<double>, 2> res;
                EvalBasisPntWDer(b, res, c.pw);
                sum += res.Get(0);
                sum += res.Get(1);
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

} // namespace

BENCHMARK(NurbsPointD0_vs_OccBSplineD0)->Unit(benchmark::kMillisecond);
BENCHMARK(NurbsPointD1_vs_OccBSplineD1)->Unit(benchmark::kMillisecond);

// Surface knot refinement and surface interpolation against their references:
// - RefineSurKnotU_Legacy of 32 values into a rational bicubic 16 x 16 net,
//   homogeneous and weighted-reference items, against Copy + InsertUKnots of
//   OpenCASCADE's Geom_BSplineSurface;
// - InterpolatePwFromRu of 64 x 64 homogeneous data along a cubic against
//   Eigen's PartialPivLU of the same collocation matrix, factored once and
//   solved for every row at once.
// Each side makes its own new net from the same source; the results are
// compared before timing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <Eigen/Dense>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/InterpolateSurFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/RefineSurFnc.h"
#include "bench/SideBySide.h"

namespace {

const Vec4<double>& SurBenchHom(const Vec4<double>& p)
{
    return p;
}
const Vec4<double>& SurBenchHom(const PntPw<double>& p)
{
    return p.m_posw;
}
void SurBenchSetHom(Vec4<double>& p, const Vec4<double>& h)
{
    p = h;
}
void SurBenchSetHom(PntPw<double>& p, const Vec4<double>& h)
{
    p.m_posw = h;
}

// A rational bicubic net of n x n points over clamped uniform knots, on
// both sides.
template <class Item>
struct SurBenchNet {
    DynamicGrid<Item> net;
    BKnot<double> U;
    Handle(Geom_BSplineSurface) occ;

    SurBenchNet(int n, unsigned seed)
    {
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
        const int p = 3;
        net.Alloc(n, n);
        TColgp_Array2OfPnt poles(1, n, 1, n);
        TColStd_Array2OfReal weights(1, n, 1, n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                const double x = coord(rng), y = coord(rng), z = coord(rng), w = weight(rng);
                SurBenchSetHom(net.GetM(i, j), Vec4<double>(x * w, y * w, z * w, w));
                poles.SetValue(i + 1, j + 1, gp_Pnt(x, y, z));
                weights.SetValue(i + 1, j + 1, w);
            }
        U.AllocDefKnot(p, false, n);
        const int spans = n - p;
        TColStd_Array1OfReal knots(1, spans + 1);
        TColStd_Array1OfInteger mults(1, spans + 1);
        for (int i = 0; i <= spans; i++) {
            knots.SetValue(i + 1, U.Get(p + i));
            mults.SetValue(i + 1, i == 0 || i == spans ? p + 1 : 1);
        }
        occ = new Geom_BSplineSurface(poles, weights, knots, knots, mults, mults, p, p);
    }
};

template <class Item>
void SurBenchCheckRefined(const DynamicGrid<Item>& Q, const Geom_BSplineSurface& occ)
{
    bool same = Q.CountU() == occ.NbUPoles() && Q.CountV() == occ.NbVPoles();
    for (int i = 0; same && i < Q.CountU(); i++)
        for (int j = 0; same && j < Q.CountV(); j++) {
            const Vec4<double>& h = SurBenchHom(Q.Get(i, j));
            const gp_Pnt P = occ.Pole(i + 1, j + 1);
            same = std::fabs(h.x / h.w - P.X()) + std::fabs(h.y / h.w - P.Y()) + std::fabs(h.z / h.w - P.Z()) < 1e-9 &&
                   std::fabs(h.w - occ.Weight(i + 1, j + 1)) < 1e-9;
        }
    if (!same) {
        std::fprintf(stderr, "refined surfaces differ\n");
        std::abort();
    }
}

template <class Item>
void BM_RefineSurKnotU_Legacy_vs_OccCopyInsertUKnots(benchmark::State& state)
{
    const int n = 16, k = 32;
    const SurBenchNet<Item> s(n, 17);
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> param(s.U.Get(3), s.U.Get(s.U.Count() - 4));
    std::vector<double> ts(k);
    for (double& t : ts)
        t = param(rng);
    std::sort(ts.begin(), ts.end());
    DynamicArray<double> X;
    TColStd_Array1OfReal add(1, k);
    TColStd_Array1OfInteger mults(1, k);
    for (int i = 0; i < k; i++) {
        X.AddItemToArray(ts[i], k);
        add.SetValue(i + 1, ts[i]);
        mults.SetValue(i + 1, 1);
    }
    const auto reference = [&] {
        Handle(Geom_BSplineSurface) copy = Handle(Geom_BSplineSurface)::DownCast(s.occ->Copy());
        copy->InsertUKnots(add, mults);
        return copy;
    };
    {
        DynamicGrid<Item> Q;
        BKnot<double> Ubar;
        RefineSurKnotU_Legacy(Q, Ubar, s.net, s.U, X);
        SurBenchCheckRefined(Q, *reference());
    }
    const int reps = 100;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (int r = 0; r < reps; r++) {
                DynamicGrid<Item> Q;
                BKnot<double> Ubar;
                RefineSurKnotU_Legacy(Q, Ubar, s.net, s.U, X);
                benchmark::DoNotOptimize(Q[0]);
            }
        },
        [&] {
            for (int r = 0; r < reps; r++) {
                Handle(Geom_BSplineSurface) out = reference();
                benchmark::DoNotOptimize(out.get());
            }
        });
}

// Uniform parameters, averaged knots: 64 x 64 data points, a cubic B and a
// cubic A of 64 rows.
struct SurBenchData {
    DynamicGrid<Vec4<double>> data;
    DynamicArray<double> params;
    BKnot<double> A, B;

    explicit SurBenchData(int n)
    {
        std::mt19937_64 rng(23);
        std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
        data.Alloc(n, n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                const double w = weight(rng);
                data.GetM(i, j) = Vec4<double>(coord(rng) * w, coord(rng) * w, coord(rng) * w, w);
            }
        for (int j = 0; j < n; j++)
            params.AddItemToArray(double(j) / (n - 1), n);
        A.AllocKnotEq98(params, n, 3, false, false, false);
        B.AllocKnotEq98(params, n, 3, false, false, false);
    }
};

// The reference: the same matrix into Eigen, every row's four coordinates as
// columns of one right-hand side, one factorisation, one solve, the net
// written back.
void SurBenchEigenInterpolate(const SurBenchData& d, DynamicGrid<Vec4<double>>& net)
{
    const int b = d.data.CountV();
    const int lines = d.data.CountU();
    const int p = d.B.m_p;
    Eigen::MatrixXd M = Eigen::MatrixXd::Zero(b, b);
    for (int j = 0; j < b; j++) {
        const double u = d.params.Get(j);
        const int span = d.B.FindSpan(u);
        double N[4];
        BKnot<double>::BasisFunsP(N, span, d.B, u);
        for (int i = 0; i <= p; i++)
            M(j, span - p + i) = N[i];
    }
    Eigen::MatrixXd rhs(b, 4 * lines);
    for (int l = 0; l < lines; l++)
        for (int j = 0; j < b; j++) {
            const Vec4<double>& q = d.data.Get(l, j);
            rhs(j, 4 * l) = q.x;
            rhs(j, 4 * l + 1) = q.y;
            rhs(j, 4 * l + 2) = q.z;
            rhs(j, 4 * l + 3) = q.w;
        }
    const Eigen::PartialPivLU<Eigen::MatrixXd> lu(M);
    const Eigen::MatrixXd x = lu.solve(rhs);
    net.Alloc(lines, b);
    for (int l = 0; l < lines; l++)
        for (int i = 0; i < b; i++)
            net.GetM(l, i) = Vec4<double>(x(i, 4 * l), x(i, 4 * l + 1), x(i, 4 * l + 2), x(i, 4 * l + 3));
}

void BM_InterpolatePwFromRu_vs_EigenPartialPivLU(benchmark::State& state)
{
    const SurBenchData d(64);
    const DynamicArray<Vec3<double>> none;
    {
        DynamicGrid<Vec4<double>> net, ref;
        InterpolatePwFromRu(net, d.params, d.A, d.B, d.data, none, none);
        SurBenchEigenInterpolate(d, ref);
        double worst = 0;
        for (int i = 0; i < net.CountU(); i++)
            for (int j = 0; j < net.CountV(); j++)
                worst = std::max(worst, (net.Get(i, j) - ref.Get(i, j)).Length());
        if (!(worst < 1e-9)) {
            std::fprintf(stderr, "interpolated nets differ\n");
            std::abort();
        }
    }
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            DynamicGrid<Vec4<double>> net;
            InterpolatePwFromRu(net, d.params, d.A, d.B, d.data, none, none);
            benchmark::DoNotOptimize(net[0]);
        },
        [&] {
            DynamicGrid<Vec4<double>> net;
            SurBenchEigenInterpolate(d, net);
            benchmark::DoNotOptimize(net[0]);
        });
}

} // namespace

BENCHMARK(BM_RefineSurKnotU_Legacy_vs_OccCopyInsertUKnots<Vec4<double>>)
    ->Name("RefineSurKnotU_Legacy_vs_OccCopyInsertUKnots/Vec4")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefineSurKnotU_Legacy_vs_OccCopyInsertUKnots<PntPw<double>>)
    ->Name("RefineSurKnotU_Legacy_vs_OccCopyInsertUKnots/PntPw")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterpolatePwFromRu_vs_EigenPartialPivLU)
    ->Name("InterpolatePwFromRu_vs_EigenPartialPivLU")
    ->Unit(benchmark::kMicrosecond);

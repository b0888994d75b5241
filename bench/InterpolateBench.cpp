// Open cubic interpolation of 1000 points at their chord-length parameters
// against LAPACK's band solver: the same collocation matrix (the same knots
// and basis values) assembled in LAPACK's band storage and solved by dgbsv
// for the three coordinates. Eigen's dense PartialPivLU of the same system is
// timed a few times beside it (counters eigen_ns, eigen_ratio), without a
// goal. The control points of the three are compared before timing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/ChordParams.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/InterpolateSegFnc.h"
#include "bench/SideBySide.h"

extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab, const int* ldab,
                       int* ipiv, double* b, const int* ldb, int* info);

namespace {

constexpr int kPoints = 1000;
constexpr int kDegree = 3;

struct Data {
    DynamicArray<Vec3<double>> Q;
    DynamicArray<double> t;

    Data()
    {
        for (int k = 0; k < kPoints; k++) {
            const double a = 0.05 * k;
            Q.AddItemToArray(Vec3<double>(std::cos(a) * (1 + 0.3 * std::sin(0.013 * k)), std::sin(a), 0.002 * k),
                             kPoints);
        }
        CalcPolyLengthParams(t, Q, false);
    }
};

// The collocation matrix in LAPACK's band storage: entry (i, j) at
// ab[kl + ku + i - j + j * ldab], kl rows left for the fill-in.
struct LapackSolve {
    std::vector<double> ab, b;
    std::vector<int> ipiv;
    int info = 0;

    void operator()(const Data& d)
    {
        const int n = d.Q.Count();
        BKnot<double> U;
        U.AllocKnotEq98(d.t, n, kDegree, false, false, false);
        std::vector<int> spans(n);
        int kl = 0, ku = 0;
        for (int k = 0; k < n; k++) {
            spans[k] = U.FindSpan(d.t.Get(k));
            kl = std::max(kl, k - (spans[k] - kDegree));
            ku = std::max(ku, spans[k] - k);
        }
        const int ldab = 2 * kl + ku + 1;
        ab.assign(static_cast<std::size_t>(ldab) * n, 0.0);
        b.resize(3 * static_cast<std::size_t>(n));
        ipiv.resize(n);
        for (int k = 0; k < n; k++) {
            double N[4];
            BKnot<double>::BasisFunsP(N, spans[k], U, d.t.Get(k));
            for (int r = 0; r <= kDegree; r++) {
                const int j = spans[k] - kDegree + r;
                ab[kl + ku + k - j + static_cast<std::size_t>(j) * ldab] = N[r];
            }
            for (int c = 0; c < 3; c++)
                b[k + static_cast<std::size_t>(c) * n] = d.Q.Get(k)[c];
        }
        const int nrhs = 3;
        dgbsv_(&n, &kl, &ku, &nrhs, ab.data(), &ldab, ipiv.data(), b.data(), &n, &info);
    }
};

Eigen::MatrixXd EigenSolve(const Data& d)
{
    const int n = d.Q.Count();
    BKnot<double> U;
    U.AllocKnotEq98(d.t, n, kDegree, false, false, false);
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(n, n);
    Eigen::MatrixXd B(n, 3);
    for (int k = 0; k < n; k++) {
        const int span = U.FindSpan(d.t.Get(k));
        double N[4];
        BKnot<double>::BasisFunsP(N, span, U, d.t.Get(k));
        for (int r = 0; r <= kDegree; r++)
            A(k, span - kDegree + r) = N[r];
        for (int c = 0; c < 3; c++)
            B(k, c) = d.Q.Get(k)[c];
    }
    return Eigen::PartialPivLU<Eigen::MatrixXd>(A).solve(B);
}

void BM_InterpolateBSpline1000_vs_LapackDgbsv(benchmark::State& state)
{
    const Data data;
    LapackSolve lapack;
    {
        NurbsSegment<double> s;
        InterpolateBSpline(s, data.Q, data.t, kDegree, false);
        lapack(data);
        const Eigen::MatrixXd e = EigenSolve(data);
        double diff = 0;
        for (int k = 0; k < kPoints; k++) {
            for (int c = 0; c < 3; c++) {
                diff = std::max(diff, std::fabs(s.CalcCP(k)[c] - lapack.b[k + c * kPoints]));
                diff = std::max(diff, std::fabs(s.CalcCP(k)[c] - e(k, c)));
            }
        }
        if (lapack.info != 0 || diff > 1e-9) {
            state.SkipWithError("the solutions differ");
            return;
        }
    }
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            NurbsSegment<double> s;
            InterpolateBSpline(s, data.Q, data.t, kDegree, false);
            benchmark::DoNotOptimize(s.m_pw.m_array);
            benchmark::ClobberMemory();
        },
        [&] {
            lapack(data);
            benchmark::DoNotOptimize(lapack.b.data());
            benchmark::ClobberMemory();
        });
    // The dense solve takes tens of milliseconds: a few runs are enough.
    constexpr int kEigenRuns = 3;
    const auto start = orbak_bench::ThreadClock::now();
    for (int i = 0; i < kEigenRuns; i++) {
        Eigen::MatrixXd x = EigenSolve(data);
        benchmark::DoNotOptimize(x.data());
    }
    const double eigen_ns =
        std::chrono::duration<double, std::nano>(orbak_bench::ThreadClock::now() - start).count() / kEigenRuns;
    state.counters["eigen_ns"] = eigen_ns;
    state.counters["eigen_ratio"] = state.counters["module_ns"] / eigen_ns;
}
BENCHMARK(BM_InterpolateBSpline1000_vs_LapackDgbsv)->Unit(benchmark::kMicrosecond);

} // namespace

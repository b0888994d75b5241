// LU solve of a dense 200 x 200 system against a textbook partial-pivot LU
// (multipliers kept in place, a pivot vector, row exchanges by swapping rows).
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/NumMethods/LinearEquationsLUD.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kN = 200;

struct System {
    std::vector<std::vector<double>> a;
    std::vector<double> b;
};

const System& TheSystem()
{
    static const System sys = [] {
        System s;
        std::mt19937 gen(42);
        std::uniform_real_distribution<double> d(-1.0, 1.0);
        s.a.assign(kN, std::vector<double>(kN));
        for (auto& row : s.a)
            for (double& v : row)
                v = d(gen);
        for (int i = 0; i < kN; i++)
            s.b.push_back(d(gen));
        return s;
    }();
    return sys;
}

void TextbookSolve(std::vector<std::vector<double>>& a, std::vector<double>& b, std::vector<double>& x)
{
    const int n = static_cast<int>(b.size());
    std::vector<int> piv(n);
    for (int k = 0; k < n; k++) {
        int p = k;
        for (int i = k + 1; i < n; i++)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k]))
                p = i;
        piv[k] = p;
        std::swap(a[k], a[p]);
        for (int i = k + 1; i < n; i++) {
            const double f = a[i][k] / a[k][k];
            a[i][k] = f;
            for (int j = k + 1; j < n; j++)
                a[i][j] -= f * a[k][j];
        }
    }
    for (int k = 0; k < n; k++)
        std::swap(b[k], b[piv[k]]);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < i; j++)
            b[i] -= a[i][j] * b[j];
    x.assign(n, 0.0);
    for (int i = n - 1; i >= 0; i--) {
        double s = b[i];
        for (int j = i + 1; j < n; j++)
            s -= a[i][j] * x[j];
        x[i] = s / a[i][i];
    }
}

// Both sides solve in place, so each run first copies the system into
// storage made once: the figure is the solve, including the module's own
// work arrays, and not the allocation of the input.
void LinearEquationsSolve200(benchmark::State& state)
{
    const System& sys = TheSystem();
    DynamicGrid<double> A;
    A.Alloc(kN, kN);
    DynamicArray<double> b, x;
    b.ReAllocArray(kN);
    std::vector<std::vector<double>> ta = sys.a;
    std::vector<double> tb = sys.b, tx;
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            for (int i = 0; i < kN; i++) {
                for (int j = 0; j < kN; j++)
                    A[i][j] = sys.a[i][j];
                b.GetM(i) = sys.b[i];
            }
            LinearEquationsSolver(A, b, x);
            benchmark::DoNotOptimize(x.m_array);
            benchmark::ClobberMemory();
        },
        [&] {
            for (int i = 0; i < kN; i++) {
                ta[i] = sys.a[i];
                tb[i] = sys.b[i];
            }
            TextbookSolve(ta, tb, tx);
            benchmark::DoNotOptimize(tx.data());
            benchmark::ClobberMemory();
        });
}
BENCHMARK(LinearEquationsSolve200)->Unit(benchmark::kMicrosecond);

} // namespace

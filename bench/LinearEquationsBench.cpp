// LU solve of a dense 200 x 200 system against two references: a textbook
// partial-pivot LU (multipliers kept in place, a pivot vector, row exchanges
// by swapping rows) and Eigen's PartialPivLU, built with the same compiler
// flags as the module (so for the baseline x86-64 unless told otherwise).
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include <Eigen/Dense>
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

// The module's side of every comparison: the system copied into storage made
// once, then solved in place. The figure is the solve, including the module's
// own work arrays, and not the allocation of the input.
class ModuleSolve {
public:
    explicit ModuleSolve(const System& sys) : m_sys(sys)
    {
        m_a.Alloc(kN, kN);
        m_b.ReAllocArray(kN);
    }
    void operator()()
    {
        for (int i = 0; i < kN; i++) {
            for (int j = 0; j < kN; j++)
                m_a[i][j] = m_sys.a[i][j];
            m_b.GetM(i) = m_sys.b[i];
        }
        LinearEquationsSolver(m_a, m_b, m_x);
        benchmark::DoNotOptimize(m_x.m_array);
        benchmark::ClobberMemory();
    }

private:
    const System& m_sys;
    DynamicGrid<double> m_a;
    DynamicArray<double> m_b, m_x;
};

void BM_LinearEquationsSolve200_vs_TextbookLU(benchmark::State& state)
{
    const System& sys = TheSystem();
    ModuleSolve module(sys);
    std::vector<std::vector<double>> ta = sys.a;
    std::vector<double> tb = sys.b, tx;
    orbak_bench::SideBySide(state, 1.5, module, [&] {
        for (int i = 0; i < kN; i++) {
            ta[i] = sys.a[i];
            tb[i] = sys.b[i];
        }
        TextbookSolve(ta, tb, tx);
        benchmark::DoNotOptimize(tx.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_LinearEquationsSolve200_vs_TextbookLU)->Unit(benchmark::kMicrosecond);

// Eigen decomposes a copy of its input, so its input is copied in as well;
// the decomposition object is made once, as a caller solving many systems of
// one size would keep it.
void BM_LinearEquationsSolve200_vs_EigenPartialPivLU(benchmark::State& state)
{
    const System& sys = TheSystem();
    ModuleSolve module(sys);
    Eigen::MatrixXd ea(kN, kN);
    Eigen::VectorXd eb(kN), ex(kN);
    Eigen::PartialPivLU<Eigen::MatrixXd> lu(kN);
    orbak_bench::SideBySide(state, 2.0, module, [&] {
        for (int i = 0; i < kN; i++) {
            for (int j = 0; j < kN; j++)
                ea(i, j) = sys.a[i][j];
            eb(i) = sys.b[i];
        }
        lu.compute(ea);
        ex = lu.solve(eb);
        benchmark::DoNotOptimize(ex.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_LinearEquationsSolve200_vs_EigenPartialPivLU)->Unit(benchmark::kMicrosecond);

} // namespace

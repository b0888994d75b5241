#include "_KTL_/NumMethods/LinearEquationsLUD.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "testing/AsrtDeath.h"

namespace LinearEquationsLUD_test {

namespace {

// A grid of separately held rows with the checks of the library's grid, so a
// row exchange is visible as an exchange of row blocks.
template <class T>
class RowGrid {
public:
    int CountU() const { return static_cast<int>(m_rows.size()); }
    int CountV() const { return m_countV; }

    void Alloc(int countU, int countV)
    {
        ASRT(CountU() == 0 && CountV() == 0);
        m_countV = countV;
        for (int u = 0; u < countU; u++)
            m_rows.push_back(std::make_unique<T[]>(countV));
    }

    T* operator[](int index)
    {
        ASRT(index >= 0 && index < CountU());
        return m_rows[index].get();
    }
    const T* operator[](int index) const
    {
        ASRT(index >= 0 && index < CountU());
        return m_rows[index].get();
    }

    bool IsValidI(int indexU, int indexV) const
    {
        return indexU >= 0 && indexU < CountU() && indexV >= 0 && indexV < CountV();
    }
    const T& Get(int indexU, int indexV) const
    {
        ASRT(IsValidI(indexU, indexV));
        return m_rows[indexU][indexV];
    }

    void SwapInMaster(int r1, int r2)
    {
        ASRT(r1 < CountU() && r2 < CountU());
        m_rows[r1].swap(m_rows[r2]);
    }

private:
    std::vector<std::unique_ptr<T[]>> m_rows;
    int m_countV = 0;
};

using Rows = std::vector<std::vector<double>>;

template <class T>
void Fill(RowGrid<T>& g, const Rows& rows)
{
    g.Alloc(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int u = 0; u < g.CountU(); u++)
        for (int v = 0; v < g.CountV(); v++)
            g[u][v] = static_cast<T>(rows[u][v]);
}

template <class T>
Rows Values(const RowGrid<T>& g)
{
    Rows out(g.CountU(), std::vector<double>(g.CountV()));
    for (int u = 0; u < g.CountU(); u++)
        for (int v = 0; v < g.CountV(); v++)
            out[u][v] = g.Get(u, v);
    return out;
}

template <class T>
void Fill(DynamicArray<T>& a, const std::vector<double>& values)
{
    for (double v : values)
        a.AddItemToArray(static_cast<T>(v), 8);
}

template <class T>
std::vector<double> Values(const DynamicArray<T>& a)
{
    return std::vector<double>(a.m_array, a.m_array + a.Count());
}

// The worked example of Strang's Linear Algebra with partial pivoting: column 0
// takes row 1 as pivot; column 1 then ties 4 against 4 and keeps its diagonal.
const Rows kA = {{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}};
const std::vector<double> kB = {5, -2, 9};

TEST(LinearEquationsLUD, DecomposesTheWorkedExample)
{
    RowGrid<double> A, L;
    Fill(A, kA);
    L.Alloc(3, 3);
    DynamicArray<double> b;
    Fill(b, kB);
    CalculateLUDecomposition<double, RowGrid>(A, L, nullptr, &b);
    EXPECT_EQ(Values(L), (Rows{{1, 0, 0}, {0.5, 1, 0}, {-0.5, 1, 1}}));
    for (int i = 0; i < 3; i++)
        for (int j = i; j < 3; j++)
            EXPECT_EQ(A.Get(i, j), (Rows{{4, -6, 0}, {0, 4, 1}, {0, 0, 1}})[i][j]) << i << "," << j;
    EXPECT_EQ(Values(b), (std::vector<double>{-2, 5, 9}));

    DynamicArray<double> y, x;
    CalculateForwardSubstitution<double, RowGrid>(L, y, b);
    EXPECT_EQ(Values(y), (std::vector<double>{-2, 6, 2}));
    CalculateBackSubstitution<double, RowGrid>(A, x, y);
    EXPECT_EQ(Values(x), (std::vector<double>{1, 1, 2}));
}

TEST(LinearEquationsLUD, PivotIsFirstRowOfLargestMagnitude)
{
    struct Case {
        Rows a;
        std::vector<double> b_after;
    };
    const Case cases[] = {
        // Equal magnitudes below the diagonal: the lower index wins.
        {{{1, 0, 0}, {3, 1, 0}, {-3, 0, 1}}, {20, 10, 30}},
        // The diagonal ties with a later row: no exchange.
        {{{-3, 1, 0}, {3, 1, 0}, {1, 0, 1}}, {10, 20, 30}},
        // Strictly larger last row.
        {{{1, 0, 0}, {2, 1, 0}, {-5, 0, 1}}, {30, 20, 10}},
    };
    for (const Case& tc : cases) {
        RowGrid<double> A, L;
        Fill(A, tc.a);
        L.Alloc(3, 3);
        DynamicArray<double> b;
        Fill(b, {10, 20, 30});
        CalculateLUDecomposition<double, RowGrid>(A, L, nullptr, &b);
        EXPECT_EQ(Values(b)[0], tc.b_after[0]);
    }
}

// A diagonally dominant random system with extra columns beyond n.
Rows RandomMatrix(int n, int extra, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    Rows a(n, std::vector<double>(n + extra));
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n + extra; j++)
            a[i][j] = d(gen);
        a[i][(i + 1) % n] += n;
    }
    return a;
}

TEST(LinearEquationsLUD, SolvesAsPassedInAndPermutesRowsByPointer)
{
    for (int n : {1, 2, 5, 12}) {
        SCOPED_TRACE(testing::Message() << "n = " << n);
        const Rows a = RandomMatrix(n, 2, 7u + n);
        std::vector<double> rhs;
        for (int i = 0; i < n; i++)
            rhs.push_back(i - 2.5);
        RowGrid<double> A;
        Fill(A, a);
        std::vector<const double*> rows_before;
        for (int i = 0; i < n; i++)
            rows_before.push_back(A[i]);
        DynamicArray<double> b, x;
        Fill(b, rhs);
        LinearEquationsSolver<double, RowGrid>(A, b, x);

        ASSERT_EQ(x.Count(), n);
        for (int i = 0; i < n; i++) {
            double s = 0;
            for (int j = 0; j < n; j++)
                s += a[i][j] * x.Get(j);
            EXPECT_NEAR(s, rhs[i], 1e-12);
        }
        // Each final row is an original row block, b follows the same order,
        // and the columns beyond n were never touched.
        for (int i = 0; i < n; i++) {
            int from = -1;
            for (int o = 0; o < n; o++)
                if (rows_before[o] == A[i])
                    from = o;
            ASSERT_NE(from, -1);
            EXPECT_EQ(b.Get(i), rhs[from]);
            EXPECT_EQ(A.Get(i, n), a[from][n]);
            EXPECT_EQ(A.Get(i, n + 1), a[from][n + 1]);
        }
    }
}

// The elimination as first written, over whole rows (columns 0 to n-1),
// with the same pivot rule.
void WholeRowDecomposition(Rows& a, Rows& l, std::vector<double>& b)
{
    const int n = static_cast<int>(b.size());
    l.assign(n, std::vector<double>(n, 0.0));
    for (int k = 0; k < n; k++) {
        int p = k;
        double m = std::fabs(a[k][k]);
        for (int i = k + 1; i < n; i++) {
            if (std::fabs(a[i][k]) > m)
                p = i;
            m = std::max(m, std::fabs(a[i][k]));
        }
        std::swap(a[k], a[p]);
        std::swap(l[k], l[p]);
        std::swap(b[k], b[p]);
        for (int i = k + 1; i < n; i++) {
            double f = a[i][k];
            if (f == 0.0)
                continue;
            f = f / a[k][k];
            for (int j = 0; j < n; j++)
                a[i][j] -= f * a[k][j];
            l[i][k] = f;
        }
    }
    for (int i = 0; i < n; i++)
        l[i][i] = 1.0;
}

TEST(LinearEquationsLUD, FactorsEqualWholeRowEliminationBitForBit)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        const int n = 10;
        Rows a = RandomMatrix(n, 0, seed);
        // A banded stretch, so rows with a zero multiplier are skipped too.
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                if (i >= 6 && j < i - 2)
                    a[i][j] = 0.0;
        std::vector<double> rhs;
        for (int i = 0; i < n; i++)
            rhs.push_back(std::sin(i + 1.0));

        RowGrid<double> A, L;
        Fill(A, a);
        L.Alloc(n, n);
        DynamicArray<double> b;
        Fill(b, rhs);
        CalculateLUDecomposition<double, RowGrid>(A, L, nullptr, &b);

        Rows ra = a, rl;
        std::vector<double> rb = rhs;
        WholeRowDecomposition(ra, rl, rb);
        EXPECT_EQ(Values(L), rl);
        EXPECT_EQ(Values(b), rb);
        for (int i = 0; i < n; i++)
            for (int j = i; j < n; j++)
                EXPECT_EQ(A.Get(i, j), ra[i][j]) << i << "," << j;
    }
}

// Systems wider than every vector, with tails of every length along the way.
TEST(LinearEquationsLUD, WideFactorsEqualWholeRowEliminationBitForBit)
{
    for (int n : {61, 200}) {
        SCOPED_TRACE(testing::Message() << "n = " << n);
        Rows a = RandomMatrix(n, 0, 100u + n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                if (i >= n / 2 && j < i - 5)
                    a[i][j] = 0.0;
        std::vector<double> rhs;
        for (int i = 0; i < n; i++)
            rhs.push_back(std::cos(i + 0.5));

        RowGrid<double> A, L;
        Fill(A, a);
        L.Alloc(n, n);
        DynamicArray<double> b;
        Fill(b, rhs);
        CalculateLUDecomposition<double, RowGrid>(A, L, nullptr, &b);

        Rows ra = a, rl;
        std::vector<double> rb = rhs;
        WholeRowDecomposition(ra, rl, rb);
        EXPECT_EQ(Values(L), rl);
        EXPECT_EQ(Values(b), rb);
        int differ = 0;
        for (int i = 0; i < n; i++)
            for (int j = i; j < n; j++)
                differ += A.Get(i, j) != ra[i][j];
        EXPECT_EQ(differ, 0);
    }
}

// The row step of every instruction set held against the plain loop, for
// every tail length of the widest vectors, with signed zeros, infinities,
// NaNs, subnormals and the largest value among the inputs; the values past
// the row stay as they were.
template <class T>
void ExpectRowStepIsPlain(void (*step)(T*, const T*, T, int))
{
    using Limits = std::numeric_limits<T>;
    const T special[] = {T(0), -T(0), Limits::infinity(), -Limits::infinity(),
                         Limits::quiet_NaN(), Limits::denorm_min(), Limits::max(), -Limits::min()};
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> d(-4.0, 4.0);
    for (T f : {T(d(gen)), T(-0.375), T(1e30f), Limits::min()}) {
        for (int count = 0; count <= 40; count++) {
            std::vector<T> ak(count + 20), ai(count + 20);
            for (int j = 0; j < count + 20; j++) {
                ak[j] = j % 7 == 3 ? special[(j / 7) % 8] : T(d(gen));
                ai[j] = j % 5 == 1 ? special[(j / 5 + 3) % 8] : T(d(gen));
            }
            std::vector<T> expect = ai;
            for (int j = 0; j < count; j++) {
                const T product = f * ak[j];
                expect[j] = expect[j] - product;
            }
            step(ai.data(), ak.data(), f, count);
            EXPECT_EQ(std::memcmp(ai.data(), expect.data(), sizeof(T) * ai.size()), 0) << count << " values";
        }
    }
}

TEST(LinearEquationsLUD, RowStepOfEveryInstructionSetIsThePlainLoop)
{
    const EliminateRowLUSet* sets = nullptr;
    const int count = EliminateRowLUSets(sets);
    ASSERT_GE(count, 1);
    EXPECT_STREQ(sets[count - 1].m_name, "plain");
    for (int i = 0; i < count; i++) {
        SCOPED_TRACE(sets[i].m_name);
        ExpectRowStepIsPlain<double>(sets[i].m_double);
        ExpectRowStepIsPlain<float>(sets[i].m_float);
    }
}

TEST(LinearEquationsLUD, OneByOneDividesOnce)
{
    RowGrid<double> A;
    Fill(A, {{4}});
    DynamicArray<double> b, x;
    Fill(b, {3});
    LinearEquationsSolver<double, RowGrid>(A, b, x);
    EXPECT_EQ(Values(x), (std::vector<double>{0.75}));
}

TEST(LinearEquationsLUD, EmptySystemGivesEmptySolution)
{
    RowGrid<double> A, B;
    DynamicArray<double> b, x;
    Fill(x, {1, 2});
    LinearEquationsSolver<double, RowGrid>(A, b, x);
    EXPECT_EQ(x.Count(), 0);
    DynamicArray<Vec3<double>> X;
    X.AddItemToArray(Vec3<double>(1, 2, 3), 1);
    LinearEquationsSolverVec3<double, RowGrid>(A, B, X);
    EXPECT_EQ(X.Count(), 0);
}

TEST(LinearEquationsLUD, ZeroColumnGivesNonFiniteSolutionWithoutDividingInDecomposition)
{
    RowGrid<double> A, L;
    Fill(A, {{1, 0}, {2, 0}});
    L.Alloc(2, 2);
    DynamicArray<double> b, y, x;
    Fill(b, {1, 3});
    CalculateLUDecomposition<double, RowGrid>(A, L, nullptr, &b);
    EXPECT_EQ(Values(L), (Rows{{1, 0}, {0.5, 1}}));
    EXPECT_EQ(A.Get(1, 1), 0.0);
    CalculateForwardSubstitution<double, RowGrid>(L, y, b);
    CalculateBackSubstitution<double, RowGrid>(A, x, y);
    EXPECT_TRUE(std::isinf(x.Get(1)));
    EXPECT_TRUE(std::isnan(x.Get(0)));
}

TEST(LinearEquationsLUD, Vec3SolvesEachColumnOfOneDecomposition)
{
    const int n = 9;
    const Rows a = RandomMatrix(n, 0, 3u);
    std::vector<Vec3<double>> truth;
    for (int i = 0; i < n; i++)
        truth.emplace_back(i + 1.0, -2.0 * i, 0.5 - i);
    // B = A * truth, with a fourth column that is not a right-hand side.
    Rows b(n, std::vector<double>(4, 0.0));
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++)
            for (int c = 0; c < 3; c++)
                b[i][c] += a[i][j] * truth[j][c];
        b[i][3] = 100.0 + i;
    }
    RowGrid<double> A, B;
    Fill(A, a);
    Fill(B, b);
    DynamicArray<Vec3<double>> X;
    LinearEquationsSolverVec3<double, RowGrid>(A, B, X);
    ASSERT_EQ(X.Count(), n);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(X.Get(i)[c], truth[i][c], 1e-12) << i << "," << c;

    // The rows of B travel with the pivots, the fourth column with them.
    RowGrid<double> A2, L;
    Fill(A2, a);
    L.Alloc(n, n);
    DynamicArray<double> probe;
    Fill(probe, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; i++)
        probe.GetM(i) = 100.0 + i;
    CalculateLUDecomposition<double, RowGrid>(A2, L, nullptr, &probe);
    for (int i = 0; i < n; i++)
        EXPECT_EQ(B.Get(i, 3), probe.Get(i));
}

TEST(LinearEquationsLUD, FloatMatchesDoubleWithinFloatPrecision)
{
    const int n = 8;
    const Rows a = RandomMatrix(n, 1, 11u);
    std::vector<double> rhs;
    for (int i = 0; i < n; i++)
        rhs.push_back(1.0 + i * 0.25);
    RowGrid<double> Ad;
    RowGrid<float> Af;
    Fill(Ad, a);
    Fill(Af, a);
    DynamicArray<double> bd, xd;
    DynamicArray<float> bf, xf;
    Fill(bd, rhs);
    Fill(bf, rhs);
    LinearEquationsSolver<double, RowGrid>(Ad, bd, xd);
    LinearEquationsSolver<float, RowGrid>(Af, bf, xf);
    ASSERT_EQ(xf.Count(), n);
    for (int i = 0; i < n; i++)
        EXPECT_NEAR(xf.Get(i), xd.Get(i), 1e-5 * (1.0 + std::fabs(xd.Get(i))));
    EXPECT_EQ(Values(bf), Values(bd));
}

// A random band: row i starts up to kl columns left of the diagonal and
// holds kl + ku + 1 values, some exactly 0; a small diagonal makes the rows
// below win the pivots, so rows travel down and fill in.
struct BandCase {
    int n, kl, ku;
    double diag, zeros;
    unsigned seed;
};

template <class T>
void FillBand(BandGrid<T>& band, DynamicGrid<T>& full, DynamicArray<Vec3<T>>& rhs, DynamicGrid<T>& rhs_grid,
              const BandCase& c)
{
    std::mt19937 gen(c.seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::uniform_int_distribution<int> left(0, c.kl);
    const int w = c.kl + c.ku + 1;
    band.Alloc(c.n, w);
    full.Alloc(c.n, c.n);
    rhs_grid.Alloc(c.n, 3);
    for (int i = 0; i < c.n; i++) {
        band.FirstM(i) = std::max(0, i - left(gen));
        for (int j = 0; j < w; j++) {
            const int col = band.First(i) + j;
            double v = u(gen) < c.zeros ? 0.0 : d(gen);
            if (col == i)
                v *= c.diag;
            band[i][j] = static_cast<T>(v);
            if (col < c.n)
                full[i][col] = static_cast<T>(v);
        }
        const Vec3<T> b(static_cast<T>(d(gen)), static_cast<T>(d(gen)), static_cast<T>(d(gen)));
        rhs.AddItemToArray(b, 16);
        for (int k = 0; k < 3; k++)
            rhs_grid[i][k] = b[k];
    }
}

template <class T>
bool SameValue(T a, T b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <class T>
void ExpectBandEqualsDense(const BandCase& c)
{
    SCOPED_TRACE(testing::Message() << "n " << c.n << " kl " << c.kl << " ku " << c.ku << " seed " << c.seed);
    BandGrid<T> band;
    DynamicGrid<T> full, rhs_grid;
    DynamicArray<Vec3<T>> rhs, Xb, Xd;
    FillBand(band, full, rhs, rhs_grid, c);
    const std::vector<Vec3<T>> rhs_before(rhs.m_array, rhs.m_array + rhs.Count());
    const std::vector<T> band_before(band[0], band[0] + c.n * band.Width());
    LinearEquationsBandSolverVec3(band, rhs, Xb);
    LinearEquationsSolverVec3(full, rhs_grid, Xd);
    ASSERT_EQ(Xb.Count(), c.n);
    ASSERT_EQ(Xd.Count(), c.n);
    for (int i = 0; i < c.n; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_TRUE(SameValue(Xb.Get(i)[k], Xd.Get(i)[k]))
                << i << "," << k << ": " << Xb.Get(i)[k] << " " << Xd.Get(i)[k];
    // The band and the right-hand sides are left as they were.
    EXPECT_TRUE(std::equal(band_before.begin(), band_before.end(), band[0]));
    for (int i = 0; i < c.n; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(rhs.Get(i)[k], rhs_before[i][k]);
}

TEST(LinearEquationsLUD, BandSolverEqualsDenseDriverBitForBit)
{
    const BandCase cases[] = {
        {1, 0, 0, 1.0, 0.0, 1u},    {2, 1, 1, 1.0, 0.0, 2u},     {7, 1, 1, 1e-3, 0.0, 3u},
        {40, 3, 3, 1.0, 0.2, 4u},   {40, 3, 3, 1e-4, 0.2, 5u},   {60, 2, 5, 0.1, 0.3, 6u},
        {60, 5, 1, 1e-6, 0.1, 7u},  {200, 3, 0, 1.0, 0.0, 8u},   {200, 0, 3, 1.0, 0.0, 9u},
        {300, 4, 4, 1e-2, 0.25, 10u},
    };
    for (const BandCase& c : cases) {
        ExpectBandEqualsDense<double>(c);
        ExpectBandEqualsDense<float>(c);
    }
}

// A zero first pivot: the rows are exchanged, in both drivers.
TEST(LinearEquationsLUD, ExchangesRowsOfAZeroPivot)
{
    DynamicGrid<double> A;
    A.Alloc(2, 2);
    A[0][1] = 1;
    A[1][0] = 1;
    DynamicArray<double> b, x;
    Fill(b, {1, 2});
    LinearEquationsSolver(A, b, x);
    EXPECT_EQ(Values(x), (std::vector<double>{2, 1}));
    EXPECT_EQ(Values(b), (std::vector<double>{2, 1}));

    BandGrid<double> band;
    band.Alloc(2, 2);
    band[0][1] = 1;
    band[1][0] = 1;
    DynamicArray<Vec3<double>> B, X;
    B.AddItemToArray(Vec3<double>(1, 10, -1), 2);
    B.AddItemToArray(Vec3<double>(2, 20, -2), 2);
    LinearEquationsBandSolverVec3(band, B, X);
    ASSERT_EQ(X.Count(), 2);
    EXPECT_EQ(X.Get(0)[0], 2.0);
    EXPECT_EQ(X.Get(0)[1], 20.0);
    EXPECT_EQ(X.Get(1)[2], -1.0);
}

TEST(LinearEquationsLUD, BandSolverOfAZeroColumnGivesNonFiniteValues)
{
    BandGrid<double> band;
    band.Alloc(3, 2);
    band.FirstM(0) = 0;
    band.FirstM(1) = 1;
    band.FirstM(2) = 1;
    band[0][0] = 1;
    band[1][1] = 1;
    band[2][1] = 2;
    DynamicArray<Vec3<double>> B, X;
    for (int i = 0; i < 3; i++)
        B.AddItemToArray(Vec3<double>(1, 1, 1), 4);
    LinearEquationsBandSolverVec3(band, B, X);
    EXPECT_FALSE(std::isfinite(X.Get(1).x));

    BandGrid<double> none;
    none.Alloc(0, 1);
    DynamicArray<Vec3<double>> empty;
    LinearEquationsBandSolverVec3(none, empty, X);
    EXPECT_EQ(X.Count(), 0);
}

TEST(LinearEquationsLUDDeathTest, PreconditionsStop)
{
    const char* const kShape = "A.CountU() == row_count && A.CountV() >= row_count";
    auto solve = [](const Rows& a, const std::vector<double>& rhs) {
        RowGrid<double> A;
        Fill(A, a);
        DynamicArray<double> b, x;
        Fill(b, rhs);
        LinearEquationsSolver<double, RowGrid>(A, b, x);
    };
    auto solve3 = [](const Rows& a, const Rows& rhs) {
        RowGrid<double> A, B;
        Fill(A, a);
        Fill(B, rhs);
        DynamicArray<Vec3<double>> X;
        LinearEquationsSolverVec3<double, RowGrid>(A, B, X);
    };
    auto no_rhs = [] {
        RowGrid<double> A, L;
        L.Alloc(1, 1);
        CalculateLUDecomposition<double, RowGrid>(A, L, nullptr, nullptr);
    };
    const Rows square = {{1, 0}, {0, 1}};
    EXPECT_ASRT(solve(square, {1, 2, 3}), "LinearEquationsSolver", kShape);
    EXPECT_ASRT(solve({{1, 0}, {0, 1}, {1, 1}}, {1, 2, 3}), "LinearEquationsSolver", kShape);
    EXPECT_ASRT(solve3(square, {{1, 2, 3}}), "LinearEquationsSolverVec3", kShape);
    EXPECT_ASRT(no_rhs(), "CalculateLUDecomposition", "B != __null || b != __null");
    // Fewer than three right-hand sides: the checked read stops instead of
    // reading past the rows.
    EXPECT_ASRT(solve3(square, {{1, 2}, {3, 4}}), "Get", "IsValidI(indexU, indexV)");
}

} // namespace

}  // namespace LinearEquationsLUD_test

// Dense square systems A x = b by LU decomposition with partial pivoting.
//
// The matrix is a grid Grid<T> of rows (first index) and columns (second
// index); with n equations it has n rows and at least n columns, and only the
// leading n x n block takes part. The grid type provides CountU, CountV,
// Alloc (countU, countV) on an empty grid with zeroed items, the row block
// operator[] (u) for reading and writing, Get (u, v), and SwapInMaster (r1, r2),
// which exchanges two row pointers.
//
// Speed over bookkeeping: there is no pivot vector. Row exchanges are applied
// at once to A, to the lower factor L and to the right-hand side, which is
// therefore left in pivot order; A is left holding U in its upper triangle and
// residues of the elimination below it. Nothing tests for a singular matrix:
// a zero pivot gives infinite or NaN values in the solution.
//
// Calling order: decomposition, then per right-hand side forward substitution
// followed by back substitution.
//
// The instances on the library's DynamicGrid, for double and float, are
// compiled once in LinearEquationsLUD.cpp.
#pragma once

#include <cmath>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class DynamicGrid;

// One step of the elimination on one row: ai[j] = ai[j] - f * ak[j] for j
// from 0 to count - 1, each value by one rounded product and one rounded
// difference, never fused, so that every value is the one the plain loop
// gives. ai and ak are different rows. Runs across the row in the widest
// vectors the processor offers, chosen once at run time.
void EliminateRowLU(double* ai, const double* ak, double f, int count);
void EliminateRowLU(float* ai, const float* ak, float f, int count);

// The row step in each instruction set this processor runs, the one in use
// first, so that tests can hold every one against the plain loop.
struct EliminateRowLUSet {
    const char* m_name;
    void (*m_double)(double* ai, const double* ak, double f, int count);
    void (*m_float)(float* ai, const float* ak, float f, int count);
};
int EliminateRowLUSets(const EliminateRowLUSet*& sets);

// Decomposes the leading n x n block of A in place, n being L's row count. L
// must hold n x n values already; it becomes unit lower triangular with the
// multipliers in the final row order. The row exchanges also go to the rows of
// B when it is given, else to the entries of b.
template <class T, template <class> class Grid>
void CalculateLUDecomposition(Grid<T>& A, Grid<T>& L, std::type_identity_t<Grid<T>>* B,
                              std::type_identity_t<DynamicArray<T>>* b)
{
    ASRT(B != NULL || b != NULL);
    const int n = L.CountU();
    if (n < 1)
        return;
    for (int i = 0; i < n; i++) {
        T* li = L[i];
        for (int j = 0; j < L.CountV(); j++)
            li[j] = T(0);
    }
    for (int k = 0; k < n; k++) {
        // Only a strictly larger magnitude moves the pivot: among equals the
        // lowest row wins, and a NaN magnitude is never replaced.
        int p = k;
        T m = std::abs(A[k][k]);
        for (int i = k + 1; i < n; i++) {
            const T a = std::abs(A[i][k]);
            if (a > m)
                p = i;
            if (m < a)
                m = a;
        }
        if (p != k) {
            A.SwapInMaster(k, p);
            L.SwapInMaster(k, p);
            if (B != NULL) {
                B->SwapInMaster(k, p);
            } else {
                const T t = b->Get(k);
                b->GetM(k) = b->Get(p);
                b->GetM(p) = t;
            }
        }
        const T* ak = A[k];
        const T pivot = ak[k];
        for (int i = k + 1; i < n; i++) {
            T* ai = A[i];
            T f = ai[k];
            // Banded systems leave most rows alone.
            if (f == T(0))
                continue;
            f = f / pivot;
            // From column k on: left of it the row holds only residues, which
            // nothing reads again, so the whole-row form would cost half as
            // much again for the same U, L and solution.
            EliminateRowLU(ai + k, ak + k, f, n - k);
            L[i][k] = f;
        }
    }
    for (int i = 0; i < n; i++) {
        T* li = L[i];
        li[i] = T(1);
        for (int j = i + 1; j < n; j++)
            li[j] = T(0);
    }
}

// Solves L y = b for a right-hand side in pivot order.
template <class T, template <class> class Grid>
void CalculateForwardSubstitution(const Grid<T>& L, DynamicArray<T>& y, const DynamicArray<T>& b)
{
    y.ReAllocArray(b.Count());
    const int n = b.Count();
    T* yv = y.m_array;
    for (int i = 0; i < n; i++) {
        const T* li = L[i];
        T s = T(0);
        for (int j = 0; j < i; j++)
            s += li[j] * yv[j];
        y.GetM(i) = (b.Get(i) - s) / li[i];
    }
}

// Solves U x = y, U being the upper triangle of the decomposed matrix.
template <class T, template <class> class Grid>
void CalculateBackSubstitution(const Grid<T>& U, DynamicArray<T>& x, const DynamicArray<T>& y)
{
    x.ReAllocArray(y.Count());
    const int n = y.Count();
    T* xv = x.m_array;
    for (int i = n - 1; i >= 0; i--) {
        const T* ui = U[i];
        T s = T(0);
        for (int k = i + 1; k < n; k++)
            s += ui[k] * xv[k];
        x.GetM(i) = (y.Get(i) - s) / ui[i];
    }
}

// x solves A x = b for A and b as passed in; A is left holding U, b permuted.
template <class T, template <class> class Grid>
void LinearEquationsSolver(Grid<T>& A, DynamicArray<T>& b, DynamicArray<T>& x)
{
    const int row_count = b.Count();
    ASRT(A.CountU() == row_count && A.CountV() >= row_count);
    Grid<T> L;
    L.Alloc(row_count, row_count);
    CalculateLUDecomposition<T, Grid>(A, L, NULL, &b);
    DynamicArray<T> y;
    y.ReAllocArray(row_count);
    CalculateForwardSubstitution<T, Grid>(L, y, b);
    CalculateBackSubstitution<T, Grid>(A, x, y);
    y.ResetMemArray();
}

// One decomposition for the three right-hand sides in columns 0, 1 and 2 of B;
// component c of X[i] solves the system for column c. A is left holding U, the
// rows of B permuted.
template <class T, template <class> class Grid>
void LinearEquationsSolverVec3(Grid<T>& A, Grid<T>& B, DynamicArray<Vec3<T>>& X)
{
    const int row_count = B.CountU();
    ASRT(A.CountU() == row_count && A.CountV() >= row_count);
    Grid<T> L;
    L.Alloc(row_count, row_count);
    CalculateLUDecomposition<T, Grid>(A, L, &B, NULL);
    DynamicArray<T> y;
    DynamicArray<T> rhs;
    DynamicArray<T> sol;
    y.ReAllocArray(row_count);
    rhs.ReAllocArray(row_count);
    sol.ReAllocArray(row_count);
    X.ReAllocArray(row_count);
    for (int c = 0; c < 3; c++) {
        // Checked access: a B of fewer than three columns stops here.
        for (int i = 0; i < row_count; i++)
            rhs.GetM(i) = B.Get(i, c);
        CalculateForwardSubstitution<T, Grid>(L, y, rhs);
        CalculateBackSubstitution<T, Grid>(A, sol, y);
        for (int i = 0; i < row_count; i++)
            X.GetM(i)[c] = sol.Get(i);
    }
    y.ResetMemArray();
    rhs.ResetMemArray();
    sol.ResetMemArray();
}

// A band matrix by rows: row i holds Width() values, those of the columns
// First(i) ... First(i) + Width() - 1 (columns from the row count on are left
// out); every other entry of the row is 0. Alloc gives zero values and first
// columns 0.
template <class T>
class BandGrid {
public:
    BandGrid() = default;
    BandGrid(const BandGrid&) = delete;
    BandGrid& operator=(const BandGrid&) = delete;

    void Alloc(int countU, int width)
    {
        ASRT(countU>=0 && width>=1);
        m_width = width;
        m_first.ReAllocArray(countU);
        m_values.ReAllocArray(countU * width);
        for (int i = 0; i < countU; i++)
            m_first.GetM(i) = 0;
        for (int i = 0; i < countU * width; i++)
            m_values.GetM(i) = T(0);
    }

    int CountU() const { return m_first.Count(); }
    int Width() const { return m_width; }
    int First(int row) const { return m_first.Get(row); }
    int& FirstM(int row) { return m_first.GetM(row); }
    // The row's values from column First(row) on.
    const T* operator[](int row) const
    {
        ASRT(row>=0 && row<CountU());
        return m_values.m_array + row * m_width;
    }
    T* operator[](int row)
    {
        ASRT(row>=0 && row<CountU());
        return m_values.m_array + row * m_width;
    }

private:
    DynamicArray<int> m_first;
    DynamicArray<T> m_values;
    int m_width = 0;
};

// X solves A X = B for each of the three components of B. The pivots, the
// operations and their order are those of LinearEquationsSolverVec3 on A as a
// full grid with the components of B as its columns, restricted to the
// entries that are not 0, so the solution is that driver's to the bit (but
// for the signs of zeros), and a singular A gives non-finite values as it
// does there. The work stays within the band: with kl columns below the
// diagonal and ku above it, rows take part only within kl of the pivot and
// grow by fill-in to at most kl + ku past the diagonal. A and B are left as
// they were.
template <class T>
void LinearEquationsBandSolverVec3(const BandGrid<T>& A, const DynamicArray<Vec3<T>>& B, DynamicArray<Vec3<T>>& X);

extern template void LinearEquationsBandSolverVec3<double>(const BandGrid<double>&, const DynamicArray<Vec3<double>>&,
                                                           DynamicArray<Vec3<double>>&);
extern template void LinearEquationsBandSolverVec3<float>(const BandGrid<float>&, const DynamicArray<Vec3<float>>&,
                                                          DynamicArray<Vec3<float>>&);

#define LINEAR_EQUATIONS_LUD_INSTANCES(PREFIX, T)                                                                  \
    PREFIX void CalculateLUDecomposition<T, DynamicGrid>(DynamicGrid<T>&, DynamicGrid<T>&, DynamicGrid<T>*,      \
                                                         DynamicArray<T>*);                                       \
    PREFIX void CalculateForwardSubstitution<T, DynamicGrid>(const DynamicGrid<T>&, DynamicArray<T>&,             \
                                                             const DynamicArray<T>&);                             \
    PREFIX void CalculateBackSubstitution<T, DynamicGrid>(const DynamicGrid<T>&, DynamicArray<T>&,                \
                                                          const DynamicArray<T>&);                                \
    PREFIX void LinearEquationsSolver<T, DynamicGrid>(DynamicGrid<T>&, DynamicArray<T>&, DynamicArray<T>&);      \
    PREFIX void LinearEquationsSolverVec3<T, DynamicGrid>(DynamicGrid<T>&, DynamicGrid<T>&, DynamicArray<Vec3<T>>&);

LINEAR_EQUATIONS_LUD_INSTANCES(extern template, double)
LINEAR_EQUATIONS_LUD_INSTANCES(extern template, float)

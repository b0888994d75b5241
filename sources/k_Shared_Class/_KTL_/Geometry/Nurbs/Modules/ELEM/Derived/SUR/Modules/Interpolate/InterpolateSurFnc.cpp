#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/InterpolateSurFnc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/InterpolateSegFnc.h"
#include "_KTL_/NumMethods/LinearEquationsLUD.h"

namespace {

// The solved control points of one line: the distinct ones of a closed K.
template <class T>
int SolvedCount(const BKnot<T>& K, int data_count)
{
    return K.IsClosed() ? data_count : K.Count() - K.m_p - 1;
}

template <class T>
bool HasEnoughEquations(const DynamicArray<T>& params, const DynamicArray<Vec3<T>>& startDer,
                        const DynamicArray<Vec3<T>>& endDer, int b)
{
    return params.Count() + (startDer.Count() > 0 ? 1 : 0) + (endDer.Count() > 0 ? 1 : 0) >= b;
}

// Forward and back substitution of every column of R at once, in place: the
// per-column sums of CalculateForwardSubstitution and
// CalculateBackSubstitution, term by term in their order, with the terms of
// zero factors left out (they add nothing, but for the sign of a zero).
// Rows rather than columns, so that the work runs along the rows of R.
template <class T>
void SubstituteColumns(const DynamicGrid<T>& L, const DynamicGrid<T>& U, DynamicGrid<T>& R, DynamicArray<T>& sums)
{
    const int n = R.CountU();
    const int W = R.CountV();
    sums.ReAllocArray(W);
    T* s = sums.m_array;
    // L has a unit diagonal: its division changes nothing.
    for (int i = 0; i < n; i++) {
        const T* li = L[i];
        for (int c = 0; c < W; c++)
            s[c] = T(0);
        for (int j = 0; j < i; j++) {
            const T f = li[j];
            if (f == T(0))
                continue;
            const T* yj = R[j];
            for (int c = 0; c < W; c++)
                s[c] += f * yj[c];
        }
        T* yi = R[i];
        for (int c = 0; c < W; c++)
            yi[c] = yi[c] - s[c];
    }
    for (int i = n - 1; i >= 0; i--) {
        const T* ui = U[i];
        for (int c = 0; c < W; c++)
            s[c] = T(0);
        for (int k = i + 1; k < n; k++) {
            const T f = ui[k];
            if (f == T(0))
                continue;
            const T* xk = R[k];
            for (int c = 0; c < W; c++)
                s[c] += f * xk[c];
        }
        T* xi = R[i];
        const T d = ui[i];
        for (int c = 0; c < W; c++)
            xi[c] = (xi[c] - s[c]) / d;
    }
}

// The work of InterpolateLines on this thread. A strip of patches solves
// systems of one size again and again: the blocks stay between calls.
template <class T>
struct LinesScratch {
    DynamicGrid<T> M;
    DynamicGrid<T> R;
    DynamicGrid<T> L;
    DynamicArray<T> sums;
};

// Interpolates lines of data over K into b control points each (b + p for a
// closed K, the last p repeating the first): dataAt (line, j) is data point
// j of a line, setNet (line, i, point) takes control point i. Every line
// solves against one decomposition, its four coordinates in adjacent
// columns of the right-hand sides.
// Whether every solved line (control point i of line l in the columns
// 4l .. 4l + 3 of row i of X) passes through its data points at their
// parameters within the fitting tolerance (InterpolationFitTol).
template <class T, class DataAt>
bool LinesPassThroughData(const BKnot<T>& K, int b, const DynamicArray<T>& params, int lines, bool start, bool end,
                          const DynamicGrid<T>& X, DataAt&& dataAt)
{
    const int p = K.m_p;
    const int data = b - (start ? 1 : 0) - (end ? 1 : 0);
    double scale = 0;
    for (int l = 0; l < lines; l++)
        for (int j = 0; j < data; j++) {
            const Vec4<T>& q = dataAt(l, j);
            for (T c : {q.x, q.y, q.z, q.w})
                scale = std::max(scale, std::fabs(static_cast<double>(c)));
        }
    const double tol = InterpolationFitTol<T>(scale);
    for (int j = 0; j < data; j++) {
        const T u = params.Get(j);
        const int span = K.FindSpan(u);
        T N[4];
        BKnot<T>::BasisFunsP(N, span, K, u);
        for (int l = 0; l < lines; l++) {
            double s[4] = {0, 0, 0, 0};
            for (int r = 0; r <= p; r++) {
                const int i = (span - p + r) % b;
                for (int c = 0; c < 4; c++)
                    s[c] += static_cast<double>(N[r]) * static_cast<double>(X[i][4 * l + c]);
            }
            const Vec4<T>& q = dataAt(l, j);
            const T want[4] = {q.x, q.y, q.z, q.w};
            for (int c = 0; c < 4; c++)
                if (!(std::fabs(s[c] - static_cast<double>(want[c])) <= tol))
                    return false;
        }
    }
    return true;
}

template <class T, class DataAt, class SetNet>
bool InterpolateLines(const BKnot<T>& K, int b, const DynamicArray<T>& params, int lines,
                      const DynamicArray<Vec3<T>>& startDer, const DynamicArray<Vec3<T>>& endDer, DataAt&& dataAt,
                      SetNet&& setNet)
{
    if (b < 1 || lines < 1)
        return true;
    const int p = K.m_p;
    const bool closed = K.IsClosed();
    const bool start = startDer.Count() > 0;
    const bool end = endDer.Count() > 0;
    static thread_local LinesScratch<T> work;
    DynamicGrid<T>& M = work.M;
    DynamicGrid<T>& R = work.R;
    ZeroWorkGrid(M, b, b + p);
    ZeroWorkGrid(R, b, 4 * lines);
    int j = 0;
    for (int row = 0; row < b; row++) {
        T* mr = M[row];
        T* rr = R[row];
        if ((start && row == 1) || (end && row == b - 2)) {
            // P1 - P0 = D0 and P(b-1) - P(b-2) = D1.
            const bool is_start = start && row == 1;
            const int col = is_start ? 0 : b - 2;
            mr[col] = T(-1);
            mr[col + 1] = T(1);
            const DynamicArray<Vec3<T>>& der = is_start ? startDer : endDer;
            for (int l = 0; l < lines; l++) {
                const Vec3<T>& d = der.Get(l);
                rr[4 * l] = d.x;
                rr[4 * l + 1] = d.y;
                rr[4 * l + 2] = d.z;
                rr[4 * l + 3] = T(0);
            }
            continue;
        }
        const T u = params.Get(j);
        const int span = K.FindSpan(u);
        BKnot<T>::BasisFunsP(mr + (span - p), span, K, u);
        for (int l = 0; l < lines; l++) {
            const Vec4<T>& q = dataAt(l, j);
            rr[4 * l] = q.x;
            rr[4 * l + 1] = q.y;
            rr[4 * l + 2] = q.z;
            rr[4 * l + 3] = q.w;
        }
        j = j + 1;
    }
    if (closed && p > 0) {
        for (int row = 0; row < b; row++) {
            T* mr = M[row];
            for (int k = 0; k < p; k++)
                mr[k] += mr[b + k];
        }
    }
    // The decomposition sets every item of L.
    DynamicGrid<T>& L = work.L;
    ZeroWorkGrid(L, b, b);
    CalculateLUDecomposition<T, DynamicGrid>(M, L, &R, nullptr);
    SubstituteColumns(L, M, R, work.sums);
    const bool through = LinesPassThroughData(K, b, params, lines, start, end, R, dataAt);
    for (int l = 0; l < lines; l++) {
        for (int i = 0; i < b; i++) {
            const T* x = R[i] + 4 * l;
            setNet(l, i, Vec4<T>(x[0], x[1], x[2], x[3]));
        }
        if (closed) {
            for (int k = 0; k < p; k++) {
                const T* x = R[k] + 4 * l;
                setNet(l, b + k, Vec4<T>(x[0], x[1], x[2], x[3]));
            }
        }
    }
    return through;
}

} // namespace

template <class T>
bool InterpolatePwFromRu(DynamicGrid<Vec4<T>>& net, const DynamicArray<T>& params, const BKnot<T>& A,
                         const BKnot<T>& B, const DynamicGrid<Vec4<T>>& data, const DynamicArray<Vec3<T>>& startDer,
                         const DynamicArray<Vec3<T>>& endDer)
{
    ZeroWorkGrid(net, A.Count() - A.m_p - 1, B.Count() - B.m_p - 1);
    const int b = SolvedCount(B, data.CountV());
    if (!HasEnoughEquations(params, startDer, endDer, b))
        ASRT(false);
    const bool through = InterpolateLines(
        B, b, params, data.CountU(), startDer, endDer,
        [&](int l, int j) -> const Vec4<T>& { return data.Get(l, j); },
        [&](int l, int i, const Vec4<T>& q) { net.GetM(l, i) = q; });
    const int pA = A.m_p;
    if (A.IsClosed()) {
        const int rows = data.CountU();
        for (int k = 0; k < pA; k++)
            for (int v = 0; v < net.CountV(); v++)
                net.GetM(rows + k, v) = net.Get(k, v);
    }
    return through;
}

template <class T>
bool InterpolatePwFromRv(DynamicGrid<Vec4<T>>& net, const DynamicArray<T>& params, const BKnot<T>& A,
                         const BKnot<T>& B, const DynamicGrid<Vec4<T>>& data, const DynamicArray<Vec3<T>>& startDer,
                         const DynamicArray<Vec3<T>>& endDer)
{
    ZeroWorkGrid(net, A.Count() - A.m_p - 1, B.Count() - B.m_p - 1);
    const int b = SolvedCount(A, data.CountU());
    if (!HasEnoughEquations(params, startDer, endDer, b))
        ASRT(false);
    const bool through = InterpolateLines(
        A, b, params, data.CountV(), startDer, endDer,
        [&](int l, int j) -> const Vec4<T>& { return data.Get(j, l); },
        [&](int l, int i, const Vec4<T>& q) { net.GetM(i, l) = q; });
    const int pB = B.m_p;
    if (B.IsClosed()) {
        const int cols = data.CountV();
        for (int u = 0; u < net.CountU(); u++)
            for (int k = 0; k < pB; k++)
                net.GetM(u, cols + k) = net.Get(u, k);
    }
    return through;
}

ORBAK_INTERPOLATE_SUR_FNC(template, double)
ORBAK_INTERPOLATE_SUR_FNC(template, float)

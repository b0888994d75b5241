#include "_KTL_/Geometry/Nurbs/Legacy/NurbsBOOKTemplates.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/ChordParams.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/InterpolateSegFnc.h"
#include "_KTL_/NumMethods/LinearEquationsLUD.h"

template <class T>
void NurbsSegment<T>::AllocAproxHelper(const DynamicArray<Vec3<double>>& Q, int p, int n, BKnot<double>& U,
                                       ObjectArray<PntPw<double>>& Pw, DynamicArray<double>& params)
    requires std::is_same_v<T, double>
{
    const int m = Q.Count() - 1;
    ASRT(m>=1 && n>=1);
    ASRT(U.IsEmptyKnot());
    // Fewer points than control points leave the normal equations singular
    // (and the knots would be read before the first parameter): as many
    // control points as points, which the fit then passes through.
    if (m < n)
        n = m;
    p = std::min(p, n);
    DynamicArray<double> dists;
    CalcChordLengthParams(params, dists, Q);
    U.AllocKnotEq969(params, n, p);
    DynamicGrid<double> N;
    N.Alloc(m + 1, n + 1);
    DynamicArray<int> spans;
    spans.ReAllocArray(m + 1);
    for (int k = 0; k <= m; k++) {
        const double u = params.Get(k);
        const int span = U.FindSpan(u);
        spans.GetM(k) = span;
        BKnot<double>::BasisFunsP(N[k] + (span - p), span, U, u);
    }
    // n >= 2 implies m >= 2: at least three points.
    DynamicArray<Vec3<double>> X;
    if (n >= 2) {
        // N^T N of the inner rows and columns. A row is 0 outside the p + 1
        // functions of its span, so only those products are summed, row by
        // row in order as the full product would: the same sums, in O(m p²).
        DynamicGrid<double> NtN;
        NtN.Alloc(n - 1, n - 1);
        for (int i = 0; i < n - 1; i++)
            for (int j = 0; j < n - 1; j++)
                NtN[i][j] = 0;
        for (int k = 1; k < m; k++) {
            const int j0 = std::max(1, spans.Get(k) - p);
            const int j1 = std::min(n - 1, spans.Get(k));
            for (int i = j0; i <= j1; i++)
                for (int j = j0; j <= j1; j++)
                    NtN[i - 1][j - 1] = NtN[i - 1][j - 1] + N[k][i] * N[k][j];
        }
        const Vec3<double>& Q0 = Q.Get(0);
        const Vec3<double>& Qm = Q.Get(m);
        DynamicArray<Vec3<double>> R;
        R.ReAllocArray(m + 1);
        for (int k = 1; k < m; k++) {
            const Vec3<double>& q = Q.Get(k);
            const double a = N[k][0];
            const double b = N[k][n];
            R.GetM(k) = Vec3<double>(q.x - a * Q0.x - b * Qm.x, q.y - a * Q0.y - b * Qm.y, q.z - a * Q0.z - b * Qm.z);
        }
        DynamicGrid<double> rhs;
        rhs.Alloc(n - 1, 3);
        for (int i = 0; i < n - 1; i++) {
            for (int c = 0; c < 3; c++) {
                double s = 0;
                for (int k = 1; k < m; k++)
                    s += N[k][i + 1] * R.Get(k)[c];
                rhs[i][c] = s;
            }
        }
        LinearEquationsSolverVec3(NtN, rhs, X);
    }
    const int startI = Pw.Count();
    ::ReAllocObjArray(Pw.m_array, startI + n + 1, Pw.m_count, Pw.m_count_mem);
    Pw.GetM(startI).Alloc(Q.Get(0), -1);
    for (int i = 1; i < n; i++)
        Pw.GetM(startI + i).Alloc(X.Get(i - 1), -1);
    Pw.GetM(startI + n).Alloc(Q.Get(m), -1);
}

template <class T>
void NurbsSegment<T>::AllocAprox(DynamicArray<double>& params, const DynamicArray<Vec3<double>>& pnts, int p,
                                 int count)
    requires std::is_same_v<T, double>
{
    if (pnts.Count() < 2)
        return;
    ASRT(!m_U.Count());
    ASRT(!m_pw.Count());
    AllocAproxHelper(pnts, p, count - 1, m_U, m_pw, params);
    ResetPntI();
    this->ResetBubble();
    this->m_box.Set(pnts);
}

template <class T>
bool GlobalCurveAproxVn(const DynamicArray<Vec3<T>>& V, const DynamicArray<IdxItem<T>>& iso, const BKnot<T>& U,
                        const DynamicArray<T>& b, const DynamicArray<Vec4<T>>& Pw_in, ObjectArray<PntPw<T>>& Pw_out)
{
    const int n = Pw_in.Count();
    const int m = iso.Count();
    const int p = U.Degree();
    ASRT(m==n || m==n-p);
    ASRT(V.Count()>=m && b.Count()>=m);
    const bool closed = m != n;
    ::AllocObjArray(Pw_out.m_array, Pw_out.m_count, Pw_out.m_count_mem, n);
    for (int j = 0; j < n; j++)
        Pw_out.GetM(j).m_posw = Pw_in.Get(j);
    // Only the span's p + 1 entries of a row are not 0; the control points
    // m .. n - 1 of a closed curve are 0 .. p - 1 again.
    DynamicGrid<T> C;
    C.Alloc(m, m);
    for (int i = 0; i < m; i++) {
        const T t = iso.Get(i).m_t;
        const int span = U.FindSpan(t);
        T N[4];
        BKnot<T>::BasisFunsP(N, span, U, t);
        T S = T(0);
        for (int r = 0; r <= p; r++)
            S += N[r] * Pw_in.Get(span - p + r).w;
        for (int r = 0; r <= p; r++) {
            const int j = span - p + r;
            const T R = N[r] * Pw_in.Get(j).w / S;
            const int jj = j < m ? j : j - m;
            const T c = R * std::cos(CalcVecAngle(V.Get(jj), V.Get(i)));
            if (j < m)
                C.GetM(i, jj) = c;
            else
                C.GetM(i, jj) += c;
        }
    }
    DynamicArray<T> rhs;
    DynamicArray<T> d;
    rhs.ReAllocArray(m);
    for (int i = 0; i < m; i++)
        rhs.GetM(i) = b.Get(i);
    LinearEquationsSolver(C, rhs, d);
    bool finite = true;
    for (int i = 0; i < m; i++)
        finite = finite && std::isfinite(d.Get(i));
    for (int i = 0; i < m; i++) {
        const Vec4<T>& h = Pw_in.Get(i);
        const Vec3<T> P(h.x / h.w, h.y / h.w, h.z / h.w);
        // Without a solution each point moves by its own distance.
        const T di = finite ? d.Get(i) : b.Get(i);
        Pw_out.GetM(i).ChangePos(P + V.Get(i) * di);
    }
    if (closed) {
        for (int j = 0; j < p; j++)
            Pw_out.GetM(m + j) = Pw_out.Get(j);
    }
    return closed;
}

template void NurbsSegment<double>::AllocAproxHelper(const DynamicArray<Vec3<double>>&, int, int, BKnot<double>&,
                                                     ObjectArray<PntPw<double>>&, DynamicArray<double>&);
template void NurbsSegment<double>::AllocAprox(DynamicArray<double>&, const DynamicArray<Vec3<double>>&, int, int);
template bool GlobalCurveAproxVn<double>(const DynamicArray<Vec3<double>>&, const DynamicArray<IdxItem<double>>&,
                                         const BKnot<double>&, const DynamicArray<double>&,
                                         const DynamicArray<Vec4<double>>&, ObjectArray<PntPw<double>>&);
template bool GlobalCurveAproxVn<float>(const DynamicArray<Vec3<float>>&, const DynamicArray<IdxItem<float>>&,
                                        const BKnot<float>&, const DynamicArray<float>&,
                                        const DynamicArray<Vec4<float>>&, ObjectArray<PntPw<float>>&);

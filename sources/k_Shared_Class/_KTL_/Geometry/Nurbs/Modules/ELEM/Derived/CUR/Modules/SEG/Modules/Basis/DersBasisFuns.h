// DersBasisFuns: the p + 1 non-zero basis functions of one knot span at u and
// their derivatives up to order n (The NURBS Book A2.3), into rows 0 .. n of a
// result: a DynamicGrid<T> or a record's fixed rows of four values. All
// working tables are fixed arrays on the stack, so nothing is allocated.
// Degrees above 3 and n above p do not fit the tables and stop.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Lang/Asrt.h"

// Row k of a result.
template <class T>
inline T* DersRow(DynamicGrid<T>& ders, int k)
{
    return ders[k];
}
template <class T, int R>
inline T* DersRow(StaticArray<StaticArray<T, 4>, R>& ders, int k)
{
    return ders.GetM(k).m_array;
}

// The body at degree P, or at the knots' own degree for P = -1, from degree
// 1 on; the caller has checked the degree, n and the knots read.
template <int P, class T, class G>
void DersBasisFunsOf(int i, int n, const BKnot<T>& U, G& ders, T u)
{
    const int p = P >= 0 ? P : U.Degree();
    T* row0 = DersRow(ders, 0);
    const T* K = U.m_array;

    T ndu[4][4];
    T left[4];
    T right[4];
    // The last step's quotients N_{r,p-1} / (U[i+1+r] - U[i+1+r-p]).
    T quot[4] = {};
    ndu[0][0] = T(1);
#pragma GCC unroll 4
    for (int j = 1; j <= p; j++) {
        left[j] = u - K[i + 1 - j];
        right[j] = K[i + j] - u;
        T saved = T(0);
#pragma GCC unroll 4
        for (int r = 0; r < j; r++) {
            ndu[j][r] = right[r + 1] + left[j - r];
            const T temp = ndu[r][j - 1] / ndu[j][r];
            quot[r] = temp;
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
#pragma GCC unroll 4
    for (int j = 0; j <= p; j++)
        row0[j] = ndu[j][p];
    if (n == 0)
        return;
    // First derivatives only: N'_r = p (quot[r - 1] - quot[r]), the
    // quotients of the values' own recurrence, without a division more.
    if (n == 1) {
        T* row1 = DersRow(ders, 1);
        row1[0] = -T(p) * quot[0];
#pragma GCC unroll 4
        for (int r = 1; r < p; r++)
            row1[r] = T(p) * (quot[r - 1] - quot[r]);
        row1[p] = T(p) * quot[p - 1];
        return;
    }

    T* rows[4];
    for (int k = 1; k <= n; k++)
        rows[k] = DersRow(ders, k);
    T a[2][4];
    for (int r = 0; r <= p; r++) {
        int s1 = 0;
        int s2 = 1;
        a[0][0] = T(1);
        for (int k = 1; k <= n; k++) {
            T d = T(0);
            const int rk = r - k;
            const int pk = p - k;
            if (r >= k) {
                a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; j++) {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            rows[k][r] = d;
            const int t = s1;
            s1 = s2;
            s2 = t;
        }
    }
    int f = p;
    for (int k = 1; k <= n; k++) {
        for (int j = 0; j <= p; j++)
            rows[k][j] *= T(f);
        f = f * (p - k);
    }
}

template <class T, class G>
void DersBasisFuns(int i, int n, const BKnot<T>& U, G& ders, T u)
{
    const int p = U.Degree();
    ASRT(p<=3 && n<=p && n>=0);
    if (p == 0) {
        DersRow(ders, 0)[0] = T(1);
        return;
    }
    // The lowest and the highest knot read; all between are in range too.
    U.Get(i + 1 - p);
    U.Get(i + p);
    // Cubic knots, nearly every curve and surface, get the recurrence
    // unrolled; the same operations in the same order as at degree p.
    if (p == 3)
        DersBasisFunsOf<3>(i, n, U, ders, u);
    else
        DersBasisFunsOf<-1>(i, n, U, ders, u);
}

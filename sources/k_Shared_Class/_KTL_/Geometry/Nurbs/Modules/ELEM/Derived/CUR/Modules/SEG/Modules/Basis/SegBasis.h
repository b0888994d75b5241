// The basis records of one knot span at one parameter: the p + 1 non-zero
// basis values (SegBasis), with their first derivatives (SegBasisDer1) or
// first and second derivatives (SegBasisDer2), with the degree, the span and
// the first control point they weigh (value i weighs m_first_cp + i).
//
// Records hold four values per row, so degrees above 3 stop. They live on the
// caller's stack: evaluating a point or its derivatives allocates nothing.
// The sums turn a record into a point over unweighted references, or into a
// rational point over weighted ones (x·w, y·w, z·w, w).
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/DersBasisFuns.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

// R rows of four values: values, then derivatives by order. A new record has
// R rows of four; a calculation sets each row to p + 1 values.
template <class T, int R>
class SegBasisRows : public StaticArray<StaticArray<T, 4>, R> {
public:
    int Degree() const { return m_degree; }

    std::int32_t m_degree = 0;
    std::int32_t m_span = 0;
    std::int32_t m_first_cp = 0;
};

template <class T>
class SegBasisDer1 : public SegBasisRows<T, 2> {};
template <class T>
class SegBasisDer2 : public SegBasisRows<T, 3> {};

template <class T>
class SegBasis : public StaticArray<T, 4> {
public:
    int Degree() const { return m_degree; }

    // The NURBS Book A2.2. u is not clamped: the span search holds it within
    // the valid spans, so values beyond the ends extrapolate the end spans.
    static void CalcBasis(SegBasis& b, const BKnot<T>& U, T u)
    {
        b.m_degree = U.Degree();
        b.m_span = U.FindSpan(u);
        b.m_first_cp = b.m_span - b.m_degree;
        b.Alloc(b.m_degree + 1);
        BKnot<T>::BasisFunsP(b.m_array, b.m_span, U, u);
    }

    // The NURBS Book A2.3 with n = 1 and n = 2; derivatives above the degree are 0.
    static void CalcBasisDer1(SegBasisDer1<T>& b, const BKnot<T>& U, T u) { CalcRows(b, 1, U, u); }
    static void CalcBasisDer2(SegBasisDer2<T>& b, const BKnot<T>& U, T u) { CalcRows(b, 2, U, u); }

    // The rational basis values R_j = N_j w_j / sum N_k w_k of the record's
    // control points, the weights read through the segment's Weight slot. A
    // zero weight sum has no rational values: out then stays all zero.
    template <class S>
    static void CalcRationalBasis(const SegBasis& b, Vec4<T>& out, const S& seg)
    {
        out = Vec4<T>();
        const int k = b.Count();
        T W = T(0);
        for (int j = 0; j < k; j++)
            W += b.m_array[j] * seg.Weight(b.m_first_cp + j);
        if (W == T(0))
            return;
        for (int j = 0; j < k; j++)
            out[j] = b.m_array[j] * seg.Weight(b.m_first_cp + j) / W;
    }

    // The dominant control point of the span (added to m_first_cp), from the
    // span's rational basis values R.
    int CalcNodesI(int cp_count, const Vec4<T>& R) const
    {
        ASRT(this->Count()>=3);
        ASRT(cp_count>=this->Count());
        if (Degree() == 3)
            return R[1] > R[2] ? 1 : 2;
        ASRT(Degree()==2);
        return 1;
    }

    std::int32_t m_degree = 0;
    std::int32_t m_span = 0;
    std::int32_t m_first_cp = 0;

    // Rows 0 .. n (n < R) of A2.3; rows above the degree are 0.
    template <int R>
    static void CalcRows(SegBasisRows<T, R>& b, int n, const BKnot<T>& U, T u)
    {
        const int p = U.Degree();
        b.m_degree = p;
        b.m_span = U.FindSpan(u);
        b.m_first_cp = b.m_span - p;
        for (int k = 0; k <= n; k++)
            b.GetM(k).Alloc(p + 1);
        const int du = n < p ? n : p;
        DersBasisFuns(b.m_span, du, U, b, u);
        for (int k = du + 1; k <= n; k++)
            for (int j = 0; j <= p; j++)
                b.GetM(k).m_array[j] = T(0);
    }
};

static_assert(sizeof(SegBasis<double>) == 56 && sizeof(SegBasis<float>) == 32);
static_assert(sizeof(SegBasisDer1<double>) == 104 && sizeof(SegBasisDer2<double>) == 144);
static_assert(sizeof(SegBasisDer1<float>) == 56 && sizeof(SegBasisDer2<float>) == 76);

// Point and first derivative over unweighted references.
template <class T, class Res>
void EvalBasisPnt(const SegBasisDer1<T>& b, Res& res, const ObjectArray<PntP<T>>& pnts)
{
    Vec3<T>& P = res.GetM(0);
    Vec3<T>& D1 = res.GetM(1);
    P = Vec3<T>();
    D1 = Vec3<T>();
    const T* N0 = b.Get(0).m_array;
    const T* N1 = b.Get(1).m_array;
    for (int k = 0; k <= b.m_degree; k++) {
        const Vec3<T>& q = pnts.Get(b.m_first_cp + k).m_pos;
        P += q * N0[k];
        D1 += q * N1[k];
    }
}

// Point, first and second derivative over unweighted references.
template <class T, class Res>
void EvalBasisPntDer2(const SegBasisDer2<T>& b, Res& res, const ObjectArray<PntP<T>>& pnts)
{
    Vec3<T>& P = res.GetM(0);
    Vec3<T>& D1 = res.GetM(1);
    Vec3<T>& D2 = res.GetM(2);
    P = Vec3<T>();
    D1 = Vec3<T>();
    D2 = Vec3<T>();
    const T* N0 = b.Get(0).m_array;
    const T* N1 = b.Get(1).m_array;
    const T* N2 = b.Get(2).m_array;
    for (int k = 0; k <= b.m_degree; k++) {
        const Vec3<T>& q = pnts.Get(b.m_first_cp + k).m_pos;
        P += q * N0[k];
        D1 += q * N1[k];
        D2 += q * N2[k];
    }
}

// The sum of SumBasisPw over the p + 1 points from Q, at a fixed count.
template <int P, class T>
inline void SumBasisPwOf(const T* N, const PntPw<T>* Q, Vec3<T>& A, T& W)
{
    T x = T(0), y = T(0), z = T(0), w = T(0);
#pragma GCC unroll 4
    for (int k = 0; k <= P; k++) {
        const Vec4<T>& h = Q[k].m_posw;
        x += N[k] * h.x;
        y += N[k] * h.y;
        z += N[k] * h.z;
        w += N[k] * h.w;
    }
    A = Vec3<T>(x, y, z);
    W = w;
}

// Sum over the homogeneous points of one row of basis values.
template <class T>
inline void SumBasisPw(const T* N, int first, int p, const ObjectArray<PntPw<T>>& pw, Vec3<T>& A, T& W)
{
    ASRT(p<=3);
    // The first and the last point read; all between are in range too.
    pw.Get(first);
    const PntPw<T>* Q = &pw.Get(first + p);
    Q -= p;
    if (p == 3)
        SumBasisPwOf<3>(N, Q, A, W);
    else if (p == 2)
        SumBasisPwOf<2>(N, Q, A, W);
    else if (p == 1)
        SumBasisPwOf<1>(N, Q, A, W);
    else
        SumBasisPwOf<0>(N, Q, A, W);
}

// The rational point. Positive weights keep the sum of weights positive.
template <class T>
void EvalBasisPntW(const SegBasis<T>& b, Vec3<T>& out, const ObjectArray<PntPw<T>>& pw)
{
    Vec3<T> A;
    T W;
    SumBasisPw(b.m_array, b.m_first_cp, b.m_degree, pw, A, W);
    out = A / W;
}

// The rational point and its first derivative.
template <class T, class Res>
void EvalBasisPntWDer(const SegBasisDer1<T>& b, Res& res, const ObjectArray<PntPw<T>>& pw)
{
    Vec3<T> A, A1;
    T W, W1;
    SumBasisPw(b.Get(0).m_array, b.m_first_cp, b.m_degree, pw, A, W);
    SumBasisPw(b.Get(1).m_array, b.m_first_cp, b.m_degree, pw, A1, W1);
    Vec3<T>& C = res.GetM(0);
    Vec3<T>& C1 = res.GetM(1);
    C = A / W;
    C1 = (A1 - C * W1) / W;
}

// The rational point, its first and its second derivative.
template <class T, class Res>
void EvalBasisPntWDer2(const SegBasisDer2<T>& b, Res& res, const ObjectArray<PntPw<T>>& pw)
{
    Vec3<T> A, A1, A2;
    T W, W1, W2;
    SumBasisPw(b.Get(0).m_array, b.m_first_cp, b.m_degree, pw, A, W);
    SumBasisPw(b.Get(1).m_array, b.m_first_cp, b.m_degree, pw, A1, W1);
    SumBasisPw(b.Get(2).m_array, b.m_first_cp, b.m_degree, pw, A2, W2);
    Vec3<T>& C = res.GetM(0);
    Vec3<T>& C1 = res.GetM(1);
    Vec3<T>& C2 = res.GetM(2);
    C = A / W;
    C1 = (A1 - C * W1) / W;
    C2 = (A2 - C1 * (T(2) * W1) - C * W2) / W;
}

// The derivatives up to order d of the homogeneous curve (x·w, y·w, z·w) and
// of w at u (The NURBS Book A3.2 on the weighted points), d <= 3; orders above
// the degree are 0. The NURBS segment's own form wraps this one.
template <class T, class A, class W>
void CalcHomDerivs(const BKnot<T>& U, const ObjectArray<PntPw<T>>& pw, int d, T u, A& Aders, W& wders)
{
    const int p = U.Degree();
    const int du = d < p ? d : p;
    const int span = U.FindSpan(u);
    StaticArray<StaticArray<T, 4>, 4> nders;
    DersBasisFuns(span, du, U, nders, u);
    for (int k = 0; k <= du; k++) {
        Vec3<T> a;
        T w;
        SumBasisPw(nders.Get(k).m_array, span - p, p, pw, a, w);
        Aders.GetM(k) = a;
        wders.GetM(k) = w;
    }
    for (int k = du + 1; k <= d; k++) {
        Aders.GetM(k) = Vec3<T>();
        wders.GetM(k) = T(0);
    }
}

// The point and derivatives 1 .. d of the rational curve at u (The NURBS
// Book A4.2) into C[0 .. d]; a negative d writes nothing. The knot vector is
// the segment's own.
template <class T, class Res>
void CalcDerivs(const BKnot<T>& m_U, const ObjectArray<PntPw<T>>& pw, Res& C, int d, T u)
{
    ASRT(d<4);
    ASRT(m_U.Degree()>=2);
    if (d < 0)
        return;
    static constexpr int Bin[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    StaticArray<Vec3<T>, 4> Aders;
    StaticArray<T, 4> wders;
    CalcHomDerivs(m_U, pw, d, u, Aders, wders);
    for (int k = 0; k <= d; k++) {
        Vec3<T> v = Aders.Get(k);
        for (int i = 1; i <= k; i++)
            v -= C.Get(k - i) * (T(Bin[k][i]) * wders.Get(i));
        C.GetM(k) = v / wders.Get(0);
    }
}

extern template class SegBasis<double>;
extern template class SegBasis<float>;

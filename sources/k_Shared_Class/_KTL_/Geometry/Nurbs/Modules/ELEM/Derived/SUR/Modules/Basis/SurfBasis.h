// The evaluation of a tensor-product net at one parameter pair (u, v): the
// basis pair of the two knot vectors (SurfBasis, with first or second
// derivatives SurfBasisDer1 / SurfBasisDer2), the point, the matrix of
// partial derivatives, and the least-squares drag of the net through a
// target.
//
// The net is a DynamicGrid of point references [u][v], u along the U knots.
// The sums run over the item's stored position (RefinePos: x, y, z of an
// unweighted reference; the homogeneous point of a weighted one), so that a
// weighted net is one more instance plus its rational finish.
//
// Every record is fixed (degree <= 3, four values a row) and lives on the
// caller's stack: nothing here allocates. The block of net items a basis
// pair weighs is checked once per call, by its two corners.
#pragma once

#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Vec.h"

// The basis of U at u, then of V at v (values only).
template <class T>
struct SurfBasis {
    static void CalcBasis(SurfBasis& b, const BKnot<T>& U, const BKnot<T>& V, T u, T v);

    SegBasis<T> m_u;
    SegBasis<T> m_v;
};

// The same with the first derivatives of both bases.
template <class T>
struct SurfBasisDer1 {
    static void CalcBasis(SurfBasisDer1& b, const BKnot<T>& U, const BKnot<T>& V, T u, T v);

    SegBasisDer1<T> m_u;
    SegBasisDer1<T> m_v;
};

// The same with the first and second derivatives.
template <class T>
struct SurfBasisDer2 {
    static void CalcBasis(SurfBasisDer2& b, const BKnot<T>& U, const BKnot<T>& V, T u, T v);

    SegBasisDer2<T> m_u;
    SegBasisDer2<T> m_v;
};

// The partial derivatives of S up to order N - 1: [k][l] is
// d^(k+l) S / du^k dv^l, so [0][0] is S, [1][0] S_u, [0][1] S_v, [2][0] S_uu,
// [1][1] S_uv, [0][2] S_vv. Entries with k + l above N - 1 stay zero.
template <class T, int N>
struct SurfDerMatrix {
    const Vec3<T>& Get(int k, int l) const
    {
        ASRT(k>=0 && l>=0 && k+l<N);
        return m_skl[k][l];
    }

    Vec3<T> m_skl[N][N];
};

// S = sum over l of Nv[l] sum over k of Nu[k] P[iU + k][jV + l] (The NURBS
// Book A3.5), summed in that order.
template <class T, class P>
void EvalPnt(const SurfBasis<T>& b, Vec3<T>& out, const DynamicGrid<P>& net);

// S, S_u and S_v (The NURBS Book A3.6 with d = 1, without weights).
template <class T, class P>
void CalcDerMatrix1(const SurfBasisDer1<T>& b, SurfDerMatrix<T, 2>& out, const DynamicGrid<P>& net);

// S and its derivatives up to order 2 (A3.6 with d = 2).
template <class T, class P>
void CalcDerMatrix2(const SurfBasisDer2<T>& b, SurfDerMatrix<T, 3>& out, const DynamicGrid<P>& net);

// Moves the items the basis pair weighs so that S at its parameters reaches
// target: item [iU + i][jV + j] by (Nu[i] Nv[j] / g) D, D = target - S and g
// the sum of the squared products. Each item keeps its store index
// (ChangeCpPnt). Answers |D|; below 1e-10 nothing moves and the answer is 0.
template <class T>
T DragNetPnts(const SurfBasis<T>& b, DynamicGrid<PntP<T>>& net, const Vec3<T>& target);

// The homogeneous partial derivatives of a weighted net up to order d <= 3
// (A3.6 on the rows of DersBasisFuns): Aders[k][l] is the x, y, z part and
// wders[k][l] the weight part of d^(k+l) Pw / du^k dv^l, for k + l <= d;
// orders above a direction's degree come out 0, entries beyond d are left.
template <class T, class P>
void CalcSurDersPwFnc(const BKnot<T>& U, const BKnot<T>& V, const DynamicGrid<P>& net, int d,
                      Vec3<T> (&Aders)[4][4], T (&wders)[4][4], T u, T v);

// The rational derivatives SKL[k][l], k + l <= D, from the homogeneous
// ones (The NURBS Book A4.4); each correction uses the entries found before.
template <int D, class A, class W, class S>
void CalcRatSurDers(const A& Aders, const W& wders, S& SKL)
{
    static constexpr int Bin[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    using R = std::decay_t<decltype(wders[0][0])>;
    for (int k = 0; k <= D; k++)
        for (int l = 0; l <= D - k; l++) {
            auto v = Aders[k][l];
            for (int j = 1; j <= l; j++)
                v -= SKL[k][l - j] * (R(Bin[l][j]) * wders[0][j]);
            for (int i = 1; i <= k; i++) {
                v -= SKL[k - i][l] * (R(Bin[k][i]) * wders[i][0]);
                if (l == 0)
                    continue;
                auto t = SKL[k - i][l - 1] * (R(Bin[l][1]) * wders[i][1]);
                for (int j = 2; j <= l; j++)
                    t += SKL[k - i][l - j] * (R(Bin[l][j]) * wders[i][j]);
                v -= t * R(Bin[k][i]);
            }
            SKL[k][l] = v / wders[0][0];
        }
}

// The same for an order d <= 3 given at run time.
template <class A, class W, class S>
void CalcRatSurDersFnc(const A& Aders, const W& wders, int d, S& SKL)
{
    ASRT(d>=0 && d<4);
    switch (d) {
    case 0:
        CalcRatSurDers<0>(Aders, wders, SKL);
        break;
    case 1:
        CalcRatSurDers<1>(Aders, wders, SKL);
        break;
    case 2:
        CalcRatSurDers<2>(Aders, wders, SKL);
        break;
    default:
        CalcRatSurDers<3>(Aders, wders, SKL);
        break;
    }
}

extern template struct SurfBasis<double>;
extern template struct SurfBasis<float>;
extern template struct SurfBasisDer1<double>;
extern template struct SurfBasisDer1<float>;
extern template struct SurfBasisDer2<double>;
extern template struct SurfBasisDer2<float>;

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

namespace {

// The row pointers of the (p + 1) x (q + 1) block from (i0, j0), its two
// corners checked, so that the sums below index the rows unchecked.
template <class P>
void NetBlockRows(const P** rows, const DynamicGrid<P>& net, int i0, int j0, int p, int q)
{
    net.Get(i0, j0);
    net.Get(i0 + p, j0 + q);
#pragma GCC unroll 4
    for (int k = 0; k <= p; k++)
        rows[k] = net[i0 + k] + j0;
}

// The position sum Hkl = sum over s of Nv[s] sum over r of Nu[r] P[r][s] of
// one derivative row of each basis; Pos is the item's stored position.
template <class Pos, class P, class T>
Pos SumBlock(const P* const* rows, const T* Nu, const T* Nv, int p, int q)
{
    Pos S{};
    for (int s = 0; s <= q; s++) {
        Pos t{};
        for (int r = 0; r <= p; r++)
            t += RefinePos(rows[r][s]) * Nu[r];
        S += t * Nv[s];
    }
    return S;
}

// The unweighted sum is the point itself; the weighted one is divided by its weight.
template <class T>
void FinishPnt(Vec3<T>& out, const Vec3<T>& H)
{
    out = H;
}

template <class T>
void FinishPnt(Vec3<T>& out, const Vec4<T>& H)
{
    out = Vec3<T>(H.x / H.w, H.y / H.w, H.z / H.w);
}

// The unweighted sums are the derivatives themselves.
template <class T, int N>
void FinishDerMatrix(SurfDerMatrix<T, N>& out, const Vec3<T> (&H)[N][N])
{
    for (int k = 0; k < N; k++)
        for (int l = 0; l < N; l++)
            out.m_skl[k][l] = k + l < N ? H[k][l] : Vec3<T>();
}

// The weighted sums give the rational derivatives (A4.4).
template <class T, int N>
void FinishDerMatrix(SurfDerMatrix<T, N>& out, const Vec4<T> (&H)[N][N])
{
    Vec3<T> A[N][N];
    T w[N][N];
    for (int k = 0; k < N; k++)
        for (int l = 0; k + l < N; l++) {
            A[k][l] = Vec3<T>(H[k][l].x, H[k][l].y, H[k][l].z);
            w[k][l] = H[k][l].w;
        }
    for (int k = 0; k < N; k++)
        for (int l = 0; l < N; l++)
            out.m_skl[k][l] = Vec3<T>();
    CalcRatSurDers<N - 1>(A, w, out.m_skl);
}

// The net sums H[k][l] of rows k and l of both bases, k + l <= D < R (A3.6
// with fixed D), over a block of degrees PU x PV, or the records' own degrees
// where these are -1. The basis records hold zero rows above their degree, so
// a direction of degree below D gets zero derivatives along it. Every loop
// asks to be unrolled: -O2 keeps even the fixed ones of two to four turns.
template <int D, int PU, int PV, class T, int R, class P, class Pos>
void SumDerBlockOf(const SegBasisRows<T, R>& bu, const SegBasisRows<T, R>& bv, Pos (&H)[R][R],
                   const DynamicGrid<P>& net)
{
    static_assert(D < R);
    constexpr int d = D;
    const int p = PU >= 0 ? PU : bu.m_degree;
    const int q = PV >= 0 ? PV : bv.m_degree;
    const P* rows[4];
    NetBlockRows(rows, net, bu.m_first_cp, bv.m_first_cp, p, q);
    const T* Nu[d + 1];
#pragma GCC unroll 4
    for (int k = 0; k <= d; k++)
        Nu[k] = bu.Get(k).m_array;
    // The U sums of every row k, one per column of the block, each item
    // read once for all rows.
    Pos t[d + 1][4];
#pragma GCC unroll 4
    for (int s = 0; s <= q; s++) {
#pragma GCC unroll 4
        for (int k = 0; k <= d; k++)
            t[k][s] = Pos{};
#pragma GCC unroll 4
        for (int r = 0; r <= p; r++) {
            const Pos& item = RefinePos(rows[r][s]);
#pragma GCC unroll 4
            for (int k = 0; k <= d; k++)
                t[k][s] += item * Nu[k][r];
        }
    }
#pragma GCC unroll 4
    for (int k = 0; k <= d; k++)
#pragma GCC unroll 4
        for (int l = 0; k + l <= d; l++) {
            const T* Nv = bv.Get(l).m_array;
            Pos h{};
#pragma GCC unroll 4
            for (int s = 0; s <= q; s++)
                h += t[k][s] * Nv[s];
            H[k][l] = h;
        }
}

// Bicubic blocks, nearly every net, get the sums unrolled at their degrees;
// the order of every sum is the same as at run-time degrees.
template <int D, class T, int R, class P, class Pos>
void SumDerBlock(const SegBasisRows<T, R>& bu, const SegBasisRows<T, R>& bv, Pos (&H)[R][R],
                 const DynamicGrid<P>& net)
{
    if (bu.m_degree == 3 && bv.m_degree == 3)
        SumDerBlockOf<D, 3, 3>(bu, bv, H, net);
    else
        SumDerBlockOf<D, -1, -1>(bu, bv, H, net);
}

template <class T, int R, class P>
void CalcDerMatrix(const SegBasisRows<T, R>& bu, const SegBasisRows<T, R>& bv, SurfDerMatrix<T, R>& out,
                   const DynamicGrid<P>& net)
{
    using Pos = std::decay_t<decltype(RefinePos(net.Get(0, 0)))>;
    Pos H[R][R];
    SumDerBlock<R - 1>(bu, bv, H, net);
    FinishDerMatrix(out, H);
}

} // namespace

template <class T>
void SurfBasis<T>::CalcBasis(SurfBasis& b, const BKnot<T>& U, const BKnot<T>& V, T u, T v)
{
    SegBasis<T>::CalcBasis(b.m_u, U, u);
    SegBasis<T>::CalcBasis(b.m_v, V, v);
}

template <class T>
void SurfBasisDer1<T>::CalcBasis(SurfBasisDer1& b, const BKnot<T>& U, const BKnot<T>& V, T u, T v)
{
    SegBasis<T>::CalcBasisDer1(b.m_u, U, u);
    SegBasis<T>::CalcBasisDer1(b.m_v, V, v);
}

template <class T>
void SurfBasisDer2<T>::CalcBasis(SurfBasisDer2& b, const BKnot<T>& U, const BKnot<T>& V, T u, T v)
{
    SegBasis<T>::CalcBasisDer2(b.m_u, U, u);
    SegBasis<T>::CalcBasisDer2(b.m_v, V, v);
}

template <class T, class P>
void EvalPnt(const SurfBasis<T>& b, Vec3<T>& out, const DynamicGrid<P>& net)
{
    using Pos = std::decay_t<decltype(RefinePos(net.Get(0, 0)))>;
    const int p = b.m_u.m_degree;
    const int q = b.m_v.m_degree;
    const P* rows[4];
    NetBlockRows(rows, net, b.m_u.m_first_cp, b.m_v.m_first_cp, p, q);
    FinishPnt(out, SumBlock<Pos>(rows, b.m_u.m_array, b.m_v.m_array, p, q));
}

template <class T, class P>
void CalcDerMatrix1(const SurfBasisDer1<T>& b, SurfDerMatrix<T, 2>& out, const DynamicGrid<P>& net)
{
    CalcDerMatrix(b.m_u, b.m_v, out, net);
}

template <class T, class P>
void CalcDerMatrix2(const SurfBasisDer2<T>& b, SurfDerMatrix<T, 3>& out, const DynamicGrid<P>& net)
{
    CalcDerMatrix(b.m_u, b.m_v, out, net);
}

template <class T, class P>
void CalcSurDersPwFnc(const BKnot<T>& U, const BKnot<T>& V, const DynamicGrid<P>& net, int d,
                      Vec3<T> (&Aders)[4][4], T (&wders)[4][4], T u, T v)
{
    ASRT(d>=0 && d<4);
    SegBasisRows<T, 4> bu;
    SegBasisRows<T, 4> bv;
    SegBasis<T>::CalcRows(bu, d, U, u);
    SegBasis<T>::CalcRows(bv, d, V, v);
    Vec4<T> H[4][4];
    switch (d) {
    case 0:
        SumDerBlock<0>(bu, bv, H, net);
        break;
    case 1:
        SumDerBlock<1>(bu, bv, H, net);
        break;
    case 2:
        SumDerBlock<2>(bu, bv, H, net);
        break;
    default:
        SumDerBlock<3>(bu, bv, H, net);
        break;
    }
    for (int k = 0; k <= d; k++)
        for (int l = 0; k + l <= d; l++) {
            Aders[k][l] = Vec3<T>(H[k][l].x, H[k][l].y, H[k][l].z);
            wders[k][l] = H[k][l].w;
        }
}

template <class T>
T DragNetPnts(const SurfBasis<T>& b, DynamicGrid<PntP<T>>& net, const Vec3<T>& target)
{
    Vec3<T> S;
    EvalPnt(b, S, net);
    const Vec3<T> D = target - S;
    const T L = D.Length();
    if (L < T(1e-10))
        return T(0);
    const int p = b.m_u.m_degree;
    const int q = b.m_v.m_degree;
    const T* Nu = b.m_u.m_array;
    const T* Nv = b.m_v.m_array;
    T g = T(0);
    for (int i = 0; i <= p; i++)
        for (int j = 0; j <= q; j++) {
            const T w = Nu[i] * Nv[j];
            g += w * w;
        }
    for (int i = 0; i <= p; i++)
        for (int j = 0; j <= q; j++) {
            PntP<T>& item = net.GetM(b.m_u.m_first_cp + i, b.m_v.m_first_cp + j);
            item.ChangeCpPnt(item.m_pos + D * (Nu[i] * Nv[j] / g), item.m_pnt);
        }
    return L;
}

template struct SurfBasis<double>;
template struct SurfBasis<float>;
template struct SurfBasisDer1<double>;
template struct SurfBasisDer1<float>;
template struct SurfBasisDer2<double>;
template struct SurfBasisDer2<float>;

#define ORBAK_SURF_BASIS(T, P)                                                                          \
    template void EvalPnt(const SurfBasis<T>&, Vec3<T>&, const DynamicGrid<P>&);                         \
    template void CalcDerMatrix1(const SurfBasisDer1<T>&, SurfDerMatrix<T, 2>&, const DynamicGrid<P>&); \
    template void CalcDerMatrix2(const SurfBasisDer2<T>&, SurfDerMatrix<T, 3>&, const DynamicGrid<P>&);
ORBAK_SURF_BASIS(double, PntP<double>)
ORBAK_SURF_BASIS(float, PntP<float>)
ORBAK_SURF_BASIS(double, PntPw<double>)
ORBAK_SURF_BASIS(float, PntPw<float>)
#undef ORBAK_SURF_BASIS

template void CalcSurDersPwFnc(const BKnot<double>&, const BKnot<double>&, const DynamicGrid<PntPw<double>>&, int,
                               Vec3<double> (&)[4][4], double (&)[4][4], double, double);
template void CalcSurDersPwFnc(const BKnot<float>&, const BKnot<float>&, const DynamicGrid<PntPw<float>>&, int,
                               Vec3<float> (&)[4][4], float (&)[4][4], float, float);
template double DragNetPnts(const SurfBasis<double>&, DynamicGrid<PntP<double>>&, const Vec3<double>&);
template float DragNetPnts(const SurfBasis<float>&, DynamicGrid<PntP<float>>&, const Vec3<float>&);

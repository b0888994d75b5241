#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasisGrid.h"

#include <algorithm>
#include <type_traits>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

namespace {

// Parameters per block: the bases of a block live on the stack, sized for
// the searches' grids of five.
constexpr int kBlock = 8;
// Net columns whose U sums a block keeps; a block of v values spread wider
// sums each point on its own (the same operations, unshared).
constexpr int kColumns = 12;

template <class T>
void FinishGridPnt(Vec3<T>& out, const Vec3<T>& H)
{
    out = H;
}

template <class T>
void FinishGridPnt(Vec3<T>& out, const Vec4<T>& H)
{
    out = Vec3<T>(H.x / H.w, H.y / H.w, H.z / H.w);
}

// The U sum of net column col over the rows bu weighs, in EvalPnt's order.
// Inlined: it is the inner loop of every grid point.
template <class Pos, class P, class T>
[[gnu::always_inline]] inline Pos SumColumn(const DynamicGrid<P>& net, const SegBasis<T>& bu, int col)
{
    Pos t{};
    for (int r = 0; r <= bu.m_degree; r++)
        t += RefinePos(net[bu.m_first_cp + r][col]) * bu.m_array[r];
    return t;
}

// The block u[i0 .. i1) x v[j0 .. j1).
template <class T, class P>
void EvalBlock(Vec3<T>* out, const BKnot<T>& U, const BKnot<T>& V, const DynamicGrid<P>& net, const T* u, int nu,
               const T* v, int i0, int i1, int j0, int j1, const bool* want)
{
    using Pos = std::decay_t<decltype(RefinePos(net.Get(0, 0)))>;
    const auto wanted = [&](int i, int j) { return want == nullptr || want[j * nu + i]; };
    bool rowUsed[kBlock] = {};
    bool colUsed[kBlock] = {};
    for (int j = j0; j < j1; j++)
        for (int i = i0; i < i1; i++)
            if (wanted(i, j))
                rowUsed[i - i0] = colUsed[j - j0] = true;
    SegBasis<T> bu[kBlock];
    SegBasis<T> bv[kBlock];
    int cLo = 0;
    int cHi = -1;
    for (int j = j0; j < j1; j++) {
        if (!colUsed[j - j0])
            continue;
        SegBasis<T>& b = bv[j - j0];
        SegBasis<T>::CalcBasis(b, V, v[j]);
        if (cHi < cLo) {
            cLo = b.m_first_cp;
            cHi = b.m_first_cp + b.m_degree;
        } else {
            cLo = std::min(cLo, b.m_first_cp);
            cHi = std::max(cHi, b.m_first_cp + b.m_degree);
        }
    }
    if (cHi < cLo)
        return;
    const bool shared = cHi - cLo < kColumns;
    // The column sums of one row; each is written before it is read in its
    // row (done), so the rows of a block share one buffer, cleared once.
    Pos t[kColumns];
    for (int i = i0; i < i1; i++) {
        if (!rowUsed[i - i0])
            continue;
        SegBasis<T>& a = bu[i - i0];
        SegBasis<T>::CalcBasis(a, U, u[i]);
        // The block of items weighed, checked once by its corners.
        net.Get(a.m_first_cp, cLo);
        net.Get(a.m_first_cp + a.m_degree, cHi);
        bool done[kColumns] = {};
        for (int j = j0; j < j1; j++) {
            if (!wanted(i, j))
                continue;
            const SegBasis<T>& b = bv[j - j0];
            Pos S{};
            for (int s = 0; s <= b.m_degree; s++) {
                const int col = b.m_first_cp + s;
                if (!shared) {
                    S += SumColumn<Pos>(net, a, col) * b.m_array[s];
                    continue;
                }
                if (!done[col - cLo]) {
                    t[col - cLo] = SumColumn<Pos>(net, a, col);
                    done[col - cLo] = true;
                }
                S += t[col - cLo] * b.m_array[s];
            }
            FinishGridPnt(out[j * nu + i], S);
        }
    }
}

} // namespace

template <class T, class P>
void EvalPntGrid(Vec3<T>* out, const BKnot<T>& U, const BKnot<T>& V, const DynamicGrid<P>& net, const T* u, int nu,
                 const T* v, int nv, const bool* want)
{
    for (int j0 = 0; j0 < nv; j0 += kBlock)
        for (int i0 = 0; i0 < nu; i0 += kBlock)
            EvalBlock(out, U, V, net, u, nu, v, i0, std::min(i0 + kBlock, nu), j0, std::min(j0 + kBlock, nv), want);
}

#define ORBAK_SURF_BASIS_GRID(T, P)                                                                     \
    template void EvalPntGrid(Vec3<T>*, const BKnot<T>&, const BKnot<T>&, const DynamicGrid<P>&, const T*, int, \
                              const T*, int, const bool*);
ORBAK_SURF_BASIS_GRID(double, PntP<double>)
ORBAK_SURF_BASIS_GRID(float, PntP<float>)
ORBAK_SURF_BASIS_GRID(double, PntPw<double>)
ORBAK_SURF_BASIS_GRID(float, PntPw<float>)
#undef ORBAK_SURF_BASIS_GRID

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasisGrid.h"

#include <algorithm>
#include <type_traits>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

namespace {

// Parameters per block, sized for the searches' grids of five.
constexpr int kBlock = 8;
// Net columns whose U sums a row of a block keeps; a block of v values
// spread wider sums each point on its own (the same operations, unshared).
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

// The block u[i0 .. i1) x v[j0 .. j1) over bases bu[i - i0] and bv[j - j0],
// read only for rows and columns with a wanted entry. Inlined into each
// caller: a grid of a few points pays the call otherwise.
template <class T, class P>
[[gnu::always_inline]] inline void EvalBlock(Vec3<T>* out, const DynamicGrid<P>& net, const SegBasis<T>* bu, const SegBasis<T>* bv, int nu, int i0,
               int i1, int j0, int j1, const bool* want)
{
    using Pos = std::decay_t<decltype(RefinePos(net.Get(0, 0)))>;
    const auto wanted = [&](int i, int j) { return want == nullptr || want[j * nu + i]; };
    int cLo = 0;
    int cHi = -1;
    for (int j = j0; j < j1; j++) {
        bool used = false;
        for (int i = i0; i < i1 && !used; i++)
            used = wanted(i, j);
        if (!used)
            continue;
        const SegBasis<T>& b = bv[j - j0];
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
    Pos t[kColumns];
    for (int i = i0; i < i1; i++) {
        bool used = false;
        for (int j = j0; j < j1 && !used; j++)
            used = wanted(i, j);
        if (!used)
            continue;
        const SegBasis<T>& a = bu[i - i0];
        // The block of items weighed, checked once by its corners.
        net.Get(a.m_first_cp, cLo);
        net.Get(a.m_first_cp + a.m_degree, cHi);
        const P* rows[4];
        for (int r = 0; r <= a.m_degree; r++)
            rows[r] = net[a.m_first_cp + r];
        // The U sum of one net column, in EvalPnt's order.
        const auto column = [&](int col) {
            Pos sum{};
            for (int r = 0; r <= a.m_degree; r++)
                sum += RefinePos(rows[r][col]) * a.m_array[r];
            return sum;
        };
        if (shared)
            for (int col = cLo; col <= cHi; col++)
                t[col - cLo] = column(col);
        for (int j = j0; j < j1; j++) {
            if (!wanted(i, j))
                continue;
            const SegBasis<T>& b = bv[j - j0];
            Pos S{};
            for (int s = 0; s <= b.m_degree; s++) {
                const int col = b.m_first_cp + s;
                S += (shared ? t[col - cLo] : column(col)) * b.m_array[s];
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
    const auto wanted = [&](int i, int j) { return want == nullptr || want[j * nu + i]; };
    // The bases of a block live on the stack, made only where a point needs them.
    SegBasis<T> bu[kBlock];
    SegBasis<T> bv[kBlock];
    for (int j0 = 0; j0 < nv; j0 += kBlock)
        for (int i0 = 0; i0 < nu; i0 += kBlock) {
            const int i1 = std::min(i0 + kBlock, nu);
            const int j1 = std::min(j0 + kBlock, nv);
            bool rowUsed[kBlock] = {};
            bool colUsed[kBlock] = {};
            for (int j = j0; j < j1; j++)
                for (int i = i0; i < i1; i++)
                    if (wanted(i, j))
                        rowUsed[i - i0] = colUsed[j - j0] = true;
            for (int i = i0; i < i1; i++)
                if (rowUsed[i - i0])
                    SegBasis<T>::CalcBasis(bu[i - i0], U, u[i]);
            for (int j = j0; j < j1; j++)
                if (colUsed[j - j0])
                    SegBasis<T>::CalcBasis(bv[j - j0], V, v[j]);
            EvalBlock(out, net, bu, bv, nu, i0, i1, j0, j1, want);
        }
}

template <class T, class P>
void EvalPntGrid(Vec3<T>* out, const DynamicGrid<P>& net, const SegBasis<T>* bu, int nu, const SegBasis<T>* bv, int nv,
                 const bool* want)
{
    // Blocks of v only: the rows' bases are made already, and the U sums of a
    // row serve the v of a block.
    for (int j0 = 0; j0 < nv; j0 += kBlock)
        EvalBlock(out, net, bu, bv + j0, nu, 0, nu, j0, std::min(j0 + kBlock, nv), want);
}

#define ORBAK_SURF_BASIS_GRID(T, P)                                                                     \
    template void EvalPntGrid(Vec3<T>*, const BKnot<T>&, const BKnot<T>&, const DynamicGrid<P>&, const T*, int, \
                              const T*, int, const bool*);                                        \
    template void EvalPntGrid(Vec3<T>*, const DynamicGrid<P>&, const SegBasis<T>*, int, const SegBasis<T>*, int, \
                              const bool*);
ORBAK_SURF_BASIS_GRID(double, PntP<double>)
ORBAK_SURF_BASIS_GRID(float, PntP<float>)
ORBAK_SURF_BASIS_GRID(double, PntPw<double>)
ORBAK_SURF_BASIS_GRID(float, PntPw<float>)
#undef ORBAK_SURF_BASIS_GRID

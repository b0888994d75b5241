#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PatchNSeg.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/DegreeSegFnc.h"
#include "_KTL_/NumMethods/LinearEquationsLUD.h"

namespace {

// The row type the degree raising takes for a net item.
template <class Item>
struct NetLine;
template <>
struct NetLine<Vec4<double>> {
    using Row = DynamicArray<Vec4<double>>;
};
template <>
struct NetLine<PntPw<double>> {
    using Row = ObjectArray<PntPw<double>>;
};

void ReAllocLine(DynamicArray<Vec4<double>>& row, int n)
{
    row.ReAllocArray(n);
}
void ReAllocLine(ObjectArray<PntPw<double>>& row, int n)
{
    ReAllocObjArray(row.m_array, n, row.m_count, row.m_count_mem);
}

// Raises every line of net (a column when along_u, else a row) and writes it
// into out, allocated after the first line from its raised length.
template <class Item>
void ElevateDegreeNetLines(DynamicGrid<Item>& out, BKnot<double>& Kh, const DynamicGrid<Item>& net,
                           const BKnot<double>& K, int p_new, bool along_u)
{
    ASRT(Kh.Count()==0);
    using Row = typename NetLine<Item>::Row;
    const int lines = along_u ? net.CountV() : net.CountU();
    const int n = along_u ? net.CountU() : net.CountV();
    Row line;
    Row raised;
    ReAllocLine(line, n);
    for (int l = 0; l < lines; l++) {
        for (int i = 0; i < n; i++)
            line.GetM(i) = along_u ? net.Get(i, l) : net.Get(l, i);
        DegreeElevateSeg(raised, Kh, line, K, p_new);
        const int nh = raised.Count();
        if (l == 0) {
            if (along_u)
                out.Alloc(nh, lines);
            else
                out.Alloc(lines, nh);
        }
        for (int i = 0; i < nh; i++) {
            if (along_u)
                out.GetM(i, l) = raised.Get(i);
            else
                out.GetM(l, i) = raised.Get(i);
        }
    }
}

} // namespace

template <class T>
void InterpolatePntColumnsU(DynamicGrid<Vec4<T>>& out, const DynamicGrid<Vec3<T>>& pnts, const DynamicArray<T>& params,
                            const BKnot<T>& U)
{
    const int n = pnts.CountU();
    const int m = pnts.CountV();
    const int p = U.Degree();
    out.Alloc(n, m);
    if (n == 0 || m == 0)
        return;
    // Every column has the same matrix: one decomposition serves the three
    // coordinates of all of them.
    DynamicGrid<T> A;
    A.Alloc(n, n + p);
    T N[4];
    for (int r = 0; r < n; r++) {
        const T t = params.Get(r);
        const int span = U.FindSpan(t);
        BKnot<T>::BasisFunsP(N, span, U, t);
        for (int k = 0; k <= p; k++)
            A.GetM(r, span - p + k) = N[k];
    }
    if (U.IsClosed()) {
        for (int r = 0; r < n; r++)
            for (int k = 0; k < p; k++)
                A.GetM(r, k) += A.Get(r, n + k);
    }
    DynamicGrid<T> B;
    B.Alloc(n, 3 * m);
    for (int r = 0; r < n; r++)
        for (int v = 0; v < m; v++)
            for (int c = 0; c < 3; c++)
                B.GetM(r, 3 * v + c) = pnts.Get(r, v)[c];
    DynamicGrid<T> L;
    L.Alloc(n, n);
    CalculateLUDecomposition<T, DynamicGrid>(A, L, &B, nullptr);
    DynamicArray<T> rhs;
    DynamicArray<T> y;
    DynamicArray<T> x;
    rhs.ReAllocArray(n);
    for (int v = 0; v < m; v++) {
        for (int c = 0; c < 3; c++) {
            for (int r = 0; r < n; r++)
                rhs.GetM(r) = B.Get(r, 3 * v + c);
            CalculateForwardSubstitution<T, DynamicGrid>(L, y, rhs);
            CalculateBackSubstitution<T, DynamicGrid>(A, x, y);
            for (int r = 0; r < n; r++)
                out.GetM(r, v)[c] = x.Get(r);
        }
        for (int r = 0; r < n; r++)
            out.GetM(r, v).w = T(1);
    }
}

template <class Item>
void ElevateDegreeNetU(DynamicGrid<Item>& out, BKnot<double>& Uh, const DynamicGrid<Item>& net,
                       const BKnot<double>& U, int p_new)
{
    ElevateDegreeNetLines(out, Uh, net, U, p_new, true);
}

template <class Item>
void ElevateDegreeNetV(DynamicGrid<Item>& out, BKnot<double>& Vh, const DynamicGrid<Item>& net,
                       const BKnot<double>& V, int p_new)
{
    ElevateDegreeNetLines(out, Vh, net, V, p_new, false);
}

template void InterpolatePntColumnsU<double>(DynamicGrid<Vec4<double>>&, const DynamicGrid<Vec3<double>>&,
                                             const DynamicArray<double>&, const BKnot<double>&);
template void ElevateDegreeNetU<Vec4<double>>(DynamicGrid<Vec4<double>>&, BKnot<double>&,
                                              const DynamicGrid<Vec4<double>>&, const BKnot<double>&, int);
template void ElevateDegreeNetV<Vec4<double>>(DynamicGrid<Vec4<double>>&, BKnot<double>&,
                                              const DynamicGrid<Vec4<double>>&, const BKnot<double>&, int);
template void ElevateDegreeNetU<PntPw<double>>(DynamicGrid<PntPw<double>>&, BKnot<double>&,
                                               const DynamicGrid<PntPw<double>>&, const BKnot<double>&, int);
template void ElevateDegreeNetV<PntPw<double>>(DynamicGrid<PntPw<double>>&, BKnot<double>&,
                                               const DynamicGrid<PntPw<double>>&, const BKnot<double>&, int);

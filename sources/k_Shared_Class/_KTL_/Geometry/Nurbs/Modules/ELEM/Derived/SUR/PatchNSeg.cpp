#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PatchNSeg.h"

#include <cmath>

#include "_KTL_/Geometry/ChordParams.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/DegreeSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/InterpolateSurFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/RefineSurFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/Modules/KnotInsert.h"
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
    // Every patch raises nets of a few sizes: the rows keep their memory on
    // this thread.
    static thread_local Row line;
    static thread_local Row raised;
    ReAllocLine(raised, 0);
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

// The solver makes no pivot test: a singular system shows in its solution.
template <class T>
bool IsFiniteNet(const DynamicGrid<Vec4<T>>& net)
{
    for (int u = 0; u < net.CountU(); u++) {
        for (int v = 0; v < net.CountV(); v++) {
            const Vec4<T>& q = net.Get(u, v);
            if (!(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)))
                return false;
        }
    }
    return true;
}

// out and outK: net over K in one direction (U when along_u), first raised to
// degree p when K is below it, then refined with the knots X. False, with
// nothing written, when the net stays as it is.
template <class T>
bool RaiseRefineNet(DynamicGrid<Vec4<T>>& out, BKnot<T>& outK, const DynamicGrid<Vec4<T>>& net, const BKnot<T>& K,
                    int p, const DynamicArray<T>& X, bool along_u)
{
    if (K.Degree() >= p && X.Count() == 0)
        return false;
    DynamicGrid<Vec4<T>> raised;
    BKnot<T> raisedK;
    const DynamicGrid<Vec4<T>>* src = &net;
    const BKnot<T>* srcK = &K;
    if (K.Degree() < p) {
        if (X.Count() == 0) {
            // Raised is all there is to it: straight into the outputs.
            ElevateDegreeNetLines(out, outK, net, K, p, along_u);
            return true;
        }
        ElevateDegreeNetLines(raised, raisedK, net, K, p, along_u);
        src = &raised;
        srcK = &raisedK;
    }
    if (along_u)
        RefineSurKnotU_Legacy(out, outK, *src, *srcK, X);
    else
        RefineSurKnotV_Legacy(out, outK, *src, *srcK, X);
    return true;
}

// net over U and V on the common knots: raised in U to pU and refined with
// the knots of aU and bU that U lacks, then likewise in V. A direction with
// nothing to do passes the net on as it is. The knots of each direction
// come back as *knotU and *knotV: outU (outV) where they changed, else U (V)
// itself, which spares a copy.
template <class T>
void CommonNet(DynamicGrid<Vec4<T>>& out, BKnot<T>& outU, BKnot<T>& outV, const BKnot<T>*& knotU,
               const BKnot<T>*& knotV, const DynamicGrid<Vec4<T>>& net, const BKnot<T>& U, const BKnot<T>& V, int pU,
               int pV, const BKnot<T>& aU, const BKnot<T>& bU, const BKnot<T>& aV, const BKnot<T>& bV)
{
    // Three nets a patch: the lists keep their memory on this thread.
    static thread_local KnotInsert<T> insU;
    static thread_local KnotInsert<T> insV;
    insU.Reset();
    insV.Reset();
    // The caller has checked that the vectors of each direction are
    // normalised and alike in closure.
    insU.AddCheckedKnot(U, aU);
    insU.AddCheckedKnot(U, bU);
    insV.AddCheckedKnot(V, aV);
    insV.AddCheckedKnot(V, bV);
    DynamicGrid<Vec4<T>> mid;
    const bool changedU = RaiseRefineNet(mid, outU, net, U, pU, insU, true);
    knotU = changedU ? &outU : &U;
    const DynamicGrid<Vec4<T>>& afterU = changedU ? mid : net;
    if (RaiseRefineNet(out, outV, afterU, V, pV, insV, false)) {
        knotV = &outV;
        return;
    }
    knotV = &V;
    if (changedU)
        out.Swap(mid);
    else
        out.Set(net);
}

// The weighted control points of the first n points of every segment: a row
// per segment (rows) or a column per segment.
template <class T>
void SegmentPw(DynamicGrid<Vec4<T>>& out, const Container<NurbsSegment<T>>& segs, int n, bool rows)
{
    const int c = segs.Count();
    if (rows)
        ZeroWorkGrid(out, c, n);
    else
        ZeroWorkGrid(out, n, c);
    for (int k = 0; k < c; k++) {
        const NurbsSegment<T>& seg = segs.Get(k);
        ASRT(seg.Count()>=n);
        for (int i = 0; i < n; i++) {
            if (rows)
                out.GetM(k, i) = seg.CalcCPw(i);
            else
                out.GetM(i, k) = seg.CalcCPw(i);
        }
    }
}

// The net line at index at across the direction of seg (items (i, at) for a
// U segment, (at, i) for a V segment) takes the segment's point indices when
// it has one point per item.
template <class T>
void SharePnts(DynamicGrid<PntPw<T>>& net, const NurbsSegment<T>& seg, bool along_u, int at)
{
    const int n = along_u ? net.CountU() : net.CountV();
    if (seg.Count() != n)
        return;
    for (int i = 0; i < n; i++) {
        PntPw<T>& q = along_u ? net.GetM(i, at) : net.GetM(at, i);
        q.SetPntNoRemap(seg.Pnt(i));
    }
}

// The work of InterpolatePntColumnsU on this thread: every patch of a strip
// solves at one size, so the blocks stay between calls.
template <class T>
struct ColumnsScratch {
    DynamicGrid<T> A;
    DynamicGrid<T> B;
    DynamicGrid<T> L;
    DynamicArray<T> rhs;
    DynamicArray<T> y;
    DynamicArray<T> x;
};

// The nets and parameters of Patch_NSegU_NSegV that stay within one call.
template <class T>
struct PatchScratch {
    DynamicGrid<Vec4<T>> A;
    DynamicGrid<Vec4<T>> B;
    DynamicGrid<Vec4<T>> LoftU;
    DynamicGrid<Vec4<T>> LoftV;
    DynamicGrid<Vec4<T>> columns;
    DynamicGrid<Vec4<T>> Q;
    DynamicArray<T> paramsU;
    DynamicArray<T> paramsV;
};

// Whether the interpolation of two lines at params over K solves the
// identity: the parameters 0 and 1 over the knots 0 0 1 1.
template <class T>
bool IsIdentityLoft(const DynamicArray<T>& params, const BKnot<T>& K)
{
    return params.Count() == 2 && params.Get(0) == T(0) && params.Get(1) == T(1) && K.m_p == 1 && K.Count() == 4 &&
           K.Get(0) == T(0) && K.Get(1) == T(0) && K.Get(2) == T(1) && K.Get(3) == T(1);
}

// The same for data of `lines` lines along K and `count` items across them,
// over the knots across: open, and one item for each of their control points.
template <class T>
bool IsIdentityLoft(const DynamicArray<T>& params, const BKnot<T>& K, const BKnot<T>& across, int lines, int count)
{
    return lines == 2 && IsIdentityLoft(params, K) && !across.IsClosed() && count == across.Count() - across.m_p - 1;
}

// net (a work grid) becomes a copy of data.
template <class T>
void CopyWorkNet(DynamicGrid<Vec4<T>>& net, const DynamicGrid<Vec4<T>>& data)
{
    ZeroWorkGrid(net, data.CountU(), data.CountV());
    for (int u = 0; u < data.CountU(); u++)
        for (int v = 0; v < data.CountV(); v++)
            net.GetM(u, v) = data.Get(u, v);
}

} // namespace

template <class T>
bool Patch_NSegU_NSegV(DynamicGrid<PntPw<T>>& net, BKnot<T>& knotU, BKnot<T>& knotV,
                       const Container<NurbsSegment<T>>& segU, const Container<NurbsSegment<T>>& segV,
                       const DynamicGrid<Vec3<T>>& pnts, T tol, bool share)
{
    if (segU.Count() < 2 || segV.Count() < 2)
        return false;
    // A strip's patches build nets of a few sizes: the nets and parameters
    // that stay within this call keep their memory on this thread.
    static thread_local PatchScratch<T> work;
    DynamicGrid<Vec4<T>>& A = work.A;
    DynamicGrid<Vec4<T>>& B = work.B;
    DynamicGrid<Vec4<T>>& LoftU = work.LoftU;
    DynamicGrid<Vec4<T>>& LoftV = work.LoftV;
    DynamicGrid<Vec4<T>>& columns = work.columns;
    DynamicGrid<Vec4<T>>& Q = work.Q;
    DynamicArray<T>& paramsU = work.paramsU;
    DynamicArray<T>& paramsV = work.paramsV;
    paramsU.Reset();
    paramsV.Reset();

    // The loft through the U segments, interpolating along V.
    SegmentPw(A, segU, segU.Get(0).PntCount(), false);
    AverageChordParamsV(paramsV, A, false);
    // No row has a length (the network is collapsed along V): nothing gives parameters.
    if (paramsV.Count() == 0)
        return false;
    BKnot<T> LoftU_U(segU.Get(0).Knot());
    BKnot<T> LoftU_V;
    LoftU_V.AllocKnotEq98(paramsV, segU.Count(), 0, false, false, false);
    if (!LoftPwFromRu(LoftU, paramsV, LoftU_U, LoftU_V, A) || !IsFiniteNet(LoftU))
        return false;

    // The loft through the V segments, interpolating along U.
    SegmentPw(B, segV, segV.Get(0).PntCount(), true);
    AverageChordParamsU(paramsU, B, false);
    if (paramsU.Count() == 0)
        return false;
    BKnot<T> LoftV_U;
    LoftV_U.AllocKnotEq98(paramsU, segV.Count(), 0, false, false, false);
    BKnot<T> LoftV_V(segV.Get(0).Knot());
    if (!LoftPwFromRv(LoftV, paramsU, LoftV_U, LoftV_V, B) || !IsFiniteNet(LoftV))
        return false;

    // The tensor-product interpolation of the crossing points.
    BKnot<T> Q_U;
    Q_U.AllocKnotEq98(paramsU, pnts.CountU(), 0, false, false, false);
    BKnot<T> Q_V;
    Q_V.AllocKnotEq98(paramsV, pnts.CountV(), 0, false, false, false);
    LoftPntColumnsU(columns, pnts, paramsU, Q_U);
    if (!IsFiniteNet(columns) || !LoftPwFromRu(Q, paramsV, Q_U, Q_V, columns) ||
        !IsFiniteNet(Q))
        return false;

    ASRT(LoftU_U.IsNormalized() && LoftV_U.IsNormalized() && Q_U.IsNormalized());
    ASRT(LoftU_V.IsNormalized() && LoftV_V.IsNormalized() && Q_V.IsNormalized());
    LoftU_U.RoundNumErr(Q_U, tol);
    LoftV_U.RoundNumErr(Q_U, tol);
    LoftU_V.RoundNumErr(Q_V, tol);
    LoftV_V.RoundNumErr(Q_V, tol);
    // Once here rather than for every pair CommonNet merges.
    ASRT(LoftU_U.IsNormalized() && LoftV_U.IsNormalized() && Q_U.IsNormalized());
    ASRT(LoftU_V.IsNormalized() && LoftV_V.IsNormalized() && Q_V.IsNormalized());
    const bool closedU = Q_U.IsClosed();
    ASRT(LoftU_U.IsClosed()==closedU && LoftV_U.IsClosed()==closedU);
    const bool closedV = Q_V.IsClosed();
    ASRT(LoftU_V.IsClosed()==closedV && LoftV_V.IsClosed()==closedV);

    // Common degrees and knots: each net takes the knots the other two have
    // and it lacks; a degree is raised only where another net may be higher.
    DynamicGrid<Vec4<T>> Q_ref;
    BKnot<T> Q_U_new;
    BKnot<T> Q_V_new;
    const BKnot<T>* Q_U_ref;
    const BKnot<T>* Q_V_ref;
    CommonNet(Q_ref, Q_U_new, Q_V_new, Q_U_ref, Q_V_ref, Q, Q_U, Q_V, LoftU_U.Degree(), LoftV_V.Degree(), LoftU_U,
              LoftV_U, LoftU_V, LoftV_V);
    DynamicGrid<Vec4<T>> LoftU_ref;
    BKnot<T> LoftU_U_new;
    BKnot<T> LoftU_V_new;
    const BKnot<T>* LoftU_U_ref;
    const BKnot<T>* LoftU_V_ref;
    CommonNet(LoftU_ref, LoftU_U_new, LoftU_V_new, LoftU_U_ref, LoftU_V_ref, LoftU, LoftU_U, LoftU_V, 0,
              LoftV_V.Degree(), Q_U, LoftV_U, Q_V, LoftV_V);
    DynamicGrid<Vec4<T>> LoftV_ref;
    BKnot<T> LoftV_U_new;
    BKnot<T> LoftV_V_new;
    const BKnot<T>* LoftV_U_ref;
    const BKnot<T>* LoftV_V_ref;
    CommonNet(LoftV_ref, LoftV_U_new, LoftV_V_new, LoftV_U_ref, LoftV_V_ref, LoftV, LoftV_U, LoftV_V,
              LoftU_U.Degree(), 0, Q_U, LoftU_U, Q_V, LoftU_V);
    ASRT(*Q_U_ref==*LoftU_U_ref && *LoftU_U_ref==*LoftV_U_ref);
    ASRT(*Q_V_ref==*LoftU_V_ref && *LoftU_V_ref==*LoftV_V_ref);

    knotU.Reset();
    knotU.AddArrayToArray(Q_U_ref->m_array, Q_U_ref->Count(), Q_U_ref->Count());
    knotU.m_p = Q_U_ref->Degree();
    knotV.Reset();
    knotV.AddArrayToArray(Q_V_ref->m_array, Q_V_ref->Count(), Q_V_ref->Count());
    knotV.m_p = Q_V_ref->Degree();
    net.Alloc(Q_ref.CountU(), Q_ref.CountV());
    for (int u = 0; u < net.CountU(); u++) {
        for (int v = 0; v < net.CountV(); v++) {
            PntPw<T>& q = net.GetM(u, v);
            q.m_remap = -1;
            q.m_pnt = -1;
            q.m_duv = Interval1D();
            q.m_posw = LoftU_ref.Get(u, v) + LoftV_ref.Get(u, v) - Q_ref.Get(u, v);
        }
    }
    if (share) {
        SharePnts(net, segU.Get(0), true, 0);
        SharePnts(net, segU.Get(segU.Count() - 1), true, net.CountV() - 1);
        SharePnts(net, segV.Get(0), false, 0);
        SharePnts(net, segV.Get(segV.Count() - 1), false, net.CountU() - 1);
    }
    return true;
}

template <class T>
void InterpolatePntColumnsU(DynamicGrid<Vec4<T>>& out, const DynamicGrid<Vec3<T>>& pnts, const DynamicArray<T>& params,
                            const BKnot<T>& U)
{
    const int n = pnts.CountU();
    const int m = pnts.CountV();
    const int p = U.Degree();
    ZeroWorkGrid(out, n, m);
    if (n == 0 || m == 0)
        return;
    // Every column has the same matrix: one decomposition serves the three
    // coordinates of all of them.
    static thread_local ColumnsScratch<T> work;
    DynamicGrid<T>& A = work.A;
    ZeroWorkGrid(A, n, n + p);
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
    DynamicGrid<T>& B = work.B;
    ZeroWorkGrid(B, n, 3 * m);
    for (int r = 0; r < n; r++)
        for (int v = 0; v < m; v++)
            for (int c = 0; c < 3; c++)
                B.GetM(r, 3 * v + c) = pnts.Get(r, v)[c];
    DynamicGrid<T>& L = work.L;
    ZeroWorkGrid(L, n, n);
    CalculateLUDecomposition<T, DynamicGrid>(A, L, &B, nullptr);
    DynamicArray<T>& rhs = work.rhs;
    DynamicArray<T>& y = work.y;
    DynamicArray<T>& x = work.x;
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

template <class T>
bool LoftPwFromRu(DynamicGrid<Vec4<T>>& net, const DynamicArray<T>& params, const BKnot<T>& A, const BKnot<T>& B,
                  const DynamicGrid<Vec4<T>>& data)
{
    if (IsIdentityLoft(params, B, A, data.CountV(), data.CountU())) {
        CopyWorkNet(net, data);
        return IsFiniteNet(data);
    }
    const DynamicArray<Vec3<T>> noDer;
    return InterpolatePwFromRu(net, params, A, B, data, noDer, noDer);
}

template <class T>
bool LoftPwFromRv(DynamicGrid<Vec4<T>>& net, const DynamicArray<T>& params, const BKnot<T>& A, const BKnot<T>& B,
                  const DynamicGrid<Vec4<T>>& data)
{
    if (IsIdentityLoft(params, A, B, data.CountU(), data.CountV())) {
        CopyWorkNet(net, data);
        return IsFiniteNet(data);
    }
    const DynamicArray<Vec3<T>> noDer;
    return InterpolatePwFromRv(net, params, A, B, data, noDer, noDer);
}

template <class T>
void LoftPntColumnsU(DynamicGrid<Vec4<T>>& out, const DynamicGrid<Vec3<T>>& pnts, const DynamicArray<T>& params,
                     const BKnot<T>& U)
{
    if (!IsIdentityLoft(params, U) || pnts.CountU() != 2) {
        InterpolatePntColumnsU(out, pnts, params, U);
        return;
    }
    ZeroWorkGrid(out, pnts.CountU(), pnts.CountV());
    for (int u = 0; u < pnts.CountU(); u++)
        for (int v = 0; v < pnts.CountV(); v++) {
            const Vec3<T>& q = pnts.Get(u, v);
            out.GetM(u, v) = Vec4<T>(q.x, q.y, q.z, T(1));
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

template bool Patch_NSegU_NSegV<double>(DynamicGrid<PntPw<double>>&, BKnot<double>&, BKnot<double>&,
                                         const Container<NurbsSegment<double>>&,
                                         const Container<NurbsSegment<double>>&, const DynamicGrid<Vec3<double>>&,
                                         double, bool);
template void InterpolatePntColumnsU<double>(DynamicGrid<Vec4<double>>&, const DynamicGrid<Vec3<double>>&,
                                             const DynamicArray<double>&, const BKnot<double>&);
template bool LoftPwFromRu<double>(DynamicGrid<Vec4<double>>&, const DynamicArray<double>&, const BKnot<double>&,
                                   const BKnot<double>&, const DynamicGrid<Vec4<double>>&);
template bool LoftPwFromRv<double>(DynamicGrid<Vec4<double>>&, const DynamicArray<double>&, const BKnot<double>&,
                                   const BKnot<double>&, const DynamicGrid<Vec4<double>>&);
template void LoftPntColumnsU<double>(DynamicGrid<Vec4<double>>&, const DynamicGrid<Vec3<double>>&,
                                      const DynamicArray<double>&, const BKnot<double>&);
template void ElevateDegreeNetU<Vec4<double>>(DynamicGrid<Vec4<double>>&, BKnot<double>&,
                                              const DynamicGrid<Vec4<double>>&, const BKnot<double>&, int);
template void ElevateDegreeNetV<Vec4<double>>(DynamicGrid<Vec4<double>>&, BKnot<double>&,
                                              const DynamicGrid<Vec4<double>>&, const BKnot<double>&, int);
template void ElevateDegreeNetU<PntPw<double>>(DynamicGrid<PntPw<double>>&, BKnot<double>&,
                                               const DynamicGrid<PntPw<double>>&, const BKnot<double>&, int);
template void ElevateDegreeNetV<PntPw<double>>(DynamicGrid<PntPw<double>>&, BKnot<double>&,
                                               const DynamicGrid<PntPw<double>>&, const BKnot<double>&, int);

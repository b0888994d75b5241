// The offset shell of a NURBS surface: a fixed-point fit of the control
// points to offset targets at their iso parameters, then the open edges
// bent to leave their corners along the source's edge tangents.
#include <cmath>
#include <memory>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"

template <class T>
T NurbsSurface<T>::ReposIsoCp(NurbsSurface& s, const Vec3<T>& target, const IdxItem<T>& iu, const IdxItem<T>& iv,
                              int nU, int nV)
{
    const BKnot<T>& U = s.m_U;
    const BKnot<T>& V = s.m_V;
    const int p = U.Degree();
    const int q = V.Degree();
    const T u = iu.m_t;
    const T v = iv.m_t;
    // One basis pair for the weights below and for the point (CalcPnt's own
    // sums over it).
    SurfBasis<T> basis;
    SurfBasis<T>::CalcBasis(basis, U, V, u, v);
    const int spanU = basis.m_u.m_span;
    const int spanV = basis.m_v.m_span;
    const T* const Nu = basis.m_u.m_array;
    const T* const Nv = basis.m_v.m_array;
    int k = 0;
    for (int i = 1; i <= p; i++)
        if (Nu[i] > Nu[k])
            k = i;
    int l = 0;
    for (int j = 1; j <= q; j++)
        if (Nv[j] > Nv[l])
            l = j;
    Vec3<T> S;
    EvalPnt(basis, S, s.m_net);
    const int a = iu.m_index.Int();
    const int b = iv.m_index.Int();
    const Vec3<T> C = s.m_net.Get(a, b).Pos();
    T W = T(0);
    for (int i = 0; i <= p; i++)
        for (int j = 0; j <= q; j++)
            W += Nu[i] * Nv[j] * s.Weight(spanU - p + i, spanV - q + j);
    const T R = Nu[k] * Nv[l] * s.Weight(spanU - p + k, spanV - q + l) / W;
    const Vec3<T> diff = target - S;
    const T dist = diff.Length();
    const Vec3<T> dir = dist == T(0) ? Vec3<T>(T(0), T(0), T(0)) : diff / dist;
    const Vec3<T> pos = C + dir * (dist / R);
    const int am = a % nU;
    const int bm = b % nV;
    const bool rowU = am < p && nU != s.CountU();
    const bool colV = bm < q && nV != s.CountV();
    s.m_net.GetM(am, bm).ChangeCp(pos);
    if (rowU)
        s.m_net.GetM(am + nU, bm).ChangeCp(pos);
    if (colV)
        s.m_net.GetM(am, bm + nV).ChangeCp(pos);
    // Closed both ways: the corner overlap is a copy too.
    if (rowU && colV)
        s.m_net.GetM(am + nU, bm + nV).ChangeCp(pos);
    return dist;
}

template <class T>
void NurbsSurface<T>::AllocOffsetShell(NurbsSurface& result, const DynamicArray<BRay<T>>& rays,
                                       const NurbsSurface& src, T d)
{
    IdxItemArray<T> isoU;
    IdxItemArray<T> isoV;
    src.m_U.CalcIsoItems(isoU, !src.m_U.IsClampedStart());
    src.m_V.CalcIsoItems(isoV, !src.m_V.IsClampedStart());
    const int nU = isoU.Count();
    const int nV = isoV.Count();

    DynamicGrid<Vec3<T>> targets;
    targets.Alloc(nU, nV);
    for (int i = 0; i < nU; i++)
        for (int j = 0; j < nV; j++) {
            const int pntI = src.NetPntI(isoU.Get(i).m_index.Int(), isoV.Get(j).m_index.Int());
            ASRT(pntI>=0 && pntI<rays.Count());
            const BRay<T>& r = rays.Get(pntI);
            targets.GetM(i, j) = r.m_pnt + r.m_norm * d;
        }

    result.Copy(src);
    for (int u = 0; u < result.CountU(); u++)
        for (int v = 0; v < result.CountV(); v++) {
            PntPw<T>& item = result.m_net.GetM(u, v);
            item.m_remap = -1;
            item.m_pnt = -1;
        }

    for (int pass = 0; pass < 64; pass++) {
        T worst = T(0);
        for (int i = 0; i < nU; i++)
            for (int j = 0; j < nV; j++) {
                const T dist = ReposIsoCp(result, targets.Get(i, j), isoU.Get(i), isoV.Get(j), nU, nV);
                if (dist > worst)
                    worst = dist;
            }
        if (worst <= T(1e-10))
            break;
    }

    for (int e = 0; e < 4; e++) {
        if (!src.IsOpenEdg(e))
            continue;
        const BaseSegment<T>& edg = src.CachedEdgSeg(e);
        if (edg.Count() < 3 || edg.IsCollapsed(T(0)))
            continue;
        std::unique_ptr<BaseSegment<T>> S(result.CalcEdgNSeg(e));
        if (S->IsClosedXXX())
            continue;
        // An unweighted edge comes as a Bezier segment; the tangent fit is the NURBS one.
        std::unique_ptr<NurbsSegment<T>> copy;
        NurbsSegment<T>* N = nullptr;
        if (S->IsNSEG()) {
            N = static_cast<NurbsSegment<T>*>(S.get());
        } else {
            copy = std::make_unique<NurbsSegment<T>>();
            copy->Copy(*S, false);
            N = copy.get();
        }
        BRay<T> start = edg.CalcRay(edg.StartT());
        start.m_pnt = N->CalcPnt(N->StartT());
        BRay<T> end = edg.CalcRay(edg.EndT());
        end.m_pnt = N->CalcPnt(N->EndT());
        N->CalcMidCpFromTans(start, end);
        result.MergeEdg(e, *N);
    }
    result.RefreshBox();
}

#define NURBS_SURFACE_SHELL_(T)                                                                                     \
    template T NurbsSurface<T>::ReposIsoCp(NurbsSurface<T>&, const Vec3<T>&, const IdxItem<T>&, const IdxItem<T>&, \
                                           int, int);                                                               \
    template void NurbsSurface<T>::AllocOffsetShell(NurbsSurface<T>&, const DynamicArray<BRay<T>>&,                 \
                                                    const NurbsSurface<T>&, T);
NURBS_SURFACE_SHELL_(double)
NURBS_SURFACE_SHELL_(float)
#undef NURBS_SURFACE_SHELL_

#include <type_traits>

#include "_KTL_/Geometry/ChordParams.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegPntFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/InterpolateSurFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PatchNSeg.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

// The degree raising works in double: a float net goes through a double copy.
template <class A, class B>
void CopyNetItem(PntPw<A>& to, const PntPw<B>& from)
{
    to.m_remap = from.m_remap;
    to.m_pnt = from.m_pnt;
    to.m_duv = from.m_duv;
    to.m_posw = Vec4<A>(A(from.m_posw.x), A(from.m_posw.y), A(from.m_posw.z), A(from.m_posw.w));
}

template <class A, class B>
void CopyNet(DynamicGrid<PntPw<A>>& to, const DynamicGrid<PntPw<B>>& from)
{
    to.Alloc(from.CountU(), from.CountV());
    for (int u = 0; u < from.CountU(); u++)
        for (int v = 0; v < from.CountV(); v++)
            CopyNetItem(to.GetM(u, v), from.Get(u, v));
}

template <class A, class B>
void CopyKnots(BKnot<A>& to, const BKnot<B>& from)
{
    to.Reset();
    to.m_p = from.Degree();
    for (int i = 0; i < from.Count(); i++)
        to.AddItemToArray(A(from.Get(i)), from.Count());
}

template <class T>
bool ElevateSurfDegree(NurbsSurface<T>& s, int p_new, bool along_u)
{
    if ((along_u ? s.KnotU() : s.KnotV()).Degree() >= p_new)
        return false;
    BKnot<T>& K = along_u ? s.KnotUM() : s.KnotVM();
    DynamicGrid<PntPw<double>> raised;
    BKnot<double> Kh;
    if constexpr (std::is_same_v<T, double>) {
        if (along_u)
            ElevateDegreeNetU(raised, Kh, s.m_net, K, p_new);
        else
            ElevateDegreeNetV(raised, Kh, s.m_net, K, p_new);
        s.m_net.Set(raised);
        seg_pnt_fnc::CopyKnotVector(K, Kh);
    } else {
        DynamicGrid<PntPw<double>> net;
        BKnot<double> Kd;
        CopyNet(net, s.m_net);
        CopyKnots(Kd, K);
        if (along_u)
            ElevateDegreeNetU(raised, Kh, net, Kd, p_new);
        else
            ElevateDegreeNetV(raised, Kh, net, Kd, p_new);
        DynamicGrid<PntPw<T>> back;
        CopyNet(back, raised);
        s.m_net.Set(back);
        CopyKnots(K, Kh);
    }
    return true;
}

} // namespace

template <class T>
void NurbsSurface<T>::AllocGridPnts(const DynamicGrid<int>& indices, const DynamicGrid<double>* weights)
{
    ASRT(m_net.CountU()==0 && m_net.CountV()==0);
    this->SetGridFlags(indices);
    const int r = indices.CountU();
    const int c = indices.CountV();
    const bool closedU = this->IsClosedU();
    const bool closedV = this->IsClosedV();
    const int nU = this->m_U.Count() - this->m_U.Degree() - 1;
    const int nV = this->m_V.Count() - this->m_V.Degree() - 1;
    const auto& store = this->Pnts().PntsArray();
    m_net.Alloc(nU, nV);
    for (int i = 0; i < nU; i++) {
        const int gi = closedU ? i % (r - 1) : i;
        for (int j = 0; j < nV; j++) {
            const int gj = closedV ? j % (c - 1) : j;
            const int index = indices.Get(gi, gj);
            ASRT(index>=0 && index<store.Count());
            const T w = weights ? T(weights->Get(gi, gj)) : T(1);
            const Vec3<T>& p = store.Get(index).m_pos;
            PntPw<T>& item = m_net.GetM(i, j);
            item.Alloc(p, index);
            item.m_posw = Vec4<T>(p.x * w, p.y * w, p.z * w, w);
        }
    }
    RefreshBox();
}

template <class T>
bool NurbsSurface<T>::DegreeElevateU(int p_new)
{
    return ElevateSurfDegree(*this, p_new, true);
}

template <class T>
bool NurbsSurface<T>::DegreeElevateV(int p_new)
{
    return ElevateSurfDegree(*this, p_new, false);
}

template <class T>
void NurbsSurface<T>::SwapUV()
{
    ASRT(this->m_isoU.IsEmpty());
    ASRT(this->m_isoV.IsEmpty());
    DynamicGrid<PntPw<T>> swapped;
    swapped.Alloc(CountV(), CountU());
    for (int u = 0; u < CountU(); u++)
        for (int v = 0; v < CountV(); v++)
            swapped.GetM(v, u) = m_net.Get(u, v);
    m_net.Set(swapped);
    const BKnot<T> oldU(this->m_U);
    seg_pnt_fnc::CopyKnotVector(this->KnotUM(), this->m_V);
    seg_pnt_fnc::CopyKnotVector(this->KnotVM(), oldU);
    this->RefreshClosed();
    this->m_edgseg.DeleteItems();
}

template <class T>
bool NurbsSurface<T>::AllocPatch(const Container<NurbsSegment<T>>& segU, const Container<NurbsSegment<T>>& segV,
                                 const DynamicGrid<Vec3<T>>& pnts, bool share, T tol)
    requires std::is_same_v<T, double>
{
    ASRT(this->m_isoU.IsEmpty());
    ASRT(this->m_isoV.IsEmpty());
    if (!Patch_NSegU_NSegV(m_net, this->KnotUM(), this->KnotVM(), segU, segV, pnts, tol, share))
        return false;
    this->RefreshClosed();
    RefreshBox();
    return true;
}

template <class T>
void NurbsSurface<T>::Alloc2SegU(const BaseSegment<T>& seg_base, const BaseSegment<T>& seg_offset)
{
    ASRT(seg_base.Count()==seg_offset.Count() && seg_base.Degree()==seg_offset.Degree());
    ASRT(this->m_isoU.IsEmpty());
    ASRT(this->m_isoV.IsEmpty());
    const int n = seg_base.Count();
    m_net.Alloc(n, 2);
    const BaseSegment<T>* side[2] = {&seg_base, &seg_offset};
    for (int i = 0; i < n; i++)
        for (int j = 0; j < 2; j++) {
            const PRef<T>& from = side[j]->P(i);
            PntPw<T>& item = m_net.GetM(i, j);
            item = PntPw<T>();
            item.m_pnt = from.m_pnt;
            item.m_posw = from.Pw();
        }
    seg_pnt_fnc::CopyKnotVector(this->m_U, seg_base.Knot());
    this->m_V.AllocDefKnot(1, false, 2);
    this->RefreshClosed();
    RefreshBox();
}

bool SkinGrid(DynamicGrid<PntPw<double>>& net, BKnot<double>& knotU, BKnot<double>& knotV,
              const Container<NurbsSegment<double>>& sections, bool closed, const DynamicArray<Vec3<double>>& derivatives,
              const DynamicArray<Vec3<double>>& extra)
{
    const int n = sections.Count();
    if (n < 2)
        return false;
    const NurbsSegment<double>& S0 = sections.Get(0);
    BKnot<double> U;
    seg_pnt_fnc::CopyKnotVector(U, S0.Knot());
    const int nu = S0.Count() - (U.IsClampedStart() ? 0 : U.Degree());
    DynamicGrid<Vec4<double>> data;
    data.Alloc(nu, n);
    for (int j = 0; j < n; j++) {
        const NurbsSegment<double>& S = sections.Get(j);
        ASRT(S.Count()==S0.Count() && S.Knot()==S0.Knot());
        for (int i = 0; i < nu; i++)
            data.GetM(i, j) = S.CalcCPw(i);
    }

    const bool closedV = closed && n > 2;
    DynamicArray<double> params;
    AverageChordParamsV(params, data, closedV);
    if (params.Count() == 0)
        return false;
    for (int j = 1; j < params.Count(); j++)
        if (!(params.Get(j) > params.Get(j - 1)))
            return false;

    const bool startDer = !derivatives.IsEmpty();
    const bool endDer = !extra.IsEmpty();
    const int conditions = n + (startDer ? 1 : 0) + (endDer ? 1 : 0);
    const int q = conditions == 2 ? 1 : conditions == 3 ? 2 : 3;
    BKnot<double> V;
    V.AllocKnotEq98(params, n, q, closedV, startDer, endDer);
    DynamicGrid<Vec4<double>> pw;
    if (!InterpolatePwFromRu(pw, params, U, V, data, derivatives, extra))
        return false;

    net.Alloc(pw.CountU(), pw.CountV());
    for (int i = 0; i < pw.CountU(); i++)
        for (int j = 0; j < pw.CountV(); j++) {
            PntPw<double>& item = net.GetM(i, j);
            item = PntPw<double>();
            item.m_posw = pw.Get(i, j);
        }
    if (!closedV) {
        const NurbsSegment<double>& last = sections.Get(n - 1);
        for (int i = 0; i < net.CountU(); i++) {
            net.GetM(i, 0).m_pnt = S0.P(i).m_pnt;
            net.GetM(i, net.CountV() - 1).m_pnt = last.P(i).m_pnt;
        }
    }
    seg_pnt_fnc::CopyKnotVector(knotU, U);
    seg_pnt_fnc::CopyKnotVector(knotV, V);
    return true;
}

template <class T>
bool NurbsSurface<T>::AllocSkin(const Container<NurbsSegment<T>>& sections, const DynamicArray<Vec3<T>>& derivatives,
                                const DynamicArray<Vec3<T>>& extra, bool closed)
    requires std::is_same_v<T, double>
{
    ASRT(this->m_isoU.IsEmpty());
    ASRT(this->m_isoV.IsEmpty());
    if (!SkinGrid(m_net, this->m_U, this->m_V, sections, closed, derivatives, extra))
        return false;
    this->RefreshClosed();
    this->m_box = sections.Get(0).Box();
    for (int j = 1; j < sections.Count(); j++)
        this->m_box.AddBox(sections.Get(j).Box());
    this->ResetBubble();
    return true;
}

template <class T>
void NurbsSurface<T>::MergeEdg(int edgI, const BaseSegment<T>& seg)
{
    ASRT(edgI>=0 && edgI<4);
    if (edgI % 2)
        ASRT(CountV()==seg.Count());
    else
        ASRT(CountU()==seg.Count());
    if (this->IsEdgInner(edgI))
        return;
    for (int k = 0; k < seg.Count(); k++)
        m_net.EdgPntM(edgI, k).ChangeP(seg.P(k));
}

template <class T>
T NurbsSurface<T>::CalcOpposEdgT(int edgI, T t) const
{
    if (edgI < 0 || edgI > 3)
        ASRT(false);
    const BKnot<T>& K = edgI % 2 ? this->m_V : this->m_U;
    const int m = K.Count();
    const int p = K.Degree();
    return K.Get(m - 1 - p) - (t - K.Get(p));
}

template <class T>
void ConnectSurfToSurfLegacy(Points<T>& points, NurbsSurface<T>& A, e_Edg4 a, NurbsSurface<T>& B, e_Edg4 b,
                             bool reversed)
{
    ASRT(&A.Pnts()==&B.Pnts() && &points==&B.Pnts());
    const bool aOdd = a % 2;
    const bool bOdd = b % 2;
    const int n = bOdd ? B.CountV() : B.CountU();
    if ((aOdd ? A.CountV() : A.CountU()) != n)
        return;
    const BKnot<T>& K = A.KnotEdg4(a);
    const bool edg_closed = K.IsClosed();
    ASRT(edg_closed==B.KnotEdg4(a).IsClosed());
    const int p = K.Degree();
    for (int i = 0; i < n; i++) {
        PntPw<T>& Q = B.m_net.EdgPntM(b.e, i);
        PntPw<T>& R = A.m_net.EdgPntM(a.e, reversed ? n - 1 - i : i);
        if (Q.IsPnt() || R.IsPnt()) {
            if (Q.IsPnt())
                R = Q;
            else
                Q = R;
        } else if (i < n - p || !edg_closed) {
            const Vec3<T> mid = (Q.Pos() + R.Pos()) / T(2);
            const T w = Q.Weight();
            Q.Alloc(mid, points.AddPnt(mid));
            Q.m_posw = Vec4<T>(mid.x * w, mid.y * w, mid.z * w, w);
            R = Q;
        } else {
            // The last p points of a closed edge repeat its first, shared by now.
            const PntPw<T> first = B.m_net.EdgPnt(b.e, (i + p) % n);
            Q = first;
            R = first;
        }
    }
}

#define NURBS_SURFACE_BUILD_(T)                                                                                     \
    template void NurbsSurface<T>::AllocGridPnts(const DynamicGrid<int>&, const DynamicGrid<double>*);              \
    template bool NurbsSurface<T>::DegreeElevateU(int);                                                             \
    template bool NurbsSurface<T>::DegreeElevateV(int);                                                             \
    template void NurbsSurface<T>::SwapUV();                                                                        \
    template void NurbsSurface<T>::Alloc2SegU(const BaseSegment<T>&, const BaseSegment<T>&);                        \
    template void NurbsSurface<T>::MergeEdg(int, const BaseSegment<T>&);                                            \
    template T NurbsSurface<T>::CalcOpposEdgT(int, T) const;                                                        \
    template void ConnectSurfToSurfLegacy<T>(Points<T>&, NurbsSurface<T>&, e_Edg4, NurbsSurface<T>&, e_Edg4, bool);
NURBS_SURFACE_BUILD_(double)
NURBS_SURFACE_BUILD_(float)
#undef NURBS_SURFACE_BUILD_
template bool NurbsSurface<double>::AllocPatch(const Container<NurbsSegment<double>>&,
                                               const Container<NurbsSegment<double>>&, const DynamicGrid<Vec3<double>>&,
                                               bool, double);
template bool NurbsSurface<double>::AllocSkin(const Container<NurbsSegment<double>>&,
                                              const DynamicArray<Vec3<double>>&, const DynamicArray<Vec3<double>>&,
                                              bool);

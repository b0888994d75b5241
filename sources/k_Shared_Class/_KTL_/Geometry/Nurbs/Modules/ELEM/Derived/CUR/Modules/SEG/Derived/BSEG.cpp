#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/IterSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegPntFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

// Construction

template <class T>
BezierSegment<T>::BezierSegment(const ObjectArray<PntPw<T>>& pw, const BKnot<T>& knot)
{
    seg_pnt_fnc::AllocPnts(m_pntp, pw.Count());
    for (int i = 0; i < pw.Count(); i++) {
        const PntPw<T>& p = pw.Get(i);
        PntP<T>& q = m_pntp.GetM(i);
        q.m_pos = p.Pos();
        q.m_pnt = p.m_pnt;
    }
    seg_pnt_fnc::CopyKnotVector(m_U, knot);
    RefreshClosed();
    RefreshBox();
}

template <class T>
BezierSegment<T>::~BezierSegment()
{
    seg_pnt_fnc::GiveArrays(m_pntp, m_U);
}

template <class T>
void BezierSegment<T>::AllocLine(const PRef<T>& p0, const PRef<T>& p1)
{
    AllocLineT(p0, p1, T(0), T(1));
}

template <class T>
void BezierSegment<T>::AllocLineT(const PRef<T>& p0, const PRef<T>& p1, T startT, T endT)
{
    seg_pnt_fnc::AllocPnts(m_pntp, 2);
    m_pntp.GetM(0).Alloc(p0.Pos(), p0.Pnt());
    m_pntp.GetM(1).Alloc(p1.Pos(), p1.Pnt());
    m_U.Reset();
    m_U.AllocLineKnot(startT, endT);
    RefreshBox();
}

template <class T>
void BezierSegment<T>::AllocLinePos(const Vec3<T>& a, const Vec3<T>& b)
{
    seg_pnt_fnc::AllocPnts(m_pntp, 2);
    m_pntp.GetM(0).Alloc(a, -1);
    m_pntp.GetM(1).Alloc(b, -1);
    m_U.Reset();
    m_U.AllocDefKnot(1, false, 2);
    RefreshBox();
}

template <class T>
void BezierSegment<T>::AllocOffsetIsoSegCS(int, const BaseSegment<T>&, const CSys<T>*, T)
{
    ASRT(false);
}

template <class T>
void BezierSegment<T>::AllocP(int count)
{
    ASRT(m_pntp.IsEmpty());
    seg_pnt_fnc::AllocPnts(m_pntp, count);
}

template <class T>
void BezierSegment<T>::AllocIntrP(const BaseSegment<T>& src, const Interval& intr)
{
    ASRT(m_pntp.IsEmpty());
    ASRT(src.IsBSEG());
    const BezierSegment& s = static_cast<const BezierSegment&>(src);
    ASRT(intr.StartI()>=0 && intr.StartI()<s.Count());
    seg_pnt_fnc::AppendPnts(m_pntp, s.m_pntp, intr.StartI(), intr.Size());
}

template <class T>
void BezierSegment<T>::CopyKnots(const BezierSegment& src)
{
    m_pntp.m_count = 0;
    seg_pnt_fnc::AppendPnts(m_pntp, src.m_pntp, 0, src.Count());
    seg_pnt_fnc::CopyKnotVector(m_U, src.m_U);
}

template <class T>
void BezierSegment<T>::AllocPFromKnot(const Points<T>& store, int pntI, const BKnot<T>& knot)
{
    const Vec3<T>& pos = seg_pnt_fnc::AllocPntsFromKnot(m_pntp, m_U, store, pntI, knot);
    this->ResetBubble();
    this->m_box.Set2Pnt(pos, pos);
    RefreshClosed();
}

// New segments

template <class T>
BaseSegment<T>* BezierSegment<T>::Clone() const
{
    BezierSegment* seg = new BezierSegment();
    seg->Copy(*this, false);
    return seg;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneNoPnt() const
{
    BezierSegment* seg = new BezierSegment();
    seg->Copy(*this, true);
    return seg;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::ClonePnts(const Points<T>& store, int pntI) const
{
    BezierSegment* seg = new BezierSegment();
    seg->AllocPFromKnot(store, pntI, m_U);
    if (this->m_number >= 0)
        seg->m_number = this->m_number;
    return seg;
}

template <class T>
template <class F>
BezierSegment<T>* BezierSegment<T>::CloneMapped(F f) const
{
    BezierSegment* seg = new BezierSegment();
    seg->m_closed = this->m_closed;
    const int n = Count();
    seg_pnt_fnc::AllocPnts(seg->m_pntp, n);
    for (int i = 0; i < n; i++) {
        seg->m_pntp.GetM(i).m_pos = f(CalcCP(i));
    }
    seg_pnt_fnc::CopyKnotVector(seg->m_U, m_U);
    return seg;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneMove(const Vec3<T>&, T) const
{
    ASRT(false);
    return nullptr;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneProject(const CSys<T>&) const
{
    ASRT(false);
    return nullptr;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneProject(const Vec3<T>&, const CSys<T>&) const
{
    ASRT(false);
    return nullptr;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneWorldToCs(const CSys<T>& cs) const
{
    BezierSegment* seg = CloneMapped([&](const Vec3<T>& p) { return cs.CalcPntWorldToCs3(p); });
    seg->RefreshBox();
    return seg;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneCsToWorld(const CSys<T>& cs) const
{
    BezierSegment* seg =
        CloneMapped([&](const Vec3<T>& p) { return cs.m_o + cs.m_i * p.x + cs.m_j * p.y + cs.m_k * p.z; });
    seg->RefreshBox();
    return seg;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneExtrude(const DynamicArray<BRay<T>>&, T) const
{
    ASRT(false);
    return nullptr;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneInsertKnot(const DynamicArray<T>& knots) const
{
    BezierSegment* seg = static_cast<BezierSegment*>(Clone());
    InsertCurvKnotsFnc(seg->m_pntp, seg->m_U, knots, knots.Count());
    return seg;
}

template <class T>
BaseSegment<T>* BezierSegment<T>::CloneRemoveKnot(const DynamicArray<int>& removeI) const
{
    ASRT(removeI.IsSorted());
    BezierSegment* seg = static_cast<BezierSegment*>(Clone());
    RemoveCurvKnotsFnc(seg->m_pntp, seg->m_U, removeI);
    return seg;
}

template <class T>
void BezierSegment<T>::Copy(const BaseSegment<T>& old, bool detach)
{
    ASRT(Count()==0);
    this->m_number = old.m_number;
    this->m_closed = old.m_closed;
    if (old.IsBox()) {
        this->ResetBubble();
        this->m_box = old.m_box;
    }
    if (old.IsBSEG()) {
        CopyKnots(static_cast<const BezierSegment&>(old));
    } else if (old.IsLSEG()) {
        seg_pnt_fnc::AllocPnts(m_pntp, 2);
        for (int i = 0; i < 2; i++) {
            PntP<T>& p = m_pntp.GetM(i);
            p.m_pos = i == 0 ? old.StartCP() : old.EndCP();
            p.m_pnt = old.Pnt(i);
            p.m_duv = old.Uv(i);
            p.m_remap = -1;
        }
        old.CopyKnot(m_U);
    } else {
        // A Bezier segment has no weights to hold a NURBS segment's.
        ASRT(old.IsNSEG());
        ASRT(false);
    }
    if (detach)
        ResetPntI();
}

template <class T>
void BezierSegment<T>::Reset()
{
    // The knots and the arc-length table stay.
    this->m_number = -1;
    this->m_box.Reset();
    this->ResetBubble();
    m_pntp.m_count = 0;
}

// The link to the point store

template <class T>
void BezierSegment<T>::RefreshNewPnt(Points<T>& store)
{
    store.RefreshNewPnt(m_pntp, this->m_closed ? m_U.Degree() : 0);
}

template <class T>
void BezierSegment<T>::RefreshPos(const Points<T>& store)
{
    // This kind's own step, called directly for every point.
    for (int i = 0; i < m_pntp.Count(); i++)
        BezierSegment::RefreshPosI(store, i);
}

template <class T>
void BezierSegment<T>::RefreshPosI(const Points<T>& store, int cpI)
{
    PntP<T>& p = m_pntp.GetM(cpI);
    p.m_pos = store.PntsArray().Get(p.Pnt()).m_pos;
}

template <class T>
void BezierSegment<T>::RefreshBox(const Points<T>& store)
{
    ASRT(m_pntp.Count()>=2);
    this->ResetBubble();
    this->m_box.Set(store, m_pntp);
}

template <class T>
void BezierSegment<T>::RefreshBox()
{
    ASRT(m_pntp.Count()>=2);
    this->m_box.SetEmpty();
    for (int i = 0; i < Count(); i++)
        this->m_box.AddPnt(CalcCP(i));
    this->ResetBubble();
}

template <class T>
void BezierSegment<T>::RefreshBoxFit()
{
    seg_pnt_fnc::SampleBoxFit(this->m_box, *this, m_U);
    this->ResetBubble();
}

template <class T>
void BezierSegment<T>::Remap(::Remap<T>& remap)
{
    Points<T>& to = remap.NewPnts();
    const DynamicArray<::Pnt<T>>& old_pnts = remap.OldPnts().PntsArray();
    for (int i = 0; i < Count(); i++)
        to.RemapP(m_pntp.GetM(i), remap.m_oldnew_pntI, old_pnts, Count());
}

template <class T>
void BezierSegment<T>::ResetPntI()
{
    for (int i = 0; i < Count(); i++) {
        m_pntp.GetM(i).m_remap = -1;
        m_pntp.GetM(i).m_pnt = -1;
    }
}

// Edits

template <class T>
bool BezierSegment<T>::ChangeKnot(const BKnot<T>& knot)
{
    return seg_pnt_fnc::ChangeKnot(m_U, knot, this->m_closed);
}

template <class T>
void BezierSegment<T>::Reverse()
{
    seg_pnt_fnc::Reverse(m_pntp, m_U);
}

template <class T>
void BezierSegment<T>::ShiftClosed(int spans)
{
    seg_pnt_fnc::ShiftClosed(m_pntp, m_U, spans);
}

template <class T>
void BezierSegment<T>::Flatten2D()
{
    ASRT(!this->IsPnt());
    for (int i = 0; i < Count(); i++)
        m_pntp.GetM(i).m_pos.z = T(0);
    if (this->IsBox()) {
        this->ResetBubble();
        this->m_box.m_min.z = T(0);
        this->m_box.m_max.z = T(0);
    }
}

template <class T>
void BezierSegment<T>::ChangeWeight(int, T)
{
    ASRT(false);
}

template <class T>
void BezierSegment<T>::Move(const Vec3<T>&)
{
    ASRT(false && "TODO");
}

template <class T>
void BezierSegment<T>::Move2D(const Vec2<T>&)
{
    ASRT(false && "TODO");
}

template <class T>
void BezierSegment<T>::Scale2D(const Vec2<T>&)
{
    ASRT(false && "TODO");
}

template <class T>
void BezierSegment<T>::RotateAcw2D(T)
{
    ASRT(false && "TODO");
}

template <class T>
BaseSegment<T>* BezierSegment<T>::Crop(T, T) const
{
    ASRT(false && "TODO");
    return nullptr;
}

// Evaluation

template <class T>
Vec3<T> BezierSegment<T>::CalcPnt(T t) const
{
    SegBasis<T> b;
    SegBasis<T>::CalcBasis(b, m_U, t);
    T x = T(0), y = T(0), z = T(0);
    for (int k = 0; k <= b.m_degree; k++) {
        const Vec3<T>& q = m_pntp.Get(b.m_first_cp + k).m_pos;
        const T N = b.m_array[k];
        x += N * q.x;
        y += N * q.y;
        z += N * q.z;
    }
    return Vec3<T>(x, y, z);
}

template <class T>
Vec3<T> BezierSegment<T>::CalcPntAtCp(const ElemPos& pos) const
{
    return CalcPnt(m_U.CalcCpPeakT(pos.EdgPntI, this->m_closed));
}

template <class T>
Vec3<T> BezierSegment<T>::CalcTan(T t) const
{
    Vec3<T> d = CalcPntDer1(t).m_norm;
    d.Normalize();
    return d;
}

template <class T>
BRay<T> BezierSegment<T>::CalcRay(T t) const
{
    BRay<T> ray = CalcPntDer1(t);
    ray.m_norm.Normalize();
    return ray;
}

template <class T>
BRay<T> BezierSegment<T>::CalcPntDer1(T t) const
{
    SegBasisDer1<T> b;
    SegBasis<T>::CalcBasisDer1(b, m_U, t);
    StaticArray<Vec3<T>, 2> res;
    EvalBasisPnt(b, res, m_pntp);
    return BRay<T>(res.Get(0), res.Get(1));
}

template <class T>
BRay<T> BezierSegment<T>::CalcPntDer2(T t) const
{
    SegBasisDer2<T> b;
    SegBasis<T>::CalcBasisDer2(b, m_U, t);
    StaticArray<Vec3<T>, 3> res;
    EvalBasisPntDer2(b, res, m_pntp);
    return BRay<T>(res.Get(0), res.Get(2));
}

template <class T>
void BezierSegment<T>::CopyKnot(BKnot<T>& out) const
{
    seg_pnt_fnc::CopyKnotVector(out, m_U);
}

// Near points

template <class T>
bool BezierSegment<T>::CalcNearPnt(SegCut<T>& near, const Vec3<T>& p, T dmax, T tol) const
{
    return CalcNearPntIterBezier(near, p, *this, dmax, tol);
}

template <class T>
bool BezierSegment<T>::CalcNearPntRange(SegCut<T>& near, const Vec3<T>& p, T t0, T t1, T dmax) const
{
    return IterateSegPntFnc(near, p, *this, t0, t1, dmax);
}

template <class T>
bool BezierSegment<T>::CalcNearRay(SegCut<T>& near, const BRay<T>& ray, T dmax, T tol) const
{
    return CalcNearRayIterBezier(near, ray, *this, dmax, tol);
}

template <class T>
bool BezierSegment<T>::CalcNearPntAxis(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T dmax, T tol) const
{
    return CalcNearPntAxisIterBezier(near, p, *this, axis, dmax, tol);
}

template <class T>
bool BezierSegment<T>::CalcNearPntAxisRange(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T t0, T t1, T dmax) const
{
    return IterateSegPntAxisFnc(near, p, *this, axis, t0, t1, dmax);
}

template <class T>
bool BezierSegment<T>::CalcNearTan(Container<SegCut<T>>&, const Vec3<T>&, const BRay<T>&, e_PAxis) const
{
    ASRT(false && "TODO");
    return false;
}

template <class T>
bool BezierSegment<T>::CalcNearPerp(Container<SegCut<T>>&, const Vec3<T>&, const BRay<T>&, e_PAxis) const
{
    ASRT(false && "TODO");
    return false;
}

// Lengths

template <class T>
T BezierSegment<T>::CalcIsoLength() const
{
    return SEG::CalcIsoLength(*this, m_U);
}

// Hash and tests

template <class T>
void BezierSegment<T>::CalcHash(std::uint32_t& hash) const
{
    for (int i = 0; i < Count(); i++) {
        const Vec3<T>& p = m_pntp.Get(i).m_pos;
        this->HashAdd(hash, p.x);
        this->HashAdd(hash, p.y);
        this->HashAdd(hash, p.z);
    }
}

template <class T>
bool BezierSegment<T>::IsNan() const
{
    for (int i = 0; i < Count(); i++) {
        const Vec3<T>& p = m_pntp.Get(i).m_pos;
        if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z))
            return true;
    }
    return false;
}

template <class T>
bool BezierSegment<T>::IsClosedPnt() const
{
    return seg_pnt_fnc::IsClosedPnt(m_pntp);
}

template <class T>
bool BezierSegment<T>::IsNormalized() const
{
    return StartT() == T(0) && EndT() == T(1);
}

template <class T>
bool BezierSegment<T>::IsArc(T) const
{
    return false;
}

template <class T>
bool BezierSegment<T>::IsSingularPnt() const
{
    return seg_pnt_fnc::IsSingularPnt(m_pntp);
}

template <class T>
bool BezierSegment<T>::IsSingularPnt(int pntI) const
{
    return seg_pnt_fnc::IsSingularPnt(m_pntp, pntI);
}

template <class T>
bool BezierSegment<T>::IsSingularP(T tol) const
{
    ASRT(!this->IsPnt());
    if (Count() < 2)
        return true;
    const Vec3<T>& p0 = m_pntp.Get(0).m_pos;
    for (int i = 1; i < Count(); i++)
        if ((m_pntp.Get(i).m_pos - p0).Length() > tol)
            return false;
    return true;
}

template <class T>
bool BezierSegment<T>::IsOffsetParamValid(int, const CSys<T>*, T, T) const
{
    ASRT(false);
    return false;
}

template <class T>
bool BezierSegment<T>::IsOffsetSubSegValid(DynamicArray<bool>&, const DynamicArray<T>&, int, const CSys<T>*, T) const
{
    ASRT(false);
    return false;
}

template <class T>
bool BezierSegment<T>::IsEqual(const BaseSegment<T>& other) const
{
    if (this->SegType() != other.SegType() || this->m_closed != other.m_closed)
        return false;
    const BezierSegment& b = static_cast<const BezierSegment&>(other);
    if (!m_pntp.IsEqual(b.m_pntp) || m_U.Count() != b.m_U.Count())
        return false;
    for (int i = 0; i < m_U.Count(); i++)
        if (!(m_U.Get(i) == b.m_U.Get(i)))
            return false;
    return m_U.Degree() == b.m_U.Degree();
}

// Stream

template <class T>
bool BezierSegment<T>::Import(MemBlockReader& reader, double)
{
    return seg_pnt_fnc::ImportRecord<PntP<T>, T, false>(reader, m_pntp, m_U);
}

template <class T>
bool BezierSegment<T>::Export(MemBlockWriter& writer) const
{
    if (!this->IsRecordRefs(m_pntp, Count()))
        return false;
    return seg_pnt_fnc::ExportRecord<PntP<T>, T, false>(writer, m_pntp, m_U);
}

template <class T>
void BezierSegment<T>::ToStr(DynamicString<char>& text) const
{
    text.AddPrintf(16, "[%d]", Count());
    for (int i = 0; i < Count(); i++)
        text.AddPrintf(16, " %d", m_pntp.Get(i).Pnt());
    DynamicString<char> knots;
    m_U.ToStr(knots);
    text.AddString(knots);
}

// Accessors

template <class T>
int BezierSegment<T>::PntCountLast(bool with_last) const
{
    if (this->m_closed)
        return Count() - m_U.Degree();
    return with_last ? Count() : Count() - 1;
}

template <class T>
void* BezierSegment<T>::operator new(std::size_t size)
{
    return BlockCache<sizeof(BezierSegment), 16384>::Take(size);
}

template <class T>
void BezierSegment<T>::operator delete(void* p, std::size_t size) noexcept
{
    BlockCache<sizeof(BezierSegment), 16384>::Give(p, size);
}

template class BezierSegment<double>;
template class BezierSegment<float>;

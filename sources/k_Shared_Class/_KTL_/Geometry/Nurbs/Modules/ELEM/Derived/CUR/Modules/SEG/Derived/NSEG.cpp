#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/IterSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/OffsetSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegPntFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegTanPerp.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

// Construction

template <class T>
NurbsSegment<T>::NurbsSegment(const ObjectArray<PntPw<T>>& pw, const BKnot<T>& knot)
{
    seg_pnt_fnc::AppendPnts(m_pw, pw, 0, pw.Count());
    seg_pnt_fnc::CopyKnotVector(m_U, knot);
    RefreshClosed();
    RefreshBox();
}

template <class T>
NurbsSegment<T>::NurbsSegment(const Vec3<T>& A, const Vec3<T>& B, int iA, int iB)
    requires std::is_same_v<T, double>
{
    AllocPwLine(A, B, iA, iB);
}

template <class T>
NurbsSegment<T>::NurbsSegment(const Points<T>& store, int iA, int iB)
    requires std::is_same_v<T, double>
{
    AllocPwLine(store.PntsArray().Get(iA).m_pos, store.PntsArray().Get(iB).m_pos, iA, iB);
}

namespace {

// The references of an empty segment from a list of n points: set(i, ref)
// allocates reference i at its position, weight(i) gives its weight (0 or
// below counts as 1). Closed only with at least degree points, the first
// p points then repeated at the end; degree min(degree, n - 1), default
// knots, the bubble unset. The box is the caller's.
template <class T, class Set, class Weight>
void AllocPwList(NurbsSegment<T>& seg, int n, Set set, Weight weight, int degree, bool closed)
{
    seg.m_closed = closed && n >= degree;
    const int p = std::min(degree, n - 1);
    const int overlap = seg.m_closed ? p : 0;
    seg_pnt_fnc::AllocPnts(seg.m_pw, n + overlap);
    for (int i = 0; i < n; i++) {
        PntPw<T>& ref = seg.m_pw.GetM(i);
        set(i, ref);
        const T w = weight(i) > T(0) ? weight(i) : T(1);
        const Vec3<T> pos = ref.Pos();
        ref.m_posw = Vec4<T>(pos.x * w, pos.y * w, pos.z * w, w);
    }
    for (int i = 0; i < overlap; i++)
        seg.m_pw.GetM(n + i) = seg.m_pw.Get(i);
    seg.m_U.AllocDefKnot(p, seg.m_closed, n + overlap);
    seg.ResetBubble();
}

} // namespace

template <class T>
NurbsSegment<T>::NurbsSegment(const Points<T>& store, const DynamicArray<int>& segpntI,
                              const DynamicArray<T>& segpnt_weight, int degree, bool closed)
{
    ASRT(segpntI.Count()==segpnt_weight.Count());
    AllocPwList(
        *this, segpntI.Count(),
        [&](int i, PntPw<T>& ref) { ref.Alloc(store.PntsArray().Get(segpntI.Get(i)).m_pos, segpntI.Get(i)); },
        [&](int i) { return segpnt_weight.Get(i); }, degree, closed);
    this->m_box.SetFromPntIndices(store, segpntI);
}

template <class T>
void NurbsSegment<T>::AllocSeg(const DynamicArray<Vec3<T>>& pnts, const DynamicArray<T>* weights, int degree,
                               bool closed)
{
    ASRT(!Count());
    AllocPwList(
        *this, pnts.Count(), [&](int i, PntPw<T>& ref) { ref.Alloc(pnts.Get(i), -1); },
        [&](int i) { return weights ? weights->Get(i) : T(1); }, degree, closed);
    this->m_box.Set(pnts);
}

template <class T>
NurbsSegment<T>* NurbsSegment<T>::NewLineSeg(const Vec3<T>& p, const Vec3<T>& d, T l)
{
    NurbsSegment* seg = new NurbsSegment();
    seg->AllocPwLine(p, p + d * l, -1, -1);
    return seg;
}

template <class T>
void NurbsSegment<T>::AllocPwLine(const Vec3<T>& A, const Vec3<T>& B, int iA, int iB)
{
    seg_pnt_fnc::AllocPnts(m_pw, 2);
    m_pw.GetM(0).Alloc(A, iA);
    m_pw.GetM(1).Alloc(B, iB);
    m_U.AllocDefKnot(1, false, 2);
    RefreshBox();
}

template <class T>
NurbsSegment<T>::~NurbsSegment()
{
    seg_pnt_fnc::GiveArrays(m_pw, m_U);
}

template <class T>
void NurbsSegment<T>::AllocLine(const PRef<T>& p0, const PRef<T>& p1)
{
    AllocLineT(p0, p1, T(0), T(1));
}

template <class T>
void NurbsSegment<T>::AllocLineT(const PRef<T>& p0, const PRef<T>& p1, T startT, T endT)
{
    seg_pnt_fnc::AllocPnts(m_pw, 2);
    m_pw.GetM(0).Alloc(p0.Pos(), p0.Pnt());
    m_pw.GetM(1).Alloc(p1.Pos(), p1.Pnt());
    m_U.Reset();
    m_U.AllocLineKnot(startT, endT);
    RefreshBox();
}

template <class T>
void NurbsSegment<T>::AllocLinePos(const Vec3<T>& a, const Vec3<T>& b)
{
    seg_pnt_fnc::AllocPnts(m_pw, 2);
    m_pw.GetM(0).Alloc(a, -1);
    m_pw.GetM(1).Alloc(b, -1);
    m_U.Reset();
    // The default knots of an open line, 0 0 1 1, without their check.
    m_U.AllocLineKnot(T(0), T(1));
    RefreshBox();
}

template <class T>
void NurbsSegment<T>::AllocOffsetIsoSegCS(int side, const BaseSegment<T>& src, const CSys<T>* cs, T dist)
{
    offset_seg_fnc::AllocOffsetIsoSegCS(*this, side, src, cs, dist);
}

template <class T>
void NurbsSegment<T>::AllocP(int count)
{
    ASRT(m_pw.IsEmpty());
    seg_pnt_fnc::AllocPnts(m_pw, count);
}

template <class T>
void NurbsSegment<T>::AllocIntrP(const BaseSegment<T>& src, const Interval& intr)
{
    ASRT(m_pw.IsEmpty());
    ASRT(src.IsNSEG());
    const NurbsSegment& s = static_cast<const NurbsSegment&>(src);
    ASRT(intr.StartI()>=0 && intr.StartI()<s.Count());
    seg_pnt_fnc::AppendPnts(m_pw, s.m_pw, intr.StartI(), intr.Size());
}

template <class T>
void NurbsSegment<T>::CopyKnots(const NurbsSegment& src)
{
    m_pw.m_count = 0;
    seg_pnt_fnc::AppendPnts(m_pw, src.m_pw, 0, src.Count());
    seg_pnt_fnc::CopyKnotVector(m_U, src.m_U);
}

template <class T>
void NurbsSegment<T>::AllocPwFromKnot(const Points<T>& store, int pntI, const BKnot<T>& knot)
{
    const Vec3<T>& pos = seg_pnt_fnc::AllocPntsFromKnot(m_pw, m_U, store, pntI, knot);
    this->ResetBubble();
    this->m_box.Set2Pnt(pos, pos);
    RefreshClosed();
}

// New segments

template <class T>
BaseSegment<T>* NurbsSegment<T>::Clone() const
{
    NurbsSegment* seg = new NurbsSegment();
    seg->Copy(*this, false);
    return seg;
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneNoPnt() const
{
    NurbsSegment* seg = new NurbsSegment();
    seg->Copy(*this, true);
    return seg;
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::ClonePnts(const Points<T>& store, int pntI) const
{
    NurbsSegment* seg = new NurbsSegment();
    seg->AllocPwFromKnot(store, pntI, m_U);
    if (this->m_number >= 0)
        seg->m_number = this->m_number;
    return seg;
}

template <class T>
template <class F>
NurbsSegment<T>* NurbsSegment<T>::CloneMapped(F f) const
{
    NurbsSegment* seg = new NurbsSegment();
    seg->m_closed = this->m_closed;
    const int n = Count();
    seg_pnt_fnc::AllocPnts(seg->m_pw, n);
    for (int i = 0; i < n; i++) {
        const T w = Weight(i);
        const Vec3<T> q = f(CalcCP(i));
        seg->m_pw.GetM(i).m_posw = Vec4<T>(q.x * w, q.y * w, q.z * w, w);
    }
    seg_pnt_fnc::CopyKnotVector(seg->m_U, m_U);
    return seg;
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneMove(const Vec3<T>& dir, T dist) const
{
    const Vec3<T> d = dir * dist;
    return CloneMapped([&](const Vec3<T>& p) { return p + d; });
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneProject(const CSys<T>& cs) const
{
    const Vec3<T>& k = cs.m_k;
    const T kk = k.Dot(k);
    return CloneMapped([&](const Vec3<T>& p) {
        if (kk == T(0))
            return p;
        return p + k * (-(k.Dot(p - cs.m_o)) / kk);
    });
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneProject(const Vec3<T>& dir, const CSys<T>& cs) const
{
    return CloneMapped([&](const Vec3<T>& p) {
        Vec3<T> out = p;
        cs.IntersectRayPlaneOrProject(BRay<T>(p, dir), out);
        return out;
    });
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneWorldToCs(const CSys<T>& cs) const
{
    NurbsSegment* seg = CloneMapped([&](const Vec3<T>& p) { return cs.CalcPntWorldToCs3(p); });
    seg->RefreshBox();
    return seg;
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneCsToWorld(const CSys<T>& cs) const
{
    NurbsSegment* seg =
        CloneMapped([&](const Vec3<T>& p) { return cs.m_o + cs.m_i * p.x + cs.m_j * p.y + cs.m_k * p.z; });
    seg->RefreshBox();
    return seg;
}

// Control points one by one moved so that the curve at their peak
// parameters reaches the pushed rays, in passes until they stop helping.
template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneExtrude(const DynamicArray<BRay<T>>& rays, T dist) const
{
    NurbsSegment* E = static_cast<NurbsSegment*>(CloneNoPnt());
    const bool closed = this->m_closed;
    DynamicArray<T> ts;
    m_U.CalcCpDivT(ts, 1, closed, closed);
    const int count = ts.Count();
    DynamicArray<Vec3<T>> targets;
    targets.ReAllocArrayMem(count);
    IdxItemArray<T> items;
    items.AllocItems(count);
    for (int i = 0; i < count; i++) {
        const BRay<T>& r = rays.Get(Pnt(i));
        targets.AddFastToArray(r.m_pnt + r.m_norm * dist);
        items.SetItem(i, i, ts.Get(i));
    }
    const auto step = [&](int i) { return ReposCP(*E, targets.Get(i), items.Get(i), count); };
    constexpr int kPasses = 64;
    T bound = std::numeric_limits<T>::max();
    if (closed) {
        for (int pass = 0; pass < kPasses; pass++) {
            T sum = T(0);
            for (int i = 0; i < count; i++)
                sum += step(i);
            if (!(sum < bound))
                break;
            bound = sum;
        }
    } else if (count > 0) {
        step(0);
        step(count - 1);
        for (int pass = 0; pass < kPasses; pass++) {
            T sum = T(0);
            for (int i = 1; i < count - 1; i++)
                sum += step(i);
            if (!(sum < bound))
                break;
            bound = sum;
        }
    }
    E->RefreshClosed();
    E->RefreshBox();
    return E;
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneInsertKnot(const DynamicArray<T>& knots) const
{
    NurbsSegment* seg = static_cast<NurbsSegment*>(Clone());
    InsertCurvKnotsFnc(seg->m_pw, seg->m_U, knots, knots.Count());
    return seg;
}

template <class T>
BaseSegment<T>* NurbsSegment<T>::CloneRemoveKnot(const DynamicArray<int>& removeI) const
{
    ASRT(removeI.IsSorted());
    NurbsSegment* seg = static_cast<NurbsSegment*>(Clone());
    RemoveCurvKnotsFnc(seg->m_pw, seg->m_U, removeI);
    return seg;
}

template <class T>
void NurbsSegment<T>::Copy(const BaseSegment<T>& src, bool detach)
{
    ASRT(Count()==0);
    this->m_number = src.m_number;
    this->m_closed = src.m_closed;
    if (src.IsBox()) {
        this->ResetBubble();
        this->m_box = src.m_box;
    }
    if (src.IsNSEG()) {
        CopyKnots(static_cast<const NurbsSegment&>(src));
    } else {
        const int n = src.Count();
        ::ReAllocObjArray(m_pw.m_array, n, m_pw.m_count, m_pw.m_count_mem);
        for (int i = 0; i < n; i++) {
            PntPw<T>& p = m_pw.GetM(i);
            p.m_pnt = src.Pnt(i);
            p.m_posw = src.CalcCPw(i);
            p.m_duv = src.Uv(i);
            p.m_remap = -1;
        }
        src.CopyKnot(m_U);
    }
    if (detach)
        ResetPntI();
}

template <class T>
void NurbsSegment<T>::AllocLenLike(const NurbsSegment& measured, T tol)
{
    // The table holds points the curve computes: the same knots and weighted
    // points give the same ones.
    auto same = [](const void* a, const void* b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; };
    bool alike = m_U.m_p == measured.m_U.m_p && m_U.Count() == measured.m_U.Count() &&
                 m_pw.Count() == measured.m_pw.Count() &&
                 (m_U.Count() == 0 || same(m_U.m_array, measured.m_U.m_array, sizeof(T) * m_U.Count()));
    for (int i = 0; alike && i < m_pw.Count(); i++)
        alike = same(&m_pw.Get(i).m_posw, &measured.m_pw.Get(i).m_posw, sizeof(Vec4<T>));
    if (!alike || !LenArc<T>::CopyLen(m_lenarc, measured.m_lenarc, tol))
        AllocLen(tol);
}

template <class T>
void NurbsSegment<T>::Reset()
{
    this->m_number = -1;
    this->m_box.Reset();
    this->ResetBubble();
    m_pw.m_count = 0;
    m_U.Reset();
    m_U.m_p = 0;
    m_lenarc.DeleteItems();
}

// The link to the point store

template <class T>
void NurbsSegment<T>::RefreshNewPnt(Points<T>& store)
{
    store.RefreshNewPnt(m_pw, this->m_closed ? m_U.Degree() : 0);
}

template <class T>
void NurbsSegment<T>::RefreshPos(const Points<T>& store)
{
    // This kind's own step, called directly for every point.
    for (int i = 0; i < m_pw.Count(); i++)
        NurbsSegment::RefreshPosI(store, i);
}

template <class T>
void NurbsSegment<T>::RefreshPosI(const Points<T>& store, int cpI)
{
    PntPw<T>& p = m_pw.GetM(cpI);
    p.ChangePos(store.PntsArray().Get(p.Pnt()).m_pos);
}

template <class T>
void NurbsSegment<T>::RefreshBox(const Points<T>& store)
{
    ASRT(m_pw.Count()>=2);
    this->ResetBubble();
    this->m_box.Set(store, m_pw);
}

template <class T>
void NurbsSegment<T>::RefreshBox()
{
    ASRT(m_pw.Count()>=2);
    // CalcCP of every point, without the virtual calls; a line's two, the
    // box of most segments made, at once.
    const PntPw<T>* pw = m_pw.m_array;
    if (m_pw.Count() == 2) {
        this->m_box.SetEmptyAdd2Pnt(pw[0].PntPw<T>::Pos(), pw[1].PntPw<T>::Pos());
    } else {
        this->m_box.SetEmpty();
        for (int i = 0; i < m_pw.Count(); i++)
            this->m_box.AddPnt(pw[i].PntPw<T>::Pos());
    }
    this->ResetBubble();
}

template <class T>
void NurbsSegment<T>::RefreshBoxFit()
{
    seg_pnt_fnc::SampleBoxFit(this->m_box, *this, m_U);
    this->ResetBubble();
}

template <class T>
void NurbsSegment<T>::Remap(::Remap<T>& remap)
{
    Points<T>& to = remap.NewPnts();
    const DynamicArray<::Pnt<T>>& old_pnts = remap.OldPnts().PntsArray();
    for (int i = 0; i < Count(); i++)
        to.RemapP(m_pw.GetM(i), remap.m_oldnew_pntI, old_pnts, Count());
}

template <class T>
void NurbsSegment<T>::ResetPntI()
{
    for (int i = 0; i < Count(); i++) {
        m_pw.GetM(i).m_remap = -1;
        m_pw.GetM(i).m_pnt = -1;
    }
}

// Edits

template <class T>
bool NurbsSegment<T>::ChangeKnot(const BKnot<T>& knot)
{
    return seg_pnt_fnc::ChangeKnot(m_U, knot, this->m_closed);
}

template <class T>
void NurbsSegment<T>::Reverse()
{
    seg_pnt_fnc::Reverse(m_pw, m_U);
}

template <class T>
void NurbsSegment<T>::ShiftClosed(int spans)
{
    seg_pnt_fnc::ShiftClosed(m_pw, m_U, spans);
}

template <class T>
void NurbsSegment<T>::Flatten2D()
{
    ASRT(!this->IsPnt());
    for (int i = 0; i < Count(); i++)
        m_pw.GetM(i).m_posw.z = T(0);
    if (this->IsBox()) {
        this->ResetBubble();
        this->m_box.m_min.z = T(0);
        this->m_box.m_max.z = T(0);
    }
}

template <class T>
int NurbsSegment<T>::DragFootPntWght(const Vec3<T>& pnt, e_PAxis axis, T t)
{
    const int n = Count();
    // A line has no dominant control point to weigh.
    if (n < 3 || m_U.Degree() < 2)
        return -1;
    const Vec3<T> C = CalcPnt(t);
    SegBasis<T> b;
    SegBasis<T>::CalcBasis(b, m_U, t);
    Vec4<T> R;
    SegBasis<T>::CalcRationalBasis(b, R, *this);
    const int j = b.CalcNodesI(n, R);
    const int k = b.m_first_cp + j;
    const Vec3<T> P = CalcCP(k);
    const T L = (P - C).Length();
    Vec3<T> dir = P - C;
    if (L > T(0))
        dir = dir / L;
    else
        dir = Vec3<T>();
    const T f = BRay<T>(C, dir).CalcFootT(pnt, axis);
    const double dd = std::fmin(static_cast<double>(L) - 1e-10, static_cast<double>(f));
    const T d = T(dd);
    const T alpha = T(1) + d / ((L - d) * R[j]);
    T w = Weight(k) * alpha;
    if (w < T(0))
        w = T(0);
    // The repeats of a closed segment sit N places away; free points are
    // matched by position, not by their common index -1.
    const int N = n - m_U.Degree();
    const int cand[3] = {k, k - N, k + N};
    const int count = this->m_closed ? 3 : 1;
    for (int c = 0; c < count; c++) {
        const int i = cand[c];
        if (i >= 0 && i < n)
            ChangeWeight(i, w);
    }
    return k;
}

template <class T>
void NurbsSegment<T>::Move(const Vec3<T>& v)
{
    for (int i = 0; i < Count(); i++)
        m_pw.GetM(i).MovePos(v);
    if (this->IsBox()) {
        this->ResetBubble();
        this->m_box.m_min += v;
        this->m_box.m_max += v;
    }
}

template <class T>
void NurbsSegment<T>::Move2D(const Vec2<T>& v)
{
    Move(Vec3<T>(v.x, v.y, T(0)));
}

template <class T>
void NurbsSegment<T>::Scale2D(const Vec2<T>& s)
{
    for (int i = 0; i < Count(); i++) {
        Vec4<T>& h = m_pw.GetM(i).m_posw;
        h.x *= s.x;
        h.y *= s.y;
    }
    if (!this->IsBox())
        return;
    this->ResetBubble();
    BBox<T>& box = this->m_box;
    box.m_min.x *= s.x;
    box.m_max.x *= s.x;
    box.m_min.y *= s.y;
    box.m_max.y *= s.y;
    // A mirroring factor turns the corners over; the box keeps its minimum below its maximum.
    if (s.x < 0)
        std::swap(box.m_min.x, box.m_max.x);
    if (s.y < 0)
        std::swap(box.m_min.y, box.m_max.y);
}

template <class T>
void NurbsSegment<T>::RotateAcw2D(T angle)
{
    const T c = std::cos(angle);
    const T s = std::sin(angle);
    for (int i = 0; i < Count(); i++) {
        PntPw<T>& p = m_pw.GetM(i);
        const Vec3<T> q = p.Pos();
        p.ChangePos(Vec3<T>(c * q.x - s * q.y, s * q.x + c * q.y, q.z));
    }
    if (this->IsBox())
        RefreshBox();
}

// The piece between t0 and t1: both raised to full multiplicity, the ends
// clamped, then the points and knots between the two runs kept.
template <class T>
BaseSegment<T>* NurbsSegment<T>::Crop(T t0, T t1) const
{
    if (t0 > t1)
        return nullptr;
    const int p = m_U.Degree();
    const int C = m_U.Count();
    if (t0 < m_U.Get(p))
        t0 = m_U.Get(p);
    t1 = std::min(m_U.Get(C - p - 1), t1);
    // An empty piece after the clamping has no curve to keep.
    if (!(t0 < t1))
        return nullptr;
    DynamicArray<T> params;
    params.ReAllocArrayMem(2);
    params.AddFastToArray(t0);
    params.AddFastToArray(t1);
    KnotInsert<T> X;
    X.AddKinks(m_U, params);
    NurbsSegment* E = InsertKnotsCloneLegacy(*this, X, false);
    if (E == nullptr) {
        E = new NurbsSegment();
        E->CopyKnots(*this);
        if (this->m_number >= 0)
            E->m_number = this->m_number;
    }
    DynamicArray<int> kink_startI;
    const BKnot<T>& K = E->m_U;
    seg_pnt_fnc::CalcKinkStartI(kink_startI, K);
    ASRT(kink_startI.Count()>=2);
    for (int j = 0; j + 1 < kink_startI.Count(); j++) {
        const int a = kink_startI.Get(j);
        const int b = kink_startI.Get(j + 1);
        if (K.Get(a) == t0 && K.Get(b) == t1) {
            ::CropIntervalArray(E->m_pw, a, b - a);
            ::CropIntervalArray(E->m_U, a, b - a + p + 1);
            break;
        }
    }
    E->RefreshBox();
    return E;
}

// Evaluation

template <class T>
Vec3<T> NurbsSegment<T>::CalcPnt(T t) const
{
    SegBasis<T> b;
    SegBasis<T>::CalcBasis(b, m_U, t);
    Vec3<T> out;
    EvalBasisPntW(b, out, m_pw);
    return out;
}

template <class T>
Vec3<T> NurbsSegment<T>::CalcPntAtCp(const ElemPos& pos) const
{
    return CalcPnt(m_U.CalcCpPeakT(pos.EdgPntI, this->m_closed));
}

template <class T>
Vec3<T> NurbsSegment<T>::CalcTan(T t) const
{
    StaticArray<Vec3<T>, 4> A;
    StaticArray<T, 4> w;
    CalcHomDerivs(1, t, A, w);
    const Vec3<T> C = A.Get(0) / w.Get(0);
    Vec3<T> D = (A.Get(1) - C * w.Get(1)) / w.Get(0);
    D.Normalize();
    return D;
}

template <class T>
BRay<T> NurbsSegment<T>::CalcRay(T t) const
{
    BRay<T> ray = CalcPntDer1(t);
    ray.m_norm.Normalize();
    return ray;
}

template <class T>
BRay<T> NurbsSegment<T>::CalcPntDer1(T t) const
{
    SegBasisDer1<T> b;
    SegBasis<T>::CalcBasisDer1(b, m_U, t);
    StaticArray<Vec3<T>, 2> res;
    EvalBasisPntWDer(b, res, m_pw);
    return BRay<T>(res.Get(0), res.Get(1));
}

template <class T>
BRay<T> NurbsSegment<T>::CalcPntDer2(T t) const
{
    SegBasisDer2<T> b;
    SegBasis<T>::CalcBasisDer2(b, m_U, t);
    StaticArray<Vec3<T>, 3> res;
    EvalBasisPntWDer2(b, res, m_pw);
    return BRay<T>(res.Get(0), res.Get(2));
}

template <class T>
void NurbsSegment<T>::CopyKnot(BKnot<T>& out) const
{
    seg_pnt_fnc::CopyKnotVector(out, m_U);
}

// Near points

template <class T>
bool NurbsSegment<T>::CalcNearPnt(SegCut<T>& near, const Vec3<T>& p, T dmax, T tol) const
{
    return CalcNearestT(near, p, *this, dmax, tol);
}

template <class T>
bool NurbsSegment<T>::CalcNearPntRange(SegCut<T>& near, const Vec3<T>& p, T t0, T t1, T dmax) const
{
    return IterateSegPntFnc(near, p, *this, t0, t1, dmax);
}

template <class T>
bool NurbsSegment<T>::CalcNearRay(SegCut<T>& near, const BRay<T>& ray, T dmax, T tol) const
{
    return CalcNearestRayT(near, ray, *this, dmax, tol);
}

template <class T>
bool NurbsSegment<T>::CalcNearPntAxis(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T dmax, T tol) const
{
    return CalcNearestAxisT(near, p, *this, axis, dmax, tol);
}

template <class T>
bool NurbsSegment<T>::CalcNearPntAxisRange(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T t0, T t1, T dmax) const
{
    return IterateSegPntAxisFnc(near, p, *this, axis, t0, t1, dmax);
}

template <class T>
bool NurbsSegment<T>::CalcNearTan(Container<SegCut<T>>& out, const Vec3<T>& p, const BRay<T>&, e_PAxis axis) const
{
    return CalcNearTanList(*this, out, p, axis);
}

template <class T>
bool NurbsSegment<T>::CalcNearPerp(Container<SegCut<T>>& out, const Vec3<T>& p, const BRay<T>&, e_PAxis axis) const
{
    return CalcNearPerpList(*this, out, p, axis);
}

// Lengths

template <class T>
T NurbsSegment<T>::CalcIsoLength() const
{
    return SEG::CalcIsoLength(*this, m_U);
}

// Hash and tests

template <class T>
void NurbsSegment<T>::CalcHash(std::uint32_t& hash) const
{
    for (int i = 0; i < Count(); i++) {
        const Vec4<T>& h = m_pw.Get(i).m_posw;
        this->HashAdd(hash, h.x);
        this->HashAdd(hash, h.y);
        this->HashAdd(hash, h.z);
        this->HashAdd(hash, h.w);
    }
}

template <class T>
bool NurbsSegment<T>::IsNan() const
{
    for (int i = 0; i < Count(); i++) {
        const Vec4<T>& h = m_pw.Get(i).m_posw;
        if (std::isnan(h.x) || std::isnan(h.y) || std::isnan(h.z) || std::isnan(h.w))
            return true;
    }
    return false;
}

template <class T>
bool NurbsSegment<T>::IsClosedPnt() const
{
    return seg_pnt_fnc::IsClosedPnt(m_pw);
}

template <class T>
bool NurbsSegment<T>::IsNormalized() const
{
    return StartT() == T(0) && EndT() == T(1);
}

template <class T>
bool NurbsSegment<T>::IsArc(T tol) const
{
    if (Count() != 3)
        return false;
    const Vec3<T> P0 = CalcCP(0), P1 = CalcCP(1), P2 = CalcCP(2);
    const T w0 = Weight(0), w1 = Weight(1), w2 = Weight(2);
    const Vec3<T> a = P2 - P0;
    const Vec3<T> b = P1 - P0;
    // Without two legs there is no angle to measure.
    if (a.Length() == T(0) || b.Length() == T(0))
        return false;
    if (std::fabs((P0 - P1).Length() - (P2 - P1).Length()) > tol)
        return false;
    if (std::fabs(w0 - w2) > tol)
        return false;
    T c = a.Dot(b) / (a.Length() * b.Length());
    c = c < T(-1) ? T(-1) : (c > T(1) ? T(1) : c);
    const T gamma = std::acos(c);
    return std::fabs(w1 / w0 - std::cos(gamma)) <= tol;
}

template <class T>
bool NurbsSegment<T>::IsSingularPnt() const
{
    return seg_pnt_fnc::IsSingularPnt(m_pw);
}

template <class T>
bool NurbsSegment<T>::IsSingularPnt(int pntI) const
{
    return seg_pnt_fnc::IsSingularPnt(m_pw, pntI);
}

template <class T>
bool NurbsSegment<T>::IsSingularP(T tol) const
{
    if (Count() < 2)
        return true;
    const Vec3<T> p0 = CalcCP(0);
    for (int i = 1; i < Count(); i++) {
        const Vec3<T> d = CalcCP(i) - p0;
        if (std::fabs(d.x) > tol || std::fabs(d.y) > tol || std::fabs(d.z) > tol)
            return false;
    }
    return true;
}

// Offsets: the steps live in the offset module.

template <class T>
T NurbsSegment<T>::CalcOffsetPntVelocityAcwCS(Vec2<T>& v, int side, const CSys<T>* cs, T t, T dist) const
{
    return offset_seg_fnc::CalcOffsetPntVelocityAcwCS(*this, v, side, cs, t, dist);
}

template <class T>
void NurbsSegment<T>::CalculateValidOffsetSubIntervals(Container<DynamicArray<T>>& runs,
                                                       const DynamicArray<T>& params, const DynamicArray<bool>& flags,
                                                       int side, const CSys<T>* cs, T dist) const
{
    offset_seg_fnc::CalculateValidOffsetSubIntervals(*this, runs, params, flags, side, cs, dist);
}

template <class T>
bool NurbsSegment<T>::IsOffsetParamValid(int side, const CSys<T>* cs, T t, T dist) const
{
    return offset_seg_fnc::IsOffsetParamValid(*this, side, cs, t, dist);
}

template <class T>
bool NurbsSegment<T>::IsOffsetSubSegValid(DynamicArray<bool>& flags, const DynamicArray<T>& params, int side,
                                          const CSys<T>* cs, T dist) const
{
    return offset_seg_fnc::IsOffsetSubSegValid(*this, flags, params, side, cs, dist);
}

template <class T>
bool NurbsSegment<T>::IsEqual(const BaseSegment<T>& other) const
{
    if (this->SegType() != other.SegType() || this->m_closed != other.m_closed)
        return false;
    const NurbsSegment& b = static_cast<const NurbsSegment&>(other);
    if (!IsEqualPw(m_pw, b.m_pw) || m_U.Count() != b.m_U.Count())
        return false;
    for (int i = 0; i < m_U.Count(); i++)
        if (!(m_U.Get(i) == b.m_U.Get(i)))
            return false;
    return m_U.Degree() == b.m_U.Degree();
}

// Stream

template <class T>
bool NurbsSegment<T>::Import(MemBlockReader& reader, double)
{
    return seg_pnt_fnc::ImportRecord<PntPw<T>, T, true>(reader, m_pw, m_U);
}

template <class T>
bool NurbsSegment<T>::Export(MemBlockWriter& writer) const
{
    if (!this->IsRecordRefs(m_pw, Count()))
        return false;
    return seg_pnt_fnc::ExportRecord<PntPw<T>, T, true>(writer, m_pw, m_U);
}

template <class T>
void NurbsSegment<T>::ToStr(DynamicString<char>& text) const
{
    AddPwText(text, m_pw);
    DynamicString<char> knots;
    m_U.ToStr(knots);
    text.AddString(knots);
}

// Accessors

template <class T>
int NurbsSegment<T>::PntCountLast(bool with_last) const
{
    if (this->m_closed)
        return Count() - m_U.Degree();
    return with_last ? Count() : Count() - 1;
}

template <class T>
void NurbsSegment<T>::ShiftPwUp(ObjectArray<PntPw<T>>& pw, int startI, int gap)
{
    const int n = pw.Count();
    for (int i = n - gap - 1; i >= startI; i--)
        pw.GetM(i + gap) = pw.Get(i);
}

template <class T>
bool IsEqualPw(const ObjectArray<PntPw<T>>& a, const ObjectArray<PntPw<T>>& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); i++) {
        const PntPw<T>& p = a.Get(i);
        const PntPw<T>& q = b.Get(i);
        // The index first: it is the read that checks the remap state.
        if (p.Pnt() != q.Pnt())
            return false;
        const Interval1D& pu = p.Uv();
        const Interval1D& qu = q.Uv();
        if (pu.m_startI != qu.m_startI || pu.m_count != qu.m_count)
            return false;
        const Vec4<T>& h = p.m_posw;
        const Vec4<T>& g = q.m_posw;
        if (!(h.x == g.x && h.y == g.y && h.z == g.z && h.w == g.w))
            return false;
    }
    return true;
}

template <class T>
void AddPwText(DynamicString<char>& text, const ObjectArray<PntPw<T>>& pw)
{
    if (pw.Count() == 0)
        return;
    text.Printf(16, "[%d]", pw.Count());
    for (int i = 0; i < pw.Count(); i++) {
        const PntPw<T>& p = pw.Get(i);
        const Vec4<T>& h = p.m_posw;
        // Room for four values of any size at two decimals.
        text.AddPrintf(4 * 320 + 24, "[%d:<%.2f,%.2f,%.2f,%.2f>]", p.Pnt(), double(h.x), double(h.y), double(h.z),
                       double(h.w));
    }
}

template bool IsEqualPw(const ObjectArray<PntPw<double>>&, const ObjectArray<PntPw<double>>&);
template bool IsEqualPw(const ObjectArray<PntPw<float>>&, const ObjectArray<PntPw<float>>&);
template void AddPwText(DynamicString<char>&, const ObjectArray<PntPw<double>>&);
template void AddPwText(DynamicString<char>&, const ObjectArray<PntPw<float>>&);

template <class T>
void* NurbsSegment<T>::operator new(std::size_t size)
{
    return BlockCache<sizeof(NurbsSegment), 16384>::Take(size);
}

template <class T>
void NurbsSegment<T>::operator delete(void* p, std::size_t size) noexcept
{
    BlockCache<sizeof(NurbsSegment), 16384>::Give(p, size);
}

template class NurbsSegment<double>;
template class NurbsSegment<float>;

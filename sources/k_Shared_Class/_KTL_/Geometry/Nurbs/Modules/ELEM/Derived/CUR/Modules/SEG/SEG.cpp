// The operations the segment base implements for every kind.
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

#include <cmath>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

// A list of this thread, one per type: emptied before each use, grown and
// never shrunk, freed with the thread. Drawing allocates nothing once it has
// grown, and threads may draw at once.
template <class A>
A& ThreadScratch()
{
    thread_local A list;
    list.Reset();
    return list;
}

// Bisects (t0, t1) while its end points p0, p1 lie farther apart than
// thresh, drawing each middle point, down to depth more levels, until left
// dots are spent or the parameters cannot be split further.
template <class T>
void DrawBisect(const BaseSegment<T>& seg, Viewport& vp, T t0, T t1, const Vec3<T>& p0, const Vec3<T>& p1,
                double thresh, int size, int colour, int depth, int& left)
{
    if (depth <= 0 || left <= 0 || !(double((p1 - p0).Length()) > thresh))
        return;
    const T tm = (t0 + t1) * T(0.5);
    if (!(tm > t0 && tm < t1))
        return;
    const Vec3<T> pm = seg.CalcPnt(tm);
    vp.DrawPnt(ToViewPnt(pm), size, colour);
    left--;
    DrawBisect(seg, vp, t0, tm, p0, pm, thresh, size, colour, depth - 1, left);
    DrawBisect(seg, vp, tm, t1, pm, p1, thresh, size, colour, depth - 1, left);
}

template <class T>
void AppendPiece(Container<BaseSegment<T>>& out, BaseSegment<T>* piece, int countplus)
{
    out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, piece, countplus);
}

template <class T>
void CopyCutParams(DynamicArray<T>& c, const Container<SegCut<T>>& cuts)
{
    c.ReAllocArrayMem(cuts.Count());
    for (int i = 0; i < cuts.Count(); i++)
        c.AddFastToArray(cuts.Get(i).m_t);
}

// A current reference at the cut's position with its store index, no uv.
template <class T>
void CutPntRef(PntP<T>& ref, const SegCut<T>& cut)
{
    ref.Alloc(cut.Pos(), cut.PntI());
}

// The cut whose parameter equals t exactly, by bisection over the sorted
// parameters (first probe in the middle); -1 for none.
template <class T>
int FindCutT(const DynamicArray<T>& c, T t)
{
    if (!(t >= c.First() && t <= c.Last()))
        return -1;
    int lo = 0;
    int hi = c.Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const T v = c.Get(mid);
        if (v == t)
            return mid;
        if (v < t)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

template <class T>
void JoinAtCut(PRef<T>& ref, int pnt)
{
    ref.m_remap = -1;
    ref.m_pnt = pnt;
    ref.m_duv = Interval1D();
}

// The pieces appended from index old on meet at cuts: the two references
// of each joint take the store index of the cut its parameter equals. A
// closed segment divided into one piece meets itself.
template <class T>
void FixJoints(Container<BaseSegment<T>>& out, int old, bool closed, const DynamicArray<T>& c,
               const Container<SegCut<T>>& cuts)
{
    const int added = out.Count() - old;
    if (added == 0)
        return;
    const bool single = closed && added == 1;
    const int last = single ? old : out.Count() - 2;
    for (int j = old; j <= last; j++) {
        BaseSegment<T>& left = out.GetM(j);
        BaseSegment<T>& right = single ? left : out.GetM(j + 1);
        int k = FindCutT(c, left.EndT());
        if (k < 0)
            k = FindCutT(c, right.StartT());
        if (k < 0)
            continue;
        const int pnt = cuts.Get(k).PntI();
        JoinAtCut(left.PM(left.Count() - 1), pnt);
        JoinAtCut(right.PM(0), pnt);
    }
}

} // namespace

template <class T>
void CalcScreenOffsetPnt(const Viewport& vp, Vec3<T>& out, const BRay<T>& ray, int n)
{
    const int e = vp.Proj().e;
    const int err = e_PAxis::err;
    ASRT(e!=err);
    if (e > 5) {
        out = ray.m_pnt;
        return;
    }
    BRay<double> proj;
    vp.ProjectSeg(proj, BRay<double>(ToViewPnt(ray.m_pnt), ToViewPnt(ray.m_norm)));
    Vec3<double> d = proj.m_norm;
    d.Normalize();
    Vec3<double> side = d.Cross(vp.ViewCs().m_k);
    side.Normalize();
    const Vec3<double> p = proj.m_pnt + side * (n * vp.PixSize());
    out = Vec3<T>(T(p.x), T(p.y), T(p.z));
}

template void CalcScreenOffsetPnt(const Viewport&, Vec3<double>&, const BRay<double>&, int);
template void CalcScreenOffsetPnt(const Viewport&, Vec3<float>&, const BRay<float>&, int);

namespace {

// The curve the viewport is asked about: the views draw double geometry, and a
// float segment is no curve of theirs.
const BaseSegment<double>* ViewCurve(const BaseSegment<double>& seg)
{
    return &seg;
}

const BaseSegment<double>* ViewCurve(const BaseSegment<float>&)
{
    return nullptr;
}

} // namespace

template <class T>
void BaseSegment<T>::Draw(Viewport& vp, const char* text, int colour) const
{
    if (IsLine()) {
        const Vec3<T> a = StartCP();
        const Vec3<T> b = EndCP();
        vp.DrawLine(ToViewPnt(a), ToViewPnt(b), colour);
        if (text) {
            Vec3<T> d = a - b;
            d.Normalize();
            Vec3<T> at;
            CalcScreenOffsetPnt(vp, at, BRay<T>((a + b) * T(0.5), d), 20);
            vp.DrawText(ToViewPnt(at), text, colour);
        }
        return;
    }
    DynamicArray<Vec3<T>>& pnts = ThreadScratch<DynamicArray<Vec3<T>>>();
    CalcSpanDivPoints(pnts, vp.CurveSegCount(ViewCurve(*this)), false);
    for (int i = 0; i + 1 < pnts.Count(); i++)
        vp.DrawLine(ToViewPnt(pnts.Get(i)), ToViewPnt(pnts.Get(i + 1)), colour);
    if (text) {
        BRay<T> ray = CalcRay(MidT());
        ray.m_norm.Normalize();
        Vec3<T> at;
        CalcScreenOffsetPnt(vp, at, ray, 20);
        vp.DrawText(ToViewPnt(at), text, colour);
    }
}

template <class T>
void BaseSegment<T>::CalcScreenDivPoints(Viewport& vp, int n, int size, int colour) const
{
    ASRT(n>=1);
    // In double: zoomed far in, the pixel distance over the scene length
    // leaves the range of int and of float.
    const double thresh = n * vp.PixSize();
    if (IsLine()) {
        const Vec3<double> a = ToViewPnt(StartCP());
        Vec3<double> d = ToViewPnt(EndCP()) - a;
        const double L = d.Length();
        d.Normalize();
        const double c = L / thresh;
        const int count = c >= 2 ? (c < ScreenDivMax ? int(c) : ScreenDivMax) : 2;
        const double step = L / count;
        for (int i = 0; i < count; i++)
            vp.DrawPnt(a + d * (i * step), size, colour);
        return;
    }
    const BKnot<T>& U = Knot();
    const int p = U.Degree();
    const int spans = U.Count() - 2 * p - 1;
    if (spans <= 0)
        return;
    // The bisection depth that keeps every span within its share of the
    // bound (2^depth + 1 dots each), so that a view zoomed far in is dotted
    // evenly along the whole segment, not only at its start.
    const int share = ScreenDivMax / spans;
    int depth = 0;
    while (depth < 30 && (2 << depth) + 1 <= share)
        depth++;
    int left = ScreenDivMax;
    for (int i = 0; i < spans && left >= 2; i++) {
        const T t0 = U.Get(p + i);
        const T t1 = U.Get(p + i + 1);
        const Vec3<T> p0 = CalcPnt(t0);
        const Vec3<T> p1 = CalcPnt(t1);
        vp.DrawPnt(ToViewPnt(p0), size, colour);
        vp.DrawPnt(ToViewPnt(p1), size, colour);
        left -= 2;
        DrawBisect(*this, vp, t0, t1, p0, p1, thresh, size, colour, depth, left);
    }
}

// Not supported by the kinds that do not override them.

template <class T>
void BaseSegment<T>::AllocP(int)
{
    ASRT(false);
}

template <class T>
void BaseSegment<T>::AllocIntrP(const BaseSegment&, const Interval&)
{
    ASRT(false);
}

template <class T>
BaseSegment<T>* BaseSegment<T>::CloneInsertKnot(const DynamicArray<T>&) const
{
    ASRT(false);
    return nullptr;
}

template <class T>
BaseSegment<T>* BaseSegment<T>::CloneRemoveKnot(const DynamicArray<int>&) const
{
    ASRT(false);
    return nullptr;
}

template <class T>
void BaseSegment<T>::ShiftClosed(int)
{
    ASRT(false);
}

template <class T>
int BaseSegment<T>::DragFootPntWght(const Vec3<T>&, e_PAxis, T)
{
    ASRT(false);
    return -1;
}

template <class T>
T BaseSegment<T>::CalcOffsetPntVelocityAcwCS(Vec2<T>&, int, const CSys<T>*, T, T) const
{
    ASRT(false);
    return T(0);
}

template <class T>
void BaseSegment<T>::CalculateValidOffsetSubIntervals(Container<DynamicArray<T>>&, const DynamicArray<T>&,
                                                      const DynamicArray<bool>&, int, const CSys<T>*, T) const
{
    ASRT(false);
}

// Shared by every kind.

template <class T>
void BaseSegment<T>::ChangeP(int cpI, const PRef<T>& p)
{
    PM(cpI).ChangeP(p);
}

template <class T>
void BaseSegment<T>::Divide(Container<BaseSegment>& out, const Container<SegCut<T>>& cuts, int mode) const
{
    if (Count() == 2)
        DivideLine(out, cuts);
    else
        DivideCurve(out, cuts, mode);
}

template <class T>
void BaseSegment<T>::DivideLine(Container<BaseSegment>& out, const Container<SegCut<T>>& cuts) const
{
    ASRT(cuts.IsSorted());
    ASRT(IsLine());
    const int n = cuts.Count();
    if (n == 0) {
        AppendPiece(out, Clone(), 1);
        return;
    }
    const int old = out.Count();
    const T t0 = StartT();
    const T t1 = EndT();
    DynamicArray<T> c;
    CopyCutParams(c, cuts);
    PntP<T> a;
    PntP<T> b;
    auto line = [&](const PRef<T>& start, const PRef<T>& end, T s, T e) {
        BaseSegment* piece = New();
        piece->AllocLineT(start, end, s, e);
        if (m_number >= 0)
            piece->m_number = m_number;
        AppendPiece(out, piece, n + 1);
    };
    // A cut at an end of the segment meets the segment's own point there.
    auto startP = [&](int i, PntP<T>& ref) -> const PRef<T>& {
        if (!(c.Get(i) > t0))
            return P(0);
        CutPntRef(ref, cuts.Get(i));
        return ref;
    };
    auto endP = [&](int i, PntP<T>& ref) -> const PRef<T>& {
        if (!(t1 > c.Get(i)))
            return P(1);
        CutPntRef(ref, cuts.Get(i));
        return ref;
    };
    if (c.Get(0) > t0)
        line(P(0), endP(0, b), t0, c.Get(0));
    for (int i = 1; i < n; i++) {
        if (c.Get(i) > c.Get(i - 1))
            line(startP(i - 1, a), endP(i, b), c.Get(i - 1), c.Get(i));
    }
    if (t1 > c.Get(n - 1))
        line(startP(n - 1, a), P(1), c.Get(n - 1), t1);
    FixJoints(out, old, m_closed, c, cuts);
}

template <class T>
void BaseSegment<T>::DivideCurve(Container<BaseSegment>& out, const Container<SegCut<T>>& cuts, int mode) const
{
    ASRT(cuts.IsSorted());
    ASRT(!IsLine() && Knot().Count());
    const int n = cuts.Count();
    if (n == 0) {
        AppendPiece(out, Clone(), 1);
        return;
    }
    const int old = out.Count();
    DynamicArray<T> c;
    CopyCutParams(c, cuts);
    if (mode == 0) {
        BaseSegment* k = SEG::CloneInsertKinks(*this, c);
        if (k == nullptr) {
            AppendPiece(out, Clone(), 1);
            return;
        }
        SEG::SplitAtKinks(*k, out);
        delete k;
    } else if (mode == 1) {
        DynamicArray<T> params;
        params.ReAllocArrayMem(n + 2);
        params.AddFastToArray(StartT());
        for (int i = 0; i < n; i++)
            params.AddFastToArray(c.Get(i));
        params.AddFastToArray(EndT());
        // One ray per parameter, each shared by the two pieces meeting there.
        BRay<T> r0 = CalcRay(params.Get(0));
        for (int k = 0; k <= n; k++) {
            const BRay<T> r1 = CalcRay(params.Get(k + 1));
            BaseSegment* piece = New();
            ASRT(piece != NULL);
            const T d = (params.Get(k + 1) - params.Get(k)) / T(3.0);
            const Vec3<T> a = CalcPnt(params.Get(k) + d);
            const Vec3<T> b = CalcPnt(params.Get(k) + d * T(2));
            SEG::AllocFitCubic(*piece, r0, a, b, r1);
            AppendPiece(out, piece, n + 1);
            r0 = r1;
        }
    }
    FixJoints(out, old, m_closed, c, cuts);
}

template <class T>
bool BaseSegment<T>::IsPnt() const
{
    for (int i = 0; i < Count(); i++) {
        if (Pnt(i) == -1)
            return false;
    }
    return true;
}

template <class T>
bool BaseSegment<T>::IsNoPnt() const
{
    for (int i = 0; i < Count(); i++) {
        if (Pnt(i) != -1)
            return false;
    }
    return true;
}

template <class T>
BaseSegment<T>* BaseSegment<T>::CloneOrient(const BaseSegment& seg, e_Order order)
{
    if (!order.IsFwd() && !order.IsRev())
        return nullptr;
    BaseSegment* out = seg.Clone();
    if (order.IsRev())
        out->Reverse();
    for (int i = 0; i < out->Count(); i++)
        out->PM(i).DirtyOldPnt();
    return out;
}

template <class T>
BaseSegment<T>* BaseSegment<T>::CloneClearRemap() const
{
    BaseSegment* seg = Clone();
    for (int i = 0; i < seg->Count(); i++)
        seg->PM(i).m_remap = -1;
    return seg;
}

template <class T>
BaseSegment<T>* BaseSegment<T>::CloneOffset(const DynamicArray<Vec3<T>>& dirs, T dist) const
{
    BaseSegment* seg = CloneNoPnt();
    for (int i = 0; i < Count(); i++)
        seg->PM(i).MoveCp(dirs.Get(Pnt(i)) * dist);
    seg->RefreshBox();
    return seg;
}

template <class T>
bool BaseSegment<T>::IsCollapsed(T tol) const
{
    const int n = Count();
    if (n < 2)
        return true;
    const Vec3<T> first = CalcCP(0);
    for (int i = 1; i < n; i++) {
        const Vec3<T> d = CalcCP(i) - first;
        if (!(std::fabs(d.x) <= tol && std::fabs(d.y) <= tol && std::fabs(d.z) <= tol))
            return false;
    }
    return true;
}

template <class T>
void BaseSegment<T>::CopyPwArray(ObjectArray<PntPw<T>>& out) const
{
    const int n = Count();
    ::AllocObjArray(out.m_array, out.m_count, out.m_count_mem, n);
    for (int i = 0; i < n; i++) {
        PntPw<T>& q = out.GetM(i);
        q.m_remap = -1;
        q.m_pnt = Pnt(i);
        q.m_duv = Interval1D();
        q.m_posw = CalcCPw(i);
    }
}

template <class T>
bool BaseSegment<T>::IsValidStoreRef(const Points<T>& store) const
{
    // One call of the kind per point: its reference gives index and uv.
    const int n = Count();
    for (int i = 0; i < n; i++) {
        const PRef<T>& r = P(i);
        if (!IsStoreRecordRef(store, r.Pnt(), r.Uv()))
            return false;
    }
    return true;
}


// Point lists, conversion and lengthening

template <class T>
void BaseSegment<T>::CalcSpanDivPoints(DynamicArray<Vec3<T>>& pnts, int div, bool skip_last) const
{
    if (SegType() == 0) {
        pnts.AddItemToArray(StartCP(), 2);
        if (!skip_last)
            pnts.AddItemToArray(EndCP(), 2);
        return;
    }
    DynamicArray<T>& params = ThreadScratch<DynamicArray<T>>();
    Knot().CalcSpanDivT(params, div, skip_last);
    for (int i = 0; i < params.Count(); i++)
        pnts.AddItemToArray(CalcPnt(params.Get(i)), params.Count());
}

template <class T>
void BaseSegment<T>::CalcRangeDivPoints(DynamicArray<Vec3<T>>& pnts, int span_div, T t0, T t1) const
{
    if (SegType() == 0) {
        pnts.AddEmptyItemToArray(2) = CalcPnt(t0);
        pnts.AddEmptyItemToArray(1) = CalcPnt(t1);
        return;
    }
    DynamicArray<T> params;
    Knot().CalcSpanDivTRange(params, span_div, t0, t1);
    for (int i = 0; i < params.Count(); i++) {
        const Vec3<T> p = CalcPnt(params.Get(i));
        pnts.AddItemToArray(p, params.Count());
    }
}

template <class T>
void BaseSegment<T>::CalcIsoDivPoints(DynamicArray<Vec3<T>>& pnts, int div, bool skip_last, int hint) const
{
    if (Count() == 2) {
        pnts.AddItemToArray(StartCP(), hint);
        if (!skip_last)
            pnts.AddItemToArray(EndCP(), hint);
        return;
    }
    DynamicArray<T> params;
    Knot().CalcCpDivT(params, div, m_closed, skip_last);
    const int step = hint > params.Count() ? hint : params.Count();
    for (int i = 0; i < params.Count(); i++)
        pnts.AddItemToArray(CalcPnt(params.Get(i)), step);
}

template <class T>
NurbsSegment<double>* BaseSegment<T>::ToNurbsSegment() const
    requires std::is_same_v<T, double>
{
    // Only the double instance has the conversion; some compilers still
    // form the body of the float one.
    if constexpr (std::is_same_v<T, double>) {
        if (Count() == 2) {
            NurbsSegment<double>* seg = new NurbsSegment<double>(CalcCP(0), CalcCP(1), Pnt(0), Pnt(1));
            if (m_number >= 0)
                seg->m_number = m_number;
            return seg;
        }
        if (IsNSEG())
            return static_cast<NurbsSegment<double>*>(Clone());
        NurbsSegment<double>* seg = new NurbsSegment<double>();
        seg->Copy(*this, false);
        return seg;
    } else {
        return nullptr;
    }
}

template <class T>
void BaseSegment<T>::Extend(int e, T d)
{
    ASRT(IsNoPnt());
    Vec3<T> target;
    int cpI;
    if (e == 1) {
        ASRT(FirstPnt()==-1);
        target = CalcPnt(StartT()) - CalcTan(StartT()) * d;
        cpI = 0;
    } else if (e == 0) {
        ASRT(LastPnt()==-1);
        target = CalcPnt(EndT()) + CalcTan(EndT()) * d;
        cpI = Count() - 1;
    } else {
        ASRT(false);
        return;
    }
    PM(cpI).ChangePos(target);
    ResetBubble();
    m_box.AddPnt(target);
}

// Offset support

template <class T>
void BaseSegment<T>::CalcPntTanCS(const BaseSegment& seg, BRay<T>& ray, Vec3<T>& tan, int side, const CSys<T>* cs,
                                  T t)
{
    CalcPntTanCS(seg.CalcRay(t), ray, tan, side, cs);
}

namespace {

template <class T, class F>
void TransformCPs(BaseSegment<T>& seg, F f)
{
    const int n = seg.Count();
    ASRT(n>0);
    seg.ResetPntI();
    seg.m_box.SetEmpty();
    for (int i = 0; i < n; i++) {
        const Vec3<T> q = f(seg.CalcCP(i));
        seg.PM(i).ChangePos(q);
        seg.m_box.AddPnt(q);
    }
    seg.ResetBubble();
}

} // namespace

template <class T>
void BaseSegment<T>::ApplyCSys(BaseSegment& seg, const CSys<T>& cs)
{
    TransformCPs(seg, [&](const Vec3<T>& p) { return cs.m_i * p.x + cs.m_j * p.y + cs.m_k * p.z + cs.m_o; });
}

template <class T>
void BaseSegment<T>::ApplyInvCSys(BaseSegment& seg, const CSys<T>& cs)
{
    TransformCPs(seg, [&](const Vec3<T>& p) { return cs.CalcPntWorldToCs3(p); });
}

template <class T>
void EvalSegCoordFnc(const NurbsSegment<T>& seg, Vec4<T>& out, int i, const CSys<T>& cs)
{
    const Vec4<T>& h = seg.m_pw.Get(i).m_posw;
    const T w = h.w;
    const Vec3<T> Q = cs.CalcPntWorldToCs3(Vec3<T>(h.x / w, h.y / w, h.z / w));
    out = Vec4<T>(Q.x * w, Q.y * w, Q.z * w, w);
}

template void EvalSegCoordFnc(const NurbsSegment<double>&, Vec4<double>&, int, const CSys<double>&);
template void EvalSegCoordFnc(const NurbsSegment<float>&, Vec4<float>&, int, const CSys<float>&);

void DrawPntPolyline(Viewport& vp, const BaseSegment<double>& seg, int colour, double t0, double t1)
{
    VectorArray<Vec3<double>, double> pnts;
    seg.CalcRangeDivPoints(pnts, vp.CurveSegCount(&seg), t0, t1);
    for (int i = 0; i + 1 < pnts.Count(); i++)
        vp.DrawLine(pnts.Get(i), pnts.Get(i + 1), colour);
}

double CalcRayNurbsSegDist(const Vec3<double>& origin, Vec3<double>& out, const Vec3<double>& dir,
                           const BaseSegment<double>& seg)
{
    const BRay<double> ray(origin, dir);
    const Vec3<double> S = seg.StartCP();
    const Vec3<double> E = seg.EndCP();
    const double L = dir.Dot(dir);
    double t = 0;
    if (L != 0) {
        const double tS = dir.Dot(S - origin) / L;
        const double tE = dir.Dot(E - origin) / L;
        t = tE > tS ? tS : tE;
    }
    out = ray.m_pnt + dir * t;
    return t;
}

template class BaseSegment<double>;
template class BaseSegment<float>;

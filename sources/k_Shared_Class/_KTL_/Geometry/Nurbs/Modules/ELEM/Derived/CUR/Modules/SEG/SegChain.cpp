#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegPntFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegScratch.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

// Removes the null entries, keeping the order.
void Compact(Container<BaseSegment<double>>& seg)
{
    int k = 0;
    for (int i = 0; i < seg.m_count; i++)
        if (seg.m_array[i] != nullptr)
            seg.m_array[k++] = seg.m_array[i];
    seg.m_count = k;
}

// The turn from the left segment's end to the right one's start; -1 without tangents.
double JointAngle(const BaseSegment<double>& left, const BaseSegment<double>& right)
{
    const Vec3<double> a = left.CalcTan(left.EndT());
    const Vec3<double> b = right.CalcTan(right.StartT());
    const double ab = a.Length() * b.Length();
    if (ab == 0)
        return -1;
    double c = a.Dot(b) / ab;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c);
}

// The clone a closed segment's kink insertion must have made; named as the
// owner's check of a held object reads.
template <class T>
BaseSegment<T>& ClosedClone(BaseSegment<T>* m_obj)
{
    ASRT(m_obj != NULL);
    return *m_obj;
}

template <class T>
bool IsNearEach(const Vec3<T>& a, const Vec3<T>& b, T tol)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

} // namespace

void SEG::DrawSegs(Viewport& vp, const Container<BaseSegment<double>>& seg, const CSys<double>& csys, int colour)
{
    DynamicArray<Vec3<double>> pnts;
    for (int i = 0; i < seg.Count(); i++) {
        const int div = vp.CurveSegCount(&seg.Get(i));
        ASRT(div>=1);
        seg.Get(i).CalcSpanDivPoints(pnts, div, false);
    }
    for (int i = 0; i < pnts.Count(); i++) {
        const Vec3<double> p = pnts.Get(i);
        pnts.GetM(i) = csys.m_o + csys.m_i * p.x + csys.m_j * p.y + csys.m_k * p.z;
    }
    for (int j = 0; j + 1 < pnts.Count(); j++)
        vp.DrawLine(pnts.Get(j), pnts.Get(j + 1), colour);
}

template <class T>
void SEG::IterateIsoDivPoints(DynamicArray<Vec3<T>>& pnts, const Container<BaseSegment<T>>& seg, int div,
                              bool closed, bool no_repeat)
{
    ASRT(div>=1);
    int sum = 0;
    for (int i = 0; i < seg.Count(); i++)
        sum += seg.Get(i).PntCount();
    const int hint = div * sum > 0 ? div * sum : 1;
    const int n = seg.Count();
    for (int j = 0; j < n; j++)
        seg.Get(j).CalcIsoDivPoints(pnts, div, no_repeat && (j != n - 1 || closed), hint);
}

template <class T>
bool SEG::IsClosedLocked(const Container<BaseSegment<T>>& loop, T tol)
{
    ASRT(loop.IsCount());
    if (loop.Count() == 1) {
        const BaseSegment<T>& s = loop.Get(0);
        if (s.IsClosedXXX())
            return true;
        return IsNearEach(s.EndCP(), s.StartCP(), tol);
    }
    return IsLock(loop.Get(loop.Count() - 1), loop.Get(0), tol);
}

template <class T>
bool SEG::IsLock(const BaseSegment<T>& left, const BaseSegment<T>& right, T tol)
{
    const Vec3<T> end = left.IsClosedXXX() ? left.CalcPnt(left.EndT()) : left.EndCP();
    const Vec3<T> start = right.IsClosedXXX() ? right.CalcPnt(right.StartT()) : right.StartCP();
    return IsNearEach(end, start, tol);
}

int SEG::ReduceLines(Container<BaseSegment<double>>& m_seg, const DynamicArray<std::uint8_t>* marks, bool closed,
                     double ang_tol)
{
    Compact(m_seg);
    bool deleted = false;
    for (int i = m_seg.Count() - 1; i >= 0; i--) {
        if (m_seg.Get(i).IsSingularP(1e-10)) {
            delete m_seg.m_array[i];
            m_seg.m_array[i] = nullptr;
            deleted = true;
        }
    }
    if (deleted)
        Compact(m_seg);
    const int n = m_seg.Count();
    if (n < 2)
        return 0;
    auto marked = [&](int pnt) { return marks != nullptr && pnt >= 0 && pnt < marks->Count() && marks->Get(pnt); };
    int s = 0;
    if (closed) {
        for (int i = 0; i < n; i++) {
            if (marks != nullptr && marked(m_seg.Get(i).FirstPnt())) {
                s = i;
                break;
            }
            if (JointAngle(m_seg.Get(i), m_seg.Get((i + 1) % n)) > ang_tol) {
                s = (i + 1) % n;
                break;
            }
        }
    }
    const int J = closed ? n : n - 1;
    int merges = 0;
    for (int k = 0; k < J; k++) {
        const int left_segI = (s + k) % n;
        const int right_segI = (s + k + 1) % n;
        if (m_seg.m_array[left_segI] == nullptr || m_seg.m_array[right_segI] == nullptr)
            continue;
        BaseSegment<double>& left = m_seg.GetM(left_segI);
        BaseSegment<double>& right = m_seg.GetM(right_segI);
        if (left.Count() != 2 || right.Count() != 2)
            continue;
        if (marked(left.LastPnt()))
            continue;
        ASRT(m_seg[left_segI].LastPnt()==m_seg[right_segI].FirstPnt());
        if (!(JointAngle(left, right) < ang_tol))
            continue;
        PRef<double>& r = right.PM(0);
        r.m_pnt = -1;
        r.ChangeCp(left.StartCP());
        r.m_pnt = left.FirstPnt();
        right.ResetBubble();
        ASRT(right.IsBox());
        ASRT(left.IsBox());
        right.m_box.AddBox(left.m_box);
        delete m_seg.m_array[left_segI];
        m_seg.m_array[left_segI] = nullptr;
        merges++;
    }
    if (merges > 0)
        Compact(m_seg);
    return merges;
}

template <class T>
bool SEG::ShareEndPnt(BaseSegment<T>& left, BaseSegment<T>& right)
{
    if (&left == &right && left.IsClosedXXX()) {
        const int p = left.Degree();
        const int n = left.Count();
        for (int i = 0; i < p; i++)
            left.ChangeP(n - p + i, left.P(i));
        return true;
    }
    PRef<T>& Lr = left.PM(left.Count() - 1);
    PRef<T>& Rr = right.PM(0);
    const int li = Lr.Pnt();
    const int ri = Rr.Pnt();
    if (li == ri)
        return false;
    if (li >= 0) {
        Rr.ChangeP(Lr);
        return true;
    }
    if (ri >= 0) {
        Lr.ChangeP(Rr);
        return true;
    }
    return false;
}

template <class T>
void SEG::RefreshNewPnt(Points<T>& points, Container<BaseSegment<T>>& seg, bool closed)
{
    const int n = seg.Count();
    if (n == 0)
        return;
    if (n == 1) {
        BaseSegment<T>& s = seg.GetM(0);
        s.RefreshNewPnt(points);
        if (closed && !s.IsClosedXXX())
            ShareEndPnt(s, s);
        return;
    }
    for (int i = 0; i < n; i++) {
        ASRT(seg[i].IsOpenXXX());
        if (closed) {
            ShareEndPnt(seg.GetM((i - 1 + n) % n), seg.GetM(i));
            ShareEndPnt(seg.GetM(i), seg.GetM((i + 1) % n));
        } else {
            if (i > 0)
                ShareEndPnt(seg.GetM(i - 1), seg.GetM(i));
            if (i < n - 1)
                ShareEndPnt(seg.GetM(i), seg.GetM(i + 1));
        }
        seg.GetM(i).RefreshNewPnt(points);
    }
}

template <class T>
bool SEG::Calc3pnt(Vec3<T>& prev, Vec3<T>& cur, Vec3<T>& next, int seg_pnt1I, const Container<BaseSegment<T>>& seg)
{
    ASRT(seg_pnt1I>0);
    if (seg.Count() == 0)
        return false;
    const BaseSegment<T>& a_seg = seg.Get(0);
    if (seg.Count() == 1) {
        const int m = a_seg.PntCount();
        // An open segment whose ends differ has m distinct points around its
        // polygon, closed by its chord, as a closed segment has.
        if (a_seg.IsClosedXXX() || a_seg.StartCP() != a_seg.EndCP()) {
            if (seg_pnt1I >= m - 1)
                return false;
            prev = a_seg.CalcCP(m - 1);
        } else {
            if (seg_pnt1I >= m - 2)
                return false;
            prev = a_seg.CalcCP(m - 2);
        }
    } else {
        const BaseSegment<T>& last = seg.Get(seg.Count() - 1);
        if (seg_pnt1I >= a_seg.PntCount() || last.PntCount() < 2)
            return false;
        prev = last.CalcCP(last.PntCount() - 2);
    }
    cur = a_seg.CalcCP(0);
    next = a_seg.CalcCP(seg_pnt1I);
    return true;
}

BaseSegment<double>* SEG::CloneExtendLine(const BaseSegment<double>& seg, int side, double len)
{
    if (side == 0) {
        ASRT(seg.LastPnt()==-1);
        const BRay<double> r = seg.CalcRay(seg.EndT());
        BaseSegment<double>* out = seg.New();
        out->AllocLinePos(r.m_pnt, r.m_pnt + r.m_norm * len);
        return out;
    }
    if (side == 1) {
        ASRT(seg.FirstPnt()==-1);
        const BRay<double> r = seg.CalcRay(seg.StartT());
        BaseSegment<double>* out = seg.New();
        out->AllocLinePos(r.m_pnt - r.m_norm * len, r.m_pnt);
        return out;
    }
    return nullptr;
}

namespace {

void AppendSeg(Container<BaseSegment<double>>& out, BaseSegment<double>* seg)
{
    out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, seg, 4);
}

} // namespace

void SEG::AddSegsReversed(Container<BaseSegment<double>>& dest, const Container<BaseSegment<double>>& src)
{
    ASRT(src.Count()>0);
    for (int i = src.LastI(); i >= 0; i--) {
        BaseSegment<double>* copy = src.Get(i).Clone();
        copy->Reverse();
        AppendSeg(dest, copy);
    }
}

void SEG::ExtendEnds(Container<BaseSegment<double>>& out, const Container<BaseSegment<double>>& src, double a,
                     double b)
{
    ASRT(out.Count()==0 && src.Count()>0);
    for (int i = 0; i < src.Count(); i++) {
        BaseSegment<double>* copy = src.Get(i).Clone();
        copy->ResetPntI();
        AppendSeg(out, copy);
    }
    if (out.Get(0).Count() == 2) {
        out.GetM(0).Extend(1, a);
    } else {
        BaseSegment<double>* first = src.Get(0).Clone();
        first->ResetPntI();
        BaseSegment<double>* piece = CloneExtendLine(*first, 1, a);
        delete first;
        out.m_array = InsertItemToCont(out.m_array, out.m_count, out.m_count_mem, piece, 0, 4);
    }
    BaseSegment<double>& last = out.GetM(out.LastI());
    if (last.Count() == 2) {
        last.Extend(0, b);
    } else {
        BaseSegment<double>* piece = CloneExtendLine(last, 0, b);
        AppendSeg(out, piece);
    }
}

bool SEG::CropByLength(Container<BaseSegment<double>>& out, const Container<BaseSegment<double>>& src, double s,
                       double t, double tol)
{
    ASRT(out.Count()==0);
    if (src.Count() == 0)
        return false;
    double L = 0;
    for (int i = 0; i < src.Count(); i++)
        L += src.Get(i).CalcLength();
    if (!(t > tol && s < t - tol && L != 0 && s < L - tol))
        return false;
    int k0 = 0;
    int k1 = 0;
    double u0 = 0;
    double u1 = 0;
    FindParamAtLength(src, k0, u0, s);
    FindParamAtLength(src, k1, u1, t);
    if (k0 == k1) {
        AppendSeg(out, src.Get(k0).Crop(u0, u1));
    } else {
        AppendSeg(out, src.Get(k0).Crop(u0, src.Get(k0).EndT()));
        for (int k = k0 + 1; k < k1; k++)
            AppendSeg(out, src.Get(k).Clone());
        AppendSeg(out, src.Get(k1).Crop(src.Get(k1).StartT(), u1));
    }
    for (int i = 0; i < out.Count(); i++)
        out.GetM(i).ResetPntI();
    return true;
}

bool SEG::SmoothJoint(BaseSegment<double>& a, BaseSegment<double>& b)
{
    if (a.Count() < 4 || b.Count() < 4)
        return false;
    const BRay<double> ra = a.CalcRay(a.EndT());
    const BRay<double> rb = b.CalcRay(b.StartT());
    const Vec3<double> M = (ra.m_pnt + rb.m_pnt) * 0.5;
    Vec3<double> D = ra.m_norm + rb.m_norm;
    const double len = D.Length();
    D = len > 0 ? D / len : Vec3<double>();
    const auto onLine = [&](const Vec3<double>& C) {
        const double dd = D.Dot(D);
        const double t = dd == 0 ? 0.0 : (C - M).Dot(D) / dd;
        return M + D * t;
    };
    const int na = a.Count();
    const Vec3<double> Ca = a.CalcCP(na - 2);
    const Vec3<double> Cb = b.CalcCP(1);
    a.PM(na - 1).ChangePos(M);
    b.PM(0).ChangePos(M);
    a.PM(na - 2).ChangePos(onLine(Ca));
    b.PM(1).ChangePos(onLine(Cb));
    return true;
}

template <class T>
BaseSegment<T>* SEG::CloneInsertKinks(const BaseSegment<T>& seg, const DynamicArray<T>& kinkT)
{
    ASRT(kinkT.Count());
    // A kink outside the valid range or a repeated one (on a closed segment
    // also its end after its start) would ask for more than p + 1 equal
    // knots, or for an insertion beyond the knots.
    const T t0 = seg.StartT();
    const T t1 = seg.EndT();
    DynamicArray<T> kinks;
    kinks.ReAllocArrayMem(kinkT.Count());
    for (int i = 0; i < kinkT.Count(); i++) {
        const T t = kinkT.Get(i);
        if (!(t >= t0 && t <= t1))
            continue;
        if (kinks.Count() > 0 && t == kinks.Last())
            continue;
        // A closed segment's end is its start: the start's kink is already there.
        if (seg.m_closed && t == t1 && kinks.Count() > 0 && kinks.First() == t0)
            continue;
        kinks.AddFastToArray(t);
    }
    if (kinks.Count() == 0)
        return nullptr;
    SegScratchT<T> scratch;
    DynamicArray<T>& knots = scratch.List();
    seg.Knot().AddFullMultKnots(knots, kinks);
    BaseSegment<T>* k = seg.CloneInsertKnot(knots);
    if (!seg.m_closed)
        return k;
    BaseSegment<T>& K = ClosedClone(k);
    DynamicArray<int> kink_startI;
    seg_pnt_fnc::CalcKinkStartI(kink_startI, K.Knot());
    // Without a kink the clone keeps its start; at index 0 it already starts at one.
    if (kink_startI.Count() > 0 && kink_startI.First() > 0)
        K.ShiftClosed(kink_startI.First());
    return k;
}

template <class T>
int SEG::SplitAtKinks(const BaseSegment<T>& seg, Container<BaseSegment<T>>& out)
{
    const int p = seg.Degree();
    const BKnot<T>& U = seg.Knot();
    DynamicArray<int> breaks;
    seg_pnt_fnc::CalcKinkStartI(breaks, U);
    // FirstI stops a vector without a run: it has no piece to start.
    for (int i = breaks.FirstI(); i + 1 < breaks.Count(); i++) {
        const int b = breaks.Get(i);
        const int e = breaks.Get(i + 1);
        BaseSegment<T>* piece = seg.New();
        BKnot<T>& K = piece->KnotM();
        K.AllocEmpty(p, e - b);
        for (int j = 0; j < e - b + p + 1; j++)
            K.GetM(j) = U.Get(b + j);
        piece->AllocIntrP(seg, Interval(b, e - b));
        if (seg.m_number >= 0)
            piece->m_number = seg.m_number;
        piece->RefreshBox();
        out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, piece, breaks.Count());
    }
    return breaks.Count() - 1;
}

template <class T>
void SEG::AllocFitCubic(BaseSegment<T>& seg, const BRay<T>& r0, const Vec3<T>& a, const Vec3<T>& b,
                        const BRay<T>& r1)
{
    DynamicArray<Vec3<T>> Q;
    Q.ReAllocArrayMem(4);
    Q.AddFastToArray(r0.m_pnt);
    Q.AddFastToArray(a);
    Q.AddFastToArray(b);
    Q.AddFastToArray(r1.m_pnt);
    if (seg.IsNSEG()) {
        NurbsSegment<T>& n = static_cast<NurbsSegment<T>&>(seg);
        n.FitPnts(Q, nullptr, 3, false);
        n.CalcMidCpFromTans(r0, r1);
        return;
    }
    // The fit is a NURBS segment of weights 1; another kind takes its
    // points and knots.
    NurbsSegment<T> fit;
    fit.FitPnts(Q, nullptr, 3, false);
    fit.CalcMidCpFromTans(r0, r1);
    seg.AllocP(fit.Count());
    for (int i = 0; i < fit.Count(); i++)
        seg.PM(i).Alloc(fit.CalcCP(i), -1);
    seg_pnt_fnc::CopyKnotVector(seg.KnotM(), fit.Knot());
    seg.RefreshBox();
}

template <class T>
bool SEG::AverageCP(BaseSegment<T>& seg, const BaseSegment<T>& other, T src_ratio, T dest_ratio)
{
    ASRT((src_ratio+dest_ratio)==1);
    seg.ResetPntI();
    if (seg.Count() != other.Count())
        return false;
    for (int i = 0; i < seg.Count(); i++)
        seg.PM(i).ChangeCp(seg.CalcCP(i) * src_ratio + other.CalcCP(i) * dest_ratio);
    seg.RefreshBox();
    return true;
}

template <class T>
void SEG::CalculateSegLengthSubDivDCUT(const BaseSegment<T>& seg, Container<SegCut<T>>& cuts, int n)
{
    ASRT(cuts.Count()==0);
    const T len = seg.CalcLength();
    if (n < 2)
        return;
    const bool has_length = len / T(n) > T(0);
    for (int i = 1; i < n; i++) {
        const T t = has_length ? seg.CalcTAtLength(T(i) * len / T(n)) : seg.StartT();
        SegCut<T>& cut = cuts.AddNew(n);
        cut.m_t = t;
        cut.ChangePos(seg.CalcPnt(t));
    }
}

template void SEG::IterateIsoDivPoints(DynamicArray<Vec3<double>>&, const Container<BaseSegment<double>>&, int, bool,
                                       bool);
template bool SEG::IsClosedLocked(const Container<BaseSegment<double>>&, double);
template bool SEG::IsLock(const BaseSegment<double>&, const BaseSegment<double>&, double);
template void SEG::RefreshNewPnt(Points<double>&, Container<BaseSegment<double>>&, bool);
template void SEG::RefreshNewPnt(Points<float>&, Container<BaseSegment<float>>&, bool);
template bool SEG::ShareEndPnt(BaseSegment<double>&, BaseSegment<double>&);
template bool SEG::ShareEndPnt(BaseSegment<float>&, BaseSegment<float>&);
template bool SEG::Calc3pnt(Vec3<double>&, Vec3<double>&, Vec3<double>&, int, const Container<BaseSegment<double>>&);
template bool SEG::Calc3pnt(Vec3<float>&, Vec3<float>&, Vec3<float>&, int, const Container<BaseSegment<float>>&);
#define ORBAK_SEG_DIVIDE(T)                                                                                  \
    template BaseSegment<T>* SEG::CloneInsertKinks(const BaseSegment<T>&, const DynamicArray<T>&);           \
    template int SEG::SplitAtKinks(const BaseSegment<T>&, Container<BaseSegment<T>>&);                       \
    template void SEG::AllocFitCubic(BaseSegment<T>&, const BRay<T>&, const Vec3<T>&, const Vec3<T>&,        \
                                     const BRay<T>&);
ORBAK_SEG_DIVIDE(double)
ORBAK_SEG_DIVIDE(float)
#undef ORBAK_SEG_DIVIDE
#define ORBAK_SEG_UTILITIES(T)                                                                               \
    template bool SEG::AverageCP(BaseSegment<T>&, const BaseSegment<T>&, T, T);                              \
    template void SEG::CalculateSegLengthSubDivDCUT(const BaseSegment<T>&, Container<SegCut<T>>&, int);
ORBAK_SEG_UTILITIES(double)
ORBAK_SEG_UTILITIES(float)
#undef ORBAK_SEG_UTILITIES

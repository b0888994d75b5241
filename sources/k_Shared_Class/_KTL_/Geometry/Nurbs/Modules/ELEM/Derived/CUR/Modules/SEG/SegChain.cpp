#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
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

template <class T>
bool IsNearEach(const Vec3<T>& a, const Vec3<T>& b, T tol)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

} // namespace

void SEG::DrawSegs(Viewport& vp, const Container<BaseSegment<double>>& seg, const CSys<double>& csys, int colour)
{
    const int div = vp.SpanDiv();
    ASRT(div>=1);
    DynamicArray<Vec3<double>> pnts;
    for (int i = 0; i < seg.Count(); i++)
        seg.Get(i).CalcSpanDivPoints(pnts, div, false);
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
    ASRT(!left.IsClosedXXX() && !right.IsClosedXXX());
    return IsNearEach(left.EndCP(), right.StartCP(), tol);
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
        if (a_seg.IsClosedXXX()) {
            if (seg_pnt1I >= m - 1)
                return false;
            prev = a_seg.CalcCP(m - 1);
        } else {
            ASRT(a_seg.StartCP()==a_seg.EndCP());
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

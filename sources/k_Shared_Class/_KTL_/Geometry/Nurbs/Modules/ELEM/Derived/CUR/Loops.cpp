#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Loops.h"

#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;

} // namespace

// Loop

template <class T>
void Loop<T>::AllocOpenBranches(const Interval1D& intr, int lbCount)
{
    ASRT(intr.Is() && intr.EndNextI()==lbCount);
    m_lb_intr = intr;
    m_pos_intr = Interval1D();
    m_orient = e_Orient();
    m_box = BBox2D<T>();
}

template <class T>
void Loop<T>::AllocPosBB(DynamicArray<Vec2<T>>& pos, const DynamicArray<Branch<T>>& lb,
                         const Container<Element<T>>& curs, const CSys<T>& csys)
{
    m_pos_intr = Interval1D(pos.Count(), 0);
    const T big = std::numeric_limits<T>::max();
    m_box.min = Vec2<T>(big, big);
    m_box.max = Vec2<T>(-big, -big);
    m_box.active = true;
    const int nb = m_lb_intr.Count();
    for (int k = 0; k < nb; k++) {
        const Branch<T>& branch = lb.Get(m_lb_intr.ItemI(k));
        const BaseCurve<T>& cur = static_cast<const BaseCurve<T>&>(curs.Get(branch.CurI()));
        ASRT(cur.SegCount()==1 && branch.Order().Is());
        const BaseSegment<T>& seg = cur.Segs().Get(0);
        int first = 0;
        int count = 0;
        if (branch.IsClosed()) {
            if (!cur.IsClosedLocked() || nb != 1)
                continue;
            count = seg.PntCountLast(false);
        } else {
            // Each branch leaves out its own end point.
            first = branch.Order().IsFwd() ? 0 : 1;
            count = seg.Count() - 1;
        }
        const bool rev = branch.Order().IsRev();
        for (int s = 0; s < count; s++) {
            const int cpI = rev ? first + count - 1 - s : first + s;
            const T t = seg.IsLine() ? T(cpI) : seg.Knot().IsoT(cpI, seg.IsClosedXXX());
            const Vec3<T> q = csys.CalcPntWorldToCs3(seg.CalcPnt(t));
            const Vec2<T> p(q.x, q.y);
            pos.AddFastToArray(p);
            m_pos_intr.Incr();
            m_box.AddPnt(p);
        }
    }
}

template <class T>
void Loop<T>::CalcOrient(const DynamicArray<Vec2<T>>& pos)
{
    const int m = m_pos_intr.Count();
    if (m < 3) {
        m_orient = e_Orient(1);
        return;
    }
    const T zero = std::is_same_v<T, float> ? T(1e-5) : T(1e-10);
    const auto unit = [zero](const Vec2<T>& d) {
        const T len = d.Length();
        return len <= zero ? Vec2<T>() : d / len;
    };
    const Vec2<T>* p = pos.GetP(m_pos_intr.StartI());
    T sum = 0;
    for (int i = 0; i < m; i++) {
        const Vec2<T> a = unit(p[(i + 1) % m] - p[i]);
        const Vec2<T> b = unit(p[(i + 2) % m] - p[(i + 1) % m]);
        const T c = a.x * b.y - a.y * b.x;
        if (c < 0)
            sum -= a.Angle(b);
        else if (c > 0)
            sum += a.Angle(b);
    }
    m_orient = e_Orient(sum > 0 ? 1 : 0);
}

// Loops: finding

template <class T>
Loops<T>::Loops(const Container<Element<T>>& curs, const Points<T>& pnts) : ex_curs(&curs), ex_pnts(&pnts)
{
}

template <class T>
const BaseCurve<T>& Loops<T>::Cur(int curI) const
{
    return static_cast<const BaseCurve<T>&>(ex_curs->Get(curI));
}

template <class T>
T Loops<T>::CalcPolarAngle(const Vec2<T>& d)
{
    if (d.y == 0)
        return d.x >= 0 ? T(0) : T(kTwoPi / 2);
    T q = d.x / std::sqrt(d.x * d.x + d.y * d.y);
    q = q < T(-1) ? T(-1) : (q > T(1) ? T(1) : q);
    const T a = std::acos(q);
    return d.y > 0 ? a : T(kTwoPi) - a;
}

template <class T>
void Loops<T>::AllocLoops(const CSys<T>& csys)
{
    const int C = ex_curs->Count();
    const int P = ex_pnts->PntsArray().Count();
    ASRT(C==0 || ex_pnts->IsTopo());
    ReserveOnce(m_cur_branch, C);
    ReserveOnce(m_fan, P);
    ReserveOnce(m_bp, 2 * C);
    ReserveOnce(m_loop, 2 * C);
    ReserveOnce(m_loop_branch, 2 * C);

    for (int i = 0; i < C; i++) {
        const BaseCurve<T>& cur = Cur(i);
        if (cur.IsClosedLocked())
            m_cur_branch.AddFastToArray(Branch<T>(e_Order(0), true, i, -1, -1));
        else
            m_cur_branch.AddFastToArray(Branch<T>(e_Order(0), false, i, cur.CalcEndPntI(e_End(e_End::start)),
                                                  cur.CalcEndPntI(e_End(e_End::end))));
    }

    AllocFans(csys);

    for (int bpI = 0; bpI < m_bp.Count(); bpI++) {
        if (m_bp.Get(bpI).IsUsed())
            continue;
        Interval1D intr = CalcLoopBranches(bpI);
        if (!intr.Is())
            continue;
        intr = CalcLoopScratches(intr);
        if (intr.Count() > 0)
            AddLoop(intr);
    }

    for (int i = 0; i < C; i++) {
        const Branch<T>& b = m_cur_branch.Get(i);
        if (!b.IsClosed())
            continue;
        for (int dir = 0; dir < 2; dir++) {
            Branch<T> lb = b;
            if (dir == 1)
                lb.Reverse();
            m_loop_branch.AddFastToArray(lb);
            AddLoop(Interval1D(m_loop_branch.Count() - 1, 1));
        }
    }

    int pos_count = 0;
    for (int k = 0; k < m_loop_branch.Count(); k++)
        pos_count += Cur(m_loop_branch.Get(k).CurI()).PntCount() - 1;
    ReserveOnce(m_pos, pos_count);
    for (int l = 0; l < m_loop.Count(); l++) {
        Loop<T>& loop = m_loop.GetM(l);
        loop.AllocPosBB(m_pos, m_loop_branch, *ex_curs, csys);
        loop.CalcOrient(m_pos);
    }
}

template <class T>
void Loops<T>::AddLoop(const Interval1D& intr)
{
    Loop<T>* loop = new (&m_loop.AddFastEmpty()) Loop<T>();
    loop->AllocOpenBranches(intr, m_loop_branch.Count());
}

template <class T>
void Loops<T>::AllocFans(const CSys<T>& csys)
{
    const DynamicArray<Pnt<T>>& pnts = ex_pnts->PntsArray();
    const DynamicArray<PntTopo>& topo = ex_pnts->Pt();
    for (int p = 0; p < pnts.Count(); p++) {
        const int first = m_bp.Count();
        const Interval1D& cpt = pnts.Get(p).m_cpt;
        for (int j = 0; j < cpt.Count(); j++) {
            const int curI = topo.Get(cpt.StartI() + j).ElemI;
            const Branch<T>& b = m_cur_branch.Get(curI);
            if (b.IsClosed())
                continue;
            e_End end;
            if (b.StartPnt() == p)
                end = e_End(e_End::start);
            else if (b.EndPnt() == p)
                end = e_End(e_End::end);
            else
                continue;
            const BaseCurve<T>& cur = Cur(curI);
            Vec3<T> d0;
            Vec3<T> d1;
            cur.CalcTanEnd(d0, end, 0);
            cur.CalcTanEnd(d1, end, 1);
            // The end legs point towards the end: turned, they leave p too.
            if (end.IsEnd()) {
                d0 = -d0;
                d1 = -d1;
            }
            BP& bp = m_bp.AddFastEmpty();
            bp.m_elemI = curI;
            bp.m_end = end;
            bp.m_angle = CalcPolarAngle(csys.CalcVectorWorldToCs(d0));
            bp.m_angle2 = CalcPolarAngle(csys.CalcVectorWorldToCs(d1));
            bp.m_used = false;
        }
        const int count = m_bp.Count() - first;
        if (count >= 2) {
            if (count > 15)
                SmoothSort<BP>(m_bp.m_array, first, first + count - 1);
            else
                SortNetwork<BP>(m_bp.m_array, first, first + count - 1);
        }
        m_fan.AddFastToArray(Interval1D(first, count));
    }
}

template <class T>
Interval1D Loops<T>::CalcLoopBranches(int bpI)
{
    const int C = ex_curs->Count();
    BP& bp0 = m_bp.GetM(bpI);
    ASRT(!bp0.IsUsed());
    const int first = m_loop_branch.Count();
    Branch<T> b = m_cur_branch.Get(bp0.m_elemI);
    if (bp0.m_end.IsEnd())
        b.Reverse();
    bp0.m_used = true;
    m_loop_branch.AddFastToArray(b);
    const int start = b.StartPnt();
    ASRT(start!=-1);
    int n = 1;
    for (;;) {
        const Branch<T>& last = m_loop_branch.Last();
        const int v = last.EndPnt();
        if (v == start) {
            const Interval1D intr(first, n);
            ASRT(intr.EndNextI()==m_loop_branch.Count());
            return intr;
        }
        const Interval1D& fan = m_fan.Get(v);
        int at = -1;
        for (int i = 0; i < fan.Count(); i++) {
            if (m_bp.Get(fan.StartI() + i).m_elemI == last.CurI()) {
                at = i;
                break;
            }
        }
        if (at < 0)
            break;
        BP& next = m_bp.GetM(fan.StartI() + (at + fan.Count() - 1) % fan.Count());
        if (next.IsUsed())
            break;
        Branch<T> nb = m_cur_branch.Get(next.m_elemI);
        if (next.m_end.IsEnd())
            nb.Reverse();
        next.m_used = true;
        m_loop_branch.AddFastToArray(nb);
        n++;
        if (n - 1 >= 2 * C)
            break;
    }
    m_loop_branch.DeleteLast(n);
    return Interval1D();
}

template <class T>
Interval1D Loops<T>::CalcLoopScratches(const Interval1D& intr)
{
    const int start = intr.StartI();
    int m = intr.Count();
    int i = 0;
    while (m >= 2 && i < m) {
        const int a = start + i;
        const int b = start + (i + 1) % m;
        const Branch<T>& ba = m_loop_branch.Get(a);
        const Branch<T>& bb = m_loop_branch.Get(b);
        if (ba.CurI() != bb.CurI()) {
            i++;
            continue;
        }
        ASRT(ba.EndPnt()==bb.StartPnt());
        if (b > a) {
            m_loop_branch.Delete(a);
            m_loop_branch.Delete(a);
        } else {
            // The pair wraps: the last branch and the first.
            m_loop_branch.Delete(a);
            m_loop_branch.Delete(start);
        }
        m -= 2;
        // The pair that became neighbours is compared next; after a wrap
        // that is the new last and the first.
        i = b > a ? (i > 0 ? i - 1 : 0) : m - 1;
    }
    return Interval1D(start, m);
}

template class Loop<double>;
template class Loop<float>;
template class Loops<double>;
template class Loops<float>;

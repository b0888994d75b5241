// The nesting of loops into patches, the point-in-loop test it rests on, and
// the curve that follows a loop.
#include <new>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Loops.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

template <class T>
int IsPntInsideLoop2D(const Vec2<T>& p, const Interval1D& loop, const DynamicArray<Vec2<T>>& pos, T tol)
{
    const int m = loop.Count();
    if (m <= 0)
        return 1;
    ASRT(loop.StartI()>=0 && loop.EndNextI()<=pos.Count());
    const Vec2<T>* q = pos.m_array + loop.StartI();
    const T px = p.x;
    const T py = p.y;
    const T tol2 = tol * tol;
    bool odd = false;
    // Edge m-1 -> 0 first: the order of the edges changes no answer.
    Vec2<T> a = q[m - 1];
    for (int i = 0; i < m; i++) {
        const Vec2<T> b = q[i];
        const bool skip = (a.y > py + tol && b.y > py + tol) || (a.y < py - tol && b.y < py - tol) ||
                          (a.x < px - tol && b.x < px - tol);
        if (!skip) {
            // An edge entirely right of px + tol is farther than tol: only
            // the others need the distance.
            if (a.x <= px + tol || b.x <= px + tol) {
                const T dx = b.x - a.x;
                const T dy = b.y - a.y;
                const T dd = dx * dx + dy * dy;
                T t = dd > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / dd : T(0);
                t = t < 0 ? T(0) : (t > 1 ? T(1) : t);
                const T ex = px - (a.x + dx * t);
                const T ey = py - (a.y + dy * t);
                if (ex * ex + ey * ey <= tol2)
                    return 2;
            }
            if ((a.y > py) != (b.y > py) && px <= a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y))
                odd = !odd;
        }
        a = b;
    }
    return odd ? 0 : 1;
}

// Loop: containment

template <class T>
bool Loop<T>::IsBoxOverlap(const Loop& loop, T tol) const
{
    const BBox2D<T>& a = m_box;
    const BBox2D<T>& b = loop.m_box;
    ASRT(a.active && b.active);
    return !(a.min.x - tol > b.max.x) && !(b.min.x - tol > a.max.x) && !(a.min.y - tol > b.max.y) &&
           !(b.min.y - tol > a.max.y);
}

template <class T>
bool Loop<T>::IsBoxEqual(const Loop& loop) const
{
    return m_box.min == loop.m_box.min && m_box.max == loop.m_box.max;
}

template <class T>
bool Loop<T>::IsLoopInsideBB(const Loop& loop, const DynamicArray<Vec2<T>>& pos, bool allowOn, T tol) const
{
    ASRT(loop.PosINTR().Is());
    ASRT(IsBoxOverlap(loop, tol));
    const Interval1D& intr = loop.PosINTR();
    for (int k = 0; k < intr.Count(); k++) {
        const Vec2<T>& p = pos.Get(intr.ItemI(k));
        if (p.x < m_box.min.x - tol || p.x > m_box.max.x + tol || p.y < m_box.min.y - tol || p.y > m_box.max.y + tol)
            return false;
    }
    for (int k = 0; k < intr.Count(); k++) {
        const int r = IsPntInsideLoop2D(pos.Get(intr.ItemI(k)), m_pos_intr, pos, tol);
        if (r == 1 || (r == 2 && !allowOn))
            return false;
    }
    return true;
}

// Loops: nesting

namespace {

void SwapItems(DynamicArray<int>& a, int i, int j)
{
    const int v = a.Get(i);
    a.GetM(i) = a.Get(j);
    a.GetM(j) = v;
}

} // namespace

template <class T>
void Loops<T>::OrderCwLoops(T tol)
{
    const int c = m_cw.Count();
    for (int k = 0; k + 1 < c; k++) {
        int m = 1;
        for (int l = k + 1; l < c; l++) {
            const Loop<T>& lk = m_loop.Get(m_cw.Get(k));
            const Loop<T>& ll = m_loop.Get(m_cw.Get(l));
            if (!lk.IsBoxOverlap(ll, tol))
                continue;
            if (lk.IsLoopInsideBB(ll, m_pos, true, tol)) {
                SwapItems(m_cw, k + m, l);
                m++;
            } else if (ll.IsLoopInsideBB(lk, m_pos, true, tol)) {
                SwapItems(m_cw, k, l);
                SwapItems(m_cw, k + m, l);
                m++;
            }
        }
    }
}

template <class T>
void Loops<T>::CalcLoopsInside(bool holes, T tol)
{
    const int L = m_loop.Count();
    ReserveOnce(m_patch, L);
    ReserveOnce(m_patch_loop, 2 * L);
    ReserveOnce(m_acw, L);
    ReserveOnce(m_cw, L);
    for (int l = 0; l < L; l++) {
        if (m_loop.Get(l).IsAcw())
            m_acw.AddFastToArray(l);
        else
            m_cw.AddFastToArray(l);
    }
    OrderCwLoops(tol);

    const int a = m_acw.Count();
    const int c = m_cw.Count();
    DynamicArray<int> inside_count;
    if (holes) {
        ReserveOnce(inside_count, a);
        for (int i = 0; i < a; i++) {
            const Loop<T>& f = m_loop.Get(m_acw.Get(i));
            int n = 0;
            for (int h = 0; h < c; h++) {
                const Loop<T>& hl = m_loop.Get(m_cw.Get(h));
                if (hl.IsBoxOverlap(f, tol) && hl.IsLoopInsideBB(f, m_pos, false, tol))
                    n++;
            }
            inside_count.AddFastToArray(n);
        }
    }

    DynamicArray<bool> taken;
    ReserveOnce(taken, c);
    for (int h = 0; h < c; h++)
        taken.AddFastToArray(false);
    DynamicArray<int> hole;
    ReserveOnce(hole, c);
    for (int i = 0; i < a; i++) {
        if (holes && inside_count.Get(i) % 2 == 1)
            continue;
        const Loop<T>& f = m_loop.Get(m_acw.Get(i));
        hole.Reset();
        for (int h = 0; h < c; h++) {
            if (taken.Get(h))
                continue;
            const Loop<T>& hl = m_loop.Get(m_cw.Get(h));
            // A closed curve's clockwise twin has the very same box.
            if (hl.IsBoxEqual(f) || !f.IsBoxOverlap(hl, tol) || !f.IsLoopInsideBB(hl, m_pos, true, tol))
                continue;
            bool nested = false;
            for (int k = 0; k < hole.Count() && !nested; k++) {
                const Loop<T>& kl = m_loop.Get(hole.Get(k));
                nested = kl.IsBoxOverlap(hl, tol) && kl.IsLoopInsideBB(hl, m_pos, true, tol);
            }
            if (nested)
                continue;
            hole.AddFastToArray(m_cw.Get(h));
            taken.GetM(h) = true;
        }
        Interval1D& patch = m_patch.AddFastEmpty();
        patch = Interval1D(m_patch_loop.Count(), 0);
        new (&m_patch_loop.AddFastEmpty()) Loop<T>(f);
        patch.Incr();
        for (int k = 0; k < hole.Count(); k++) {
            new (&m_patch_loop.AddFastEmpty()) Loop<T>(m_loop.Get(hole.Get(k)));
            patch.Incr();
        }
    }
}

template <class T>
NurbsCurve<T>* Loops<T>::CalcCur(Remap<T>& remap, const Loop<T>& loop) const
{
    NurbsCurve<T>* out = new NurbsCurve<T>(remap.NewPnts());
    const Interval1D& intr = loop.BranchINTR();
    for (int k = 0; k < intr.Count(); k++) {
        const Branch<T>& branch = m_loop_branch.Get(intr.ItemI(k));
        const BaseCurve<T>& cur = Cur(branch.CurI());
        if (branch.IsClosed()) {
            ASRT(loop.BranchINTR().Count()==1 && cur.IsClosedLocked() && cur.SegCount()==1);
            out->AddSeg(BaseSegment<T>::CloneOrient(cur.Segs().Get(0), branch.Order()), 1);
        } else {
            ASRT(loop.BranchINTR().Count()>1 && cur.IsOpen() && cur.SegCount()>=1);
            for (int s = 0; s < cur.SegCount(); s++)
                out->AddSeg(BaseSegment<T>::CloneOrient(cur.Segs().Get(s), branch.Order()), intr.Count());
        }
    }
    out->RemapPnts(remap);
    out->RefreshClosed();
    return out;
}

template int IsPntInsideLoop2D<double>(const Vec2<double>&, const Interval1D&, const DynamicArray<Vec2<double>>&,
                                       double);
template int IsPntInsideLoop2D<float>(const Vec2<float>&, const Interval1D&, const DynamicArray<Vec2<float>>&, float);

template bool Loop<double>::IsBoxOverlap(const Loop&, double) const;
template bool Loop<float>::IsBoxOverlap(const Loop&, float) const;
template bool Loop<double>::IsBoxEqual(const Loop&) const;
template bool Loop<float>::IsBoxEqual(const Loop&) const;
template bool Loop<double>::IsLoopInsideBB(const Loop&, const DynamicArray<Vec2<double>>&, bool, double) const;
template bool Loop<float>::IsLoopInsideBB(const Loop&, const DynamicArray<Vec2<float>>&, bool, float) const;
template void Loops<double>::OrderCwLoops(double);
template void Loops<float>::OrderCwLoops(float);
template void Loops<double>::CalcLoopsInside(bool, double);
template void Loops<float>::CalcLoopsInside(bool, float);
template NurbsCurve<double>* Loops<double>::CalcCur(Remap<double>&, const Loop<double>&) const;
template NurbsCurve<float>* Loops<float>::CalcCur(Remap<float>&, const Loop<float>&) const;

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

// The boxes lie more than tol apart in view-plane coordinate a or b.
template <class T>
bool IsBoxApartAB(const BBox<T>& b1, const BBox<T>& b2, int a, int b, T tol)
{
    return b2.m_min[a] - tol > b1.m_max[a] || b1.m_min[a] - tol > b2.m_max[a] || b2.m_min[b] - tol > b1.m_max[b] ||
           b1.m_min[b] - tol > b2.m_max[b];
}

} // namespace

template <class T>
CutCurve<T>::CutCurve(const BaseCurve<T>& cur) : m_cur(&cur)
{
    AllocContNull(m_cutseg.m_array, m_cutseg.m_count, m_cutseg.m_count_mem, cur.SegCount());
}

template <class T>
CutSegment<T>* CutCurve<T>::CutSegP(int i)
{
    ASRT(IsValid());
    return m_cutseg.GetMP(i);
}

template <class T>
const CutSegment<T>* CutCurve<T>::CutSegP(int i) const
{
    ASRT(IsValid());
    return m_cutseg.GetP(i);
}

template <class T>
CutSegment<T>& CutCurve<T>::CutSegDefer(int i)
{
    CutSegment<T>* cs = CutSegP(i);
    if (cs == nullptr) {
        cs = new CutSegment<T>(m_cur->Segs().Get(i));
        cs->AllocPieces();
        m_cutseg.m_array[i] = cs;
    }
    return *cs;
}

template <class T>
CutSegment<T>* CutCurve<T>::PrevCutSegP(int i)
{
    ASRT(IsValid());
    const int n = m_cutseg.Count();
    if (m_cur->IsClosedLocked())
        return n == 0 ? nullptr : m_cutseg.GetMP((i + n - 1) % n);
    return i == 0 ? nullptr : m_cutseg.GetMP(i - 1);
}

template <class T>
CutSegment<T>* CutCurve<T>::NextCutSegP(int i)
{
    ASRT(IsValid());
    const int n = m_cutseg.Count();
    if (m_cur->IsClosedLocked())
        return n == 0 ? nullptr : m_cutseg.GetMP((i + n + 1) % n);
    return i >= m_cutseg.LastI() ? nullptr : m_cutseg.GetMP(i + 1);
}

template <class T>
int CutCurve<T>::CalcCutsCount() const
{
    ASRT(IsValid());
    int n = 0;
    for (int i = 0; i < m_cutseg.Count(); i++) {
        const CutSegment<T>* cs = m_cutseg.GetP(i);
        if (cs != nullptr)
            n += cs->m_cut.Count();
    }
    return n;
}

template <class T>
void CutCurve<T>::IntersectCutCur(CutCurve& cut1, Container<Index>& indices, CutCurve& cut2, e_PAxis axis, T tol)
{
    ASRT(cut1.IsValid());
    ASRT(cut2.IsValid());
    const int a = axis.IndexX();
    const int b = axis.IndexY();
    if (IsBoxApartAB(cut1.m_cur->Box(), cut2.m_cur->Box(), a, b, tol))
        return;
    const Container<BaseSegment<T>>& segs1 = cut1.m_cur->Segs();
    const Container<BaseSegment<T>>& segs2 = cut2.m_cur->Segs();
    if (segs1.Count() == 0)
        return;
    const bool same_cur = cut1.m_cur == cut2.m_cur;
    for (int i = 0; i < segs1.Count(); i++) {
        const BaseSegment<T>& seg1 = segs1.Get(i);
        const BBox<T>& box1 = seg1.Box();
        for (int j = 0; j < segs2.Count(); j++) {
            const BaseSegment<T>& seg2 = segs2.Get(j);
            if (IsBoxApartAB(box1, seg2.Box(), a, b, tol))
                continue;
            CutSegment<T>& G = cut1.CutSegDefer(i);
            CutSegment<T>& H = cut2.CutSegDefer(j);
            if (seg1.IsLine() && seg2.IsLine())
                CutSegment<T>::IntersectLineSeg(G, indices, H, same_cur, axis, tol);
            else
                CUTSEG::IntersectCutSegs(G, indices, H, same_cur, axis, tol);
            G.RemoveEndCuts(cut1.PrevCutSegP(i), cut1.NextCutSegP(i));
            H.RemoveEndCuts(cut2.PrevCutSegP(j), cut2.NextCutSegP(j));
        }
    }
}

template <class T>
bool CUTCUR::IsPntInsideBB(CutCurve<T>& cut, const Vec3<T>& p, e_PAxis axis, T tol)
{
    ASRT(cut.IsValid());
    const BaseCurve<T>& cur = cut.Curve();
    if (cur.IsOpen())
        return false;
    const BBox<T>& box = cur.Box();
    ASRT(box.IsActive());
    const int a = axis.IndexX();
    const int b = axis.IndexY();
    if (p[a] - tol > box.m_max[a] || box.m_min[a] - tol > p[a] || p[b] - tol > box.m_max[b] ||
        box.m_min[b] - tol > p[b])
        return false;
    // The probe runs from p to beyond the far corner, on a store of its own.
    Points<T> store;
    store.AddPnt(p);
    store.AddPnt(box.m_max + (box.m_max - box.m_min) * T(0.1));
    LineSegment<T>* line = new LineSegment<T>();
    line->AllocLine(store, 0, 1);
    NurbsCurve<T> probe(store, line);
    CutCurve<T> cut_line(probe);
    Container<Index> indices;
    CutCurve<T>::IntersectCutCur(cut, indices, cut_line, axis, tol);
    if (cut_line.CalcCutsCount() % 2 == 0)
        return false;
    // The cleaning left no cut at p itself; a first crossing nearer than tol
    // still puts p on the outline.
    const Vec3<T>& q = cut_line.CutSegP(0)->m_cut.Get(0).Pos();
    const T da = q[a] - p[a];
    const T db = q[b] - p[b];
    return T(std::sqrt(da * da + db * db)) >= tol;
}

template <class T>
void CutCurve<T>::SplitAtCuts(CutCurve& cut, Points<T>& points, Container<NurbsCurve<T>>& out, int options)
{
    ASRT(cut.IsValid());
    const BaseCurve<T>& cur = *cut.m_cur;
    const int n = cut.Count();
    const bool separate = (options & 1) != 0;
    const bool number = (options & 2) != 0;
    const bool closed = cur.IsClosedLocked();
    // Taken before the division makes every slot.
    bool closing_cut = false;
    if (closed) {
        const CutSegment<T>* last = cut.CutSegP(n - 1);
        const CutSegment<T>* first = cut.CutSegP(0);
        closing_cut = (last != nullptr && last->IsEndCut()) || (first != nullptr && first->IsStartCut());
    }
    const int firstI = out.Count();
    Container<BaseSegment<T>> pieces;
    bool due = false;
    for (int k = 0; k < n; k++) {
        CutSegment<T>& cs = cut.CutSegDefer(k);
        const CutSegment<T>* prev = cut.PrevCutSegP(k);
        if (k == 0)
            due = true;
        else
            due = separate && ((prev != nullptr && prev->IsEndCut()) || cs.IsStartCut());
        cs.Seg().Divide(pieces, cs.m_cut, 0);
        const int count = pieces.Count();
        for (int q = 0; q < count; q++) {
            BaseSegment<T>* piece = pieces.m_array[q];
            pieces.m_array[q] = nullptr;
            if (number)
                piece->m_number = k;
            if (due) {
                out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, new NurbsCurve<T>(points), n);
                due = false;
            }
            out.GetM(out.LastI()).AddSeg(piece, count);
            for (int r = 0; r < piece->Count(); r++)
                piece->PM(r).DirtyOldPnt();
            if (separate)
                due = true;
        }
        pieces.DeleteItems();
    }
    // The last stretch runs on through the closing joint into the first.
    if (closed && out.Count() - firstI >= 2 && !closing_cut) {
        NurbsCurve<T>* first = out.m_array[firstI];
        NurbsCurve<T>* last = out.m_array[out.Count() - 1];
        Container<BaseSegment<T>>& moved = first->m_seg;
        for (int s = 0; s < moved.Count(); s++) {
            last->AddSeg(moved.m_array[s], moved.Count());
            moved.m_array[s] = nullptr;
        }
        moved.DeleteItems();
        delete first;
        out.m_array[firstI] = last;
        out.m_count--;
    }
}

template class CutCurve<double>;
template class CutCurve<float>;
template bool CUTCUR::IsPntInsideBB<double>(CutCurve<double>&, const Vec3<double>&, e_PAxis, double);
template bool CUTCUR::IsPntInsideBB<float>(CutCurve<float>&, const Vec3<float>&, e_PAxis, float);

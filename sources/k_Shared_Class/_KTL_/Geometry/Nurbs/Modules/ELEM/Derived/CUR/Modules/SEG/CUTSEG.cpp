#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"

#include <cmath>
#include <limits>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"

template <class T>
void CutSegment<T>::AllocPieces()
{
    m_range.Reset(0);
    if (m_seg->SegType() == 0)
        m_range.AddItemToArray(Range<T>{T(0), T(1)}, 1);
    else
        m_seg->Knot().CalcIsoRanges(m_range);
    const int n = m_range.Count();
    AllocContNew(m_bubble.m_array, m_bubble.m_count, m_bubble.m_count_mem, n);
    m_radius.AllocArray(n);
}

template <class T>
void CutSegment<T>::InitPieceBubble(int pieceI, e_PAxis axis)
{
    Container<Bubble2Pnt<T>>& row = m_bubble.GetM(pieceI);
    row.DeleteItems();
    const Range<T>& r = m_range.Get(pieceI);
    Bubble2Pnt<T>& b = row.AddNew(4);
    b.m_t0 = r.m_start;
    b.m_t1 = r.m_end;
    b.m_p0 = m_pnt_eval.CalcPnt(r.m_start);
    b.m_p1 = m_pnt_eval.CalcPnt(r.m_end);
    b.Set2Pnt(b.m_p0, b.m_p1, axis);
    m_radius.GetM(pieceI) = b.Radius();
}

namespace {

// Whether b is near a bubble of row: a gap of at most 0, in 3D or in the
// view plane.
template <class T>
bool IsNearAny(const Bubble2Pnt<T>& b, const Container<Bubble2Pnt<T>>& row, bool spherical)
{
    for (int i = 0; i < row.Count(); i++) {
        const Bubble2Pnt<T>& o = *row.m_array[i];
        if ((spherical ? b.CalcDist(o) : b.CalcDistXY(o)) <= T(0))
            return true;
    }
    return false;
}

// The same in the view plane of coordinates X and Y, b's own: the gap of
// CalcDistXY with its coordinates chosen once, since the pruning tests
// every pair of two rows. A bubble of another code takes CalcDistXY itself
// (which stops).
template <int X, int Y, class T>
bool IsNearAnyXY(const Bubble2Pnt<T>& b, const Container<Bubble2Pnt<T>>& row)
{
    const T bx = Coord<X>(b.m_center);
    const T by = Coord<Y>(b.m_center);
    for (int i = 0; i < row.Count(); i++) {
        const Bubble2Pnt<T>& o = *row.m_array[i];
        if (o.PAxis() != b.PAxis())
            return b.CalcDistXY(o) <= T(0);
        const T dx = bx - Coord<X>(o.m_center);
        const T dy = by - Coord<Y>(o.m_center);
        if (T(std::sqrt(dx * dx + dy * dy)) - b.m_radius - o.m_radius <= T(0))
            return true;
    }
    return false;
}

// Removes the bubbles of row that are near none of other; the last bubble
// fills a gap and is tested in its place.
template <class T>
void DropFar(Container<Bubble2Pnt<T>>& row, const Container<Bubble2Pnt<T>>& other, bool spherical)
{
    // The coordinates follow the axis, worked out again only where it changes.
    int last_e = 0;
    int along = -2;
    int i = 0;
    while (i < row.Count()) {
        const Bubble2Pnt<T>& b = *row.m_array[i];
        const int e = b.PAxis().e;
        if (along == -2 || e != last_e) {
            last_e = e;
            along = !spherical && e >= 0 && e <= 5 ? e % 3 : -1;
        }
        const bool near = along == 0   ? IsNearAnyXY<1, 2>(b, other)
                          : along == 1 ? IsNearAnyXY<0, 2>(b, other)
                          : along == 2 ? IsNearAnyXY<0, 1>(b, other)
                                       : IsNearAny(b, other, spherical);
        if (near)
            i = i + 1;
        else
            row.DeleteFast(i);
    }
}

} // namespace

template <class T>
void CutSegment<T>::PruneBubbles(CutSegment& other, int pieceI, int pieceJ, e_PAxis axis)
{
    Container<Bubble2Pnt<T>>& rowI = m_bubble.GetM(pieceI);
    Container<Bubble2Pnt<T>>& rowJ = other.m_bubble.GetM(pieceJ);
    const bool spherical = axis.IsPerspIso();
    DropFar(rowI, rowJ, spherical);
    DropFar(rowJ, rowI, spherical);
}

template <class T>
void CutSegment<T>::CollectBubblePnts(int rowI)
{
    Container<Bubble2Pnt<T>>& row = m_bubble.GetM(rowI);
    T& min_radius = m_radius.GetM(rowI);
    const int n = row.Count();
    for (int i = 0; i < n; i++) {
        Bubble2Pnt<T>& b = *row.m_array[i];
        const T tm = (b.m_t0 + b.m_t1) * T(0.5);
        Bubble2Pnt<T>* upper = b.Split(tm, m_pnt_eval.CalcPnt(tm), min_radius);
        // All upper halves in one growth.
        row.m_array = MoveItemToCont(row.m_array, row.m_count, row.m_count_mem, upper, 2 * n);
    }
}

template <class T>
void CutSegment<T>::SortBubblePnts(int rowI, e_PAxis axis)
{
    Container<Bubble2Pnt<T>>& row = m_bubble.GetM(rowI);
    const int n = row.Count();
    if (n == 0)
        return;
    Bubble2Pnt<T>** b = row.m_array;
    if (n > 1) {
        if (n <= 15)
            SortNetworkP(b, 0, n - 1);
        else
            SmoothSortP(b, 0, n - 1);
    }
    // k is the kept bubble; the joined ones are deleted and the rest close up behind it.
    int k = 0;
    for (int i = 1; i < n; i++) {
        Bubble2Pnt<T>* next = b[i];
        Bubble2Pnt<T>& kept = *b[k];
        if (static_cast<double>(kept.m_t1) + 1e-4 >= static_cast<double>(next->m_t0)) {
            kept.m_t1 = next->m_t1;
            kept.m_p1 = next->m_p1;
            kept.Set2Pnt(kept.m_p0, kept.m_p1, axis);
            delete next;
        } else {
            k = k + 1;
            b[k] = next;
        }
    }
    row.m_count = k + 1;
}

namespace {

// Points meet when they differ by at most tol in each coordinate.
template <class T>
bool IsWithin(const Vec3<T>& a, const Vec3<T>& b, T tol)
{
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

template <class T>
SegCut<T>* NewCut(T t, T dist, const Vec3<T>& pos)
{
    SegCut<T>* cut = new SegCut<T>();
    cut->m_t = t;
    cut->m_dist = dist;
    cut->ChangePos(pos);
    return cut;
}

constexpr int kCutGrowth = 16;

} // namespace

template <class T>
int CutSegment<T>::AddCut(const SegCut<T>& cut, T tol)
{
    ASRT(m_cut.IsSorted());
    const Vec3<T>& pos = cut.Pos();
    const T start_t = m_seg->StartT();
    const Vec3<T> S = m_seg->CalcPnt(start_t);
    if (IsWithin(pos, S, tol)) {
        if (!IsStartCut()) {
            SegCut<T>* c = NewCut(start_t, std::numeric_limits<T>::max(), S);
            m_cut.m_array = InsertItemToCont(m_cut.m_array, m_cut.m_count, m_cut.m_count_mem, c, 0, kCutGrowth);
        }
        return 0;
    }
    const T end_t = m_seg->EndT();
    const Vec3<T> E = m_seg->CalcPnt(end_t);
    if (IsWithin(pos, E, tol)) {
        if (!IsEndCut()) {
            SegCut<T>* c = NewCut(end_t, std::numeric_limits<T>::max(), E);
            m_cut.m_array = MoveItemToCont(m_cut.m_array, m_cut.m_count, m_cut.m_count_mem, c, kCutGrowth);
        }
        return m_cut.Count() - 1;
    }
    int where = 0;
    for (int i = 0; i < m_cut.Count(); i++) {
        const SegCut<T>& c = m_cut.Get(i);
        if (IsWithin(c.Pos(), pos, tol) && std::abs(c.m_t - cut.m_t) < T(1e-4))
            return i;
        if (c.m_t < cut.m_t)
            where = i + 1;
    }
    SegCut<T>* c = NewCut(cut.m_t, cut.m_dist, pos);
    c->m_pnt = cut.m_pnt;
    m_cut.m_array = InsertItemToCont(m_cut.m_array, m_cut.m_count, m_cut.m_count_mem, c, where, kCutGrowth);
    return where;
}

template <class T>
int CutSegment<T>::AddCutT(T t, T tol)
{
    SegCut<T> cut;
    cut.m_t = t;
    cut.ChangePos(m_seg->CalcPnt(t));
    return AddCut(cut, tol);
}

template <class T>
bool CutSegment<T>::IsStartCut() const
{
    return m_cut.Count() > 0 && IsStartCut(0);
}

template <class T>
bool CutSegment<T>::IsEndCut() const
{
    return m_cut.Count() > 0 && IsEndCut(m_cut.Count() - 1);
}

template <class T>
bool CutSegment<T>::IsStartCut(int cutI) const
{
    ASRT(m_cut.IsSorted());
    return m_cut.Get(cutI).m_t == m_seg->StartT();
}

template <class T>
bool CutSegment<T>::IsEndCut(int cutI) const
{
    ASRT(m_cut.IsSorted());
    return m_cut.Get(cutI).m_t == m_seg->EndT();
}

template <class T>
void CutSegment<T>::RemoveEndCuts(const CutSegment* prev, const CutSegment* next)
{
    if (m_cut.Count() == 0 || m_seg->IsClosedXXX() || m_seg->IsClosedPnt())
        return;
    if (IsStartCut() && (prev == nullptr || prev->IsEndCut()))
        DeleteItemInCont(m_cut.m_array, m_cut.m_count, 0);
    if (IsEndCut() && (next == nullptr || next->IsStartCut()))
        m_cut.DeleteLast();
}

template class CutSegment<double>;
template class CutSegment<float>;

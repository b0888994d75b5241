#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"

template <class T>
void CutSegment<T>::CollectBubblePnts(int rowI)
{
    Container<Bubble2Pnt<T>>& row = m_bubble.GetM(rowI);
    T& min_radius = m_radius.GetM(rowI);
    const int n = row.Count();
    for (int i = 0; i < n; i++) {
        Bubble2Pnt<T>& b = *row.m_array[i];
        const T tm = (b.m_t0 + b.m_t1) * T(0.5);
        Bubble2Pnt<T>* upper = b.Split(tm, m_seg->CalcPnt(tm), min_radius);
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

template class CutSegment<double>;
template class CutSegment<float>;

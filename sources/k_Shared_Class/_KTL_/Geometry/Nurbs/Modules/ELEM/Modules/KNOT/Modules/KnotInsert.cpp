#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/Modules/KnotInsert.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

template <class T>
void KnotInsert<T>::AddFullMult(const BKnot<T>& U, T u, int m)
{
    const int k = U.Degree() + 1 - m;
    if (k > 0)
        this->m_array = ::AddArrayItemToArray(this->m_array, this->m_count, this->m_count_mem, u, k);
}

template <class T>
void KnotInsert<T>::AddKinks(const BKnot<T>& U, const DynamicArray<T>& t)
{
    ASRT(t.IsSorted());
    const int p = U.Degree();
    const int C = U.Count();
    if (!m_clamp_start && !U.IsClampedStart()) {
        m_clamp_start = true;
        AddFullMult(U, U.Get(p), U.KnotMultiplicity(p));
    }
    const T start = U.Get(p);
    const T end = U.Get(C - 1 - p);
    for (int i = 0; i < t.Count(); i++) {
        const T u = t.Get(i);
        if (u != start && u != end)
            AddFullMult(U, u, U.ValueMultiplicity(u));
    }
    if (!m_clamp_end && !U.IsClampedEnd()) {
        m_clamp_end = true;
        AddFullMult(U, end, U.KnotMultiplicity(C - 1 - p));
    }
}

template <class T>
int KnotInsert<T>::AddKnot(const BKnot<T>& base_knot, const BKnot<T>& add_knot)
{
    ASRT(base_knot.IsNormalized());
    ASRT(add_knot.IsNormalized());
    ASRT(base_knot.IsClosed()==add_knot.IsClosed());
    return AddCheckedKnot(base_knot, add_knot);
}

template <class T>
int KnotInsert<T>::AddCheckedKnot(const BKnot<T>& base_knot, const BKnot<T>& add_knot)
{
    if (this->m_count_mem < add_knot.Count())
        this->ReAllocArrayMem(add_knot.Count());
    int b = base_knot.Degree() + 1;
    int a = add_knot.Degree() + 1;
    int w = 0;
    int count = 0;
    const int a_last = add_knot.Count() - add_knot.Degree() - 2;
    while (a <= a_last) {
        const T x = add_knot.Get(a);
        if (w < this->Count()) {
            const T l = this->Get(w);
            if (l == x) {
                w++;
                a++;
                continue;
            }
            if (x > l) {
                w++;
                continue;
            }
        }
        const T y = base_knot.Get(b);
        if (x == y) {
            a++;
            b++;
        } else if (y > x) {
            this->m_array = ::InsertItemToArray(this->m_array, this->m_count, this->m_count_mem, w, x, 4);
            w++;
            a++;
            count++;
        } else if (y < x) {
            b++;
        } else {
            ASRT(false);
        }
    }
    return count;
}

template <class T>
int KnotInsert<T>::AddKnotLegacy(const BKnot<T>& base_knot, const BKnot<T>& add_knot)
{
    ASRT(DAr<T>::IsEmpty());
    int b = base_knot.SpanFirstI();
    const int b_last = base_knot.SpanLastI();
    int a = add_knot.SpanFirstI();
    const int a_last = add_knot.SpanLastI();
    int count = 0;
    while (b <= b_last && a <= a_last) {
        const T x = add_knot.Get(a);
        const T y = base_knot.Get(b);
        if (x == y) {
            a++;
            b++;
        } else if (x < y) {
            this->AddItemToArray(x, 4);
            a++;
            count++;
        } else {
            b++;
        }
    }
    if (a <= a_last)
        ASRT(false);
    return count;
}

template class KnotInsert<double>;
template class KnotInsert<float>;

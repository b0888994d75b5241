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

template class KnotInsert<double>;
template class KnotInsert<float>;

#include "_KTL_/Geometry/BBox.h"

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

template <class T>
void BBox<T>::AddPntArray(const DynamicArray<Vec3<T> >& pnts)
{
    ASRT(m_active);
    const int count = pnts.Count();
    for (int i = 0; i < count; i++)
        Grow(pnts.Get(i), pnts.Get(i));
}

template <class T>
void BBox<T>::Set(const DynamicArray<Vec3<T> >& pntpos)
{
    ASRT(pntpos.Count());
    m_min = pntpos.Get(0);
    m_max = m_min;
    m_active = true;
    for (int i = 1; i < pntpos.Count(); i++)
        Grow(pntpos.Get(i), pntpos.Get(i));
}

template class BBox<double>;
template class BBox<float>;

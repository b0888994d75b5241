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

template class BBox<double>;
template class BBox<float>;

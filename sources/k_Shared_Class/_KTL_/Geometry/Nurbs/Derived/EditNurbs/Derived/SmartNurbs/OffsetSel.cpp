#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetSel.h"

template <class T>
bool OffsetSel<T>::Import(MemBlockReader&, double)
{
    return true;
}

template <class T>
bool OffsetSel<T>::Export(MemBlockWriter&) const
{
    return true;
}

template class OffsetSel<double>;
template class OffsetSel<float>;

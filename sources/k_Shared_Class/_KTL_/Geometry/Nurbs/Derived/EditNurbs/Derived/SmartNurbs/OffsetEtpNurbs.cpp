#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetEtpNurbs.h"

// The lists, the option reference, then the edge editor go.
template <class T>
OffsetEtpNurbs<T>::~OffsetEtpNurbs() = default;

template class OffsetEtpNurbs<double>;
template class OffsetEtpNurbs<float>;

// The reference classes compile for both real types here; their bodies stay
// inline in the headers, where the evaluation loops read them.
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/P.h"

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"

template class PRef<double>;
template class PRef<float>;
template class PntP<double>;
template class PntP<float>;
template class PntPw<double>;
template class PntPw<float>;

// Every operation of the 2D box compiles for each component type the system
// uses; the class body stays inline in the header.
#include "_KTL_/Geometry/BBox2D.h"

template class BBox2D<double>;
template class BBox2D<float>;
template class BBox2D<int>;

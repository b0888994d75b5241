#include "_KTL_/Geometry/PntT.h"

template void SortNetwork<PntT<double> >(PntT<double>*, int, int);
template void SmoothSort<PntT<double> >(PntT<double>*, int, int);

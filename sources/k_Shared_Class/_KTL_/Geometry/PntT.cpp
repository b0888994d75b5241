#include "_KTL_/Geometry/PntT.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<PntT<double> >(PntT<double>*, int, int);
template void SmoothSort<PntT<double> >(PntT<double>*, int, int);

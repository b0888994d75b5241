#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PntPosT.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<PntPosT<double> >(PntPosT<double>*, int, int);
template void SmoothSort<PntPosT<double> >(PntPosT<double>*, int, int);

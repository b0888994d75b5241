#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/st_CURPNT.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);
template void SmoothSort<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);

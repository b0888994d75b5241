// The folder and file list sorts.

#include "system/WDIR.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetworkP<WDIR>(WDIR**, int, int);
template void SmoothSortP<WDIR>(WDIR**, int, int);
template void SortNetworkP<WFILE>(WFILE**, int, int);
template void SmoothSortP<WFILE>(WFILE**, int, int);

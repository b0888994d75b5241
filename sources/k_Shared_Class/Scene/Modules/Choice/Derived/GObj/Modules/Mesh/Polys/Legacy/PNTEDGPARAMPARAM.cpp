#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PNTEDGPARAMPARAM.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<PNTEDGPARAMPARAM>(PNTEDGPARAMPARAM*, int, int);
template void SmoothSort<PNTEDGPARAMPARAM>(PNTEDGPARAMPARAM*, int, int);

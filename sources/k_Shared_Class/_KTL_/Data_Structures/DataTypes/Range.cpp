#include "_KTL_/Data_Structures/DataTypes/Range.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<Range<double> >(Range<double>*, int, int);
template void SmoothSort<Range<double> >(Range<double>*, int, int);

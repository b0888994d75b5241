#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

template class DynamicGrid<double>;
template class DynamicGrid<float>;
template class DynamicGrid<int>;

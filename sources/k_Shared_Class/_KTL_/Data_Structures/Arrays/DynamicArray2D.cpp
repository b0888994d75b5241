#include "_KTL_/Data_Structures/Arrays/DynamicArray2D.h"

template class DynamicArray2D<int, 1, 1>;
template class DynamicArray2D<int, 1, 2>;
template class DynamicArray2D<int, 1, 16>;

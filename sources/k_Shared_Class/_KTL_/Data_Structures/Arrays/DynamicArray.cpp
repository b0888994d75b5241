#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

template class DynamicArray<bool>;
template class DynamicArray<char>;
template class DynamicArray<unsigned char>;
template class DynamicArray<int>;
template class DynamicArray<float>;
template class DynamicArray<double>;
template class DynamicArray<char const*>;

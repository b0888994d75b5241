// PntT: an index with one real key (a point or edge index and its distance or
// edge parameter, by caller). Polygons sort these records ascending by the key
// alone, to find the nearest edge, order points by distance and order the cut
// points along an edge.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"

template <class T>
struct PntT {
    int32_t m_index;
    T m_value;  // the key
};

template <>
struct SortOrder<PntT<double> > : SortOrderByKey<PntT<double>, &PntT<double>::m_value> {};

// A stream item: the image must stay as it is.
static_assert(sizeof(PntT<double>) == 16 && offsetof(PntT<double>, m_value) == 8);

// The instances live in PntT.cpp.
extern template void SortNetwork<PntT<double> >(PntT<double>*, int, int);
extern template void SmoothSort<PntT<double> >(PntT<double>*, int, int);

// Sorts count records ascending by their key, as every caller does: the
// network up to 15 records, smoothsort above.
inline void SortPntT(PntT<double>* a, int count)
{
    if (count > 15)
        SmoothSort(a, 0, count - 1);
    else if (count > 1)
        SortNetwork(a, 0, count - 1);
}

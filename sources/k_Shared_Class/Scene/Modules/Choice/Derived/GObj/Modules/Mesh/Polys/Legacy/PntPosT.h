// PntPosT: a point of a base polygon met by a cut, with a direction and a
// distance. The cutter looks for an existing cut by sorting the points met
// ascending by their distance from the cut's reference position, moving
// whole records by dist alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
struct PntPosT {
    int32_t pnt;   // the point's index
    Vec3<T> pos;   // a direction; the cutter may negate all of a list's together
    T dist;        // the key
};

template <>
struct SortOrder<PntPosT<double> > : SortOrderByKey<PntPosT<double>, &PntPosT<double>::dist> {};

// A stream item: the image must stay as it is.
static_assert(sizeof(PntPosT<double>) == 40);
static_assert(offsetof(PntPosT<double>, pos) == 8 && offsetof(PntPosT<double>, dist) == 32);

// The instances live in PntPosT.cpp.
extern template void SortNetwork<PntPosT<double> >(PntPosT<double>*, int, int);
extern template void SmoothSort<PntPosT<double> >(PntPosT<double>*, int, int);

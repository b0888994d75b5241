// Range: a parameter interval of a segment, start then end, copied by value.
// Segment records store it as two values of T with nothing between them.
// Lists of intervals on one axis sort ascending by the start alone.
#pragma once

#include <cstddef>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"

template <class T>
struct Range {
    T m_start;
    T m_end;
};

static_assert(sizeof(Range<double>) == 16 && offsetof(Range<double>, m_end) == 8);
static_assert(sizeof(Range<float>) == 8 && offsetof(Range<float>, m_end) == 4);

template <>
struct SortOrder<Range<double> > : SortOrderByKey<Range<double>, &Range<double>::m_start> {};

// The instances live in Range.cpp.
extern template void SortNetwork<Range<double> >(Range<double>*, int, int);
extern template void SmoothSort<Range<double> >(Range<double>*, int, int);

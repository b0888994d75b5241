// st_CURPNT: a reference to one end of one curve of a curve group. The group
// orders the curve ends met at a point anticlockwise around it by sorting
// Pair<double, st_CURPNT> records, angle first, ascending by the angle alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"

struct st_CURPNT {
    int32_t m_curI;  // the curve's position in the group's table of curve ends
    int32_t m_end;   // 0 the curve's start, 1 its end
};

template <>
struct SortOrder<Pair<double, st_CURPNT> >
    : SortOrderByKey<Pair<double, st_CURPNT>, &Pair<double, st_CURPNT>::m_first> {};

// Whether no two of the count records, sorted by angle, are near: for every
// two angles a before b, |a - b|, |a + 2pi - b| and |b + 2pi - a|, as the group
// computes them, all exceed tol. Rounding keeps each of them growing with the
// distance of a and b in the order, so the gaps between neighbours and the
// one across the turn (first + 2pi - last) decide it; a NaN answers false.
bool IsEveryAngleApart(const Pair<double, st_CURPNT>* ends, int count, double tol);

// Stream items: the images must stay as they are.
static_assert(sizeof(st_CURPNT) == 8 && offsetof(st_CURPNT, m_end) == 4);
static_assert([] {
    using R = Pair<double, st_CURPNT>;
    return sizeof(R) == 16 && offsetof(R, m_first) == 0 && offsetof(R, m_second) == 8;
}());

// The instances live in st_CURPNT.cpp.
extern template void SortNetwork<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);
extern template void SmoothSort<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);

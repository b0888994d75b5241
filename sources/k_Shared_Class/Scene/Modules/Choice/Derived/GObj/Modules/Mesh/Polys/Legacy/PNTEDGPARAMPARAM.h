// PNTEDGPARAMPARAM: one crossing of a polygon's boundary with a cut, or one
// end of a cut segment. The cutter walks the crossings of a polygon in the
// order of segparam, so they sort ascending by it alone; a list whose keys
// are all equal (every crossing with a cutting plane carries -1) keeps the
// order in which it was listed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Geometry/Vec.h"

struct PNTEDGPARAMPARAM {
    int32_t pnt;        // the cut point or mesh point, -1 while none is assigned
    int32_t polpnt;     // slot of the polygon vertex the crossing falls on, -1 when none
    Vec3<double> pos;   // the crossing's position
    int32_t edg;        // the polygon edge crossed, -1 inside the polygon
    double param;       // parameter along that edge, 0 at its first point; -1 when none
    double segparam;    // parameter along the cut, or -1 for a cutting plane: the key
};

template <>
struct SortOrder<PNTEDGPARAMPARAM> : SortOrderByKey<PNTEDGPARAMPARAM, &PNTEDGPARAMPARAM::segparam> {};

// A stream item: the image must stay as it is.
static_assert(sizeof(PNTEDGPARAMPARAM) == 56);
static_assert(offsetof(PNTEDGPARAMPARAM, polpnt) == 4 && offsetof(PNTEDGPARAMPARAM, pos) == 8);
static_assert(offsetof(PNTEDGPARAMPARAM, edg) == 32 && offsetof(PNTEDGPARAMPARAM, param) == 40);
static_assert(offsetof(PNTEDGPARAMPARAM, segparam) == 48);

// The instances live in PNTEDGPARAMPARAM.cpp.
extern template void SortNetwork<PNTEDGPARAMPARAM>(PNTEDGPARAMPARAM*, int, int);
extern template void SmoothSort<PNTEDGPARAMPARAM>(PNTEDGPARAMPARAM*, int, int);

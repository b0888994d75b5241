// RayObjCut: one hit of a ray with a polygon of a mesh. The hits of a ray are
// sorted nearest first, ascending by dist alone; the wall drill then walks them
// from the nearest, so the order decides the wall's far face and its depth.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Geometry/Vec.h"

struct RayObjCut {
    int32_t objI;      // the hit mesh, in the list the ray was cast against
    int32_t polI;      // the hit polygon in that mesh
    int32_t edgI;      // the first edge within the casting tolerance of the hit; -1 inside the polygon
    double edgParam;   // position along edge edgI in [0, 1]; -1 without an edge
    int32_t polAttr;   // the polygon's first integer attribute, carried along
    Vec3<double> norm; // unit normal of the polygon's plane
    double dist;       // ray parameter of the hit: the key
};

template <>
struct SortOrder<RayObjCut> : SortOrderByKey<RayObjCut, &RayObjCut::dist> {};

// A stream item: the image must stay as it is.
static_assert(sizeof(RayObjCut) == 64);
static_assert(offsetof(RayObjCut, edgI) == 8 && offsetof(RayObjCut, edgParam) == 16);
static_assert(offsetof(RayObjCut, polAttr) == 24 && offsetof(RayObjCut, norm) == 32);
static_assert(offsetof(RayObjCut, dist) == 56);

// The partner of SortNetwork<RayObjCut> for more than 15 hits.
void SmoothSortByDist(RayObjCut* a, int left, int right);

// The instance lives in RayObjCut.cpp.
extern template void SortNetwork<RayObjCut>(RayObjCut*, int, int);

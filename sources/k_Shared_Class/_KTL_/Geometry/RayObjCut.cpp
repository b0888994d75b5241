#include "_KTL_/Geometry/RayObjCut.h"

template void SortNetwork<RayObjCut>(RayObjCut*, int, int);

void SmoothSortByDist(RayObjCut* a, int left, int right)
{
    SmoothSort<RayObjCut>(a, left, right);
}

#include "_KTL_/Geometry/RayObjCut.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<RayObjCut>(RayObjCut*, int, int);

void SmoothSortByDist(RayObjCut* a, int left, int right)
{
    SmoothSort<RayObjCut>(a, left, right);
}

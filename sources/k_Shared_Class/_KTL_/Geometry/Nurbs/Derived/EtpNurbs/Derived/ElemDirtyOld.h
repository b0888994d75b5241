// The step every editor takes before it remaps a copied element into its own
// store: each reference to a store point becomes an old point of the source's
// store. Overlap references are left to the remap, which takes them from
// their first ones.
#pragma once

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/P.h"

template <class T>
void DirtyOldElemPnts(Element<T>& elem)
{
    PntTopo pt;
    pt.ElemI = 0;
    do {
        if (!elem.IsOverlapPT(pt))
            elem.PntRefM(pt).DirtyOldPnt();
    } while (elem.IterPnt(pt));
}

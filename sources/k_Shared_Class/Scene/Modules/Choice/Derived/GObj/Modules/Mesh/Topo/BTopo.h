// BTopo<I>: what generic code asks of a mesh's incidence, whatever the mesh
// keeps its polygons as: the polygon count (empty slots included), a
// polygon's corners, and the polygons on which two points are neighbours.
//
// The incidence records are the picks' SIEP (surface or polygon, ring, edge,
// point field): the surface topology keeps in the point field the point's
// place in a boundary segment; the polygon topology keeps ring 0 and, in the
// point field, whether the edge runs from the second point to the first (1)
// or the other way (0).
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"

template <class I>
class BTopo {
public:
    BTopo() = default;
    BTopo(const BTopo&) = delete;
    BTopo& operator=(const BTopo&) = delete;
    virtual ~BTopo() = default;

    virtual int PolCount() const = 0;
    virtual int PolPntCount(int polI) const = 0;
    virtual const I* PolPnts(int polI) const = 0;
    // Appends to out one record per polygon in which pntA and pntB are
    // neighbouring corners; with toggle a polygon met again cancels its
    // record instead, so one running the edge both ways drops out.
    virtual void TwoPntIncidPolys(int pntA, int pntB, DynamicArray<SIEP>& out, bool toggle) const = 0;
};

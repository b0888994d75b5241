// BTopo<I>: what generic code asks of a mesh's incidence, whatever the mesh
// keeps its polygons as: the polygon count (empty slots included), a
// polygon's corners, and the polygons on which two points are neighbours.
//
// SIEP: one incidence of a surface or polygon edge: the surface or polygon,
// its ring (0 the outline), the edge (the corner or segment at which it
// starts) and a point field: the point's place in a boundary segment for a
// surface, or for a polygon whether it runs the edge from the second point
// to the first (1) or the other way (0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

struct SIEP {
    int32_t m_surfI;
    int32_t m_ih;
    int32_t m_edgI;
    int32_t m_pnt;
    bool operator==(const SIEP& b) const
    {
        return m_surfI == b.m_surfI && m_ih == b.m_ih && m_edgI == b.m_edgI && m_pnt == b.m_pnt;
    }
};
static_assert(sizeof(SIEP) == 16 && offsetof(SIEP, m_pnt) == 12);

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

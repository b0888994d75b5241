// SurfTopo: the incidence of a mesh's surfaces: per point of the store, the
// boundary segments of the surfaces that pass through it, as (surface, ring,
// segment, place of the point in the segment). A segment registers every
// point but its last (the next segment's first) when open, and all but its
// last degree points (which repeat its first) when closed. A point met
// several times gets one entry per meeting.
//
// Complete (IsPntSurfI) while it holds one list per store point; it goes
// stale with any edit of points or surfaces, and the owner builds it again.
//
// The registration reads a surface's rings and segments only: AllocPntSurfI
// and AddSurfPntSurfI are templates over the surface kind, so that this
// header needs no surface class; the mesh instantiates them for Surf.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/BTopo.h"

class Surf;

class SurfTopo {
public:
    SurfTopo(const Container<Surf>& surfs, const Points<double>& pnts) : nurbs(surfs), m_pnts(pnts) {}
    SurfTopo(const SurfTopo&) = delete;
    SurfTopo& operator=(const SurfTopo&) = delete;
    ~SurfTopo() = default;

    bool IsPntSurfI() const { return pntsurfI.Count() == m_pnts.Count(); }
    void FreePntSurfI() { pntsurfI.DeleteItems(); }
    const DynamicArray<SIEP>& PntSurfI(int pntI) const { return pntsurfI.Get(pntI); }

    // One empty list per point (the lists must be empty), then every
    // existing surface of the mesh in index order.
    template <class S = Surf>
    void AllocPntSurfI()
    {
        AllocPntSurfIOf(Surfs<S>());
    }
    template <class S = Surf>
    void AddSurfPntSurfI(int surfI)
    {
        AddSurfPntSurfIOf(Surfs<S>(), surfI);
    }
    // The same over a container of surfaces of kind S, which answers
    // IhCount, EdgCount(ih), IsEdgOuterNotSing(ih, i) and Edgs(ih).
    template <class S>
    void AllocPntSurfIOf(const Container<S>& nurbs)
    {
        ASRT(pntsurfI.Count()==0);
        pntsurfI.ReAllocNew(m_pnts.Count());
        for (int surfI = 0; surfI < nurbs.Count(); surfI++)
            if (!nurbs.IsEmpty(surfI))
                AddSurfPntSurfIOf(nurbs, surfI);
    }
    template <class S>
    void AddSurfPntSurfIOf(const Container<S>& nurbs, int surfI)
    {
        ASRT(!nurbs.IsEmpty(surfI));
        const S& surf = nurbs.Get(surfI);
        for (int ih = 0; ih < surf.IhCount(); ih++)
            for (int i = 0; i < surf.EdgCount(ih); i++)
                if (surf.IsEdgOuterNotSing(ih, i))
                    AddSegPntSurfI(surfI, ih, i, surf.Edgs(ih).Get(i));
    }
    // Registers the points of boundary segment i of ring ih of surface surfI.
    void AddSegPntSurfI(int surfI, int ih, int i, const BaseSegment<double>& seg);

    const Container<Surf>& nurbs;
    const Points<double>& m_pnts;
    Container<DynamicArray<SIEP>> pntsurfI;

private:
    // The mesh's own container, for S the mesh's surface class.
    template <class S>
    const Container<S>& Surfs() const
    {
        return nurbs;
    }
};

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
// The edges: every real boundary segment of every surface becomes one edge,
// stored once however many surfaces run through the same points (either way
// round); an edge keeps the segment of the first surface that had it, so the
// table is valid only while the surfaces live unchanged. Per point, the edges
// that start or end there.
//
// The registration reads a surface's rings and segments only: AllocPntSurfI
// and AddSurfPntSurfI are templates over the surface kind, so that this
// header needs no surface class; the mesh instantiates them for Surf.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/Asrt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/BTopo.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/PntLists.h"

class Surf;

// Fewer than two control points, or every one on the same stored point.
bool IsDegenerateSeg(const BaseSegment<double>& seg);

// The edge number of a found edge, undefined (-1) until set: Index's
// answers and checks without the master record every Index makes and frees,
// since a freeze or an edge build asks for one per boundary segment.
class TopoEdgIdx {
public:
    void Set(int v)
    {
        ASRT(v>=0);
        m_index = v;
    }
    bool Is() const { return m_index >= 0; }
    // Only a found edge is a number.
    operator int() const
    {
        ASRT(Is());
        return m_index;
    }
    int Int() const
    {
        ASRT(Is());
        return m_index;
    }

private:
    std::int32_t m_index = -1;
};

// A topology edge as found for a segment: the edge (undefined when none) and
// the segment's direction against it: 0 along, 1 against, -1 none found.
struct TopoEdg {
    TopoEdgIdx m_idx;
    int m_orient = -1;

    const TopoEdgIdx& Idx() const { return m_idx; }
    int Orient() const { return m_orient; }
};

class SurfTopo {
public:
    SurfTopo(const Container<Surf>& surfs, const Points<double>& pnts) : nurbs(surfs), m_pnts(pnts) {}
    SurfTopo(const SurfTopo&) = delete;
    SurfTopo& operator=(const SurfTopo&) = delete;
    ~SurfTopo() = default;

    bool IsPntSurfI() const { return pntsurfI.Count() == m_pnts.Count(); }
    int PntCount() const { return m_pnts.Count(); }
    void FreePntSurfI() { pntsurfI.DeleteItems(); }
    const DynamicArray<SIEP>& PntSurfI(int pntI) const { return pntsurfI.Get(pntI); }
    // The edge lists cover the store.
    bool IsPntEdg() const { return m_pntedg.Count() == m_pnts.Count(); }
    int EdgCount() const { return m_edgseg.Count(); }
    const BaseSegment<double>& EdgSeg(int edgI) const { return *m_edgseg.Get(edgI); }
    const DynamicArray<int>& PntEdg(int pntI) const { return m_pntedg.Get(pntI); }
    void FreeEdges()
    {
        m_pntedg.DeleteItems();
        m_edgseg.Reset();
    }
    // Drops and frees everything built.
    void Free()
    {
        FreePntSurfI();
        FreeEdges();
    }
    // Drops everything built as Free does, the lists keeping their memory
    // for the next build.
    void Empty()
    {
        pntsurfI.EmptyItems();
        m_pntedg.EmptyItems();
        m_edgseg.Reset();
    }

    // One empty edge list per point (the tables must be empty), then the
    // edges of every surface slot in index order.
    void AllocEdges();
    // The surface's real boundary segments that are not edges yet.
    void AddSurfEdgs(int surfI);
    // The edge through exactly the segment's points, either way round;
    // seg must not be one point.
    TopoEdg FindEdg(const BaseSegment<double>& seg) const;
    // A new copy of the surface boundary that carries the edge, starting at
    // the edge's first point (its last for orientation 1); out must be empty.
    void ExportEdgNSeg(const TopoEdg& edg, SObject<BaseSegment<double>>& out) const;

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
    // Copies of the edge segments at the point, each starting there: per
    // incidence the outgoing one and the reversed incoming one, skipping one
    // point's segments and those listed already (an edge two surfaces share
    // comes once). The point incidence must be complete; out must be empty.
    static void PntIncidEdgSeg(const SurfTopo& topo, int pntI, Container<BaseSegment<double>>& incidEdgSeg);
    // The same over the surfaces of kind S the topology was built from.
    template <class S>
    static void PntIncidEdgSegOf(const SurfTopo& topo, const Container<S>& surfs, int pntI,
                                 Container<BaseSegment<double>>& incidEdgSeg)
    {
        ASRT(incidEdgSeg.Count()==0);
        ASRT(topo.IsPntSurfI());
        const DynamicArray<SIEP>& incid = topo.PntSurfI(pntI);
        for (int k = 0; k < incid.Count(); k++) {
            const SIEP& at = incid.Get(k);
            const int edgpntI = at.m_surfEdgPntI;
            ASRT(edgpntI==0);
            const Container<BaseSegment<double>>& loop = surfs.Get(at.m_surfI).Edgs(at.m_surfIh);
            const int n = loop.Count();
            if (n == 0)
                continue;
            const int prev = (at.m_surfEdg + n - 1) % n;
            AddIncidEdgSeg(incidEdgSeg, loop, at.m_surfEdg, false);
            AddIncidEdgSeg(incidEdgSeg, loop, prev, true);
        }
    }

    // Registers the points of boundary segment i of ring ih of surface surfI.
    void AddSegPntSurfI(int surfI, int ih, int i, const BaseSegment<double>& seg);

    const Container<Surf>& nurbs;
    const Points<double>& m_pnts;
    PntLists<SIEP> pntsurfI;
    PntLists<int> m_pntedg;
    DynamicArray<const BaseSegment<double>*> m_edgseg;

private:
    // FindEdg for a segment known not to be one point.
    TopoEdg FindSegEdg(const BaseSegment<double>& seg) const;
    // A copy of loop's segment at pos (reversed: starting at its end) unless
    // it is missing, on one point or listed already.
    static void AddIncidEdgSeg(Container<BaseSegment<double>>& out, const Container<BaseSegment<double>>& loop,
                               int pos, bool reversed);
    // The mesh's own container, for S the mesh's surface class.
    template <class S>
    const Container<S>& Surfs() const
    {
        return nurbs;
    }
};

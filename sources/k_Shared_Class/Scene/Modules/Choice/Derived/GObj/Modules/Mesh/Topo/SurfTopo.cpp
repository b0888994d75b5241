#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

void SurfTopo::AddSegPntSurfI(int surfI, int ih, int i, const BaseSegment<double>& seg)
{
    const int c = seg.Count();
    const int last = seg.IsClosedXXX() ? c - seg.Degree() - 1 : c - 2;
    for (int j = 0; j <= last; j++)
        pntsurfI.GetM(seg.Pnt(j)).AddItemToArray(SIEP{surfI, ih, i, j}, 4);
}

void SurfTopo::AllocEdges()
{
    ASRT(m_edgseg.Count()==0 && m_pntedg.Count()==0);
    m_pntedg.ReAllocNew(m_pnts.Count());
    for (int surfI = 0; surfI < nurbs.Count(); surfI++)
        AddSurfEdgs(surfI);
}

void SurfTopo::AddSurfEdgs(int surfI)
{
    ASRT(!nurbs.IsEmpty(surfI));
    const Surf& surf = nurbs.Get(surfI);
    for (int ih = 0; ih < surf.IhCount(); ih++)
        for (int i = 0; i < surf.EdgCount(ih); i++) {
            if (!surf.IsEdgOuterNotSing(ih, i))
                continue;
            const BaseSegment<double>& seg = surf.Edgs(ih).Get(i);
            if (seg.Count() < 2 || seg.IsSingularPnt())
                continue;
            if (FindSegEdg(seg).Idx().Is())
                continue;
            const int edgI = m_edgseg.AddItemToArray(&seg, m_pnts.Count());
            m_pntedg.GetM(seg.FirstPnt()).AddItemToArray(edgI, 4);
            m_pntedg.GetM(seg.LastPnt()).AddItemToArray(edgI, 4);
        }
}

TopoEdg SurfTopo::FindEdg(const BaseSegment<double>& seg) const
{
    ASRT(!seg.IsSingularPnt());
    return FindSegEdg(seg);
}

TopoEdg SurfTopo::FindSegEdg(const BaseSegment<double>& seg) const
{
    const int pnt1 = seg.FirstPnt();
    const int pnt2 = seg.LastPnt();
    const DynamicArray<int>& l1 = m_pntedg.Get(pnt1);
    const DynamicArray<int>& l2 = m_pntedg.Get(pnt2);
    TopoEdg found;
    // The lists are read in place: every freeze and edge build asks this
    // for each boundary segment, and a point's lists can be long.
    const int* e1 = l1.m_array;
    const int* e2 = l2.m_array;
    const int n1 = l1.Count();
    const int n2 = l2.Count();
    for (int a = 0; a < n1; a++) {
        const int e = e1[a];
        for (int b = 0; b < n2; b++) {
            if (e != e2[b])
                continue;
            const BaseSegment<double>& edgseg = *m_edgseg.Get(e);
            if (edgseg.Count() != seg.Count())
                continue;
            if (edgseg.FirstPnt() == pnt1) {
                ASRT(edgseg.LastPnt()==pnt2);
                if (SEG::IsEqualPntI(seg, edgseg)) {
                    found.m_idx.Set(e);
                    found.m_orient = 0;
                    return found;
                }
            } else {
                ASRT(edgseg.LastPnt()==pnt1);
                ASRT(edgseg.FirstPnt()==pnt2);
                if (SEG::IsEqualPntIRev(seg, edgseg)) {
                    found.m_idx.Set(e);
                    found.m_orient = 1;
                    return found;
                }
            }
        }
    }
    return found;
}

void SurfTopo::ExportEdgNSeg(const TopoEdg& edg, SObject<BaseSegment<double>>& out) const
{
    ASRT(out.IsEmpty());
    const BaseSegment<double>& edgseg = *m_edgseg.Get(edg.Idx());
    DynamicArray<SIEO> carriers;
    SEdg::FindSharedEdges(*this, carriers, edgseg);
    if (carriers.Count() == 0) {
        ASRT(false);
        return;
    }
    const SIEO& c = carriers.Get(0);
    BaseSegment<double>* nseg = nurbs.Get(c.m_surfI).Edgs(c.m_ih).Get(c.m_edgI).Clone();
    out.MoveObj(nseg);
    const int first_pnt = edg.Orient() == 1 ? edgseg.LastPnt() : edgseg.FirstPnt();
    if (nseg->FirstPnt() != first_pnt)
        nseg->Reverse();
    ASRT(first_pnt==nseg->FirstPnt());
}

bool IsDegenerateSeg(const BaseSegment<double>& seg)
{
    if (seg.Count() < 2)
        return true;
    for (int k = 1; k < seg.Count(); k++)
        if (seg.Pnt(k) != seg.Pnt(0))
            return false;
    return true;
}

namespace {

bool IsListed(const Container<BaseSegment<double>>& out, const BaseSegment<double>& seg, bool reversed)
{
    for (int i = 0; i < out.Count(); i++)
        if (reversed ? SEG::IsEqualPntIRev(out.Get(i), seg) : SEG::IsEqualPntI(out.Get(i), seg))
            return true;
    return false;
}

} // namespace

void SurfTopo::AddIncidEdgSeg(Container<BaseSegment<double>>& out, const Container<BaseSegment<double>>& loop,
                              int pos, bool reversed)
{
    if (!loop.IsObj(pos) || IsDegenerateSeg(loop.Get(pos)) || IsListed(out, loop.Get(pos), reversed))
        return;
    BaseSegment<double>* copy = loop.Get(pos).Clone();
    if (reversed)
        copy->Reverse();
    out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, copy, 4);
}

void SurfTopo::PntIncidEdgSeg(const SurfTopo& topo, int pntI, Container<BaseSegment<double>>& incidEdgSeg)
{
    PntIncidEdgSegOf(topo, topo.nurbs, pntI, incidEdgSeg);
}

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SEdg.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

namespace {

// The listed surface edges at pntI whose points match seg as match says.
template <class Match>
void AddMatches(const SurfTopo& surftop, DynamicArray<SIEO>& out, const BaseSegment<double>& seg, int pntI,
                int orient, Match match)
{
    const DynamicArray<SIEP>& list = surftop.pntsurfI.Get(pntI);
    for (int i = 0; i < list.Count(); i++) {
        const SIEP& r = list.Get(i);
        const BaseSegment<double>& edg = surftop.nurbs.Get(r.m_surfI).Edgs(r.m_surfIh).Get(r.m_surfEdg);
        if (match(seg, edg))
            out.AddItemToArray(SIEO{r.m_surfI, r.m_surfIh, r.m_surfEdg, orient}, 4);
    }
}

} // namespace

void SEdg::FindSharedEdges(const SurfTopo& surftop, DynamicArray<SIEO>& out, const BaseSegment<double>& seg)
{
    if (!surftop.IsPntSurfI() || out.Count() != 0)
        return;
    const int p0 = seg.Pnt(0);
    AddMatches(surftop, out, seg, p0, 0,
               [](const BaseSegment<double>& a, const BaseSegment<double>& b) { return SEG::IsEqualPntI(a, b); });
    const int p1 = seg.Pnt(seg.Count() - 1);
    if (p1 == p0)
        return;
    AddMatches(surftop, out, seg, p1, 1,
               [](const BaseSegment<double>& a, const BaseSegment<double>& b) { return SEG::IsEqualPntIRev(a, b); });
}

bool IsShort(const SurfTopo& surftop, const BaseSegment<double>& seg)
{
    DynamicArray<SIEO> list;
    SEdg::FindSharedEdges(surftop, list, seg);
    return list.Count() < 2;
}

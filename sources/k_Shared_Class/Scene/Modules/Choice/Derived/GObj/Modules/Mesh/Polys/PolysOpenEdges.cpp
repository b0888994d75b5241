// Open edges of a mesh and the spread of a picked edge to every face that
// shares it, through the topology caches.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SEdg.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

namespace {

void AppendSharedPick(Container<GeomPick<double>>& picks, GeomPick<double>* pick)
{
    picks.m_array = MoveItemToCont(picks.m_array, picks.m_count, picks.m_count_mem, pick, 2);
}

}  // namespace

bool Polys::IsPolEdgOpen(int polI, int edgI, bool withSurfaces) const
{
    ASRT(poltop.IsTopoPntPolI());
    const Pol& pol = m_pols.Get(polI);
    const int n = pol.Count();
    ASRT(edgI>=0 && edgI<n);
    const int a = pol.PntI(edgI);
    const int b = pol.PntI((edgI + 1) % n);
    DynamicArray<SIEP> recs;
    poltop.TwoPntIncidPolys(a, b, recs, true);
    if (withSurfaces) {
        LineSegment<double> seg;
        seg.AllocLine(m_pnts, a, b);
        DynamicArray<SIEO> shared;
        SEdg::FindSharedEdges(surftop, shared, seg);
        if (shared.Count() > 0)
            return false;
    }
    return recs.Count() == 1;
}

bool Polys::IsSurfEdgOpen(int surfI, int ih, int segI, bool withPolygons) const
{
    const auto IsPntSurfI = [this] { return surftop.IsPntSurfI(); };
    ASRT(IsPntSurfI());
    ASRT(surftop.PntCount());
    const Surf& surf = m_surfs.Get(surfI);
    if (!surf.IsEdgOuterNotSing(ih, segI))
        return false;
    const BaseSegment<double>& seg = surf.Edgs(ih).Get(segI);
    if (seg.IsSingularPnt())
        return false;
    DynamicArray<SIEO> shared;
    SEdg::FindSharedEdges(surftop, shared, seg);
    int pols = 0;
    if (withPolygons && seg.PntCount() == 2) {
        DynamicArray<SIEP> recs;
        poltop.TwoPntIncidPolys(seg.FirstPnt(), seg.LastPnt(), recs, true);
        pols = recs.Count();
    }
    return shared.Count() == 1 && pols == 0;
}

void Polys::PickPolSurf(Container<GeomPick<double>>& picks, const GeomPick<double>& pick, int mode) const
{
    constexpr double NoT = GeomPick<double>::NoT;
    if (mode == 0 && pick.IsPolPick()) {
        if (!pick.IsPolEdgI())
            return;
        const Pol& pol = m_pols.Get(pick.ElemI());
        const int k = pick.EdgI();
        const double t = pick.EdgT();
        DynamicArray<SIEP> recs;
        poltop.TwoPntIncidPolys(pol.PntI(k), pol.PntI((k + 1) % pol.Count()), recs, true);
        for (int i = 0; i < recs.Count(); i++) {
            const SIEP& r = recs.Get(i);
            // An unset parameter stays unset on the other side too.
            const double at = r.m_surfEdgPntI == 1 && t != NoT ? 1 - t : t;
            AppendSharedPick(picks, new PolPick<double>(r.m_surfI, r.m_surfIh, r.m_surfEdg, -1, at));
        }
        return;
    }
    if (!pick.IsSurfEdgI() || !pick.IsESurfPick())
        return;
    const Surf& surf = m_surfs.Get(pick.ElemI());
    const BaseSegment<double>& seg = surf.Edgs(pick.Ih()).Get(pick.EdgI());
    const bool has_t = pick.IsSurfEdgT();
    double u = 0;
    if (has_t) {
        const double range = seg.EndT() - seg.StartT();
        u = range != 0 ? (pick.EdgT() - seg.StartT()) / range : 0;
    }
    DynamicArray<SIEO> shared;
    SEdg::FindSharedEdges(surftop, shared, seg);
    for (int i = 0; i < shared.Count(); i++) {
        const SIEO& r = shared.Get(i);
        double at = NoT;
        if (has_t) {
            const BaseSegment<double>& own = m_surfs.Get(r.m_surfI).Edgs(r.m_ih).Get(r.m_edgI);
            const double v = r.m_orient == 1 ? 1 - u : u;
            at = own.StartT() + v * (own.EndT() - own.StartT());
        }
        AppendSharedPick(picks, new ESurPick<double>(r.m_surfI, r.m_ih, r.m_edgI, -1, at));
    }
}

// Connectivity of a mesh: the polygons and surfaces that touch a given one,
// the cut-edge inside test from a mesh point, close points within a ring.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

namespace {

// Drops every entry of item from list, from the last entry down; the last
// entry takes a dropped one's place.
template <class T, class F>
void RemoveEntriesOf(DynamicArray<T>& list, int item, F index_of)
{
    for (int i = list.Count() - 1; i >= 0; i--)
        if (index_of(list.Get(i)) == item) {
            list.GetM(i) = list.Get(list.Count() - 1);
            list.SetCount(list.Count() - 1);
        }
}

void SortAscending(DynamicArray<int>& a)
{
    if (a.Count() > 15)
        SmoothSort(a.m_array, 0, a.Count() - 1);
    else if (a.Count() > 1)
        SortNetwork(a.m_array, 0, a.Count() - 1);
}

}  // namespace

void Polys::CalculateConnectedPol(DynamicArray<PPI>& incidPol, int polI) const
{
    ASRT(incidPol.Count()==0);
    const Pol& pol = m_pols.Get(polI);
    for (int c = 0; c < pol.Count(); c++)
        poltop.PntIncidPolys(pol.PntI(c), incidPol);
    RemoveEntriesOf(incidPol, polI, [](const PPI& e) { return e.m_polI; });
}

void Polys::CalculateConnectedSurf(DynamicArray<SIEP>& incidSurf, int surfI) const
{
    ASRT(incidSurf.Count()==0);
    const Surf& surf = m_surfs.Get(surfI);
    for (int ih = 0; ih < surf.IhCount(); ih++)
        for (int i = 0; i < surf.EdgCount(ih); i++)
            if (surf.IsEdgOuterNotSing(ih, i))
                PntIncidUniqueNurbs(surftop, surf.Edgs(ih).Get(i).Pnt(0), incidSurf);
    RemoveEntriesOf(incidSurf, surfI, [](const SIEP& e) { return e.m_surfI; });
}

bool Polys::IsCutEdgInsidePol(int polI, const PNTEDGPARAMPARAM& a, const PNTEDGPARAMPARAM& b, double tol) const
{
    const Pol& pol = m_pols.Get(polI);
    if (a.pnt == -1 && a.polpnt == -1)
        return pol.IsCutEdgInsidePolygon(a, b, tol);
    ASRT(a.pnt>=0 && a.pnt<m_pnts.Count());
    // The corners of polI at a's point: a bridge point of a polygon with
    // holes is one at two corners.
    DynamicArray<int> corners;
    const DynamicArray<PPI>& at = poltop.PntPolI(a.pnt);
    for (int i = 0; i < at.Count(); i++)
        if (at.Get(i).m_polI == polI)
            corners.AddItemToArray(at.Get(i).m_pntI, at.Count());
    SortAscending(corners);
    PNTEDGPARAMPARAM from = a;
    for (int k = 0; k < corners.Count(); k++) {
        from.polpnt = corners.Get(k);
        if (pol.IsCutEdgInsidePolygon(from, b, tol))
            return true;
    }
    return false;
}

void PntIncidUniqueNurbs(const SurfTopo& surftop, int pntI, DynamicArray<SIEP>& out)
{
    const auto IsPntSurfI = [&surftop] { return surftop.IsPntSurfI(); };
    ASRT(IsPntSurfI());
    const DynamicArray<SIEP>& list = surftop.PntSurfI(pntI);
    for (int i = 0; i < list.Count(); i++) {
        const SIEP& e = list.Get(i);
        bool held = false;
        for (int j = 0; j < out.Count() && !held; j++)
            held = out.Get(j).m_surfI == e.m_surfI;
        if (!held)
            out.AddItemToArray(e, list.Count());
    }
}

bool UnifyCloseRingPnts(const Points<double>& pnts, DynamicArray<int>& ring, double tol)
{
    const DynamicArray<Pnt<double>>& store = pnts.PntsArray();
    bool changed = false;
    for (int i = 0; i + 1 < ring.Count(); i++)
        for (int j = i + 1; j < ring.Count(); j++) {
            if (ring.Get(i) == ring.Get(j))
                continue;
            const Vec3<double>& p = store.Get(ring.Get(i)).m_pos;
            const Vec3<double>& q = store.Get(ring.Get(j)).m_pos;
            if (std::fabs(p.x - q.x) < tol && std::fabs(p.y - q.y) < tol && std::fabs(p.z - q.z) < tol) {
                ring.GetM(j) = ring.Get(i);
                changed = true;
            }
        }
    return changed;
}

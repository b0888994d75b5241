// PolTopo<T, P>: the point-polygon incidence of a mesh: per point of the
// store, the (polygon, corner) pairs at which a polygon visits it; a
// polygon whose holes are joined visits its bridge points twice and is
// listed twice there. It refers to the owner's polygon container (an empty
// slot is a polygon that does not exist) and point store and stores no
// geometry.
//
// Complete (IsTopoPntPolI) while it holds one list per store point; the
// queries assert that. The lists follow the polygons only while nobody
// edits the mesh: the owner drops them (FreePntPolI) and builds them again,
// or keeps them in step with RemovePol and AddPolPntPolI for a polygon that
// leaves or joins without renumbering. A build makes each list at its
// size; lists added to later grow by 4 entries at a time.
//
// Instance: double, Pol.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/Asrt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/BTopo.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/PntLists.h"

// Polygon polI has the point as its corner m_pntI.
struct PPI {
    int32_t m_polI;
    int32_t m_pntI;
};
static_assert(sizeof(PPI) == 8);

// Whether corners i (at a point) and j (at another) of one polygon are
// neighbours: dir 0 with j after i, 1 with i after j, edg the first of the
// two. Corners next to each other away from the wrap need no corner count,
// which sits in the polygon, far from the lists, so count() is called only
// at the wrap. Two corners or one go the long way: the forward test wins.
template <class Count>
inline bool IsCornerRun(int i, int j, Count&& count, int& edg, int& dir)
{
    edg = i;
    dir = 0;
    if (j == i + 1)
        return true;
    if (i == j + 1 && i >= 2) {
        edg = j;
        dir = 1;
        return true;
    }
    if (i != 0 && j != 0)
        return false;
    // The wrap is a compare: a division here waits on the count.
    const int n = count();
    const auto after = [n](int k) {
        const int m = k + 1;
        return unsigned(m) < unsigned(n) ? m : m == n ? 0 : m % n;
    };
    if (j == after(i))
        return true;
    if (i != after(j))
        return false;
    edg = j;
    dir = 1;
    return true;
}

template <class T, class P>
class PolTopo : public BTopo<int> {
public:
    PolTopo(const Container<P>& polys, const Points<T>& pnts) : ex_polys(polys), m_pnts(pnts) {}
    ~PolTopo() override = default;

    bool IsTopoPntPolI() const { return pntpolI.Count() == m_pnts.Count(); }
    // Builds the lists for the listed polygons (empty slots skipped), or for
    // every polygon; nothing with an empty store. The lists must be empty.
    void AllocPntPolI(const DynamicArray<int>& pols);
    void AllocPntPolI();
    void FreePntPolI() { pntpolI.DeleteItems(); }
    void AddPolPntPolI(int polI);
    // Every entry of polI leaves its points' lists, the last entry of a list
    // taking its place.
    void RemovePol(int polI);

    int PntPolCount(int pntI) const;
    // Appends the polygons at pntI that out does not hold yet, in list order.
    void PntIncidPolys(int pntI, DynamicArray<int>& out) const;
    void PntIncidPolys(int pntI, DynamicArray<PPI>& out) const;
    // The points joined to pntI by an edge, ascending, each once; out must be
    // empty and unallocated.
    void PntIncidPnts(int pntI, DynamicArray<int>& out) const;
    // Appends the polygons other than polI holding one of its points,
    // ascending, each once.
    void PolIncidPols(int polI, DynamicArray<int>& out) const;
    // out becomes the polygons that border edge (p, k) once; left as it was
    // when none does.
    void EdgIncidPolys(const PPI& edg, DynamicArray<int>& out) const;

    int PolCount() const override { return ex_polys.Count(); }
    int PolPntCount(int polI) const override;
    const int* PolPnts(int polI) const override;
    void TwoPntIncidPolys(int pntA, int pntB, DynamicArray<SIEP>& out, bool toggle) const override;

    // The runs of TwoPntIncidPolys without a list: take(p, corner, dir) for
    // each, dir 0 for pntA at the corner and pntB after it, 1 the other way.
    // Only polygons that keep(p) accepts are matched; a walk that skips some
    // saves their comparisons.
    template <class Keep, class Take>
    void ForEachRun(int pntA, int pntB, Keep&& keep, Take&& take) const;

    const DynamicArray<PPI>& PntPolI(int pntI) const { return pntpolI.Get(pntI); }
    // Whether polygon polI has the point as a corner, from its list.
    bool IsPntInPol(int pntI, int polI) const;

    const Container<P>& ex_polys;
    const Points<T>& m_pnts;
    PntLists<PPI> pntpolI;

private:
    // The lists, empty before, of the polygons polI(i), i < n, empty slots
    // skipped.
    template <class F>
    void Fill(int n, F polI);
};

template <class T, class P>
template <class Keep, class Take>
void PolTopo<T, P>::ForEachRun(int pntA, int pntB, Keep&& keep, Take&& take) const
{
    ASRT(IsTopoPntPolI());
    // Every edge query of a walk over the mesh lands here: the lists are
    // read straight, within their counts.
    const DynamicArray<PPI>& la = pntpolI.Get(pntA);
    const DynamicArray<PPI>& lb = pntpolI.Get(pntB);
    const PPI* a = la.m_array;
    const PPI* b = lb.m_array;
    const int na = la.Count();
    const int nb = lb.Count();
    for (int ia = 0; ia < na; ia++) {
        const int p = a[ia].m_polI;
        const int i = a[ia].m_pntI;
        ASRT(!ex_polys.IsEmpty(p));
        if (!keep(p))
            continue;
        for (int ib = 0; ib < nb; ib++) {
            if (b[ib].m_polI != p)
                continue;
            int edg = i;
            int dir = 0;
            if (!IsCornerRun(i, b[ib].m_pntI, [&] { return ex_polys.Get(p).m_polpnt.Count(); }, edg, dir))
                continue;
            take(p, edg, dir);
        }
    }
}

// A polygon that has every listed point as a corner, or -1 (also for no
// points). Of several, the one the removal order leaves first.
template <class T, class P>
int FindPolWithPnts(const PolTopo<T, P>& topo, const DynamicArray<int>& pnts);

class Pol;
extern template class PolTopo<double, Pol>;
extern template int FindPolWithPnts<double, Pol>(const PolTopo<double, Pol>&, const DynamicArray<int>&);

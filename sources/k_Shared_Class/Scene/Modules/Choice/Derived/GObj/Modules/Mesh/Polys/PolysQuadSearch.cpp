// The walk's step from a quad of the grid to the polygon across one of its
// sides: the grid's polygons marked, the edge search over the point-polygon
// lists, and a block of searches at once so that their memory waits overlap.
#include <algorithm>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "_KTL_/Data_Structures/Arrays/Container2D.h"

void Polys::MarkGridPols(DynamicArray<bool>& taken, const Container2D<QuadPolygon<double>>& grid) const
{
    taken.AllocArray(m_pols.Count());
    for (int i = 0; i < taken.Count(); i++)
        taken.GetM(i) = false;
    for (int u = 0; u < grid.CountU(); u++)
        for (int v = 0; v < grid.CountV(); v++) {
            // An empty cell holds no polygon.
            const QuadPolygon<double>* cell = grid.GetItemP(u, v);
            if (cell != nullptr && cell->m_polI >= 0 && cell->m_polI < taken.Count())
                taken.GetM(cell->m_polI) = true;
        }
}

namespace {

// The first two points of side s of quad, in a and b; false for a side from
// a corner to the same corner, which has only the one.
bool SidePnts(const QuadPolygon<double>& quad, int s, int& a, int& b)
{
    // Each index is checked below its count before the one after it is
    // taken, so the wrap is a compare: a division would hold up the walk's
    // first pass.
    const auto after = [](int k, int n) { return k + 1 == n ? 0 : k + 1; };
    const int first = quad.m_corner.Get(s);
    if (first == quad.m_corner.Get(after(s, quad.m_corner.Count())))
        return false;
    a = quad.m_pnt.Get(first);
    b = quad.m_pnt.Get(after(first, quad.m_pnt.Count()));
    return true;
}

// The one polygon on the edge from a to b that is neither own nor marked
// taken, or -1.
int PolAcross(const PolTopo<double, Pol>& topo, int own, const DynamicArray<bool>& taken, int a, int b)
{
    int found = -1;
    int count = 0;
    // The quad's own polygon and the grid's are passed over before their
    // lists are compared.
    topo.ForEachRun(
        a, b, [&](int polI) { return polI != own && !(polI >= 0 && polI < taken.Count() && taken.m_array[polI]); },
        [&](int polI, int, int) {
            found = polI;
            count++;
        });
    return count == 1 ? found : -1;
}

// The one polygon across side s of quad that is neither quad's own nor
// marked taken, or -1.
int PolAcross(const PolTopo<double, Pol>& topo, const QuadPolygon<double>& quad, const DynamicArray<bool>& taken,
              int s)
{
    int a = -1;
    int b = -1;
    return SidePnts(quad, s, a, b) ? PolAcross(topo, quad.m_polI, taken, a, b) : -1;
}

}  // namespace

void Polys::FindNextPols(int* polIs, const QuadPolygon<double>* const* quads, int count, int s,
                         const DynamicArray<bool>& taken) const
{
    if (!poltop.IsTopoPntPolI()) {
        // The search asserts on its own.
        for (int k = 0; k < count; k++)
            polIs[k] = PolAcross(poltop, *quads[k], taken, s);
        return;
    }
    // Each pass reads what the one before brought in and asks for the next
    // link of every quad, so that the misses of one pass overlap: the lists
    // of the side's first two points, their entries, the first list's
    // polygons (their slots sit packed and mostly in cache already), then
    // the search, which finds the polygon across, its corner list, its points.
    // The side's points are taken once, for the passes and the search.
    struct Side {
        int a;
        int b;
        const DynamicArray<PPI>* la;
    };
    static thread_local std::vector<Side> sides;
    sides.resize(std::size_t(count));
    for (int k = 0; k < count; k++) {
        Side& side = sides[std::size_t(k)];
        side.la = nullptr;
        if (!SidePnts(*quads[k], s, side.a, side.b))
            continue;
        side.la = &poltop.PntPolI(side.a);
        __builtin_prefetch(side.la);
        __builtin_prefetch(&poltop.PntPolI(side.b));
    }
    for (const Side& side : sides)
        if (side.la != nullptr) {
            __builtin_prefetch(side.la->m_array);
            __builtin_prefetch(poltop.PntPolI(side.b).m_array);
        }
    // The search reads the corner count of a polygon met at its first
    // corner.
    const int pol_count = m_pols.Count();
    for (const Side& side : sides)
        if (side.la != nullptr)
            for (int i = 0; i < side.la->Count(); i++) {
                const int p = side.la->m_array[i].m_polI;
                if (p >= 0 && p < pol_count && m_pols.m_array[p] != nullptr)
                    __builtin_prefetch(&m_pols.m_array[p]->m_polpnt);
            }
    for (int k = 0; k < count; k++) {
        const Side& side = sides[std::size_t(k)];
        polIs[k] = side.la != nullptr ? PolAcross(poltop, quads[k]->m_polI, taken, side.a, side.b) : -1;
        if (polIs[k] >= 0) {
            const Pol* pol = m_pols.m_array[polIs[k]];
            __builtin_prefetch(pol);
            __builtin_prefetch(&pol->m_polpnt);
            // The fit asks whether it has a projection, which may sit on the
            // next line.
            __builtin_prefetch(reinterpret_cast<const char*>(&pol->m_pol2D + 1) - 1);
        }
    }
    for (int k = 0; k < count; k++)
        if (polIs[k] >= 0)
            __builtin_prefetch(m_pols.m_array[polIs[k]]->m_polpnt.m_array);
    const Pnt<double>* pnts = m_pnts.PntsArray().m_array;
    const int pnt_count = m_pnts.Count();
    for (int k = 0; k < count; k++)
        if (polIs[k] >= 0) {
            const DynamicArray<int>& polpnt = m_pols.m_array[polIs[k]]->m_polpnt;
            for (int c = 0; c < polpnt.Count(); c++)
                if (polpnt.m_array[c] >= 0 && polpnt.m_array[c] < pnt_count) {
                    const Vec3<double>& pos = pnts[polpnt.m_array[c]].m_pos;
                    __builtin_prefetch(&pos.x);
                    __builtin_prefetch(&pos.z);
                }
        }
}

bool Polys::NextQuad(QuadPolygon<double>& next, const QuadPolygon<double>& quad,
                     const Container2D<QuadPolygon<double>>& grid, int s, int mode)
{
    DynamicArray<bool> taken;
    MarkGridPols(taken, grid);
    return NextQuad(next, quad, taken, s, mode);
}

bool Polys::NextQuad(QuadPolygon<double>& next, const QuadPolygon<double>& quad, const DynamicArray<bool>& taken,
                     int s, int mode)
{
    return FitNextQuad(next, quad, PolAcross(poltop, quad, taken, s), s, mode);
}

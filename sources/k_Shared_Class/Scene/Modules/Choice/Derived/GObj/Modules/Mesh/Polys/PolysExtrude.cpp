// Extrusion of listed polygons along per-point offset vectors: moved copies
// of every point, a copy of each polygon on them, side quadrilaterals along
// the open edges with optional UV bands, and the faces turned so that the
// solid faces outward.
#include <cstdint>
#include <limits>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

void CopyIntArraysAt(MeshUVMaps& maps, int polI, int countplus)
{
    for (int m = 0; m < maps.Count(); m++) {
        MeshUVMap& map = maps.GetM(m);
        const DynamicArray<int>* entry = polI < map.m_pols.Count() ? map.m_pols.GetP(polI) : nullptr;
        if (entry == nullptr) {
            map.AllocPolys(0, countplus);
            continue;
        }
        map.m_pols.m_array = MoveItemToCont(map.m_pols.m_array, map.m_pols.m_count, map.m_pols.m_count_mem,
                                            new DynamicArray<int>(*entry), countplus);
    }
}

namespace {

// The runs that join the points whose lists these are, counted up to two:
// a run is a pair of corners at a and b of one polygon that are neighbours,
// what TwoPntIncidPolys lists, counted from the incidence lists alone. Each
// run counted is written to found as its polygon and the edge it is. A
// polygon's loop is read only for the wrap from its last corner to its first.
int CountRuns(const Container<Pol>& polys, const DynamicArray<PPI>& at_a, const DynamicArray<PPI>& at_b,
              PPI (&found)[2])
{
    const PPI* const a = at_a.m_array;
    const PPI* const b = at_b.m_array;
    const int na = at_a.Count();
    const int nb = at_b.Count();
    int runs = 0;
    for (int i = 0; i < na; i++) {
        const PPI ea = a[i];
        for (int j = 0; j < nb; j++) {
            if (b[j].m_polI != ea.m_polI)
                continue;
            const int d = b[j].m_pntI - ea.m_pntI;
            int edge = -1;
            if (d == 1) {
                edge = ea.m_pntI;
            } else if (d == -1) {
                edge = b[j].m_pntI;
            } else if (d != 0) {
                const int n = polys.Get(ea.m_polI).Count();
                if (d == n - 1 || d == 1 - n)
                    edge = n - 1;
            }
            if (edge < 0)
                continue;
            found[runs] = PPI{ea.m_polI, edge};
            if (++runs > 1)
                return runs;
        }
    }
    return runs;
}

}  // namespace

bool IsPolEdgUnshared(const PolTopo<double, Pol>& poltop, int polI, int edgI)
{
    ASRT(poltop.IsTopoPntPolI());
    const Pol& pol = poltop.ex_polys.Get(polI);
    ASRT(edgI>=0 && edgI<pol.Count());
    PPI found[2];
    return CountRuns(poltop.ex_polys, poltop.PntPolI(pol.PntI(edgI)),
                     poltop.PntPolI(pol.PntI((edgI + 1) % pol.Count())), found) == 1;
}

bool IsSideOrderAgainstLoop(const Points<double>& pnts, const Pol& base, DynamicArray<Vec2<double>>& scratch)
{
    const Vec3<double> area = pnts.CalcIndexedAreaVector(base.m_polpnt);
    if (area.x != 0 || area.y != 0 || area.z != 0)
        return true;
    if (base.m_pol2D.IsObj()) {
        ASRT(base.m_pol2D->orientbool);
        return base.PolOrientation();
    }
    return Pol::Pol2D::CalcOwnFrameOrient(pnts, base.m_polpnt, scratch);
}

bool TurnToLoopArea(const Points<double>& pnts, const DynamicArray<int>& loop, Vec3<double>& n)
{
    const Vec3<double> area = pnts.CalcIndexedAreaVector(loop);
    if (n.Dot(area) < 0)
        n = -n;
    return area.x != 0 || area.y != 0 || area.z != 0;
}

void Polys::PntOffsetVecs(DynamicArray<Vec3<double>>& offsets) const
{
    const int m = m_pnts.Count();
    for (int i = 0; i < m; i++) {
        ASRT(IsTopoPntPolI());
        const DynamicArray<PPI>& incid = poltop.PntPolI(i);
        Vec3<double> offset;
        if (incid.Count() > 0) {
            const PolPick<double> pick(incid.Get(0).m_polI, 0, incid.Get(0).m_pntI, 0,
                                       std::numeric_limits<double>::max());
            CalcPickOffset(pick, offset);
        }
        offsets.AddItemToArray(offset, m);
    }
}

void Polys::AddPolsFromLoops(DynamicArray<int>& topList, const DynamicArray<int>* polygons,
                             const DynamicArray<Vec3<double>>& offsets, double distance)
{
    const int m = m_pnts.Count();
    const bool topo = poltop.IsTopoPntPolI();
    if (topo)
        for (int i = 0; i < m; i++)
            poltop.pntpolI.AddNew(m);
    ASRT(offsets.Count()>=m);
    DynamicArray<Pnt<double>>& pnts = m_pnts.PntsArrayM();
    for (int i = 0; i < m; i++) {
        const Vec3<double> p = pnts.Get(i).m_pos + offsets.Get(i) * distance;
        pnts.AddEmptyItemToArray(m).AllocNew(p);
    }
    const int count = polygons != nullptr ? polygons->Count() : m_pols.Count();
    const int before = m_pols.Count();
    // The walk waits on each base and then on its loop, one heap block after
    // the other: both are asked for ahead (an index naming no polygon is left
    // to the checks below).
    const auto base = [&](int j) -> const Pol* {
        const int polI = j >= count ? -1 : polygons != nullptr ? polygons->m_array[j] : j;
        return polI >= 0 && polI < before ? m_pols.m_array[polI] : nullptr;
    };
    for (int j = 0; j < count; j++) {
        if (const Pol* ahead = base(j + 16))
            __builtin_prefetch(ahead);
        if (const Pol* ahead = base(j + 8))
            __builtin_prefetch(ahead->m_polpnt.m_array);
        const int polI = polygons != nullptr ? polygons->Get(j) : j;
        const Pol& src = m_pols.Get(polI);
        Pol* copy = new Pol(m_pnts);
        const int n = src.Count();
        if (n > 0) {
            copy->ReserveCorners(n);
            const int* const from = src.m_polpnt.m_array;
            int* const to = copy->m_polpnt.m_array;
            for (int c = 0; c < n; c++)
                to[c] = from[c] + m;
            copy->m_polpnt.SetCount(n);
        }
        copy->CopyAttrs(src);
        copy->RefreshBounds();
        AddPol(copy, count);
        const int copyI = m_pols.LastI();
        CopyIntArraysAt(m_uvmaps, polI, count);
        if (topo)
            poltop.AddPolPntPolI(copyI);
        topList.AddItemToArray(copyI, count);
    }
}

void Polys::AddGridPols(DynamicArray<int>* topList, DynamicArray<int>* sideList, const DynamicArray<int>* polygons,
                        const DynamicArray<Vec3<double>>* offsets, bool removeBase, double distance, UVParams* uv,
                        bool gridAlongV)
{
    DynamicArray<int> L;
    if (polygons != nullptr) {
        if (polygons->Count() > 0)
            L.AddArrayToArray(polygons->m_array, polygons->Count(), polygons->Count());
    } else if (m_pols.Count() > 0) {
        L.AllocArray(m_pols.Count());
        for (int p = 0; p < m_pols.Count(); p++)
            L.m_array[p] = p;
    }
    DynamicArray<Vec3<double>> own_offsets;
    if (offsets == nullptr)
        PntOffsetVecs(own_offsets);
    DynamicArray<int> own_T;
    DynamicArray<int> own_S;
    DynamicArray<int>& T = topList != nullptr ? *topList : own_T;
    DynamicArray<int>& S = sideList != nullptr ? *sideList : own_S;
    const int t0 = T.Count();
    const int s0 = S.Count();

    const int m = m_pnts.Count();
    AddPolsFromLoops(T, &L, offsets != nullptr ? *offsets : own_offsets, distance);
    // One grid slot per listed polygon; the grids only carry the UV bands,
    // so without those they are not made.
    const bool bands = uv != nullptr && uv->active != 0;
    Container<DynamicGrid<int>> grids;
    AllocContNull(grids.m_array, grids.m_count, grids.m_count_mem, L.Count());

    const bool topo = poltop.IsTopoPntPolI();
    // A pair of points found shared stays shared during the walk, which only
    // adds sides, each on a pair that had a single run. So the other run
    // found at a shared edge marks that polygon's edge (the first eight of
    // each polygon) as known, and its own test is skipped.
    DynamicArray<Vec2<double>> projected;
    const int marked = m_pols.Count();
    std::vector<uint8_t> shared(std::size_t(marked), 0);
    const auto mark = [&](const PPI& run) {
        if (run.m_polI < marked && run.m_pntI < 8)
            shared[std::size_t(run.m_polI)] |= uint8_t(1u << run.m_pntI);
    };
    for (int j = 0; j < L.Count(); j++) {
        const int oI = L.Get(j);
        const int tI = T.Get(t0 + j);
        ASRT(oI>=0 && oI<m_pols.Count() && tI>=0 && tI<m_pols.Count());
        Pol& o = m_pols.GetM(oI);
        const int n = o.Count();
        if (n < 3)
            continue;
        if (bands)
            grids.m_array[j] = new DynamicGrid<int>();
        DynamicGrid<int>* grid = grids.m_array[j];
        if (grid != nullptr) {
            if (gridAlongV)
                grid->Alloc(2, n + 1);
            else
                grid->Alloc(n + 1, 2);
        }
        // The orientation is read only where a side is made.
        int orient = -1;
        // o's loop and its points' list objects stay where they are while
        // sides are added (the lists' entries may move).
        ASRT(poltop.IsTopoPntPolI());
        const int* const loop = o.m_polpnt.m_array;
        const unsigned known = oI < marked ? shared[std::size_t(oI)] : 0u;
        for (int k = 0; k < n; k++) {
            // The copy's loop is o's moved by the former point count.
            const int ok = loop[k];
            const int ok1 = loop[k + 1 < n ? k + 1 : 0];
            const int tk = ok + m;
            const int tk1 = ok1 + m;
            bool open = false;
            if (k >= 8 || (known & (1u << k)) == 0) {
                PPI found[2];
                const int runs = CountRuns(m_pols, poltop.PntPolI(ok), poltop.PntPolI(ok1), found);
                open = runs == 1;
                if (runs > 1) {
                    mark(found[0]);
                    mark(found[1]);
                }
            }
            if (open) {
                if (orient < 0)
                    orient = IsSideOrderAgainstLoop(m_pnts, o, projected) ? 1 : 0;
                const int quad[4] = {orient ? ok1 : ok, orient ? ok : ok1, orient ? tk : tk1, orient ? tk1 : tk};
                S.AddItemToArray(m_pols.Count(), L.Count());
                AddPolFromIndexArray(quad, 4, L.Count());
                m_pols.GetM(m_pols.LastI()).CopyAttrs(o);
                for (int u = 0; u < m_uvmaps.Count(); u++)
                    m_uvmaps.GetM(u).AllocPolys(4, L.Count());
                // Entered at once: the UV bands find their cells' polygons
                // through poltop. The side's base edge is o's own, so no
                // later open-edge test changes.
                if (topo)
                    poltop.AddPolPntPolI(m_pols.LastI());
            }
            if (grid == nullptr)
                continue;
            if (gridAlongV) {
                grid->GetM(0, k) = ok;
                grid->GetM(1, k) = tk;
            } else {
                grid->GetM(k, 0) = ok;
                grid->GetM(k, 1) = tk;
            }
        }
        if (grid == nullptr)
            continue;
        if (gridAlongV) {
            grid->GetM(0, n) = grid->Get(0, 0);
            grid->GetM(1, n) = grid->Get(1, 0);
        } else {
            grid->GetM(n, 0) = grid->Get(0, 0);
            grid->GetM(n, 1) = grid->Get(0, 1);
        }
    }

    if (bands)
        for (int u = 0; u < m_uvmaps.Count(); u++) {
            uv->stretch_mode = 1;
            for (int j = 0; j < grids.Count(); j++) {
                const DynamicGrid<int>* grid_p = grids.GetP(j);
                if (grid_p == nullptr || grid_p->CountU() == 0)
                    continue;
                const DynamicGrid<int>& grid = *grid_p;
                DynamicGrid<Vec2<double>> lengths;
                m_pnts.CalcQuadGridLengths(lengths, grid);
                m_uvmaps.GetM(u).MapQuadGrid(grid, lengths, nullptr, *this, *uv);
            }
        }

    DynamicArray<int> sides;
    sides.AddArrayToArray(S.m_array + s0, S.Count() - s0, S.Count() - s0);
    DynamicArray<int> tops;
    tops.AddArrayToArray(T.m_array + t0, T.Count() - t0, T.Count() - t0);
    if (removeBase) {
        // The bases leave the incidence while their loops still exist.
        if (topo)
            for (int j = 0; j < L.Count(); j++)
                poltop.RemovePol(L.Get(j));
        RemapShpInstPols(L);
        FlipPols(sides);
    } else if (distance > 0) {
        FlipPols(L);
        FlipPols(sides);
    } else {
        FlipPols(tops);
    }
}

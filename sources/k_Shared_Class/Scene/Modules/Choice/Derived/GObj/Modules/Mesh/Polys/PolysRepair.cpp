// The repair pass of a freshly built mesh: coincident points made one,
// loops cleaned, degenerate and duplicate faces removed, caches rebuilt.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace {

// A uniform grid over the polygons' boxes, each box widened by tol at its low
// ends as the pair test widens it. The cell of a coordinate never decreases
// as the coordinate grows, so two boxes that pass that test share a cell,
// and points within tol of each other lie in neighbouring cells at most.
class GridFrame {
public:
    GridFrame(const std::vector<BBox<double>>& boxes, double tol)
    {
        const int n = int(boxes.size());
        Vec3<double> lo(0, 0, 0);
        Vec3<double> hi(0, 0, 0);
        // A cell about as wide as a typical face, sizes averaged over the
        // largest extent of each box; a grid of a few cells per face at most.
        double sum = 0;
        for (int p = 0; p < n; p++) {
            const BBox<double>& b = boxes[std::size_t(p)];
            double e = 0;
            for (int k = 0; k < 3; k++) {
                const double a = b.m_min[k] - tol;
                if (p == 0 || a < lo[k])
                    lo[k] = a;
                if (p == 0 || b.m_max[k] > hi[k])
                    hi[k] = b.m_max[k];
                e = b.m_max[k] - a > e ? b.m_max[k] - a : e;
            }
            sum += e;
        }
        m_lo = lo;
        double cell = n > 0 ? sum / n : 0;
        if (!(cell > 0))
            cell = 1;
        const double limit = 4.0 * n + 64;
        for (;;) {
            double total = 1;
            for (int k = 0; k < 3; k++)
                total *= std::floor((hi[k] - lo[k]) / cell) + 1;
            if (total <= limit)
                break;
            cell *= 2;
        }
        m_inv = 1 / cell;
        for (int k = 0; k < 3; k++)
            m_cells[k] = int(std::floor((hi[k] - lo[k]) * m_inv)) + 1;
    }

    std::size_t CellCount() const { return std::size_t(m_cells[0]) * m_cells[1] * m_cells[2]; }
    // Clamped to the grid; the cast floors what is left, without a call.
    int CellOf(double x, int k) const
    {
        const double c = (x - m_lo[k]) * m_inv;
        return !(c >= 0) ? 0 : (c >= m_cells[k] ? m_cells[k] - 1 : int(c));
    }
    std::size_t CellAt(int x, int y, int z) const { return (std::size_t(z) * m_cells[1] + y) * m_cells[0] + x; }
    std::size_t CellOfPnt(const Vec3<double>& v) const { return CellAt(CellOf(v.x, 0), CellOf(v.y, 1), CellOf(v.z, 2)); }
    // f(cell) for every cell between the cells of from and to, both included.
    template <class F>
    void ForCellsBetween(const Vec3<double>& from, const Vec3<double>& to, F f) const
    {
        for (int z = CellOf(from.z, 2); z <= CellOf(to.z, 2); z++)
            for (int y = CellOf(from.y, 1); y <= CellOf(to.y, 1); y++)
                for (int x = CellOf(from.x, 0); x <= CellOf(to.x, 0); x++)
                    f(CellAt(x, y, z));
    }

private:
    Vec3<double> m_lo;
    double m_inv = 1;
    int m_cells[3] = {1, 1, 1};
};

// The listed polygons (ascending) in every cell of the frame that their
// boxes, widened by tol at the low ends, cover.
class PolBoxGrid {
public:
    PolBoxGrid(const GridFrame& frame, const std::vector<BBox<double>>& boxes, const std::vector<int>& members,
               double tol)
        : m_frame(frame)
    {
        m_range.resize(boxes.size());
        for (const int p : members) {
            const BBox<double>& b = boxes[std::size_t(p)];
            for (int k = 0; k < 3; k++) {
                m_range[std::size_t(p)].from[k] = frame.CellOf(b.m_min[k] - tol, k);
                m_range[std::size_t(p)].to[k] = frame.CellOf(b.m_max[k], k);
            }
        }
        m_start.assign(frame.CellCount() + 1, 0);
        for (const int p : members)
            ForCells(p, [&](std::size_t c) { m_start[c + 1]++; });
        for (std::size_t c = 1; c < m_start.size(); c++)
            m_start[c] += m_start[c - 1];
        m_items.resize(std::size_t(m_start.back()));
        std::vector<int> fill(m_start.begin(), m_start.end() - 1);
        for (const int p : members)
            ForCells(p, [&](std::size_t c) { m_items[std::size_t(fill[c]++)] = p; });
    }

    // f(q) for every listed polygon q > p in a cell that the listed polygon
    // p's box covers; a polygon in several of them comes once per cell. A
    // cell lists its polygons ascending, so it is read from its end down to p.
    template <class F>
    void ForCandidatesAbove(int p, F f) const
    {
        ForCells(p, [&](std::size_t c) {
            for (int i = m_start[c + 1] - 1; i >= m_start[c] && m_items[std::size_t(i)] > p; i--)
                f(m_items[std::size_t(i)]);
        });
    }

private:
    struct Range {
        int from[3];
        int to[3];
    };

    template <class F>
    void ForCells(int p, F f) const
    {
        const Range& r = m_range[std::size_t(p)];
        for (int z = r.from[2]; z <= r.to[2]; z++)
            for (int y = r.from[1]; y <= r.to[1]; y++)
                for (int x = r.from[0]; x <= r.to[0]; x++)
                    f(m_frame.CellAt(x, y, z));
    }

    const GridFrame& m_frame;
    std::vector<Range> m_range;
    std::vector<int> m_start;
    std::vector<int> m_items;
};

// The boxes of the polygons and their loops, one after the other in one
// array, read in one pass. False, with the walk left to the caller, when a
// box coordinate or tol is not finite and the grid could not place them, or
// unless every polygon has an active box and its corners name points of one
// store, as the snap of each pair asserts. Every slot is read up to a box
// that is not finite, as an empty one asserts.
bool TakePols(const Container<Pol>& pols, double tol, std::vector<BBox<double>>& boxes, std::vector<int>& start,
              std::vector<int>& corners)
{
    if (!std::isfinite(tol))
        return false;
    const int n = pols.Count();
    boxes.resize(std::size_t(n));
    start.resize(std::size_t(n) + 1);
    corners.clear();
    corners.reserve(std::size_t(n) * 4);
    const Points<double>* store = nullptr;
    bool taken = true;
    for (int p = 0; p < n; p++) {
        const Pol& pol = pols.Get(p);
        const BBox<double>& b = pol.m_box;
        if (!(std::isfinite(b.m_min.x) && std::isfinite(b.m_min.y) && std::isfinite(b.m_min.z) &&
              std::isfinite(b.m_max.x) && std::isfinite(b.m_max.y) && std::isfinite(b.m_max.z)))
            return false;
        boxes[std::size_t(p)] = b;
        if (!taken)
            continue;
        if (store == nullptr)
            store = &pol.Pnts();
        start[std::size_t(p)] = int(corners.size());
        const DynamicArray<int>& loop = pol.m_polpnt;
        taken = &pol.Pnts() == store && b.m_active;
        for (int j = 0; j < loop.Count() && taken; j++) {
            const int a = loop.m_array[j];
            taken = a >= 0 && a < store->Count();
            corners.push_back(a);
        }
    }
    start[std::size_t(n)] = int(corners.size());
    return taken;
}

// For the corners at a lone place (no other place within tol), near[j] = 0
// and the index the walk would leave there, marking moved the polygons whose
// pair snaps would change an index on the way; the other corners keep
// near[j] = 1. False, with nothing changed, unless every corner's point lies
// in its polygon's box, as the pair test's skipping of far boxes assumes.
bool MarkLoneCorners(const DynamicArray<Pnt<double>>& store, const std::vector<BBox<double>>& boxes,
                     const std::vector<int>& start, std::vector<int>& corners, const GridFrame& frame, double tol,
                     std::vector<std::uint8_t>& near, std::vector<std::uint8_t>& moved)
{
    const int n = int(boxes.size());
    // The places of the points, one per distinct position (== on each axis),
    // listed per cell.
    std::vector<int> place_of(std::size_t(store.Count()), -1);
    std::vector<Vec3<double>> place;
    std::vector<int> next;
    std::vector<int> head(frame.CellCount(), -1);
    for (int p = 0; p < n; p++) {
        const BBox<double>& b = boxes[std::size_t(p)];
        for (int j = start[std::size_t(p)]; j < start[std::size_t(p) + 1]; j++) {
            const int a = corners[std::size_t(j)];
            const Vec3<double>& v = store.m_array[a].m_pos;
            if (!(b.m_min.x <= v.x && v.x <= b.m_max.x && b.m_min.y <= v.y && v.y <= b.m_max.y &&
                  b.m_min.z <= v.z && v.z <= b.m_max.z))
                return false;
            if (place_of[std::size_t(a)] >= 0)
                continue;
            const std::size_t c = frame.CellOfPnt(v);
            int k = head[c];
            while (k >= 0 && !(place[std::size_t(k)].x == v.x && place[std::size_t(k)].y == v.y &&
                               place[std::size_t(k)].z == v.z))
                k = next[std::size_t(k)];
            if (k < 0) {
                k = int(place.size());
                place.push_back(v);
                next.push_back(head[c]);
                head[c] = k;
            }
            place_of[std::size_t(a)] = k;
        }
    }
    // A place is lone when no other lies within tol; those all lie in the
    // cells between the place moved back by tol and forward by tol.
    const int nplaces = int(place.size());
    std::vector<std::uint8_t> lone(std::size_t(nplaces), 1);
    const Vec3<double> d(tol, tol, tol);
    for (int k = 0; k < nplaces; k++) {
        const Vec3<double>& v = place[std::size_t(k)];
        frame.ForCellsBetween(v - d, v + d, [&](std::size_t c) {
            for (int i = head[c]; i >= 0 && lone[std::size_t(k)]; i = next[std::size_t(i)])
                if (i != k && IsPntWithinTol(v, place[std::size_t(i)], tol))
                    lone[std::size_t(k)] = 0;
        });
    }
    // The walk at a lone place: the lowest polygon there keeps its indices;
    // every later corner there meets that polygon's corners there in loop
    // order, then only corners that already took the last of them.
    std::vector<int> first(std::size_t(nplaces), -1);
    std::vector<int> last(std::size_t(nplaces), -1);
    std::vector<std::uint8_t> uniform(std::size_t(nplaces), 1);
    for (int p = 0; p < n; p++)
        for (int j = start[std::size_t(p)]; j < start[std::size_t(p) + 1]; j++) {
            const int a = corners[std::size_t(j)];
            const int k = place_of[std::size_t(a)];
            if (!lone[std::size_t(k)])
                continue;
            near[std::size_t(j)] = 0;
            if (first[std::size_t(k)] < 0)
                first[std::size_t(k)] = p;
            if (first[std::size_t(k)] == p) {
                if (last[std::size_t(k)] >= 0 && last[std::size_t(k)] != a)
                    uniform[std::size_t(k)] = 0;
                last[std::size_t(k)] = a;
            } else {
                if (!uniform[std::size_t(k)] || a != last[std::size_t(k)])
                    moved[std::size_t(p)] = 1;
                corners[std::size_t(j)] = last[std::size_t(k)];
            }
        }
    return true;
}

// Polys::CollectDupPols, with each polygon's sum of point indices when sums
// is given: a duplicate holds the same points, so a polygon whose sum
// differs is passed over without reading it.
void CollectDupPolsOf(const Polys& mesh, DynamicArray<int>& out, int polI, const std::vector<std::int64_t>* sums)
{
    const Container<Pol>& pols = mesh.m_pols;
    if (pols.IsEmpty(polI))
        return;
    const Pol& pol = pols.Get(polI);
    if (pol.Count() == 0)
        return;
    // A duplicate holds every point of polI, its first one too: the polygons
    // at that point are all the candidates, each at its first corner there,
    // as the list of connected polygons would give them.
    const DynamicArray<PPI>& at = mesh.poltop.PntPolI(pol.PntI(0));
    int own = -1;
    for (int j = 0; j < at.Count() && own < 0; j++)
        if (at.Get(j).m_polI == polI)
            own = at.Get(j).m_pntI;
    if (own < 0)
        return;
    for (int i = 0; i < at.Count(); i++) {
        const int q = at.Get(i).m_polI;
        bool first = q != polI;
        for (int j = 0; j < i && first; j++)
            first = at.Get(j).m_polI != q;
        if (!first || pols.IsEmpty(q))
            continue;
        if (sums != nullptr && (*sums)[std::size_t(q)] != (*sums)[std::size_t(polI)])
            continue;
        if (pol.MatchEdg(pols.Get(q), own, at.Get(i).m_pntI))
            out.AddItemToArray(q, at.Count());
    }
}

void DeleteSurfSlot(Container<Surf>& surfs, int surfI)
{
    delete surfs.m_array[surfI];
    surfs.m_array[surfI] = nullptr;
}

}  // namespace

void UnifyPntsBetweenPols(Container<Pol>& pols, DynamicArray<std::uint8_t>& changed, double tol)
{
    const int n = pols.Count();
    // A pair changes only q, reading p, so for one p its partners may come
    // in any order as long as every p runs after all those below it.
    std::vector<BBox<double>> boxes;
    std::vector<int> start;
    std::vector<int> corners;
    if (n < 2 || !TakePols(pols, tol, boxes, start, corners)) {
        for (int p = 0; p < n; p++)
            for (int q = p + 1; q < n; q++) {
                const Pol& from = pols.Get(p);
                if (pols.GetM(q).SnapToPnts(from.m_box, from.m_polpnt, tol))
                    changed.GetM(q) = 1;
            }
        return;
    }
    const DynamicArray<Pnt<double>>& store = pols.Get(0).Pnts().PntsArray();
    const GridFrame frame(boxes, tol);
    std::vector<std::uint8_t> moved(std::size_t(n), 0);
    // The corners whose point has no other place within tol ("lone" places)
    // meet only the corners at the same place, and a snap keeps them there:
    // each corner there takes the index that the walk's last partner there
    // holds, which is the last corner's there of the lowest polygon at that
    // place. The other corners never meet these and go through the walk.
    std::vector<std::uint8_t> near(corners.size(), 1);
    const bool lone = tol > 0 && MarkLoneCorners(store, boxes, start, corners, frame, tol, near, moved);
    std::vector<int> members;
    for (int p = 0; p < n; p++)
        for (int j = start[std::size_t(p)]; j < start[std::size_t(p) + 1]; j++)
            if (!lone || near[std::size_t(j)]) {
                members.push_back(p);
                break;
            }
    if (!members.empty()) {
        // Each pair's snap as Pol::SnapToPnts does it, on the near corners'
        // indices of the member polygons and on the positions, packed for
        // the cache.
        std::vector<int> from_start(std::size_t(n) + 1, 0);
        std::vector<int> slot;
        for (int p = 0; p < n; p++) {
            from_start[std::size_t(p)] = int(slot.size());
            for (int j = start[std::size_t(p)]; j < start[std::size_t(p) + 1]; j++)
                if (!lone || near[std::size_t(j)])
                    slot.push_back(j);
        }
        from_start[std::size_t(n)] = int(slot.size());
        std::vector<int> run(slot.size());
        for (std::size_t i = 0; i < slot.size(); i++)
            run[i] = corners[std::size_t(slot[i])];
        std::vector<Vec3<double>> packed(std::size_t(store.Count()));
        for (int i = 0; i < store.Count(); i++)
            packed[std::size_t(i)] = store.m_array[i].m_pos;
        const Vec3<double>* at = packed.data();
        const auto pos = [at](int i) -> const Vec3<double>& { return at[i]; };
        const PolBoxGrid grid(frame, boxes, members, tol);
        std::vector<int> seen(std::size_t(n), -1);
        for (const int p : members) {
            const int* from = run.data() + from_start[std::size_t(p)];
            const int nfrom = from_start[std::size_t(p) + 1] - from_start[std::size_t(p)];
            grid.ForCandidatesAbove(p, [&](int q) {
                if (seen[std::size_t(q)] == p)
                    return;
                seen[std::size_t(q)] = p;
                if (!BoxesMeetWithin(boxes[std::size_t(p)], boxes[std::size_t(q)], tol))
                    return;
                int* to = run.data() + from_start[std::size_t(q)];
                if (SnapIndexRun(from, nfrom, to, from_start[std::size_t(q) + 1] - from_start[std::size_t(q)], pos, tol))
                    moved[std::size_t(q)] = 1;
            });
        }
        for (std::size_t i = 0; i < slot.size(); i++)
            corners[std::size_t(slot[i])] = run[i];
    }
    for (int q = 0; q < n; q++) {
        if (!moved[std::size_t(q)])
            continue;
        DynamicArray<int>& loop = pols.GetM(q).m_polpnt;
        for (int j = 0; j < loop.Count(); j++)
            loop.m_array[j] = corners[std::size_t(start[std::size_t(q)] + j)];
        changed.GetM(q) = 1;
    }
}

int Polys::RepairMesh(double tol)
{
    const int npols = m_pols.Count();
    const int nsurfs = m_surfs.Count();
    DynamicArray<std::uint8_t> polflag;
    DynamicArray<std::uint8_t> surfflag;
    polflag.ReAllocArray(npols);
    surfflag.ReAllocArray(nsurfs);
    for (int i = 0; i < npols; i++) {
        Pol& pol = m_pols.GetM(i);
        polflag.GetM(i) = UnifyCloseRingPnts(m_pnts, pol.m_polpnt, tol) ? 1 : 0;
    }
    for (int i = 0; i < nsurfs; i++)
        surfflag.GetM(i) = m_surfs.GetM(i).MergePnts(tol) ? 1 : 0;

    UnifyPntsBetweenPols(m_pols, polflag, tol);
    for (int p = 0; p < nsurfs; p++)
        for (int q = p + 1; q < nsurfs; q++)
            if (m_surfs.GetM(q).MergePntsSurf(m_surfs.Get(p), tol))
                surfflag.GetM(q) = 1;
    for (int i = 0; i < npols; i++) {
        const Pol& pol = m_pols.Get(i);
        for (int s = 0; s < nsurfs; s++)
            if (m_surfs.GetM(s).MergePntsPol(pol.m_box, pol.m_polpnt, tol))
                surfflag.GetM(s) = 1;
    }

    for (int i = 0; i < npols; i++) {
        if (CleanPolLoop(i) != 0)
            polflag.GetM(i) = 1;
        bool failed = false;
        if (RotatePolStart(i, failed))
            polflag.GetM(i) = 1;
        if (failed || m_pols.Get(i).Count() <= 2) {
            polflag.GetM(i) = 1;
            ClearPol(i);
        }
    }
    for (int i = 0; i < nsurfs; i++) {
        bool gone = false;
        if (m_surfs.GetM(i).CleanDegenerated(gone))
            surfflag.GetM(i) = 1;
        if (!gone && m_surfs.GetM(i).FixDegeneratedNorm(gone))
            surfflag.GetM(i) = 1;
        if (gone) {
            surfflag.GetM(i) = 1;
            DeleteSurfSlot(m_surfs, i);
        }
    }

    bool anypol = false;
    for (int i = 0; i < npols && !anypol; i++)
        anypol = polflag.Get(i) != 0;
    bool anysurf = false;
    for (int i = 0; i < nsurfs && !anysurf; i++)
        anysurf = surfflag.Get(i) != 0;
    const auto rebuild_poltop = [this] {
        poltop.FreePntPolI();
        poltop.AllocPntPolI();
    };
    const auto rebuild_surftop = [this] {
        for (int i = 0; i < m_surfs.Count(); i++)
            if (!m_surfs.IsEmpty(i))
                m_surfs.GetM(i).RefreshEdgs();
        surftop.Free();
        surftop.AllocPntSurfI();
    };
    if (anypol || !poltop.IsTopoPntPolI())
        rebuild_poltop();
    if (anysurf || !surftop.IsPntSurfI())
        rebuild_surftop();

    DynamicArray<int> dups;
    std::vector<std::int64_t> sums(std::size_t(npols), 0);
    for (int i = 0; i < npols; i++)
        if (!m_pols.IsEmpty(i)) {
            const DynamicArray<int>& loop = m_pols.Get(i).m_polpnt;
            for (int k = 0; k < loop.Count(); k++)
                sums[std::size_t(i)] += loop.m_array[k];
        }
    for (int i = 0; i < npols; i++) {
        dups.Reset(0);
        CollectDupPolsOf(*this, dups, i, &sums);
        for (int k = 0; k < dups.Count(); k++) {
            const int q = dups.Get(k);
            polflag.GetM(q) = 1;
            if (!m_pols.IsEmpty(q))
                ClearPol(q);
        }
    }
    for (int i = 0; i < nsurfs; i++) {
        dups.Reset(0);
        CollectDupSurfs(dups, i);
        for (int k = 0; k < dups.Count(); k++) {
            const int s = dups.Get(k);
            surfflag.GetM(s) = 1;
            if (!m_surfs.IsEmpty(s))
                DeleteSurfSlot(m_surfs, s);
        }
    }

    int count = 0;
    for (int i = 0; i < npols; i++)
        count += polflag.Get(i);
    for (int i = 0; i < nsurfs; i++)
        count += surfflag.Get(i);
    if (count > 0) {
        CompactPols();
        // The caches were built over the slots before the compaction; the
        // lists of removed faces would name the faces that moved down.
        if (m_pols.Count() != npols)
            rebuild_poltop();
        if (m_surfs.Count() != nsurfs)
            rebuild_surftop();
    }
    return count;
}

void Polys::CollectDupPols(DynamicArray<int>& out, int polI) const
{
    CollectDupPolsOf(*this, out, polI, nullptr);
}

void Polys::CollectDupSurfs(DynamicArray<int>& out, int surfI) const
{
    if (m_surfs.IsEmpty(surfI))
        return;
    const Surf& surf = m_surfs.Get(surfI);
    DynamicArray<SIEP> incid;
    CalculateConnectedSurf(incid, surfI);
    for (int i = 0; i < incid.Count(); i++) {
        const int s = incid.Get(i).m_surfI;
        if (!m_surfs.IsEmpty(s) && surf.IsEqual(m_surfs.Get(s)))
            out.AddItemToArray(s, incid.Count());
    }
}

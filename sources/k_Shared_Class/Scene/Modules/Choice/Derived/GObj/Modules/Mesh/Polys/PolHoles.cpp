// Pol: joining holes into the loop and splitting a joined loop into rings.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "_KTL_/Geometry/AddPolHolesTemplate.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/IhToObPolFnc.h"

namespace {

// Process-wide scratch, kept between calls: neither routine is re-entrant.
DynamicArray<HConnect<double>>& JoinScratch()
{
    static DynamicArray<HConnect<double>> bridges;
    return bridges;
}
DynamicArray<int>& SplitCounters()
{
    static DynamicArray<int> counters;
    return counters;
}

// A corner whose point the loop visits only there, -1 for none.
int OncePntCorner(const DynamicArray<int>& loop)
{
    std::vector<int> sorted(loop.m_array, loop.m_array + loop.Count());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < loop.Count(); i++) {
        const auto [lo, hi] = std::equal_range(sorted.begin(), sorted.end(), loop.Get(i));
        if (hi - lo == 1)
            return i;
    }
    return -1;
}

void SetLoop(DynamicArray<int>& loop, const DynamicArray<int>& joined)
{
    loop.ReAllocArray(joined.Count());
    for (int i = 0; i < joined.Count(); i++)
        loop.GetM(i) = joined.Get(i);
}

} // namespace

bool Pol::AddPolHoles(Container<Pol2D>& holes, double tol)
{
    ASRT(m_pol2D.IsObj());
    Vec3<double> normal(0, 0, 0);
    m_pnts->CalcIndexedPolygonNormal(m_polpnt, normal);
    DynamicArray<HConnect<double>>& bridges = JoinScratch();
    const CSys<double> cs = m_pol2D->m_cs;
    DynamicArray<int> joined;
    // Holes whose every corner in sight ends a neighbour's bridge get none in
    // one joining, where a corner ends one bridge at most. The loop joined so
    // far is then the outline of a next round, in which those corners, now
    // visited twice, start bridges into the wedge they open to the face;
    // rounds go on while one joins a hole.
    std::unique_ptr<DynamicArray<int>> loop;
    std::unique_ptr<Pol2D> outline;
    Container<Pol2D> left;  // holes' own, not owned here: emptied before it goes
    Container<Pol2D>* ring_holes = &holes;
    bool done = false;
    // The walk closes the outline at its first point: an outline that
    // touches itself there (a cut loop met at a corner) would lose all it
    // runs after the first return, so it starts at a point it visits once.
    if (std::count(m_polpnt.m_array, m_polpnt.m_array + m_polpnt.Count(), m_polpnt.Get(0)) > 1) {
        const int start = OncePntCorner(m_polpnt);
        if (start > 0) {
            auto first = std::make_unique<DynamicArray<int>>();
            first->AllocArray(m_polpnt.Count());
            for (int i = 0; i < m_polpnt.Count(); i++)
                first->GetM(i) = m_polpnt.Get((start + i) % m_polpnt.Count());
            outline = std::make_unique<Pol2D>(*m_pnts, *first, false, false, false, &cs);
            loop = std::move(first);
        }
    }
    for (;;) {
        const Polygon2DHoles ctx{m_pnts, outline ? outline.get() : &m_pol2D.ObjM(), ring_holes, normal};
        done = IhToObPolFnc(joined, bridges, ctx, tol);
        if (done)
            break;
        Container<Pol2D> rest;
        int had = 0;
        for (int h = 0; h < ring_holes->Count(); h++) {
            if (ring_holes->Get(h).polpntpos2D.Count() == 0)
                continue;
            had++;
            if (!bridges.Get(h).IsConnected())
                rest.m_array = MoveItemToCont(rest.m_array, rest.m_count, rest.m_count_mem, ring_holes->m_array[h],
                                              ring_holes->Count());
        }
        if (rest.Count() == had) {
            for (int h = 0; h < rest.Count(); h++)
                rest.m_array[h] = nullptr;
            break;
        }
        // The next round's outline starts at a point it visits once: the
        // walk closes the outline at its first point.
        auto next = std::make_unique<DynamicArray<int>>();
        const int start = OncePntCorner(joined);
        if (start < 0) {
            for (int h = 0; h < rest.Count(); h++)
                rest.m_array[h] = nullptr;
            break;
        }
        next->AllocArray(joined.Count());
        for (int i = 0; i < joined.Count(); i++)
            next->GetM(i) = joined.Get((start + i) % joined.Count());
        auto next2D = std::make_unique<Pol2D>(*m_pnts, *next, false, false, false, &cs);
        outline = std::move(next2D);
        loop = std::move(next);
        for (int h = 0; h < left.Count(); h++)
            left.m_array[h] = nullptr;
        left.m_count = 0;
        for (int h = 0; h < rest.Count(); h++) {
            left.m_array = MoveItemToCont(left.m_array, left.m_count, left.m_count_mem, rest.m_array[h], rest.Count());
            rest.m_array[h] = nullptr;
        }
        ring_holes = &left;
    }
    for (int h = 0; h < left.Count(); h++)
        left.m_array[h] = nullptr;
    m_pol2D.ResetObj();
    // What could not be joined is told, not closed over: the loop keeps the
    // holes that were joined.
    SetLoop(m_polpnt, joined);
    return done;
}

void Pol::AddPolHolesLegacy(Container<Pol2D>& holes, double tol)
{
    ASRT(m_pol2D.IsObj());
    DynamicArray<int> joined;
    AddPolHolesTemplate(joined, *m_pol2D, holes, tol);
    m_pol2D.ResetObj();
    SetLoop(m_polpnt, joined);
}

namespace {

// The ring of corners that the split walks, as index links.
struct SplitRing {
    DynamicArray<int> next;
    DynamicArray<int> prev;
    int size = 0;

    explicit SplitRing(int n) : size(n)
    {
        next.AllocArray(n);
        prev.AllocArray(n);
        for (int i = 0; i < n; i++) {
            next.GetM(i) = i + 1 == n ? 0 : i + 1;
            prev.GetM(i) = i == 0 ? n - 1 : i - 1;
        }
    }
    void Unlink(int i)
    {
        next.GetM(prev.Get(i)) = next.Get(i);
        prev.GetM(next.Get(i)) = prev.Get(i);
        size--;
    }
};

// Null corners stand for the whole list, 0 .. its count - 1.
void AddLoop(Container<DynamicArray<int>>& out, const DynamicArray<int>* corners, const DynamicArray<int>& polpnt,
             bool close, bool as_corners)
{
    DynamicArray<int>& l = out.AddNew(2);
    const int n = corners != nullptr ? corners->Count() : polpnt.Count();
    l.AllocArray(n + (close && n > 0 ? 1 : 0));
    for (int i = 0; i < n; i++) {
        const int c = corners != nullptr ? corners->Get(i) : i;
        l.GetM(i) = as_corners ? c : polpnt.Get(c);
    }
    if (close && n > 0)
        l.GetM(n) = l.Get(0);
}

} // namespace

void Pol::ExtractLoops(Container<DynamicArray<int>>& out, bool close, bool corners) const
{
    ASRT(out.Count()==0);
    const int n = m_polpnt.Count();
    DynamicArray<int>& count = SplitCounters();
    if (count.Count() < m_pnts->Count())
        count.ReAllocArray(m_pnts->Count());
    for (int i = 0; i < n; i++)
        count.GetM(m_polpnt.Get(i)) = 0;
    bool repeated = false;
    for (int i = 0; i < n; i++)
        repeated = ++count.GetM(m_polpnt.Get(i)) > 1 || repeated;
    if (!repeated) {
        AddLoop(out, nullptr, m_polpnt, close, corners);
        count.SetCount(0);
        return;
    }
    DynamicArray<int> loop;
    const bool orient = PolOrientation();
    const Pol2D& p2 = *m_pol2D;
    Container<DynamicArray<int>> outer;
    Container<DynamicArray<int>> holes;
    auto classify = [&](const DynamicArray<int>& sub) {
        const bool ccw = Pol2D::IsLoopCcw(p2, sub);
        AddLoop(ccw == orient ? outer : holes, &sub, m_polpnt, close, corners);
    };
    auto pnt = [&](int node) { return m_polpnt.Get(node); };
    SplitRing ring(n);
    int anchor = 0;
    int cur = 0;
    // Steps without a removal: a walk round the ring that closes nothing
    // (a loop that visits its points in the same order twice) ends it.
    int idle = 0;
    while (ring.size > 0) {
        const int succ = ring.next.Get(cur);
        const int pred = ring.prev.Get(cur);
        if (succ == anchor || ring.size <= 2 || idle > 2 * ring.size) {
            loop.SetCount(0);
            int k = anchor;
            do {
                loop.AddItemToArray(k, ring.size);
                k = ring.next.Get(k);
            } while (k != anchor);
            classify(loop);
            break;
        }
        if (pnt(cur) == pnt(succ)) {
            count.GetM(pnt(cur))--;
            ring.Unlink(cur);
            if (anchor == cur)
                anchor = succ;
            cur = succ;
            idle = 0;
            continue;
        }
        if (pnt(succ) == pnt(pred)) {
            // A spike there and back: the tip and one of its two feet go.
            count.GetM(pnt(cur))--;
            count.GetM(pnt(succ))--;
            ring.Unlink(cur);
            ring.Unlink(succ);
            if (anchor == cur || anchor == succ)
                anchor = pred;
            cur = pred;
            idle = 0;
            continue;
        }
        if (count.Get(pnt(cur)) > 1) {
            anchor = cur;
            cur = succ;
            idle++;
            continue;
        }
        if (pnt(succ) == pnt(anchor)) {
            loop.SetCount(0);
            for (int k = anchor;; k = ring.next.Get(k)) {
                loop.AddItemToArray(k, ring.size);
                if (k == cur)
                    break;
            }
            for (int i = 1; i < loop.Count(); i++)
                ring.Unlink(loop.Get(i));
            count.GetM(pnt(succ))--;
            ring.Unlink(succ);
            classify(loop);
            cur = anchor;
            idle = 0;
            continue;
        }
        cur = succ;
        idle++;
    }
    count.SetCount(0);
    // The first loop that turns like the polygon is its outline; others
    // like it are dropped. A degenerate or self-crossing loop read from
    // outside may have none: then it has no rings, and nothing comes out.
    if (outer.Count() == 0)
        return;
    const int index = 0;
    const int grow = 1 + holes.Count();
    out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, outer.m_array[index], grow);
    outer.m_array[index] = nullptr;
    for (int i = 0; i < holes.Count(); i++) {
        out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, holes.m_array[i], grow);
        holes.m_array[i] = nullptr;
    }
}

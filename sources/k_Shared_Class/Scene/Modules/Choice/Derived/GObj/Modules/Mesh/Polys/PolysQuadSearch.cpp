// The walk's step from a quad of the grid to the polygon across one of its
// sides: the grid's polygons marked, the edge search over the point-polygon
// lists, and a block of searches at once so that their memory waits overlap.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A polygon across and the first corner of its edge on the side.
struct RunAcross {
    int polI;
    int edg;
};

// Counts the run of corners i and j of polygon p, if they are one, into
// found; false on a second run. p exists (the caller checked its entry).
inline bool TakeRun(const Container<Pol>& pols, int p, int i, int j, RunAcross& found)
{
    int edg = 0;
    int dir = 0;
    if (!IsCornerRun(i, j, [&] { return pols.m_array[p]->m_polpnt.Count(); }, edg, dir))
        return true;
    if (found.polI >= 0)
        return false;
    found = RunAcross{p, edg};
    return true;
}

// Neither the quad's own polygon nor one marked taken.
bool IsKept(int p, int own, const DynamicArray<bool>& taken)
{
    return p != own && !(unsigned(p) < unsigned(taken.Count()) && taken.m_array[p]);
}

// The one run between the lists of points a and b of a polygon that is
// neither own nor marked taken, or -1, for lists of any length: the
// incidence's own walk, counting its runs.
RunAcross PolAcross(const PolTopo<double, Pol>& topo, int own, const DynamicArray<bool>& taken, int a, int b)
{
    RunAcross found{-1, 0};
    int runs = 0;
    topo.ForEachRun(
        a, b, [&](int p) { return IsKept(p, own, taken); },
        [&](int p, int edg, int) {
            found = RunAcross{p, edg};
            runs++;
        });
    return runs == 1 ? found : RunAcross{-1, 0};
}

#if defined(__SSE2__)
// The polygons of four entries side by side.
__m128i PolIs4(const PPI* e)
{
    const __m128 lo = _mm_loadu_ps(reinterpret_cast<const float*>(e));
    const __m128 hi = _mm_loadu_ps(reinterpret_cast<const float*>(e + 2));
    return _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
}

// One bit per entry of la whose polygon lb holds too.
unsigned SharedEntries4(const PPI* la, const PPI* lb)
{
    const __m128i a = PolIs4(la);
    const __m128i b = PolIs4(lb);
    const __m128i eq0 = _mm_or_si128(_mm_cmpeq_epi32(a, b), _mm_cmpeq_epi32(a, _mm_shuffle_epi32(b, 0x39)));
    const __m128i eq1 =
        _mm_or_si128(_mm_cmpeq_epi32(a, _mm_shuffle_epi32(b, 0x4e)), _mm_cmpeq_epi32(a, _mm_shuffle_epi32(b, 0x93)));
    return unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(eq0, eq1))));
}

// One bit per entry of lb whose polygon is p.
unsigned EntriesOf4(const PPI* lb, int p)
{
    return unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(PolIs4(lb), _mm_set1_epi32(p)))));
}
#endif

}  // namespace

void Polys::FindNextPols(int* polIs, const QuadPolygon<double>* const* quads, int count, int s,
                         const DynamicArray<bool>& taken) const
{
    // Each pass reads what the one before brought in and asks for the next
    // link of every quad, so that the misses of one pass overlap: the lists
    // of the side's first two points, their entries, the records of the
    // polygons the search may take, then the search, which finds the
    // polygon across, its corner list, its points.
    // A block of quads at a time, so that the lists fit on the stack.
    constexpr int kBlock = 32;
    // Four entries a side, a quad mesh's inner point, are matched all at
    // once; cand holds those of la that the search takes up, or kAnyLength.
    constexpr unsigned kAnyLength = 1u << 31;
    struct Side {
        int a;
        int b;
        const DynamicArray<PPI>* la;
        const DynamicArray<PPI>* lb;
        unsigned cand;
    };
    Side sides[kBlock];
    RunAcross across[kBlock];
    for (int first = 0; first < count; first += kBlock) {
        const int n = count - first < kBlock ? count - first : kBlock;
        const QuadPolygon<double>* const* block = quads + first;
        int* found = polIs + first;
        for (int k = 0; k < n; k++) {
            Side& side = sides[k];
            int a = -1;
            int b = -1;
            if (!SidePnts(*block[k], s, a, b)) {
                side.la = nullptr;
                continue;
            }
            // A side of one point asks nothing of the lists.
            ASRT(poltop.IsTopoPntPolI());
            side.a = a;
            side.b = b;
            side.la = &poltop.PntPolI(a);
            side.lb = &poltop.PntPolI(b);
            __builtin_prefetch(side.la);
            __builtin_prefetch(side.lb);
        }
        for (int k = 0; k < n; k++)
            if (sides[k].la != nullptr) {
                __builtin_prefetch(sides[k].la->m_array);
                __builtin_prefetch(sides[k].lb->m_array);
            }
        // The search reads the corner count of a polygon it meets at its
        // first corner, and the record of the one it finds: each entry it
        // may take up is checked here as its record is asked for.
        for (int k = 0; k < n; k++) {
            Side& side = sides[k];
            if (side.la == nullptr)
                continue;
            const DynamicArray<PPI>& la = *side.la;
            side.cand = kAnyLength;
#if defined(__SSE2__)
            if (la.Count() == 4 && side.lb->Count() == 4) {
                side.cand = 0;
                const int own = block[k]->m_polI;
                for (unsigned m = SharedEntries4(la.m_array, side.lb->m_array); m != 0; m &= m - 1) {
                    const int ia = __builtin_ctz(m);
                    const int p = la.m_array[ia].m_polI;
                    if (!IsKept(p, own, taken))
                        continue;
                    ASRT(!m_pols.IsEmpty(p));
                    __builtin_prefetch(&m_pols.m_array[p]->m_polpnt);
                    side.cand |= 1u << ia;
                }
                continue;
            }
#endif
            for (int i = 0; i < la.Count(); i++) {
                const int p = la.m_array[i].m_polI;
                ASRT(!m_pols.IsEmpty(p));
                __builtin_prefetch(&m_pols.m_array[p]->m_polpnt);
            }
        }
        for (int k = 0; k < n; k++) {
            const Side& side = sides[k];
            RunAcross& to = across[k];
            to = RunAcross{-1, 0};
            if (side.la == nullptr) {
                found[k] = -1;
                continue;
            }
#if defined(__SSE2__)
            if (side.cand != kAnyLength) {
                const PPI* a = side.la->m_array;
                const PPI* b = side.lb->m_array;
                bool second = false;
                for (unsigned m = side.cand; m != 0 && !second; m &= m - 1) {
                    const int ia = __builtin_ctz(m);
                    const int p = a[ia].m_polI;
                    for (unsigned mb = EntriesOf4(b, p); mb != 0 && !second; mb &= mb - 1)
                        second = !TakeRun(m_pols, p, a[ia].m_pntI, b[__builtin_ctz(mb)].m_pntI, to);
                }
                if (second)
                    to = RunAcross{-1, 0};
            } else
#endif
                to = PolAcross(poltop, block[k]->m_polI, taken, side.a, side.b);
            found[k] = to.polI;
            if (found[k] >= 0) {
                const Pol* pol = m_pols.m_array[found[k]];
                __builtin_prefetch(pol);
                __builtin_prefetch(&pol->m_polpnt);
                // The fit asks whether it has a projection, which may sit on
                // the next line.
                __builtin_prefetch(reinterpret_cast<const char*>(&pol->m_pol2D + 1) - 1);
            }
        }
        for (int k = 0; k < n; k++)
            if (found[k] >= 0)
                __builtin_prefetch(m_pols.m_array[found[k]]->m_polpnt.m_array);
        const Pnt<double>* pnts = m_pnts.PntsArray().m_array;
        const unsigned pnt_count = unsigned(m_pnts.Count());
        const auto prefetch_pnt = [pnts, pnt_count](int pntI) {
            if (unsigned(pntI) < pnt_count) {
                const Vec3<double>& pos = pnts[pntI].m_pos;
                __builtin_prefetch(&pos.x);
                __builtin_prefetch(&pos.z);
            }
        };
        for (int k = 0; k < n; k++)
            if (found[k] >= 0) {
                const DynamicArray<int>& polpnt = m_pols.m_array[found[k]]->m_polpnt;
                // The edge's own two points are the quad's, read already.
                if (polpnt.Count() == 4) {
                    prefetch_pnt(polpnt.m_array[(across[k].edg + 2) & 3]);
                    prefetch_pnt(polpnt.m_array[(across[k].edg + 3) & 3]);
                } else {
                    for (int c = 0; c < polpnt.Count(); c++)
                        prefetch_pnt(polpnt.m_array[c]);
                }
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
    const QuadPolygon<double>* line[1] = {&quad};
    int polI = -1;
    FindNextPols(&polI, line, 1, s, taken);
    return FitNextQuad(next, quad, polI, s, mode);
}

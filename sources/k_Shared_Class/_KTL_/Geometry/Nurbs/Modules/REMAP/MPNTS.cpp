#include "_KTL_/Geometry/Nurbs/Modules/REMAP/MPNTS.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The pair test of the merge, in T: strict on each axis.
template <class T>
inline bool IsMergeNearAxes(const Vec3<T>& a, const Vec3<T>& b, T tol)
{
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

// How many points of one pass came from A and how many from its neighbours.
struct MergePntRun {
    int m_count = 0;
    int Count() const { return m_count; }
};

// Appends the points of the edges marked 1 that are neither collected in
// this pass nor grouped, in edge order and along each edge; their number.
template <class T>
int CollectMergeEdgPnts(const MPNTS& table, const Element<T>& elem, int elemI, const DynamicArray<EtpI>& etpI,
                   std::vector<std::uint8_t>& flag, DynamicArray<int>& pnt)
{
    const int first = pnt.Count();
    for (int e = 0; e < etpI.Count(); e++) {
        if (etpI.Get(e).m_mark != 1)
            continue;
        PntTopo pt;
        pt.ElemI = elemI;
        elem.CalcElemEdgPT(pt, e);
        do {
            const int p = elem.Pnt(pt);
            ASRT(p>=0 && p<int(flag.size()));
            if (flag[p] == 0 && !table.IsMerged(p)) {
                flag[p] = 1;
                pnt.AddFastToArray(p);
            }
        } while (elem.IterTpEdgPntNext(pt));
    }
    return pnt.Count() - first;
}

// Appends old point B to old point A's group, made with A first when A has
// none; the arrays grow by countplus when full.
void JoinMergeGroup(MPNTS& t, int A, int B, int countplus)
{
    int AmpntI = t.m_oldpnt_mpntI.Get(A);
    if (AmpntI == -1) {
        AmpntI = t.m_mpnt.Count();
        t.m_mpnt.AddItemToArray(Interval1D(t.m_mpnt_oldpntI.Count(), 1), countplus);
        t.m_mpnt_oldpntI.AddItemToArray(A, countplus);
        t.m_oldpnt_mpntI.GetM(A) = AmpntI;
    }
    t.m_mpnt_oldpntI.AddItemToArray(B, countplus);
    t.m_mpnt.GetM(AmpntI).Incr();
    t.m_oldpnt_mpntI.GetM(B) = AmpntI;
}

// The merge of one pass as the definition states it: each A point still in
// no group against every later point of the pass. Quadratic; used where the
// grid cannot number the cells.
template <class T>
void MergePassWalk(MPNTS& table, const Points<T>& points, const DynamicArray<int>& pnt, int countA, T tol)
{
    for (int k = 0; k < countA; k++) {
        const int A = pnt.Get(k);
        if (table.IsMerged(A))
            continue;
        for (int j = k + 1; j < pnt.Count(); j++)
            table.Merge2Pnt(points, A, pnt.Get(j), tol);
    }
}

// The points of one pass in a hashed grid of cubes of edge tol. A pair
// within tol on an axis lies in one cell or in neighbouring ones there, so a
// point's partners lie in the 27 cells around its own. The window of a query
// is taken from the cells of its ends rather than as its centre cell +-1, so
// that no rounding of cell numbers can leave a partner out.
//
// The leaders come in pass order, which is no order in space, so nearly
// every query meets memory that is not in cache; the layout keeps that
// memory small and together. Each cell's points lie in one run, in pass
// order, with their positions; a table slot holds only a tag and the run, and
// a cell is recognised by the cell of its run's first point. Cells are
// hashed by blocks of 4 x 4 x 4, a block's cells taking 64 consecutive slots,
// and runs follow the table order, so the neighbours of a point mostly lie
// in lines its own cell brought in. A bitmap of occupied cells, small enough
// to stay in cache, answers most empty neighbours without the table. A point
// leaves (is marked dead, in a byte per point that stays in cache) when it
// joins a group or has led; what stays are exactly the points that a later
// leader can still take.
template <class T>
class MergePntGrid {
public:
    // Numbers the cells of every point and lists the points; false, with
    // nothing listed, when a coordinate is not finite or its cell number lies
    // beyond the integers that doubles hold with room to spare.
    bool Fill(const std::vector<Vec3<T>>& pos, T tol)
    {
        m_tol = double(tol);
        m_inv = 1.0 / m_tol;
        if (!std::isfinite(m_inv))
            return false;
        const int n = int(pos.size());
        for (int j = 0; j < n; j++)
            for (int c = 0; c < 3; c++)
                if (!(std::fabs(double(pos[j][c]) * m_inv) < kCellLimit))
                    return false;
        Prepare(n);
        for (int j = 0; j < n; j++) {
            const Vec3<T>& p = pos[j];
            m_hash[j] = Hash(Cell(p.x), Cell(p.y), Cell(p.z));
        }
        // Slots first hold the pass index of their cell's first point.
        for (int j = 0; j < n; j++) {
            if (j + 8 < n)
                __builtin_prefetch(&m_slots[std::size_t(m_hash[j + 8]) & m_mask]);
            const Vec3<T>& p = pos[j];
            const std::int64_t cx = Cell(p.x), cy = Cell(p.y), cz = Cell(p.z);
            const std::uint64_t h = m_hash[j];
            Occupy(h);
            const std::uint32_t tag = Tag(h);
            for (std::size_t i = std::size_t(h) & m_mask;; i = (i + 1) & m_mask) {
                Slot& s = m_slots[i];
                if (s.tag == 0) {
                    s = Slot{tag, j, 0};
                } else if (s.tag != tag || !IsCell(pos[s.begin], cx, cy, cz)) {
                    continue;
                }
                s.count++;
                m_entry_of[j] = int(i);
                break;
            }
        }
        int begin = 0;
        for (Slot& s : m_slots) {
            if (s.tag == 0)
                continue;
            const int count = s.count;
            s.begin = begin;
            s.count = 0;
            begin += count;
        }
        for (int j = 0; j < n; j++) {
            Slot& s = m_slots[m_entry_of[j]];
            const int e = s.begin + s.count++;
            m_entries[e] = Entry{pos[j], j};
            m_entry_of[j] = e;
        }
        return true;
    }

    void Unlink(int j) { m_dead[j] = 1; }
    bool IsDead(int j) const { return m_dead[j] != 0; }

    // The listed points within tol of q on every axis, in pass order.
    void Near(std::vector<int>& out, const Vec3<T>& q, T tol) const
    {
        out.clear();
        std::int64_t lo[3], hi[3];
        for (int c = 0; c < 3; c++) {
            const double x = double(q[c]);
            lo[c] = Cell(std::nextafter(x - m_tol, -std::numeric_limits<double>::infinity()));
            hi[c] = Cell(std::nextafter(x + m_tol, std::numeric_limits<double>::infinity()));
        }
        for (std::int64_t cx = lo[0]; cx <= hi[0]; cx++)
            for (std::int64_t cy = lo[1]; cy <= hi[1]; cy++)
                for (std::int64_t cz = lo[2]; cz <= hi[2]; cz++) {
                    const std::uint64_t h = Hash(cx, cy, cz);
                    if (!IsOccupied(h))
                        continue;
                    const Slot* s = Find(h, cx, cy, cz);
                    if (s == nullptr)
                        continue;
                    const Entry* e = m_entries.data() + s->begin;
                    const Entry* end = e + s->count;
                    for (; e != end; e++)
                        if (m_dead[e->j] == 0 && IsMergeNearAxes(q, e->pos, tol))
                            out.push_back(e->j);
                }
        if (out.size() > 1)
            std::sort(out.begin(), out.end());
    }

    // Queries miss the cache nearly always: a leader a few turns ahead has
    // its cell's slot fetched first, and nearer its turn the cell's run.
    void PrefetchSlot(const Vec3<T>& q) const
    {
        const std::uint64_t h = Hash(Cell(q.x), Cell(q.y), Cell(q.z));
        __builtin_prefetch(&m_slots[std::size_t(h) & m_mask]);
    }
    void PrefetchRun(const Vec3<T>& q) const
    {
        const std::uint64_t h = Hash(Cell(q.x), Cell(q.y), Cell(q.z));
        const Slot& s = m_slots[std::size_t(h) & m_mask];
        if (s.tag == Tag(h))
            __builtin_prefetch(&m_entries[s.begin]);
    }

private:
    // 2^46: a window of 2 tol then spans at most four cells on an axis.
    static constexpr double kCellLimit = 70368744177664.0;

    struct Slot {
        std::uint32_t tag;  // 0 free
        std::int32_t begin;
        std::int32_t count;
    };

    struct Entry {
        Vec3<T> pos;
        std::int32_t j;
    };

    // Monotone in x: a coordinate inside a window lies in a cell between
    // those of the window's ends.
    std::int64_t Cell(double x) const { return static_cast<std::int64_t>(std::floor(x * m_inv)); }

    bool IsCell(const Vec3<T>& p, std::int64_t cx, std::int64_t cy, std::int64_t cz) const
    {
        return Cell(p.x) == cx && Cell(p.y) == cy && Cell(p.z) == cz;
    }

    // The block's hash with the cell's place in the block in the low six
    // bits of either half: the lower half places slots, the upper bits.
    static std::uint64_t Hash(std::int64_t cx, std::int64_t cy, std::int64_t cz)
    {
        std::uint64_t h = std::uint64_t(cx >> 2) * 0x9E3779B97F4A7C15ull +
                          std::uint64_t(cy >> 2) * 0xC2B2AE3D27D4EB4Full + std::uint64_t(cz >> 2) * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        const std::uint64_t inner = std::uint64_t(cx & 3) | std::uint64_t(cy & 3) << 2 | std::uint64_t(cz & 3) << 4;
        return (h & ~0x0000003F0000003Full) | inner | inner << 32;
    }

    static std::uint32_t Tag(std::uint64_t h) { return std::uint32_t(h >> 32) | 1; }

    void Occupy(std::uint64_t h)
    {
        const std::size_t b = std::size_t(h >> 32) & m_bit_mask;
        m_bits[b >> 6] |= std::uint64_t(1) << (b & 63);
    }
    bool IsOccupied(std::uint64_t h) const
    {
        const std::size_t b = std::size_t(h >> 32) & m_bit_mask;
        return (m_bits[b >> 6] >> (b & 63) & 1) != 0;
    }

    const Slot* Find(std::uint64_t h, std::int64_t cx, std::int64_t cy, std::int64_t cz) const
    {
        const std::uint32_t tag = Tag(h);
        for (std::size_t i = std::size_t(h) & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.tag == 0)
                return nullptr;
            if (s.tag == tag && IsCell(m_entries[s.begin].pos, cx, cy, cz))
                return &s;
        }
    }

    // A table at most half full and a bitmap of 32 bits per point, both cleared.
    void Prepare(int n)
    {
        std::size_t cap = 64;
        while (cap < std::size_t(n) * 2)
            cap *= 2;
        m_slots.assign(cap, Slot{0, 0, 0});
        m_mask = cap - 1;
        std::size_t bits = 4096;
        while (bits < std::size_t(n) * 32)
            bits *= 2;
        m_bits.assign(bits / 64, 0);
        m_bit_mask = bits - 1;
        m_hash.resize(n);
        m_entry_of.resize(n);
        m_entries.resize(n);
        m_dead.assign(n, 0);
    }

    double m_tol = 0;
    double m_inv = 0;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::vector<std::uint64_t> m_bits;
    std::size_t m_bit_mask = 0;
    std::vector<std::uint64_t> m_hash;
    std::vector<int> m_entry_of;  // per point its slot while filling, then its entry
    std::vector<Entry> m_entries;
    std::vector<std::uint8_t> m_dead;
};

// The walk's result through the grid: the same leaders in the same order,
// each taking its partners in pass order. The grid has tested them as
// Merge2Pnt does, on the same positions, and only the points of no group
// are in it, so they join without a second look at the store. False, with
// nothing merged, where the grid cannot hold the pass.
template <class T>
bool MergePassGrid(MPNTS& table, const Points<T>& points, const DynamicArray<int>& pnt, int countA, T tol,
               MergePntGrid<T>& grid, std::vector<Vec3<T>>& pos, std::vector<int>& near)
{
    if (!(tol > T(0)))
        return false;
    const int n = pnt.Count();
    const DynamicArray<Pnt<T>>& store = points.PntsArray();
    pos.resize(n);
    for (int j = 0; j < n; j++)
        pos[j] = store.Get(pnt.Get(j)).m_pos;
    if (!grid.Fill(pos, tol))
        return false;
    const int countplus = store.Count();
    for (int k = 0; k < countA; k++) {
        if (k + 8 < countA)
            grid.PrefetchSlot(pos[k + 8]);
        if (k + 4 < countA)
            grid.PrefetchRun(pos[k + 4]);
        // A point still alive here is in no group.
        if (grid.IsDead(k))
            continue;
        grid.Unlink(k);
        grid.Near(near, pos[k], tol);
        const int A = pnt.Get(k);
        for (int j : near) {
            JoinMergeGroup(table, A, pnt.Get(j), countplus);
            grid.Unlink(j);
        }
    }
    return true;
}

} // namespace

template <class T>
void MPNTS::Alloc(const Points<T>& points, const Container<Element<T>>& elements, const DynamicArray<int>& elemIs,
                  const Container<DynamicArray<EtpI>>& etpIs, T tol)
{
    const int n_pnts = points.PntsArray().Count();
    m_oldpnt_mpntI.ReAllocArrayMem(m_oldpnt_mpntI.Count() + n_pnts);
    for (int i = 0; i < n_pnts; i++)
        m_oldpnt_mpntI.AddFastToArray(-1);

    std::vector<std::uint8_t> flag(n_pnts, 0);
    DynamicArray<int> pnt;
    pnt.ReAllocArrayMem(n_pnts);
    MergePntGrid<T> grid;
    std::vector<Vec3<T>> pos;
    std::vector<int> near;

    const int chosen = elemIs.Count();
    for (int a = 0; a < chosen; a++) {
        const int elemAI = elemIs.Get(a);
        const Element<T>& elemA = elements.Get(elemAI);
        const DynamicArray<EtpI>& elemA_edgetpI = etpIs.Get(elemAI);
        ASRT(elemA.CalcElemEdgCount()==elemA_edgetpI.Count());
        pnt.Reset();
        MergePntRun Apnts;
        Apnts.m_count = CollectMergeEdgPnts(*this, elemA, elemAI, elemA_edgetpI, flag, pnt);
        MergePntRun Bpnts;
        for (int b = a + 1; b < chosen; b++) {
            const int elemBI = elemIs.Get(b);
            const Element<T>& elemB = elements.Get(elemBI);
            if (!elemA.Box().IsBoxOverlap(elemB.Box(), tol))
                continue;
            const DynamicArray<EtpI>& elemB_edgetpI = etpIs.Get(elemBI);
            ASRT(elemB.CalcElemEdgCount()==elemB_edgetpI.Count());
            Bpnts.m_count += CollectMergeEdgPnts(*this, elemB, elemBI, elemB_edgetpI, flag, pnt);
        }
        ASRT(Apnts.Count()+Bpnts.Count()==pnt.Count());
        for (int j = 0; j < pnt.Count(); j++)
            flag[pnt.Get(j)] = 0;

        if (!MergePassGrid(*this, points, pnt, Apnts.Count(), tol, grid, pos, near))
            MergePassWalk(*this, points, pnt, Apnts.Count(), tol);
    }
}

template <class T>
bool MPNTS::Merge2Pnt(const Points<T>& points, int A, int B, T tol)
{
    if (A == B)
        return false;
    if (m_oldpnt_mpntI.Get(B) != -1)
        return false;
    const int AmpntI = m_oldpnt_mpntI.Get(A);
    ASRT(AmpntI==-1 || m_mpnt[AmpntI].EndI()==m_mpnt_oldpntI.LastI());
    const DynamicArray<Pnt<T>>& store = points.PntsArray();
    if (!IsMergeNearAxes(store.Get(A).m_pos, store.Get(B).m_pos, tol))
        return false;
    JoinMergeGroup(*this, A, B, store.Count());
    return true;
}

int MPNTS::Is2EdgMerged(const DynamicArray<int>& Aedgpnt, const DynamicArray<int>& Bedgpnt, bool closed) const
{
    ASRT(Aedgpnt.Count()==Bedgpnt.Count());
    const int n = Aedgpnt.Count();
    auto match = [this](int a, int b) {
        if (a == b)
            return true;
        const int g = MPntI(a);
        return g >= 0 && g == MPntI(b);
    };
    // Answers 1 or 0 when every pair matches, -1 otherwise.
    auto compare = [&](auto bI) {
        bool equal = true;
        for (int j = 0; j < n; j++) {
            const int a = Aedgpnt.Get(j);
            const int b = Bedgpnt.Get(bI(j));
            if (!match(a, b))
                return -1;
            equal = equal && a == b;
        }
        return equal ? 1 : 0;
    };

    int offset = 0;
    bool found = false;
    if (closed && n > 0) {
        for (int i = 0; i < n && !found; i++) {
            if (match(Aedgpnt.Get(0), Bedgpnt.Get(i))) {
                offset = i;
                found = true;
            }
        }
    }
    const int fwd = compare([&](int j) { return (j + offset) % n; });
    if (fwd >= 0)
        return fwd;
    const int start = closed && found ? offset : n - 1;
    const int bwd = compare([&](int k) { return ((start - k) % n + n) % n; });
    if (bwd >= 0)
        return bwd;
    return 2;
}

#define MPNTS_INSTANCES_(T)                                                                                          \
    template void MPNTS::Alloc<T>(const Points<T>&, const Container<Element<T>>&, const DynamicArray<int>&,         \
                                  const Container<DynamicArray<EtpI>>&, T);                                         \
    template bool MPNTS::Merge2Pnt<T>(const Points<T>&, int, int, T);
MPNTS_INSTANCES_(double)
MPNTS_INSTANCES_(float)

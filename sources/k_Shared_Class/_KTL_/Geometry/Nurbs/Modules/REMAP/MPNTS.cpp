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
// that no rounding of cell numbers can leave a partner out. Each cell lists
// its live points in pass order, doubly linked: a point leaves its cell when
// it joins a group or has led its pass, and what stays are exactly the
// points that a later leader can still take.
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
            const int s = Claim(Cell(p.x), Cell(p.y), Cell(p.z));
            Slot& slot = m_slots[s];
            m_slot[j] = s;
            m_prev[j] = slot.tail;
            m_next[j] = -1;
            if (slot.tail >= 0)
                m_next[slot.tail] = j;
            else
                slot.head = j;
            slot.tail = j;
        }
        return true;
    }

    void Unlink(int j)
    {
        Slot& slot = m_slots[m_slot[j]];
        const int p = m_prev[j];
        const int n = m_next[j];
        if (p >= 0)
            m_next[p] = n;
        else
            slot.head = n;
        if (n >= 0)
            m_prev[n] = p;
        else
            slot.tail = p;
    }

    // The listed points within tol of point k on every axis, in pass order.
    void Near(std::vector<int>& out, const std::vector<Vec3<T>>& pos, int k, T tol) const
    {
        out.clear();
        const Vec3<T>& q = pos[k];
        std::int64_t lo[3], hi[3];
        for (int c = 0; c < 3; c++) {
            const double x = double(q[c]);
            lo[c] = Cell(std::nextafter(x - m_tol, -std::numeric_limits<double>::infinity()));
            hi[c] = Cell(std::nextafter(x + m_tol, std::numeric_limits<double>::infinity()));
        }
        for (std::int64_t cx = lo[0]; cx <= hi[0]; cx++)
            for (std::int64_t cy = lo[1]; cy <= hi[1]; cy++)
                for (std::int64_t cz = lo[2]; cz <= hi[2]; cz++) {
                    const int s = Find(cx, cy, cz);
                    if (s < 0)
                        continue;
                    for (int j = m_slots[s].head; j >= 0; j = m_next[j])
                        if (IsMergeNearAxes(q, pos[j], tol))
                            out.push_back(j);
                }
        if (out.size() > 1)
            std::sort(out.begin(), out.end());
    }

private:
    // 2^46: a window of 2 tol then spans at most four cells on an axis.
    static constexpr double kCellLimit = 70368744177664.0;

    struct Slot {
        std::int64_t c[3];
        std::int32_t head;
        std::int32_t tail;
        std::uint32_t stamp;  // the pass that uses the slot
    };

    // Monotone in x: a coordinate inside a window lies in a cell between
    // those of the window's ends.
    std::int64_t Cell(double x) const { return static_cast<std::int64_t>(std::floor(x * m_inv)); }

    std::size_t Home(std::int64_t cx, std::int64_t cy, std::int64_t cz) const
    {
        std::uint64_t h = std::uint64_t(cx) * 0x9E3779B97F4A7C15ull;
        h ^= std::uint64_t(cy) * 0xC2B2AE3D27D4EB4Full;
        h ^= std::uint64_t(cz) * 0x165667B19E3779F9ull;
        return std::size_t(h ^ (h >> 31)) & m_mask;
    }

    // Room for every cell of n points at most half full; slots of earlier
    // passes count as free.
    void Prepare(int n)
    {
        std::size_t cap = 64;
        while (cap < std::size_t(n) * 2)
            cap *= 2;
        if (cap > m_slots.size()) {
            m_slots.assign(cap, Slot{{0, 0, 0}, -1, -1, 0});
            m_stamp = 0;
        }
        m_mask = m_slots.size() - 1;
        if (++m_stamp == 0) {
            for (Slot& s : m_slots)
                s.stamp = 0;
            m_stamp = 1;
        }
        m_slot.resize(n);
        m_prev.resize(n);
        m_next.resize(n);
    }

    int Find(std::int64_t cx, std::int64_t cy, std::int64_t cz) const
    {
        for (std::size_t i = Home(cx, cy, cz);; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.stamp != m_stamp)
                return -1;
            if (s.c[0] == cx && s.c[1] == cy && s.c[2] == cz)
                return int(i);
        }
    }

    int Claim(std::int64_t cx, std::int64_t cy, std::int64_t cz)
    {
        for (std::size_t i = Home(cx, cy, cz);; i = (i + 1) & m_mask) {
            Slot& s = m_slots[i];
            if (s.stamp != m_stamp) {
                s = Slot{{cx, cy, cz}, -1, -1, m_stamp};
                return int(i);
            }
            if (s.c[0] == cx && s.c[1] == cy && s.c[2] == cz)
                return int(i);
        }
    }

    double m_tol = 0;
    double m_inv = 0;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::uint32_t m_stamp = 0;
    std::vector<int> m_slot;
    std::vector<int> m_prev;
    std::vector<int> m_next;
};

// The walk's result through the grid: the same leaders in the same order,
// each taking its partners in pass order through Merge2Pnt. False, with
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
    for (int k = 0; k < countA; k++) {
        const int A = pnt.Get(k);
        if (table.IsMerged(A))
            continue;
        grid.Unlink(k);
        grid.Near(near, pos, k, tol);
        for (int j : near)
            if (table.Merge2Pnt(points, A, pnt.Get(j), tol))
                grid.Unlink(j);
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

    const int chosen = elemIs.IsEmpty() ? elements.Count() : elemIs.Count();
    for (int a = 0; a < chosen; a++) {
        const int elemAI = elemIs.IsEmpty() ? a : elemIs.Get(a);
        const Element<T>& elemA = elements.Get(elemAI);
        const DynamicArray<EtpI>& elemA_edgetpI = etpIs.Get(elemAI);
        ASRT(elemA.CalcElemEdgCount()==elemA_edgetpI.Count());
        pnt.Reset();
        MergePntRun Apnts;
        Apnts.m_count = CollectMergeEdgPnts(*this, elemA, elemAI, elemA_edgetpI, flag, pnt);
        MergePntRun Bpnts;
        for (int b = a + 1; b < chosen; b++) {
            const int elemBI = elemIs.IsEmpty() ? b : elemIs.Get(b);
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
    int AmpntI = m_oldpnt_mpntI.Get(A);
    ASRT(AmpntI==-1 || m_mpnt[AmpntI].EndI()==m_mpnt_oldpntI.LastI());
    const DynamicArray<Pnt<T>>& store = points.PntsArray();
    if (!IsMergeNearAxes(store.Get(A).m_pos, store.Get(B).m_pos, tol))
        return false;
    const int countplus = store.Count();
    if (AmpntI == -1) {
        AmpntI = m_mpnt.Count();
        m_mpnt.AddItemToArray(Interval1D(m_mpnt_oldpntI.Count(), 1), countplus);
        m_mpnt_oldpntI.AddItemToArray(A, countplus);
        m_oldpnt_mpntI.GetM(A) = AmpntI;
    }
    m_mpnt_oldpntI.AddItemToArray(B, countplus);
    m_mpnt.GetM(AmpntI).Incr();
    m_oldpnt_mpntI.GetM(B) = AmpntI;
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

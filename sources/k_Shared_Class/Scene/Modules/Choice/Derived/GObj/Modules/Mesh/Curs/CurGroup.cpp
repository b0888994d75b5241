#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/NearPairs.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

// Which source curves connect (BaseCurve::IsConnectedCur), found once for a
// whole grouping, and where each curve stands in the shrinking index list.
class CurAdjacency {
public:
    CurAdjacency(const Container<Cur>& src, const DynamicArray<int>& list, double tol);

    std::vector<int> m_first;  // curve c's neighbours are m_nbr[m_first[c] .. m_first[c + 1])
    std::vector<int> m_nbr;
    std::vector<int> m_pos;    // the curve's place in the list, -1 once taken
};

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kOneDegree = 0.017453292519943295;

// d in the plane's first and second coordinates, of unit length or zero.
st_CGDIR Project(const Vec3<double>& d, int plane)
{
    st_CGDIR p;
    switch (plane) {
    case 0:
    case 3:
        p = {d.y, d.z};
        break;
    case 1:
    case 4:
        p = {d.x, d.z};
        break;
    default:
        p = {d.x, d.y};
        break;
    }
    const double len = std::sqrt(p.u * p.u + p.v * p.v);
    if (len > 1e-10)
        return {p.u / len, p.v / len};
    return {};
}

double First(const Vec3<double>& p, int plane) { return (plane == 0 || plane == 3) ? p.y : p.x; }

// The length of a direction in the plane.
double Length(const st_CGDIR& p) { return std::sqrt(p.u * p.u + p.v * p.v); }

double AcwAngle(const st_CGDIR& m, const st_CGDIR& v) { return AcwAngle(m, Length(m), v, Length(v)); }

bool IsNearEach(const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// The boxes lie no farther than gap apart in each coordinate, boxes unchecked
// (IsConnectedCur's test).
bool IsBoxNear(const BBox<double>& a, const BBox<double>& b, double gap)
{
    // Coordinate by coordinate without the checked index: a grouping tests
    // thousands of pairs.
    auto apart = [gap](double a_min, double a_max, double b_min, double b_max) {
        return a_min - gap > b_max || b_min - gap > a_max;
    };
    return !apart(a.m_min.x, a.m_max.x, b.m_min.x, b.m_max.x) && !apart(a.m_min.y, a.m_max.y, b.m_min.y, b.m_max.y) &&
           !apart(a.m_min.z, a.m_max.z, b.m_min.z, b.m_max.z);
}

bool SameEnd(const st_CURPNT& a, const st_CURPNT& b) { return a.m_curI == b.m_curI && a.m_end == b.m_end; }

bool IsUsable(const Container<Cur>& src, int curI)
{
    if (!src.IsObj(curI) || src.Get(curI).SegCount() == 0)
        return false;
    const Container<BaseSegment<double>>& segs = src.Get(curI).m_seg;
    for (int i = 0; i < segs.Count(); i++)
        if (segs.Get(i).Count() < 2)
            return false;
    return true;
}

void SortPairs(DynamicArray<Pair<double, st_CURPNT>>& pairs)
{
    if (pairs.Count() <= 15)
        SortNetwork(pairs.m_array, 0, pairs.Count() - 1);
    else
        SmoothSort(pairs.m_array, 0, pairs.Count() - 1);
}

// Closes a walked loop: its last end becomes its first point.
void ShareLoopEnds(Cur& cur)
{
    Container<BaseSegment<double>>& segs = cur.m_seg;
    SEG::ShareEndPnt(segs.GetM(segs.LastI()), segs.GetM(0));
    cur.RefreshClosed();
}

void FreeSet(Curs& set)
{
    set.m_curs.DeleteItems();
    Points<double>& pnts = set.PntsM();
    pnts.PntsArrayM().Reset();
    pnts.PtM().Reset();
    pnts.UvM().Reset();
}

// Room in a set's store for more points, doubling from 16: the store itself
// grows by one segment's point count, which over a group's thousands of
// points copies it again and again, and a loop of a few lines would double
// up from two.
void ReservePnts(Curs& set, int more)
{
    DynamicArray<Pnt<double>>& pnts = set.PntsM().PntsArrayM();
    if (pnts.Count() + more > pnts.CountMem())
        pnts.ReAllocArrayMem(std::max({16, 2 * pnts.CountMem(), pnts.Count() + more}));
}

// A growth step that doubles a block of count items (at least 16): a
// group's sets take their thousands of curves without a copy per step.
int Doubling(int count) { return std::max(16, count); }

int PntCount(const Cur& cur)
{
    int count = 0;
    for (int i = 0; i < cur.m_seg.Count(); i++)
        count += cur.m_seg.Get(i).Count();
    return count;
}

} // namespace

CurAdjacency::CurAdjacency(const Container<Cur>& src, const DynamicArray<int>& list, double tol)
{
    m_pos.assign(std::size_t(src.Count()), -1);
    for (int i = 0; i < list.Count(); i++)
        m_pos[std::size_t(list.Get(i))] = i;
    // A lone curve connects to no other: no ends to sweep.
    if (src.Count() < 2) {
        m_first.assign(std::size_t(src.Count()) + 1, 0);
        return;
    }
    // Every segment end of every open curve. IsConnectedCur holds for two
    // open curves exactly when their boxes lie within 2 tol and two of their
    // segments, with boxes within tol, have ends strictly within tol: the
    // sweep finds every such pair of ends, so the tests here are its own.
    std::vector<Vec3<double>> ends;
    std::vector<const BaseSegment<double>*> end_seg;
    std::vector<int> end_cur;
    ends.reserve(std::size_t(2 * src.Count()));
    end_seg.reserve(std::size_t(2 * src.Count()));
    end_cur.reserve(std::size_t(2 * src.Count()));
    for (int c = 0; c < src.Count(); c++) {
        if (!src.IsObj(c))
            continue;
        const Cur& cur = src.Get(c);
        if (cur.SegCount() == 0 || cur.IsClosedLocked())
            continue;
        const Container<BaseSegment<double>>& segs = cur.m_seg;
        for (int i = 0; i < segs.Count(); i++) {
            const BaseSegment<double>& s = segs.Get(i);
            for (const double t : {s.StartT(), s.EndT()}) {
                ends.push_back(s.CalcPnt(t));
                end_seg.push_back(&s);
                end_cur.push_back(c);
            }
        }
    }
    // The near pairs (smaller curve, larger curve), bucketed by the smaller
    // curve; each pair's curve boxes are tested once.
    const std::size_t n = std::size_t(src.Count());
    std::vector<std::pair<int, int>> pairs;
    ForEachNearPair(ends, tol, true, [&](int i, int k) {
        const int a = end_cur[std::size_t(i)];
        const int b = end_cur[std::size_t(k)];
        if (a != b && IsBoxNear(end_seg[std::size_t(i)]->Box(), end_seg[std::size_t(k)]->Box(), tol))
            pairs.emplace_back(std::min(a, b), std::max(a, b));
    });
    std::vector<int> first(n + 1, 0);
    for (const auto& pair : pairs)
        first[std::size_t(pair.first) + 1]++;
    for (std::size_t c = 0; c < n; c++)
        first[c + 1] += first[c];
    std::vector<int> later(pairs.size());
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (const auto& pair : pairs)
        later[std::size_t(fill[std::size_t(pair.first)]++)] = pair.second;
    std::vector<int> stamp(n, -1);
    std::vector<std::pair<int, int>> connected;
    m_first.assign(n + 1, 0);
    for (std::size_t a = 0; a < n; a++) {
        for (int k = first[a]; k < first[a + 1]; k++) {
            const int b = later[std::size_t(k)];
            if (stamp[std::size_t(b)] == int(a))
                continue;
            stamp[std::size_t(b)] = int(a);
            if (!IsBoxNear(src.Get(int(a)).Box(), src.Get(b).Box(), tol + tol))
                continue;
            connected.emplace_back(int(a), b);
            m_first[a + 1]++;
            m_first[std::size_t(b) + 1]++;
        }
    }
    for (std::size_t c = 0; c < n; c++)
        m_first[c + 1] += m_first[c];
    m_nbr.resize(std::size_t(m_first[n]));
    fill.assign(m_first.begin(), m_first.end() - 1);
    for (const auto& [a, b] : connected) {
        m_nbr[std::size_t(fill[std::size_t(a)]++)] = b;
        m_nbr[std::size_t(fill[std::size_t(b)]++)] = a;
    }
}

namespace {

using EndBlocks = BlockCache<sizeof(st_CGCUR), 8192>;

} // namespace

void* st_CGCUR::operator new(std::size_t size) { return EndBlocks::Take(size); }

void st_CGCUR::operator delete(void* p, std::size_t size) noexcept { EndBlocks::Give(p, size); }

CurGroup::~CurGroup() { FreeGroups(); }

void CurGroup::FreeGroups()
{
    if (m_built) {
        for (Curs* set : {&m_outer, &m_inner, &m_open})
            FreeSet(*set);
    }
    if (m_work.m_curs.Count() != 0) {
        // AllocLoops asks for records without a block.
        m_ends.DeleteItems();
        ResetMemArray(m_ends.m_array, m_ends.m_count, m_ends.m_count_mem);
        m_entries.Reset();
        m_links.Reset();
        FreeSet(m_work);
    }
    m_built = false;
}

bool CurGroup::TakeFirst(DynamicArray<int>& list, const Container<Cur>& src)
{
    const int curI = list.Get(0);
    if (!IsUsable(src, curI)) {
        list.DeleteFast(0);
        return false;
    }
    TakeCur(list, 0, src);
    m_box = src.Get(curI).Box();
    return true;
}

namespace {

// A copy of cur appended to the work set, on new points of its store.
void AddWorkCopy(Curs& work, const Cur& cur)
{
    ReservePnts(work, PntCount(cur));
    work.AddCurCopy(work.PntsM(), cur, Doubling(work.m_curs.Count()));
}

} // namespace

void CurGroup::TakeCur(DynamicArray<int>& list, int listI, const Container<Cur>& src)
{
    AddWorkCopy(m_work, src.Get(list.Get(listI)));
    list.DeleteFast(listI);
}

void CurGroup::Refresh(DynamicArray<int>& list, const Container<Cur>& src, int plane, double tol)
{
    if (m_built)
        FreeGroups();
    m_plane = plane;
    if (list.Count() != 0 && TakeFirst(list, src)) {
        bool added = true;
        while (added) {
            added = false;
            for (int i = 0; i < list.Count() && !added; i++) {
                // A curve without segments has no box and connects nothing.
                if (!src.IsObj(list.Get(i)) || src.Get(list.Get(i)).SegCount() == 0)
                    continue;
                const Cur& cur = src.Get(list.Get(i));
                if (!cur.Box().IsBoxOverlap(m_box, tol))
                    continue;
                for (int w = 0; w < m_work.m_curs.Count(); w++) {
                    if (!m_work.m_curs.Get(w).IsConnectedCur(cur, tol))
                        continue;
                    m_box.AddBox(cur.Box());
                    TakeCur(list, i, src);
                    added = true;
                    break;
                }
            }
        }
        Analyse(tol, false);
    }
    m_built = true;
}

void CurGroup::Refresh(DynamicArray<int>& list, const Container<Cur>& src, int plane, double tol, CurAdjacency& adj)
{
    if (m_built)
        FreeGroups();
    m_plane = plane;
    // The list positions of the listed curves connected to a work curve, one
    // bit each: the plain scan takes the first of them whose box meets the
    // group's. Positions only shrink, and words below lowW are zero.
    std::vector<std::uint64_t> cand((std::size_t(list.Count()) + 63) / 64, 0);
    std::size_t lowW = cand.size();
    auto insert = [&](int pos) {
        cand[std::size_t(pos) / 64] |= std::uint64_t(1) << (pos % 64);
        lowW = std::min(lowW, std::size_t(pos) / 64);
    };
    auto erase = [&](int pos) {
        std::uint64_t& word = cand[std::size_t(pos) / 64];
        const std::uint64_t bit = std::uint64_t(1) << (pos % 64);
        const bool had = (word & bit) != 0;
        word &= ~bit;
        return had;
    };
    auto remove = [&](int listI) {
        const int lastI = list.LastI();
        adj.m_pos[std::size_t(list.Get(listI))] = -1;
        erase(listI);
        if (listI != lastI) {
            const int moved = list.Get(lastI);
            adj.m_pos[std::size_t(moved)] = listI;
            if (erase(lastI))
                insert(listI);
        }
    };
    auto add_nbrs = [&](int curI) {
        for (int k = adj.m_first[std::size_t(curI)]; k < adj.m_first[std::size_t(curI) + 1]; k++) {
            const int pos = adj.m_pos[std::size_t(adj.m_nbr[std::size_t(k)])];
            if (pos != -1)
                insert(pos);
        }
    };
    // The first candidate whose box meets the group's; -1 for none.
    auto first_meeting = [&]() {
        while (lowW < cand.size() && cand[lowW] == 0)
            lowW++;
        for (std::size_t w = lowW; w < cand.size(); w++) {
            for (std::uint64_t bits = cand[w]; bits != 0; bits &= bits - 1) {
                const int pos = int(w * 64) + std::countr_zero(bits);
                if (src.Get(list.Get(pos)).Box().IsBoxOverlap(m_box, tol))
                    return pos;
            }
        }
        return -1;
    };
    if (list.Count() != 0) {
        const int firstI = list.Get(0);
        remove(0);
        const bool usable = TakeFirst(list, src);
        if (usable && !src.Get(firstI).IsClosedLocked()) {
            // The gathering reads only the source, so the copies wait until
            // every curve is known and the work store has its room at once.
            std::vector<int> taken;
            add_nbrs(firstI);
            for (int pos = first_meeting(); pos != -1; pos = first_meeting()) {
                const int curI = list.Get(pos);
                m_box.AddBox(src.Get(curI).Box());
                remove(pos);
                list.DeleteFast(pos);
                taken.push_back(curI);
                add_nbrs(curI);
            }
            int more = 0;
            for (const int curI : taken)
                more += PntCount(src.Get(curI));
            ReservePnts(m_work, more);
            m_work.m_curs.Reserve(m_work.m_curs.Count() + int(taken.size()));
            // The store has the room of every copy: none needs its own.
            for (const int curI : taken)
                m_work.AddCurCopy(m_work.PntsM(), src.Get(curI), Doubling(m_work.m_curs.Count()));
        }
        if (usable)
            Analyse(tol, true);
    }
    m_built = true;
}

void CurGroup::Analyse(double tol, bool swept)
{
    if (swept)
        m_work.Join(tol);
    else
        m_work.JoinPairwise(tol);
    const Container<Cur>& work = m_work.m_curs;
    if (work.Count() == 0)
        return;
    if (work.Count() == 1 && work.Get(0).IsOpen()) {
        m_open.AddCurCopy(m_open.PntsM(), work.Get(0), 1);
        return;
    }
    if (work.Count() == 1 && work.Get(0).SegCount() == 1) {
        m_outer.AddCurCopy(m_outer.PntsM(), work.Get(0), 1);
        m_inner.AddCurCopy(m_inner.PntsM(), work.Get(0), 1);
        return;
    }
    m_work.SplitIntoSegCurs(false);
    if (work.Count() == 0)
        return;
    if (swept)
        AllocLoopsSwept(tol);
    else
        AllocLoops(tol);
    sortSEGnormsACW();
    FindOuterStart();
    WalkOuterLoop();
    findInlineLoops();
}

namespace {

// The end record of a work curve.
void FillEnds(st_CGCUR& rec, const Cur& cur)
{
    const DynamicArray<Pnt<double>>& store = cur.Pnts().PntsArray();
    auto pos = [&](const BaseSegment<double>& s, int k) { return store.Get(s.Pnt(k)).m_pos; };
    auto unit = [](const Vec3<double>& v) {
        Vec3<double> u = v;
        u.Normalize();
        return u;
    };
    const BaseSegment<double>& first = cur.m_seg.Get(0);
    const BaseSegment<double>& last = cur.m_seg.Get(cur.m_seg.LastI());
    const Vec3<double> p0 = pos(first, 0);
    const Vec3<double> p1 = pos(last, last.LastI());
    rec.m_start = BRay<double>(p0, unit(pos(first, 1) - p0));
    rec.m_end = BRay<double>(p1, unit(pos(last, last.LastI() - 1) - p1));
    if (first.Count() > 2)
        rec.m_start_dir2 = unit(first.CalcPnt(first.Knot().IsoT(1, first.IsClosedXXX())) - p0);
    if (last.Count() >= 3)
        rec.m_end_dir2 = unit(last.CalcPnt(last.Knot().IsoT(last.Count() - 2, last.IsClosedXXX())) - p1);
}

void AddEnds(Container<st_CGCUR>& ends, const Container<Cur>& work)
{
    for (int i = 0; i < work.Count(); i++)
        FillEnds(ends.AddNew(work.Count()), work.Get(i));
}

// Every end's links in the one block, slot s (end e of curve i is slot
// 2i + e) taking counts[s] of them: each pair (a, b) of slots, in order,
// appends b to a's list and a to b's.
void FillLinks(Container<st_CGCUR>& ends, DynamicArray<st_CURPNT>& block,
               const std::vector<std::pair<int, int>>& links, const std::vector<int>& counts)
{
    const int total = 2 * int(links.size());
    block.Reset();
    if (block.CountMem() < total)
        block.ReAllocArrayMem(total);
    block.SetCount(total);
    auto list_of = [&](int slot) -> st_CGLINKS& { return ends.GetM(slot / 2).LinksM(slot % 2); };
    int at = 0;
    for (int slot = 0; slot < int(counts.size()); slot++) {
        st_CGLINKS& list = list_of(slot);
        // Without any link the block may have no memory to point into.
        list.m_array = total != 0 ? block.m_array + at : nullptr;
        list.m_count = 0;
        at += counts[std::size_t(slot)];
    }
    ASRT(at==total);
    for (const auto& [a, b] : links) {
        st_CGLINKS& list_a = list_of(a);
        list_a.m_array[list_a.m_count++] = st_CURPNT{b / 2, b % 2};
        st_CGLINKS& list_b = list_of(b);
        list_b.m_array[list_b.m_count++] = st_CURPNT{a / 2, a % 2};
    }
}

} // namespace

void CurGroup::AllocLoops(double tol)
{
    const int new_count = m_work.m_curs.Count();
    const int m_count = m_ends.Count();
    const int m_count_mem = m_ends.CountMem();
    ASRT(new_count>0 && m_count==0 && m_count_mem==0);
    AddEnds(m_ends, m_work.m_curs);
    // End e of curve i is slot 2i + e.
    // A joint of two ends per end of a curve, as a chain or loop has, takes
    // no regrowth.
    std::vector<std::pair<int, int>> links;
    links.reserve(std::size_t(new_count) + 1);
    std::vector<int> counts(std::size_t(2 * new_count), 0);
    auto link = [&](int a, int b) {
        links.emplace_back(a, b);
        counts[std::size_t(a)]++;
        counts[std::size_t(b)]++;
    };
    for (int i = 0; i < new_count; i++) {
        const st_CGCUR& a = m_ends.Get(i);
        if (IsNearEach(a.m_start.m_pnt, a.m_end.m_pnt, tol))
            link(2 * i, 2 * i + 1);
        const BBox<double>& box = m_work.m_curs.Get(i).Box();
        for (int k = i + 1; k < new_count; k++) {
            if (!box.IsBoxOverlap(m_work.m_curs.Get(k).Box(), tol))
                continue;
            const st_CGCUR& b = m_ends.Get(k);
            for (int ea = 0; ea < 2; ea++) {
                for (int eb = 0; eb < 2; eb++) {
                    if (!IsNearEach(a.Ray(ea).m_pnt, b.Ray(eb).m_pnt, tol))
                        continue;
                    link(2 * i + ea, 2 * k + eb);
                }
            }
        }
    }
    FillLinks(m_ends, m_links, links, counts);
}

void CurGroup::AllocLoopsSwept(double tol)
{
    // A few curves: every pair costs less than the sweep's sorts and tables,
    // and gives the same lists.
    constexpr int c_few_curs = 32;
    if (m_work.m_curs.Count() <= c_few_curs) {
        AllocLoops(tol);
        return;
    }
    const int new_count = m_work.m_curs.Count();
    const int m_count = m_ends.Count();
    const int m_count_mem = m_ends.CountMem();
    ASRT(new_count>0 && m_count==0 && m_count_mem==0);
    AddEnds(m_ends, m_work.m_curs);
    // The plain pass appends each end's links in ascending (curve, end)
    // order, its own other end included; so do the lists sorted here. End
    // e of curve i is slot 2i + e.
    //
    // Ends on one store point have one position, read from the store, and
    // are near each other exactly when 0 lies within tol; the join leaves
    // one point at each joint of a grid. So the sweep takes every such point
    // once, and the pairs of ends follow from the pairs of points.
    const int slots = 2 * new_count;
    const int store_count = m_work.Pnts().Count();
    std::vector<int> end_pnt(std::size_t(slots), 0);
    std::vector<int> first_end(std::size_t(store_count) + 1, 0);
    // Each curve's box, looked up once for all the pairs it is in.
    std::vector<const BBox<double>*> boxes(std::size_t(new_count), nullptr);
    for (int i = 0; i < new_count; i++) {
        const Cur& cur = m_work.m_curs.Get(i);
        boxes[std::size_t(i)] = &cur.Box();
        const Container<BaseSegment<double>>& segs = cur.m_seg;
        const BaseSegment<double>& last = segs.Get(segs.LastI());
        end_pnt[std::size_t(2 * i)] = segs.Get(0).Pnt(0);
        end_pnt[std::size_t(2 * i + 1)] = last.Pnt(last.LastI());
    }
    for (const int pntI : end_pnt)
        first_end[std::size_t(pntI) + 1]++;
    for (int p = 0; p < store_count; p++)
        first_end[std::size_t(p) + 1] += first_end[std::size_t(p)];
    std::vector<int> ends_at(std::size_t(slots), 0);
    std::vector<int> fill(first_end.begin(), first_end.end() - 1);
    for (int slot = 0; slot < slots; slot++)
        ends_at[std::size_t(fill[std::size_t(end_pnt[std::size_t(slot)])]++)] = slot;
    // The points with ends, each at its first end's position.
    std::vector<Vec3<double>> pnts;
    std::vector<int> pnt_at;
    for (int p = 0; p < store_count; p++) {
        const int k = first_end[std::size_t(p)];
        if (k == first_end[std::size_t(p) + 1])
            continue;
        const int slot = ends_at[std::size_t(k)];
        pnts.push_back(m_ends.Get(slot / 2).Ray(slot % 2).m_pnt);
        pnt_at.push_back(p);
    }
    std::vector<std::pair<int, int>> links;
    std::vector<int> counts(std::size_t(slots), 0);
    auto link = [&](int a, int b) {
        const int curA = a / 2;
        const int curB = b / 2;
        if (curA != curB && !boxes[std::size_t(curA)]->IsBoxOverlap(*boxes[std::size_t(curB)], tol))
            return;
        links.emplace_back(a, b);
        counts[std::size_t(a)]++;
        counts[std::size_t(b)]++;
    };
    auto ends_of = [&](int u) {
        const int p = pnt_at[std::size_t(u)];
        return std::pair<const int*, const int*>(ends_at.data() + first_end[std::size_t(p)],
                                                 ends_at.data() + first_end[std::size_t(p) + 1]);
    };
    // A point with a coordinate that is not finite is near nothing, as in the sweep.
    if (0.0 <= tol) {
        for (int u = 0; u < int(pnts.size()); u++) {
            const Vec3<double>& q = pnts[std::size_t(u)];
            if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z))
                continue;
            const auto [begin, end] = ends_of(u);
            for (const int* a = begin; a != end; ++a)
                for (const int* b = a + 1; b != end; ++b)
                    link(*a, *b);
        }
    }
    ForEachNearPair(pnts, tol, false, [&](int u, int w) {
        const auto [u_begin, u_end] = ends_of(u);
        const auto [w_begin, w_end] = ends_of(w);
        for (const int* a = u_begin; a != u_end; ++a)
            for (const int* b = w_begin; b != w_end; ++b)
                link(*a, *b);
    });
    FillLinks(m_ends, m_links, links, counts);
    auto list_of = [&](int slot) -> st_CGLINKS& { return m_ends.GetM(slot / 2).LinksM(slot % 2); };
    // The lists are short: insertion sorts.
    auto before = [](const st_CURPNT& x, const st_CURPNT& y) {
        return x.m_curI != y.m_curI ? x.m_curI < y.m_curI : x.m_end < y.m_end;
    };
    for (int slot = 0; slot < 2 * new_count; slot++) {
        st_CGLINKS& list = list_of(slot);
        for (int i = 1; i < list.Count(); i++) {
            const st_CURPNT item = list.Get(i);
            int k = i;
            for (; k > 0 && before(item, list.Get(k - 1)); k--)
                list.GetM(k) = list.Get(k - 1);
            list.GetM(k) = item;
        }
    }
}

void CurGroup::sortSEGnormsACW()
{
    // An end with one link keeps it: its own pair is the only other place
    // in its order. Ends all so (a chain, a simple loop) sort nothing.
    bool any = false;
    for (int a = 0; a < m_ends.Count() && !any; a++)
        any = m_ends.Get(a).m_start_links.Count() > 1 || m_ends.Get(a).m_end_links.Count() > 1;
    if (!any)
        return;
    DynamicArray<Pair<double, st_CURPNT>> pairs;
    DynamicArray<Pair<double, st_CURPNT>> sub;
    // The positions of each run of ends leaving within a degree of one
    // another: group g holds members[first[g] .. first[g + 1]).
    std::vector<int> members;
    std::vector<int> first;
    // Each end's ray in the plane, projected once for all the lists it is in.
    std::vector<st_CGDIR> rays(std::size_t(2 * m_ends.Count()));
    std::vector<double> lens(rays.size());
    for (int a = 0; a < m_ends.Count(); a++)
        for (int b = 0; b < 2; b++) {
            const std::size_t slot = std::size_t(2 * a + b);
            rays[slot] = Project(m_ends.Get(a).Ray(b).m_norm, m_plane);
            lens[slot] = Length(rays[slot]);
        }
    for (int a = 0; a < m_ends.Count(); a++) {
        for (int b = 0; b < 2; b++) {
            st_CGCUR& rec = m_ends.GetM(a);
            st_CGLINKS& links = rec.LinksM(b);
            const int n = links.Count();
            if (n <= 1)
                continue;
            const st_CGDIR own = rays[std::size_t(2 * a + b)];
            const double own_len = lens[std::size_t(2 * a + b)];
            if (pairs.CountMem() < n + 1)
                pairs.ReAllocArrayMem(n + 1);
            st_CURPNT* const out = links.m_array;
            // Turn keys first: where they lie more than a degree apart, as a
            // grid's do, they order the links as the angles would, and no
            // run needs the second directions.
            bool zero = own.IsZero();
            pairs.Reset();
            for (int i = 0; i < n && !zero; i++) {
                const st_CURPNT& l = links.Get(i);
                const st_CGDIR& ray = rays[std::size_t(2 * l.m_curI + l.m_end)];
                zero = ray.IsZero();
                if (!zero)
                    pairs.AddFastToArray({TurnKey(own, ray), l});
            }
            if (!zero) {
                pairs.AddFastToArray({0.0, st_CURPNT{a, b}});
                SortPairs(pairs);
                if (IsEveryAngleApart(pairs.m_array, n + 1, kOneDegree, 4.0)) {
                    ASRT(SameEnd(pairs.Get(0).m_second, st_CURPNT{a, b}));
                    for (int i = 1; i <= n; i++)
                        out[i - 1] = pairs.Get(i).m_second;
                    continue;
                }
            }
            pairs.Reset();
            for (int i = 0; i < n; i++) {
                const st_CURPNT& l = links.Get(i);
                const std::size_t slot = std::size_t(2 * l.m_curI + l.m_end);
                pairs.AddFastToArray({AcwAngle(own, own_len, rays[slot], lens[slot]), l});
            }
            pairs.AddFastToArray({0.0, st_CURPNT{a, b}});
            SortPairs(pairs);
            Pair<double, st_CURPNT>* const item = pairs.m_array;

            // Ends leaving within a degree of each other are told apart by
            // their second directions. A member of an earlier run is compared
            // again, by its second-direction angle.
            members.clear();
            first.clear();
            // Ends all more than a degree apart, as a grid's are, form no run.
            const bool apart = IsEveryAngleApart(item, n + 1, kOneDegree);
            for (int pos = 0; pos <= n && !apart; pos++) {
                const double f = item[pos].m_first;
                bool grouped = false;
                for (int idx = pos + 1; idx <= n; idx++) {
                    const double g = item[idx].m_first;
                    if (!(std::fabs(f - g) <= kOneDegree || std::fabs(f + kTwoPi - g) <= kOneDegree ||
                          std::fabs(g + kTwoPi - f) <= kOneDegree))
                        continue;
                    if (!grouped) {
                        grouped = true;
                        first.push_back(int(members.size()));
                        members.push_back(pos);
                        item[pos].m_first = 0.0;
                    }
                    const st_CURPNT& pe = item[pos].m_second;
                    const st_CURPNT& ie = item[idx].m_second;
                    double angle = AcwAngle(Project(m_ends.Get(pe.m_curI).Dir2(pe.m_end), m_plane),
                                            Project(m_ends.Get(ie.m_curI).Dir2(ie.m_end), m_plane));
                    if (angle > std::numbers::pi)
                        angle -= kTwoPi;
                    item[idx].m_first = angle;
                    members.push_back(idx);
                }
            }
            first.push_back(int(members.size()));
            for (std::size_t g = 0; g + 1 < first.size(); g++) {
                const int* group = members.data() + first[g];
                const int m = first[g + 1] - first[g];
                ASRT(m>0);
                int start = 0;
                for (int k = 0; k + 1 < m; k++) {
                    if (group[k + 1] != (group[k] + 1) % (n + 1)) {
                        start = k + 1;
                        break;
                    }
                }
                sub.Reset();
                for (int k = 0; k < m; k++)
                    sub.AddItemToArray(item[group[(start + k) % m]], m);
                SortPairs(sub);
                for (int k = 0; k < m; k++)
                    item[group[(start + k) % m]] = sub.Get(k);
            }

            // The links start after the end's own pair.
            int startI = -1;
            for (int i = 0; i <= n && startI == -1; i++)
                if (SameEnd(item[i].m_second, st_CURPNT{a, b}))
                    startI = i;
            ASRT(startI!=-1);
            for (int i = 1; i <= n; i++)
                out[i - 1] = item[(startI + i) % (n + 1)].m_second;
        }
    }
}

void CurGroup::FindOuterStart()
{
    st_CURPNT best = {0, 0};
    double best_first = First(m_ends.Get(0).m_start.m_pnt, m_plane);
    for (int i = 0; i < m_ends.Count(); i++) {
        for (int e = 0; e < 2; e++) {
            const double f = First(m_ends.Get(i).Ray(e).m_pnt, m_plane);
            if (f > best_first) {
                best_first = f;
                best = {i, e};
            }
        }
    }
    // A straight end has no second direction; its leaving direction is its ray.
    auto leaving = [&](const st_CURPNT& c) {
        const st_CGCUR& rec = m_ends.Get(c.m_curI);
        const st_CGDIR dir2 = Project(rec.Dir2(c.m_end), m_plane);
        return dir2.IsZero() ? Project(rec.Ray(c.m_end).m_norm, m_plane) : dir2;
    };
    const st_CGDIR axis = {1.0, 0.0};
    double best_angle = kTwoPi;
    m_outer_start = best;
    auto consider = [&](const st_CURPNT& c) {
        const double angle = AcwAngle(axis, leaving(c));
        if (angle < best_angle) {
            best_angle = angle;
            m_outer_start = c;
        }
    };
    consider(best);
    const st_CGLINKS& links = m_ends.Get(best.m_curI).Links(best.m_end);
    for (int i = 0; i < links.Count(); i++)
        consider(links.Get(i));
}

void CurGroup::WalkOuterLoop()
{
    const int n = m_work.m_curs.Count();
    const int max_entries = n * n;
    m_entryI = 0;
    m_entries.Reset();
    // max_entries only bounds the walk: the list grows by doubling.
    m_entries.AddItemToArray(m_outer_start, Doubling(0));
    m_ends.GetM(m_outer_start.m_curI).m_flags |= 0x20;
    st_CURPNT at = m_outer_start;
    int loopI = -1;
    bool closed = false;
    for (;;) {
        const Cur& cur = m_work.m_curs.Get(at.m_curI);
        if (loopI == -1)
            loopI = m_outer.AddCur(cur.OwnerI(), -1, 1);
        ReservePnts(m_outer, PntCount(cur));
        m_outer.AddCurSeg(loopI, m_work.m_curs, at.m_curI, 0, at.m_end == 1,
                          Doubling(m_outer.m_curs.Get(loopI).SegCount()), false);
        st_CGCUR& rec = m_ends.GetM(at.m_curI);
        rec.m_flags |= (rec.m_flags & 0x01) != 0 ? 0x02 : 0x01;
        at.m_end = 1 - at.m_end;
        const st_CGLINKS& links = rec.Links(at.m_end);
        if (links.Count() > 0) {
            if (links.Count() > 1) {
                m_ends.GetM(links.Get(0).m_curI).m_flags |= 0x20;
                m_entries.AddItemToArray(links.Get(0), Doubling(m_entries.Count()));
            }
            at = links.Get(0);
        }
        if (SameEnd(at, m_outer_start)) {
            closed = true;
            break;
        }
        if (m_outer.m_curs.Get(loopI).SegCount() >= 2 * n || m_entries.Count() >= max_entries)
            break;
    }
    // The loop's closed state is refreshed once, with its last segment in.
    if (closed)
        ShareLoopEnds(m_outer.m_curs.GetM(loopI));
    else
        m_outer.m_curs.GetM(loopI).RefreshClosed();
}

void CurGroup::findInlineLoops()
{
    const int n = m_work.m_curs.Count();
    // A work curve lies on an inner loop at most once a side, so twice the
    // work store's points are room for the loops' points at once (each step
    // still asks for its own).
    ReservePnts(m_inner, 2 * m_work.Pnts().Count());
    DynamicArray<st_CURPNT> steps;
    while (m_entryI < m_entries.Count()) {
        const st_CURPNT entry = m_entries.Get(m_entryI);
        if (entry.m_curI == -1)
            break;
        st_CURPNT at = entry;
        int loopI = -1;
        steps.Reset();
        for (;;) {
            const int flags = m_ends.Get(at.m_curI).m_flags;
            const int done = m_inner.m_curs.Count() - (loopI != -1 ? 1 : 0);
            // A walk that never returns ends at twice the curve count.
            const bool too_long = loopI != -1 && m_inner.m_curs.Get(loopI).SegCount() >= 2 * n;
            if ((flags & 0x02) != 0 || ((flags & 0x08) != 0 && at.m_end == 0) ||
                ((flags & 0x10) != 0 && at.m_end == 1) || done >= 2 * n || too_long) {
                if (loopI != -1)
                    m_inner.m_curs.DeleteLast();
                m_entryI++;
                break;
            }
            // Each step waits on memory for the records of the ends across
            // the curve's far point and for the next curve: they are asked
            // for now, while this step's segment is copied.
            const st_CGLINKS& across = m_ends.Get(at.m_curI).Links(1 - at.m_end);
            for (int i = 0; i < across.Count(); i++)
                __builtin_prefetch(&m_ends.m_array[across.Get(i).m_curI]->m_flags);
            if (across.Count() > 0)
                __builtin_prefetch(&m_work.m_curs.m_array[across.Get(across.LastI()).m_curI]->m_seg);
            ReservePnts(m_inner, PntCount(m_work.m_curs.Get(at.m_curI)));
            if (loopI == -1) {
                // Most inner loops are cells of a few segments: a block of four
                // comes from the curves' waiting lists, and a longer loop
                // grows it by 16 below.
                loopI = m_inner.AddCurCopy(m_inner.PntsM(), m_work.m_curs.Get(at.m_curI), Doubling(m_inner.m_curs.Count()),
                                           std::max(4, m_work.m_curs.Get(at.m_curI).SegCount()));
                if (at.m_end == 1)
                    m_inner.m_curs.GetM(loopI).ReverseSegs();
            } else {
                // Closed states are refreshed when the loops are closed below.
                m_inner.AddCurSeg(loopI, m_work.m_curs, at.m_curI, 0, at.m_end == 1, 16, false);
            }
            steps.AddItemToArray(at, 16);
            at.m_end = 1 - at.m_end;
            const st_CGLINKS& links = m_ends.Get(at.m_curI).Links(at.m_end);
            if (links.Count() > 0) {
                for (int i = 0; i + 1 < links.Count(); i++) {
                    st_CGCUR& other = m_ends.GetM(links.Get(i).m_curI);
                    if ((other.m_flags & (0x01 | 0x04 | 0x20)) != 0)
                        continue;
                    other.m_flags |= 0x20;
                    m_entries.AddItemToArray(links.Get(i), Doubling(m_entries.Count()));
                }
                at = links.Get(links.LastI());
            }
            if (SameEnd(at, entry)) {
                for (int i = 0; i < steps.Count(); i++)
                    m_ends.GetM(steps.Get(i).m_curI).m_flags |= steps.Get(i).m_end == 1 ? 0x14 : 0x0C;
                m_entryI++;
                break;
            }
        }
    }
    for (int i = 0; i < m_inner.m_curs.Count(); i++)
        ShareLoopEnds(m_inner.m_curs.GetM(i));
}

void CGroups::Free()
{
    m_seg_cur.Reset();
    m_groups.DeleteItems();
}

void CGroups::AllocCurGroups(int plane, double tol)
{
    if (plane == -1)
        return;
    // The map's room up front: IndexSegs grows it by one curve's segments at a time.
    int segs = 0;
    for (int i = 0; i < ex_curs->m_curs.Count(); i++)
        if (!ex_curs->m_curs.IsEmpty(i))
            segs += ex_curs->m_curs.Get(i).SegCount();
    m_seg_cur.ReAllocArrayMem(segs);
    ex_curs->IndexSegs(m_seg_cur);
    if (plane == 6 || plane == 7)
        plane = ex_curs->CalcFlatAxis();
    const int n = ex_curs->m_curs.Count();
    if (n == 0)
        return;
    DynamicArray<int> list;
    list.ReAllocArrayMem(n);
    for (int i = 0; i < n; i++)
        list.AddFastToArray(i);
    CurAdjacency adj(ex_curs->m_curs, list, tol);
    while (list.Count() != 0) {
        CurGroup& group = m_groups.AddNew(n);
        group.Refresh(list, ex_curs->m_curs, plane, tol, adj);
    }
}

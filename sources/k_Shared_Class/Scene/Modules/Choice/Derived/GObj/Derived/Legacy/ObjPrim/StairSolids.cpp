// The step solids: per step a tread, an underside, a riser, the back where
// it shows, and the two sides, on shared points, every face facing out of
// the solid (reverse turns the upright faces around).
//
// The outline of a tread runs front (left to right), right (front to back),
// back (right to left), left (back to front): anticlockwise seen from k.
// The face below each of its chains, between that chain at a lower and at a
// higher level, is a strip whose loop is the lower chain, the join of their
// last points, the higher chain reversed and the join of their first points:
// that loop faces out of the solid. A "Box" step's sides are a stack of such
// strips, one per step height from the base, so that each strip edge meets
// the neighbouring step's; the last step's back is a stack of the same
// levels. A stack of straight pieces is one face whose upright ends are
// broken at every level, which keeps a long stair's face count linear.
// Points are shared wherever positions meet.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

using SolidSeg = BaseSegment<double>;
using SolidChain = Container<SolidSeg>;

void PushSolidSeg(SolidChain& chain, SolidSeg* seg)
{
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 16);
}

// The store's points by position: a point within tol of a stored one is
// that one. Where several are, the answer is the first of them in the order
// of their fine cells (cells 4 tol wide, ordered by x, then y, then z), then
// the first stored. The points sit in coarse cells, kFine fine cells wide,
// found through an open addressed table: a lookup well inside its coarse
// cell, the usual case, takes one probe and no allocation. Both kinds of
// cells are centred on multiples of their width, so that round positions lie
// well inside one.
class SolidPnts {
public:
    // expected: about how many points will come, for the table's room.
    SolidPnts(Points<double>& pnts, double tol, std::size_t expected)
        : m_pnts(pnts), m_tol(tol > 0 ? tol : 1e-10), m_per_fine(1 / (4 * m_tol)), m_per_cell(m_per_fine / kFine)
    {
        std::size_t slots = 64;
        while (slots < 2 * expected && slots < (std::size_t(1) << 20))
            slots *= 2;
        m_slots.resize(slots);
        m_entries.reserve(expected);
    }

    int Get(const Vec3<double>& p)
    {
        // A chain's joints ask twice in a row. The answer stands: either it
        // was found and nothing came since, or it came as the only point
        // within tol of p.
        if (m_last >= 0 && p == m_last_pos)
            return m_last;
        m_last_pos = p;
        m_last = Search(p);
        return m_last;
    }

private:
    int Search(const Vec3<double>& p)
    {
        long long x = 0, y = 0, z = 0;
        const bool in_x = IsInner(p.x, x), in_y = IsInner(p.y, y), in_z = IsInner(p.z, z);
        if (in_x && in_y && in_z) {
            // Every stored point within tol of p is in p's cell, whose slot
            // also takes a new point.
            const std::size_t s = Find(x, y, z);
            const int found = SearchSlot(m_slots[s], p, -1);
            if (found >= 0)
                return found;
            const int i = m_pnts.AddPnt(p);
            Insert(s, x, y, z, i);
            return i;
        }
        // Only the cells within tol of p, along each axis p is near a
        // border of.
        const long long x0 = in_x ? x : CellOf(p.x - m_tol, m_per_cell), x1 = in_x ? x : CellOf(p.x + m_tol, m_per_cell);
        const long long y0 = in_y ? y : CellOf(p.y - m_tol, m_per_cell), y1 = in_y ? y : CellOf(p.y + m_tol, m_per_cell);
        const long long z0 = in_z ? z : CellOf(p.z - m_tol, m_per_cell), z1 = in_z ? z : CellOf(p.z + m_tol, m_per_cell);
        int found = -1;
        for (long long cx = x0; cx <= x1; cx++)
            for (long long cy = y0; cy <= y1; cy++)
                for (long long cz = z0; cz <= z1; cz++)
                    found = SearchSlot(m_slots[Find(cx, cy, cz)], p, found);
        if (found >= 0)
            return found;
        const int i = m_pnts.AddPnt(p);
        x = CellOf(p.x, m_per_cell);
        y = CellOf(p.y, m_per_cell);
        z = CellOf(p.z, m_per_cell);
        Insert(Find(x, y, z), x, y, z, i);
        return i;
    }

public:
    // Every control point of the chain on a stored point, their positions
    // then added to boundary as SegsToPnts would add them: every segment but
    // the last without its last point; every segment's points but its last
    // go to corners, the loop's corners.
    void Register(SolidChain& chain, DynamicArray<Vec3<double>>& boundary, DynamicArray<Vec3<double>>& corners)
    {
        for (int s = 0; s < chain.Count(); s++) {
            SolidSeg& seg = chain.GetM(s);
            const bool straight = seg.IsLSEG();
            const int n = seg.Count();
            const int kept = s == chain.LastI() ? n : n - 1;
            for (int k = 0; k < n; k++) {
                const int i = Get(seg.CalcCP(k));
                const Vec3<double>& q = m_pnts.PntsArray().Get(i).m_pos;
                seg.PM(k).ChangeCpPnt(q, i);
                if (k >= kept)
                    continue;
                // A weighted point keeps its position through its weight.
                const Vec3<double> at = straight ? q : seg.CalcCP(k);
                boundary.AddItemToArray(at, 16);
                if (k + 1 < n)
                    corners.AddItemToArray(at, 16);
            }
            seg.RefreshBox();
        }
    }

    Points<double>& Store() { return m_pnts; }

private:
    // Fine cells along a coarse cell's side.
    static constexpr int kFine = 16;

    struct Slot {
        long long m_x = 0, m_y = 0, m_z = 0;
        int m_head = -1; // -1: an empty slot
        int m_tail = -1;
    };
    struct Entry {
        int m_pnt;
        int m_next;
    };

    // The cell of v among cells 1 / per wide. Far coordinates share the
    // outermost cells rather than overflow. The floor by truncation: between
    // the bounds, which are whole numbers, x and its floor compare alike, and
    // trunc(x) is exact.
    static long long CellOf(double v, double per)
    {
        const double x = v * per + 0.5;
        if (!(x > -4e18))
            return static_cast<long long>(-4e18);
        if (!(x < 4e18))
            return static_cast<long long>(4e18);
        long long q = static_cast<long long>(x);
        if (static_cast<double>(q) > x)
            q--;
        return q;
    }

    // Whether v lies so deep inside its coarse cell, set into cell, that
    // every coordinate within tol of it does too: a margin of twice tol,
    // where the rounding of the product is far below tol.
    bool IsInner(double v, long long& cell) const
    {
        const double x = v * m_per_cell + 0.5;
        if (!(std::fabs(x) < 1e12))
            return false;
        long long q = static_cast<long long>(x);
        if (static_cast<double>(q) > x)
            q--;
        const double f = x - static_cast<double>(q);
        cell = q;
        constexpr double margin = 2.0 / (4 * kFine);
        return f > margin && f < 1 - margin;
    }

    // The three coordinates spread by odd multipliers, then mixed once: the
    // table's order only, never which point a search finds.
    static std::uint64_t Hash(long long x, long long y, long long z)
    {
        std::uint64_t v = static_cast<std::uint64_t>(x) * 0x9e3779b97f4a7c15ull ^
                          static_cast<std::uint64_t>(y) * 0xc2b2ae3d27d4eb4full ^
                          static_cast<std::uint64_t>(z) * 0x165667b19e3779f9ull;
        v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
        v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
        return v ^ (v >> 31);
    }

    // Whether stored point a comes before stored point b among the points
    // within tol of a position: by fine cell, then by the order they came.
    bool Precedes(int a, int b) const
    {
        const Vec3<double>& qa = m_pnts.PntsArray().Get(a).m_pos;
        const Vec3<double>& qb = m_pnts.PntsArray().Get(b).m_pos;
        const double ca[3] = {qa.x, qa.y, qa.z};
        const double cb[3] = {qb.x, qb.y, qb.z};
        for (int d = 0; d < 3; d++) {
            const long long fa = CellOf(ca[d], m_per_fine);
            const long long fb = CellOf(cb[d], m_per_fine);
            if (fa != fb)
                return fa < fb;
        }
        return a < b;
    }

    // The first point within tol of p among found (-1: none yet) and the
    // slot's points.
    int SearchSlot(const Slot& slot, const Vec3<double>& p, int found) const
    {
        for (int e = slot.m_head; e >= 0; e = m_entries[std::size_t(e)].m_next) {
            const int i = m_entries[std::size_t(e)].m_pnt;
            const Vec3<double>& q = m_pnts.PntsArray().Get(i).m_pos;
            if (std::fabs(q.x - p.x) <= m_tol && std::fabs(q.y - p.y) <= m_tol && std::fabs(q.z - p.z) <= m_tol &&
                (found < 0 || Precedes(i, found)))
                found = i;
        }
        return found;
    }

    // The slot of the cell, or the empty slot where it would go.
    std::size_t Find(long long x, long long y, long long z) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t s = Hash(x, y, z) & mask;; s = (s + 1) & mask) {
            const Slot& slot = m_slots[s];
            if (slot.m_head < 0 || (slot.m_x == x && slot.m_y == y && slot.m_z == z))
                return s;
        }
    }

    // s: the cell's slot as Find gave it.
    void Insert(std::size_t s, long long x, long long y, long long z, int pnt)
    {
        // At most half full, so that an empty slot ends every probe.
        if (m_slots[s].m_head < 0 && 2 * (m_used + 1) > m_slots.size()) {
            Grow();
            s = Find(x, y, z);
        }
        const int e = int(m_entries.size());
        m_entries.push_back({pnt, -1});
        Slot& slot = m_slots[s];
        if (slot.m_head < 0) {
            slot = {x, y, z, e, e};
            m_used++;
        } else {
            m_entries[std::size_t(slot.m_tail)].m_next = e;
            slot.m_tail = e;
        }
    }

    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.m_head >= 0)
                m_slots[Find(slot.m_x, slot.m_y, slot.m_z)] = slot;
    }

    Points<double>& m_pnts;
    double m_tol;
    double m_per_fine;
    double m_per_cell;
    std::vector<Slot> m_slots; // a power of two of them
    std::vector<Entry> m_entries;
    std::size_t m_used = 0;
    Vec3<double> m_last_pos;
    int m_last = -1; // -1: no lookup yet
};

void CopySolidChain(SolidChain& out, const SolidChain& src)
{
    for (int i = 0; i < src.Count(); i++)
        if (src.IsObj(i)) {
            SolidSeg* c = src.Get(i).Clone();
            c->ResetPntI();
            PushSolidSeg(out, c);
        }
}

// A new copy of seg moved by v.
SolidSeg* MovedCopy(const SolidSeg& seg, const Vec3<double>& v)
{
    SolidSeg* c = seg.Clone();
    c->ResetPntI();
    c->Move(v);
    c->RefreshBox();
    return c;
}

// The first and the last control point of seg moved by v, as a moved copy
// would have them: a straight segment's points move by plain addition, a
// weighted one's through its weights, so only that one is copied.
Vec3<double> MovedStartCP(const SolidSeg& seg, const Vec3<double>& v)
{
    if (seg.IsLSEG())
        return seg.StartCP() + v;
    return std::unique_ptr<SolidSeg>(MovedCopy(seg, v))->StartCP();
}

Vec3<double> MovedEndCP(const SolidSeg& seg, const Vec3<double>& v)
{
    if (seg.IsLSEG())
        return seg.EndCP() + v;
    return std::unique_ptr<SolidSeg>(MovedCopy(seg, v))->EndCP();
}

// Copies of src moved by d along k.
void MovedSolidChain(SolidChain& out, const SolidChain& src, const Vec3<double>& k, double d)
{
    for (int i = 0; i < src.Count(); i++)
        PushSolidSeg(out, MovedCopy(src.Get(i), k * d));
}

// The chain moved by d along k, as MovedSolidChain's copies would be.
void MoveSolidChain(SolidChain& chain, const Vec3<double>& k, double d)
{
    for (int i = 0; i < chain.Count(); i++) {
        SolidSeg& c = chain.GetM(i);
        c.ResetPntI();
        c.Move(k * d);
        c.RefreshBox();
    }
}

void ReversedSolidChain(SolidChain& out, const SolidChain& src)
{
    if (src.Count() > 0)
        SEG::AddSegsReversed(out, src);
    for (int i = 0; i < out.Count(); i++)
        out.GetM(i).ResetPntI();
}

// The compacted list (no empty entries), copied.
void PiecesOf(SolidChain& out, const SolidChain& src)
{
    CopySolidChain(out, src);
}

bool SameSolidPnt(const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

void PushSolidLine(SolidChain& chain, const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    if (SameSolidPnt(a, b, tol))
        return;
    LineSegment<double>* line = new LineSegment<double>();
    line->AllocLinePos(a, b);
    PushSolidSeg(chain, line);
}

// The area vector of the loop's control polygon, its corners in the order
// of the loop.
Vec3<double> LoopNormal(const DynamicArray<Vec3<double>>& corners)
{
    const auto term = [](const Vec3<double>& a, const Vec3<double>& b) {
        return Vec3<double>((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    };
    // Each corner with the one before it, then the last with the first.
    Vec3<double> n(0, 0, 0);
    const int count = corners.Count();
    for (int i = 1; i < count; i++)
        n = n + term(corners.Get(i - 1), corners.Get(i));
    if (count > 0)
        n = n + term(corners.Get(count - 1), corners.Get(0));
    return n;
}

class SolidFaces {
public:
    // expected: about how many points the faces will have.
    SolidFaces(Polys& mesh, double tol, bool reverse, std::size_t expected)
        : m_mesh(mesh), m_pnts(mesh.m_pnts, tol, expected), m_tol(tol), m_reverse(reverse)
    {
    }

    // The face to fill for Add, emptied; its lists keep their room from one
    // face to the next.
    SideSegs& NewFace()
    {
        for (SolidChain& side : m_face.m_sides)
            side.DeleteItems();
        return m_face;
    }

    // The face of the four chains, facing dir; upright faces the way their
    // loop runs, turned around with reverse.
    void Add(SideSegs& face, const Vec3<double>* dir)
    {
        int count = 0;
        DynamicArray<Vec3<double>>& boundary = m_boundary;
        boundary.Reset();
        m_corners.Reset();
        for (SolidChain& side : face.m_sides) {
            m_pnts.Register(side, boundary, m_corners);
            count += side.Count();
        }
        if (count < 3 && !(count >= 2 && HasCurve(face)))
            return;
        const Vec3<double> n = dir != nullptr ? *dir : LoopNormal(m_corners);
        if (n.Length() <= m_tol * m_tol)
            return;
        DynamicArray<int>& made = m_made;
        made.Reset();
        CreatePatch(m_mesh.m_surfs, m_mesh.m_pnts, made, face.m_sides, boundary, m_tol);
        for (int i = 0; i < made.Count(); i++) {
            Surf& surf = m_mesh.m_surfs.GetM(made.Get(i));
            if (!CloseJoinedLoops(surf))
                surf.RefreshNewPnt(m_mesh.m_pnts);
            surf.AlignSurf(n);
            if (dir == nullptr && m_reverse)
                surf.FlipNorm();
        }
    }

    // The strip between two chains that run the same way.
    void AddStrip(const SolidChain& lower, const SolidChain& upper)
    {
        if (lower.Count() == 0 || upper.Count() == 0)
            return;
        SideSegs& face = NewFace();
        CopySolidChain(face.m_sides[0], lower);
        PushSolidLine(face.m_sides[1], lower.Get(lower.LastI()).EndCP(), upper.Get(upper.LastI()).EndCP(), m_tol);
        ReversedSolidChain(face.m_sides[2], upper);
        PushSolidLine(face.m_sides[3], upper.Get(0).StartCP(), lower.Get(0).StartCP(), m_tol);
        Add(face, nullptr);
    }

    // The stack of strips from lower up through the levels, each level top
    // moved along k from zt to that level; one face when every segment is
    // straight (the stack is then planar), its upright ends broken at every
    // level.
    void AddStack(const SolidChain& lower, const std::vector<double>& levels, const SolidChain& top,
                  const Vec3<double>& k, double zt)
    {
        if (lower.Count() == 0 || levels.empty())
            return;
        if (!IsStraight(lower) || !IsStraight(top)) {
            // Each strip between the level below (lower first) and the next.
            SolidChain rows[2];
            for (std::size_t r = 0; r < levels.size(); r++) {
                SolidChain& row = rows[(r + 1) % 2];
                row.DeleteItems();
                MovedSolidChain(row, top, k, levels[r] - zt);
                AddStrip(r == 0 ? lower : rows[r % 2], row);
            }
            return;
        }
        // A chain that turns a corner (a landing's side round a turn) is no
        // plane: one stack per run of pieces along one line.
        for (int first = 0; first < lower.Count();) {
            int end = first + 1;
            while (end < lower.Count() && IsOnLineOf(lower.Get(first), lower.Get(end)))
                end++;
            AddStraightStack(lower, levels, top, k, zt, first, end);
            first = end;
        }
    }

private:
    static bool IsStraight(const SolidChain& chain)
    {
        for (int i = 0; i < chain.Count(); i++)
            if (chain.Get(i).Count() != 2)
                return false;
        return true;
    }

    // Whether the straight piece b lies on the line of the straight piece a.
    bool IsOnLineOf(const SolidSeg& a, const SolidSeg& b) const
    {
        const Vec3<double> d = a.EndCP() - a.StartCP();
        const double len = d.Length();
        if (len <= m_tol)
            return true;
        auto off = [&](const Vec3<double>& p) { return (p - a.StartCP()).Cross(d).Length() / len; };
        return off(b.StartCP()) <= m_tol && off(b.EndCP()) <= m_tol;
    }

    // One planar face for the segments first to end of a stack of straight
    // rows on one line: lower, then top moved to each level. The rows
    // between the lowest and the highest give only their end points, taken
    // from moved copies of their first and last segments.
    void AddStraightStack(const SolidChain& lower, const std::vector<double>& levels, const SolidChain& top,
                          const Vec3<double>& k, double zt, int first, int end)
    {
        // The whole chain takes every segment of the rows above it.
        const bool whole = first == 0 && end == lower.Count();
        const int top_end = whole || end > top.Count() ? top.Count() : end;
        // The start of each row's first segment and the end of its last one.
        std::vector<Vec3<double>>& starts = m_starts;
        std::vector<Vec3<double>>& ends = m_ends;
        starts.resize(levels.size() + 1);
        ends.resize(levels.size() + 1);
        const int lower_end = end < lower.Count() ? end : lower.Count();
        starts[0] = lower.Get(first).StartCP();
        ends[0] = lower.Get(lower_end - 1).EndCP();
        for (std::size_t r = 0; r < levels.size(); r++) {
            const Vec3<double> move = k * (levels[r] - zt);
            starts[r + 1] = MovedStartCP(top.Get(first), move);
            ends[r + 1] = MovedEndCP(top.Get(top_end - 1), move);
        }
        SolidChain& highest = m_highest;
        highest.DeleteItems();
        for (int i = first; i < top_end; i++)
            PushSolidSeg(highest, MovedCopy(top.Get(i), k * (levels.back() - zt)));

        SideSegs& face = NewFace();
        for (int i = first; i < lower_end; i++) {
            SolidSeg* c = lower.Get(i).Clone();
            c->ResetPntI();
            PushSolidSeg(face.m_sides[0], c);
        }
        for (std::size_t r = 1; r < ends.size(); r++)
            PushSolidLine(face.m_sides[1], ends[r - 1], ends[r], m_tol);
        ReversedSolidChain(face.m_sides[2], highest);
        for (std::size_t r = starts.size() - 1; r > 0; r--)
            PushSolidLine(face.m_sides[3], starts[r], starts[r - 1], m_tol);
        Add(face, nullptr);
    }

    // A flat surface whose loops are lines joined point to point all round
    // has its loops marked closed, which is all that taking its points onto
    // the store would change: Register put every control point on its
    // stored point. False, nothing changed, for any other surface.
    static bool CloseJoinedLoops(Surf& surf)
    {
        if (!surf.IsFSurf())
            return false;
        Container<Cur>& loops = static_cast<FSurf&>(surf).ih3D;
        for (int ih = 0; ih < loops.Count(); ih++) {
            const Container<SolidSeg>& segs = loops.Get(ih).m_seg;
            const int n = segs.Count();
            if (n < 2)
                return false;
            for (int e = 0; e < n; e++) {
                const SolidSeg& seg = segs.Get(e);
                if (!seg.IsLSEG() || seg.Pnt(0) < 0 || seg.Pnt(0) != segs.Get(e > 0 ? e - 1 : n - 1).Pnt(1))
                    return false;
            }
        }
        for (int ih = 0; ih < loops.Count(); ih++)
            loops.GetM(ih).m_closed_locked = true;
        return true;
    }

    static bool HasCurve(const SideSegs& face)
    {
        for (const SolidChain& side : face.m_sides)
            for (int i = 0; i < side.Count(); i++)
                if (side.Get(i).Count() > 2)
                    return true;
        return false;
    }

    Polys& m_mesh;
    SolidPnts m_pnts;
    double m_tol;
    bool m_reverse;
    SideSegs m_face;
    // The surfaces of Add's face, the list kept for the next face.
    DynamicArray<int> m_made;
    // The boundary points of Add's face, the list kept for the next face.
    DynamicArray<Vec3<double>> m_boundary;
    DynamicArray<Vec3<double>> m_corners;
    // AddStraightStack's row ends, kept for the next stack.
    std::vector<Vec3<double>> m_starts;
    std::vector<Vec3<double>> m_ends;
    // AddStraightStack's highest row, kept for the next stack.
    SolidChain m_highest;
};

// The chains of one level of an outline.
struct SolidOutline {
    void Clear()
    {
        for (SolidChain& chain : m_chain)
            chain.DeleteItems();
    }

    SolidChain m_chain[4];
};

} // namespace

BaseSegment<double>* CloneMoveSloped(const BaseSegment<double>& seg, const Vec3<double>& dir, double a, double b)
{
    auto plain = [&]() {
        BaseSegment<double>* c = seg.Clone();
        c->ResetPntI();
        return c;
    };
    if (std::fabs(a) <= 1e-10 || std::fabs(b) <= 1e-10)
        return plain();
    const Vec3<double> p0 = seg.StartCP() + dir * a;
    const Vec3<double> p1 = seg.EndCP() + dir * b;
    const Vec3<double> v = p1 - p0;
    const double lens = dir.Length() * v.Length();
    if (lens == 0)
        return plain();
    double c = dir.Dot(v) / lens;
    c = c < -1 ? -1 : c > 1 ? 1 : c;
    if (!(std::acos(c) > 1e-10))
        return plain();
    CSys<double> cs;
    cs.AllocI(p0, v, dir);
    const double vals[12] = {cs.m_i.x, cs.m_i.y, cs.m_i.z, cs.m_j.x, cs.m_j.y, cs.m_j.z,
                             cs.m_k.x, cs.m_k.y, cs.m_k.z, cs.m_o.x, cs.m_o.y, cs.m_o.z};
    for (const double x : vals)
        if (std::isnan(x))
            return plain();
    if (cs.m_i.Length() == 0 || cs.m_j.Length() == 0 || cs.m_k.Length() == 0)
        return plain();
    BaseSegment<double>* moved = seg.CloneProject(dir, cs);
    moved->ResetPntI();
    moved->RefreshBox();
    return moved;
}

void Stair::AllocStepsMesh(Polys& mesh, const Container<Step>& steps, const StepsOpt& opt, const CSys<double>& cs,
                           int reverse, double stepHeight, double tol)
{
    const Vec3<double> k = cs.m_k;
    const double h = std::fabs(stepHeight);
    const int type = opt.Type().m_value;
    const double thick = opt.Thickness().m_value;
    const int n = steps.Count();
    // A Box step's sides break at every level below it: the points grow
    // with the square of the steps.
    const std::size_t count = std::size_t(n);
    SolidFaces faces(mesh, tol, reverse != 0, (type == StepsOpt::kBox ? count * count : 0) + 8 * count + 16);
    const Vec3<double> up = k;
    const Vec3<double> down = k * -1.0;
    // A step's outlines at its tread and its underside; their lists keep
    // their room from one step to the next.
    SolidOutline top;
    SolidOutline bottom;
    SolidChain prev_top_back;    // left to right
    SolidChain prev_bottom_back; // left to right
    // The levels of a step's upright faces, their lists kept for the next
    // step.
    std::vector<double> levels;
    std::vector<double> ups;
    std::vector<double> back_levels;
    std::vector<double> back_ups;
    for (int i = 0; i < n; i++) {
        ASRT(steps.IsObj(i));
        const Step& step = steps.Get(i);
        const bool platform = step.m_platform != 0;
        const bool last = i == n - 1;
        const double zt = (i + 1) * h;

        // The tread's outline at its level: the step's edges copied, then
        // lifted in place.
        top.Clear();
        bottom.Clear();
        if (step.m_front.IsObj())
            PushSolidSeg(top.m_chain[0], step.m_front.Obj().Clone());
        PiecesOf(top.m_chain[1], step.m_right_offset.Count() > 0 ? step.m_right_offset : step.m_right);
        const SolidSeg* back = step.m_offset_back.IsObj() ? StepEdgeP(step.m_offset_back) : StepEdgeP(step.m_back);
        if (back != nullptr) {
            SolidSeg* c = back->Clone();
            c->Reverse();
            PushSolidSeg(top.m_chain[2], c);
        }
        {
            SolidChain left;
            PiecesOf(left, step.m_left_offset.Count() > 0 ? step.m_left_offset : step.m_left);
            ReversedSolidChain(top.m_chain[3], left);
        }
        for (SolidChain& chain : top.m_chain)
            MoveSolidChain(chain, k, zt);
        {
            SideSegs& face = faces.NewFace();
            for (int c = 0; c < 4; c++)
                CopySolidChain(face.m_sides[c], top.m_chain[c]);
            faces.Add(face, &up);
        }

        // The underside, and the levels of the upright faces.
        double a = 0;
        double b = 0;
        // A step on the one before stands on that one's underside back.
        const bool on_prev_bottom = type != StepsOpt::kSteps && prev_bottom_back.Count() > 0;
        if (on_prev_bottom)
            CopySolidChain(bottom.m_chain[0], prev_bottom_back);
        if (type == StepsOpt::kBox) {
            for (int c = on_prev_bottom ? 1 : 0; c < 4; c++)
                MovedSolidChain(bottom.m_chain[c], top.m_chain[c], k, -zt);
        } else if (type == StepsOpt::kSlab) {
            a = platform ? -2 * h : (i == 0 ? -h : -2 * h);
            b = platform ? -2 * h : -h;
            if (!on_prev_bottom)
                MovedSolidChain(bottom.m_chain[0], top.m_chain[0], k, a);
            for (int s = 0; s < top.m_chain[1].Count(); s++)
                PushSolidSeg(bottom.m_chain[1], CloneMoveSloped(top.m_chain[1].Get(s), k, a, b));
            MovedSolidChain(bottom.m_chain[2], top.m_chain[2], k, b);
            for (int s = 0; s < top.m_chain[3].Count(); s++)
                PushSolidSeg(bottom.m_chain[3], CloneMoveSloped(top.m_chain[3].Get(s), k, b, a));
        } else if (type == StepsOpt::kSteps) {
            for (int c = 0; c < 4; c++)
                MovedSolidChain(bottom.m_chain[c], top.m_chain[c], k, -thick);
        } else {
            continue;
        }
        {
            SideSegs& face = faces.NewFace();
            for (int c = 0; c < 4; c++)
                CopySolidChain(face.m_sides[c], bottom.m_chain[c]);
            faces.Add(face, &down);
        }

        // The riser; a slab landing that starts the stair rises from its
        // underside past the level its sides break at, and so does its riser.
        const bool on_prev = type != StepsOpt::kSteps && prev_top_back.Count() > 0;
        const bool broken_riser = !on_prev && type == StepsOpt::kSlab && platform;
        if (top.m_chain[0].Count() > 0 && !broken_riser)
            faces.AddStrip(on_prev ? prev_top_back : bottom.m_chain[0], top.m_chain[0]);

        // The levels of the sides and the back, from the bottom up: the
        // bottom chain, then the top chains lowered to each level.
        levels.clear();
        if (type == StepsOpt::kBox) {
            for (int r = 1; r <= i; r++)
                levels.push_back(r * h);
        } else if (type == StepsOpt::kSlab && (i > 0 || platform)) {
            levels.push_back(zt - h);
        }
        // The levels up to the tread, of the sides and of a broken riser.
        ups.assign(levels.begin(), levels.end());
        ups.push_back(zt);
        if (top.m_chain[0].Count() > 0 && broken_riser)
            faces.AddStack(bottom.m_chain[0], ups, top.m_chain[0], k, zt);

        if (type == StepsOpt::kSteps) {
            faces.AddStrip(bottom.m_chain[2], top.m_chain[2]);
            faces.AddStrip(bottom.m_chain[1], top.m_chain[1]);
            faces.AddStrip(bottom.m_chain[3], top.m_chain[3]);
        } else {
            // The back shows on the last step, and below a slab platform.
            const bool back_face = last || (type == StepsOpt::kSlab && platform);
            const double bottom_back = type == StepsOpt::kBox ? 0 : zt + b;
            back_levels.clear();
            for (const double z : levels)
                if (z > bottom_back + tol && z < zt - tol)
                    back_levels.push_back(z);
            if (back_face && top.m_chain[2].Count() > 0) {
                back_ups.assign(back_levels.begin(), back_levels.end());
                if (last)
                    back_ups.push_back(zt);
                faces.AddStack(bottom.m_chain[2], back_ups, top.m_chain[2], k, zt);
            }
            for (const int c : {3, 1})
                if (top.m_chain[c].Count() > 0)
                    faces.AddStack(bottom.m_chain[c], ups, top.m_chain[c], k, zt);
            // What the next step stands on.
            prev_bottom_back.DeleteItems();
            if (type == StepsOpt::kSlab && platform && !back_levels.empty()) {
                SolidChain highest;
                MovedSolidChain(highest, top.m_chain[2], k, back_levels.back() - zt);
                ReversedSolidChain(prev_bottom_back, highest);
            } else {
                ReversedSolidChain(prev_bottom_back, bottom.m_chain[2]);
            }
        }
        prev_top_back.DeleteItems();
        ReversedSolidChain(prev_top_back, top.m_chain[2]);
    }
}

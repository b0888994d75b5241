#include "Scene/Modules/Choice/Derived/GObj/CalcPolysBox.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

bool IsEmptyBox(const BBox<double>& box)
{
    return !box.IsActive() || box.m_max.x < box.m_min.x || box.m_max.y < box.m_min.y ||
           box.m_max.z < box.m_min.z;
}

void EmptyCurs(Curs& curs)
{
    curs.m_curs.DeleteItems();
    Points<double>& pnts = curs.PntsM();
    pnts.PntsArrayM().Reset();
    pnts.PtM().Reset();
    pnts.UvM().Reset();
}

// Per mesh point the lowest index of the points within tol of it, so that
// polygons on copies of one point still share their edges.
std::vector<int> CoincidentPnts(const Polys& mesh, double tol)
{
    const DynamicArray<Pnt<double>>& pnts = mesh.m_pnts.PntsArray();
    const int n = pnts.Count();
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return pnts.Get(a).m_pos.x < pnts.Get(b).m_pos.x; });
    std::vector<int> rep(static_cast<std::size_t>(n), -1);
    for (std::size_t i = 0; i < order.size(); i++) {
        const int a = order[i];
        if (rep[static_cast<std::size_t>(a)] >= 0)
            continue;
        rep[static_cast<std::size_t>(a)] = a;
        const Vec3<double>& p = pnts.Get(a).m_pos;
        for (std::size_t j = i + 1; j < order.size(); j++) {
            const int b = order[j];
            const Vec3<double>& q = pnts.Get(b).m_pos;
            if (q.x - p.x > tol)
                break;
            if (rep[static_cast<std::size_t>(b)] < 0 && (q - p).Length() <= tol)
                rep[static_cast<std::size_t>(b)] = a;
        }
    }
    return rep;
}

// The corners of the edge a-b's pieces: the polygon corners used lying on
// it within tol, in order from a (a T-junction splits the longer edge, so
// that its pieces meet the shorter edges they share).
void SplitEdge(std::vector<int>& out, int a, int b, const std::vector<std::pair<double, int>>& by_x,
               const DynamicArray<Pnt<double>>& pnts, double tol)
{
    out.clear();
    out.push_back(a);
    const Vec3<double>& pa = pnts.Get(a).m_pos;
    const Vec3<double> d = pnts.Get(b).m_pos - pa;
    const double len2 = d.Dot(d);
    if (len2 > 0) {
        std::vector<std::pair<double, int>> inner;
        const double x0 = std::min(pa.x, pa.x + d.x) - tol;
        const double x1 = std::max(pa.x, pa.x + d.x) + tol;
        for (auto it = std::lower_bound(by_x.begin(), by_x.end(), std::make_pair(x0, -1));
             it != by_x.end() && it->first <= x1; ++it) {
            const int c = it->second;
            if (c == a || c == b)
                continue;
            const Vec3<double> w = pnts.Get(c).m_pos - pa;
            const double t = w.Dot(d) / len2;
            if (t <= 0 || t >= 1 || (w - d * t).Length() > tol)
                continue;
            inner.emplace_back(t, c);
        }
        std::sort(inner.begin(), inner.end());
        for (const auto& [t, c] : inner)
            out.push_back(c);
    }
    out.push_back(b);
}

// The corners of a ring whose points merged, without repeats and without
// the spurs the merging folds: a sliver of a corner cut below tol collapses
// to an edge there and back, which would cover the outline edge it shares
// with its neighbour and lose it.
void DropSpurs(std::vector<int>& ring)
{
    std::vector<int> out;
    out.reserve(ring.size());
    for (int c : ring) {
        if (!out.empty() && out.back() == c)
            continue;
        // b in a, b, a folds back: b goes, and so does the second a.
        if (out.size() >= 2 && out[out.size() - 2] == c) {
            out.pop_back();
            continue;
        }
        out.push_back(c);
    }
    // The same across the ring's closing corner.
    bool changed = true;
    while (changed && !out.empty()) {
        changed = false;
        if (out.size() >= 2 && out.front() == out.back()) {
            out.pop_back();
            changed = true;
        } else if (out.size() >= 3 && out[out.size() - 2] == out.front()) {
            out.pop_back();
            changed = true;
        } else if (out.size() >= 3 && out[1] == out.back()) {
            out.erase(out.begin());
            changed = true;
        }
    }
    if (out.size() < 3)
        out.clear();
    ring.swap(out);
}

// The polygon edges of mesh that no other edge of it covers, as pairs of
// mesh point indices; by_x: the points they use, sorted along x. A polygon
// with holes joined into its loop (a floor slab round an opening, a
// primitive's face with a hole) gets its projection, which splitting the
// loop needs.
void OutlineEdges(std::vector<std::pair<int, int>>& out, std::vector<std::pair<double, int>>& by_x, Polys& mesh,
                  double tol)
{
    const std::vector<int> rep = CoincidentPnts(mesh, tol);
    const DynamicArray<Pnt<double>>& pnts = mesh.m_pnts.PntsArray();
    std::vector<std::pair<int, int>> corners;
    corners.reserve(static_cast<std::size_t>(4 * mesh.m_pols.Count()));
    std::vector<bool> used(rep.size(), false);
    std::vector<int> merged;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        // A polygon of two corners or fewer bounds nothing: its edges, there
        // and back, cover each other.
        Pol* pol = mesh.PolMP(p);
        if (pol == nullptr || pol->Count() < 3)
            continue;
        if (!pol->m_pol2D.IsObj())
            pol->Alloc2d();
        if (!pol->m_pol2D->orientbool)
            pol->m_pol2D->RefreshOrient();
        Container<DynamicArray<int>> rings;
        pol->ExtractLoops(rings, false, false);
        for (int r = 0; r < rings.Count(); r++) {
            const DynamicArray<int>& ring = rings.Get(r);
            merged.clear();
            for (int k = 0; k < ring.Count(); k++) {
                const int a = rep[static_cast<std::size_t>(ring.Get(k))];
                used[static_cast<std::size_t>(a)] = true;
                merged.push_back(a);
            }
            DropSpurs(merged);
            for (std::size_t k = 0; k < merged.size(); k++)
                corners.emplace_back(merged[k], merged[(k + 1) % merged.size()]);
        }
    }
    by_x.clear();
    by_x.reserve(used.size());
    for (std::size_t i = 0; i < used.size(); i++)
        if (used[i])
            by_x.emplace_back(pnts.Get(static_cast<int>(i)).m_pos.x, static_cast<int>(i));
    std::sort(by_x.begin(), by_x.end());
    std::vector<std::pair<int, int>> edges;
    edges.reserve(corners.size());
    std::vector<int> pieces;
    for (const auto& [a, b] : corners) {
        SplitEdge(pieces, a, b, by_x, pnts, tol);
        for (std::size_t k = 0; k + 1 < pieces.size(); k++)
            edges.emplace_back(pieces[k], pieces[k + 1]);
    }
    std::vector<std::pair<int, int>> keys;
    keys.reserve(edges.size());
    for (const auto& e : edges)
        keys.emplace_back(std::min(e.first, e.second), std::max(e.first, e.second));
    std::vector<std::pair<int, int>> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    // Per key the edges running from its lower point less those running back.
    std::vector<int> net(sorted.size(), 0);
    for (std::size_t i = 0; i < edges.size(); i++) {
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), keys[i]) - sorted.begin();
        net[std::size_t(at)] += edges[i].first < edges[i].second ? 1 : -1;
    }
    out.clear();
    for (std::size_t i = 0; i < edges.size(); i++) {
        const auto range = std::equal_range(sorted.begin(), sorted.end(), keys[i]);
        if (range.second - range.first == 1) {
            out.push_back(edges[i]);
            continue;
        }
        // Edges there and back cover each other in pairs: of three on one
        // key, as a merged crinkle folds an edge over a split one, the one
        // left over is outline, and dropping it would open the loop.
        int& left = net[std::size_t(range.first - sorted.begin())];
        const int dir = edges[i].first < edges[i].second ? 1 : -1;
        if ((range.second - range.first) % 2 == 1 && left == dir) {
            out.push_back(edges[i]);
            left = 0;
        }
    }
}

// The lines of the edges, appended to out. Lines that meet at a mesh point
// share one point of out's store, as a curve's segments do: a merge of
// coincident points then keeps the outline connected across its lines.
void AddOutlineLines(Curs& out, const std::vector<std::pair<int, int>>& edges, const DynamicArray<Pnt<double>>& pnts)
{
    const int grow = std::max(1, static_cast<int>(edges.size()));
    std::vector<int> at(static_cast<std::size_t>(pnts.Count()), -1);
    auto store_pnt = [&](int p) {
        int& i = at[std::size_t(p)];
        if (i == -1)
            i = out.PntsM().AddPnt(pnts.Get(p).m_pos);
        return i;
    };
    for (const auto& [a, b] : edges) {
        if (!Curs::IsApart(pnts.Get(a).m_pos, pnts.Get(b).m_pos))
            continue;
        const int curI = out.AddCur(-1, -1, grow);
        out.m_curs.GetM(curI).AddLineSeg(store_pnt(a), store_pnt(b), 1);
    }
}

} // namespace

namespace {

// Strictly within tol in each coordinate: the join's test of coincidence.
bool IsJoinCoincident(const Vec3<double>& p, const Vec3<double>& q, double tol)
{
    return std::fabs(p.x - q.x) < tol && std::fabs(p.y - q.y) < tol && std::fabs(p.z - q.z) < tol;
}

} // namespace

bool JoinOutline(Curs& out, const DynamicArray<Pnt<double>>& pnts, const std::vector<std::pair<int, int>>& edges,
                 const std::vector<std::pair<double, int>>& by_x, double tol)
{
    // The join does no more than the walk below when the lines meet only at
    // shared points: every line apart, every two points the lines use not
    // coincident, each point coincident with itself.
    if (!(tol > 0) || edges.empty())
        return false;
    for (std::size_t i = 0; i < by_x.size(); i++) {
        const Vec3<double>& p = pnts.Get(by_x[i].second).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
        for (std::size_t j = i + 1; j < by_x.size() && by_x[j].first - by_x[i].first < tol; j++)
            if (IsJoinCoincident(p, pnts.Get(by_x[j].second).m_pos, tol))
                return false;
    }
    for (const auto& [a, b] : edges)
        if (!Curs::IsApart(pnts.Get(a).m_pos, pnts.Get(b).m_pos))
            return false;

    // The lines' store: two points a line, as adding them would make it.
    // Each end then takes the point of the first line on it.
    const int n = static_cast<int>(edges.size());
    const int m = 2 * n;
    Points<double>& store = out.PntsM();
    store.PntsArrayM().ReAllocArrayMem(m);
    std::vector<int> first_at(static_cast<std::size_t>(pnts.Count()), -1);
    std::vector<int> at(static_cast<std::size_t>(m));
    bool shared = false;
    for (int k = 0; k < n; k++) {
        const int ends[2] = {edges[std::size_t(k)].first, edges[std::size_t(k)].second};
        for (int e = 0; e < 2; e++) {
            const int i = store.AddPnt(pnts.Get(ends[e]).m_pos);
            int& first = first_at[std::size_t(ends[e])];
            shared = shared || first != -1;
            if (first == -1)
                first = i;
            at[std::size_t(2 * k + e)] = first;
        }
    }

    // The chains as the join's point table makes them: per store point the
    // ends on it (chain, whether the chain starts there), per chain its
    // lines linked in order, each turned or not. A point's count of ends
    // never changes, so each list keeps the room of its first count.
    struct End {
        int chain;
        bool start;
    };
    struct Line {
        int next;
        int first;
        int last;
        bool turned;
    };
    std::vector<Line> lines(static_cast<std::size_t>(n));
    // Chain c runs from line head[c] to tail[c]; a join makes chain n, n + 1, ...
    std::vector<int> head(static_cast<std::size_t>(m));
    std::vector<int> tail(static_cast<std::size_t>(m));
    std::vector<char> alive(static_cast<std::size_t>(m), 0);
    std::vector<int> room(static_cast<std::size_t>(m) + 1, 0);
    for (int k = 0; k < n; k++) {
        lines[std::size_t(k)] = Line{-1, at[std::size_t(2 * k)], at[std::size_t(2 * k + 1)], false};
        head[std::size_t(k)] = tail[std::size_t(k)] = k;
        alive[std::size_t(k)] = 1;
        room[std::size_t(at[std::size_t(2 * k)]) + 1]++;
        room[std::size_t(at[std::size_t(2 * k + 1)]) + 1]++;
    }
    for (int i = 0; i < m; i++)
        room[std::size_t(i) + 1] += room[std::size_t(i)];
    std::vector<End> ends(static_cast<std::size_t>(m));
    std::vector<int> count(static_cast<std::size_t>(m), 0);
    auto list = [&](int p) { return ends.data() + room[std::size_t(p)]; };
    auto add_chain = [&](int c) {
        for (int k = head[std::size_t(c)]; k != -1; k = lines[std::size_t(k)].next) {
            const Line& l = lines[std::size_t(k)];
            list(l.first)[count[std::size_t(l.first)]++] = End{c, k == head[std::size_t(c)]};
            list(l.last)[count[std::size_t(l.last)]++] = End{c, false};
        }
    };
    auto remove_chain = [&](int c) {
        auto remove = [&](int p) {
            End* l = list(p);
            int& size = count[std::size_t(p)];
            for (int k = size - 1; k >= 0; k--)
                if (l[k].chain == c)
                    l[k] = l[--size];
        };
        for (int k = head[std::size_t(c)]; k != -1; k = lines[std::size_t(k)].next) {
            remove(lines[std::size_t(k)].first);
            remove(lines[std::size_t(k)].last);
        }
    };
    auto turn = [&](int c) {
        int prev = -1;
        for (int k = head[std::size_t(c)]; k != -1;) {
            Line& l = lines[std::size_t(k)];
            const int next = l.next;
            l.next = prev;
            l.turned = !l.turned;
            std::swap(l.first, l.last);
            prev = k;
            k = next;
        }
        std::swap(head[std::size_t(c)], tail[std::size_t(c)]);
    };
    for (int c = 0; c < n; c++)
        add_chain(c);
    int chains = n;
    bool joined = false;
    for (int p = 0; p < m; p++) {
        const End* l = list(p);
        if (count[std::size_t(p)] != 2 || l[0].chain == l[1].chain)
            continue;
        const End a = l[0];
        const End b = l[1];
        remove_chain(a.chain);
        remove_chain(b.chain);
        if (a.start)
            turn(a.chain);
        if (!b.start)
            turn(b.chain);
        const int c = chains++;
        lines[std::size_t(tail[std::size_t(a.chain)])].next = head[std::size_t(b.chain)];
        head[std::size_t(c)] = head[std::size_t(a.chain)];
        tail[std::size_t(c)] = tail[std::size_t(b.chain)];
        alive[std::size_t(a.chain)] = 0;
        alive[std::size_t(b.chain)] = 0;
        alive[std::size_t(c)] = 1;
        add_chain(c);
        joined = true;
    }

    // The chains left, in the set's order: lines never joined, then the
    // chains as they were made; each line as first added, then turned.
    for (int c = 0; c < chains; c++) {
        if (!alive[std::size_t(c)])
            continue;
        int size = 0;
        for (int k = head[std::size_t(c)]; k != -1; k = lines[std::size_t(k)].next)
            size++;
        const int curI = out.AddCur(-1, -1, std::max(1, n));
        Cur& cur = out.m_curs.GetM(curI);
        for (int k = head[std::size_t(c)]; k != -1; k = lines[std::size_t(k)].next) {
            const int s = cur.AddLineSeg(at[std::size_t(2 * k)], at[std::size_t(2 * k + 1)], size);
            if (lines[std::size_t(k)].turned)
                cur.SegsM().GetM(s).Reverse();
        }
        if (shared || joined)
            cur.RefreshClosed();
    }
    return true;
}

int CalcPlaneAxis(const Vec3<double>& k, double tol)
{
    const auto near = [tol](double v, double c) { return c - tol < v && v < c + tol; };
    for (int a = 0; a < 3; a++) {
        if (near(k[a], 1))
            return a;
        if (near(k[a], -1))
            return a + 3;
    }
    return -1;
}

void CalcPolysBox(BBox<double>& out, GObj& target, GObj& object, const ec_FloorMode& mode,
                  const CSys<double>& frame, double tol)
{
    out = BBox<double>();
    const int code = CalcPlaneAxis(frame.m_k, tol);
    if (code < 0)
        return;
    BBox<double> a;
    object.m_polys.CalcBox(a);
    BBox<double> b;
    CalcCursBox(object.m_curs, b);
    if (IsEmptyBox(a) && IsEmptyBox(b))
        return;
    BBox<double> box;
    box.SetEmpty();
    if (!IsEmptyBox(a))
        box.AddBox(a);
    if (!IsEmptyBox(b))
        box.AddBox(b);

    const int d = code % 3;
    CSys<double> plane = frame;
    plane.m_o[d] = (mode.Get() == 1) == (code < 3) ? box.m_max[d] : box.m_min[d];

    Polys flat(object.ElemP());
    object.m_polys.AddPolysInPlane(flat, plane, tol);
    Curs found;
    object.m_curs.CopyCursInPlane(found, BRay<double>(plane.m_o, plane.m_k), tol);
    std::vector<std::pair<int, int>> edges;
    std::vector<std::pair<double, int>> by_x;
    OutlineEdges(edges, by_x, flat, tol);
    const DynamicArray<Pnt<double>>& pnts = flat.m_pnts.PntsArray();
    // The outline alone is joined as its lines would be, without them, and
    // straight into target: the copy of the joined set would be the same.
    EmptyCurs(target.m_curs);
    const bool alone = found.m_curs.Count() == 0 && found.Pnts().Count() == 0 && flat.m_surfs.Count() == 0;
    if (!alone || !JoinOutline(target.m_curs, pnts, edges, by_x, tol)) {
        AddOutlineLines(found, edges, pnts);
        if (flat.m_surfs.Count() > 0) {
            // Only the surfaces' edges are left to add.
            for (int p = 0; p < flat.m_pols.Count(); p++)
                flat.ClearPol(p);
            flat.CompactPols();
            found.AllocFromPolys(flat);
        }
        found.Join(tol);
        target.m_curs.AddCursFrom(found);
    }
    target.m_cgroups.Free();
    target.m_cgroups.AllocCurGroups(code, tol);
    EmptyCurs(target.m_curs);
    for (int g = 0; g < target.m_cgroups.Count(); g++) {
        const CurGroup& group = target.m_cgroups.m_groups.Get(g);
        target.m_curs.AddCursFrom(group.m_open);
        target.m_curs.AddCursFrom(group.m_inner);
    }
    out = box;
}

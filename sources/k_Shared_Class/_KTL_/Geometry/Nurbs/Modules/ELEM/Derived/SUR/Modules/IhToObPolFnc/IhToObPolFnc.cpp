#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/IhToObPolFnc.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/BridgeGrid.h"
#include "_KTL_/Geometry/Polygon2DCommon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace IhToObPolFncDetail {

using Pol2 = Polygon2D<Points<double>, double>;

const Pol2& Ring(const Polygon2DHoles& ctx, int ih)
{
    return ih == 0 ? *ctx.m_outer : ctx.m_holes->Get(ih - 1);
}

int HoleCount(const Polygon2DHoles& ctx)
{
    return ctx.m_holes == nullptr ? 0 : ctx.m_holes->Count();
}

int CornerCount(const Polygon2DHoles& ctx, int ih)
{
    return Ring(ctx, ih).polpntpos2D.Count();
}

// Ring first, then corner: a broken record reports its ring.
int PolPntOf(const Polygon2DHoles& ctx, const IhPntI& c)
{
    const int ih = c.IhI();
    return Pol2::PolPnt(ctx, ih, c.PntI());
}

template <class T>
Vec2<T> Pos(const Polygon2DHoles& ctx, int ih, int k)
{
    const Vec2<double>& p = Pol2::PntP(ctx, ih, k);
    return Vec2<T>(T(p.x), T(p.y));
}

// The bridge ends on each polygon point, counted: whether a corner is taken
// is then one look-up, where a scan of all bridges for each corner tried
// made the joining grow with the holes times the corners. Rings may share a
// point (a hole touching the outline): their corners count as one.
class BridgeEnds {
public:
    void Reset(const Polygon2DHoles& ctx)
    {
        const int rings = 1 + HoleCount(ctx);
        m_first.assign(std::size_t(rings) + 1, 0);
        for (int ih = 0; ih < rings; ih++)
            m_first[std::size_t(ih) + 1] = m_first[std::size_t(ih)] + CornerCount(ctx, ih);
        std::vector<std::pair<int, int>>& by_point = m_by_point;
        by_point.clear();
        for (int ih = 0; ih < rings; ih++)
            for (int k = 0; k < CornerCount(ctx, ih); k++)
                by_point.push_back({Pol2::PolPnt(ctx, ih, k), m_first[std::size_t(ih)] + k});
        std::sort(by_point.begin(), by_point.end());
        m_point.resize(by_point.size());
        for (std::size_t i = 0; i < by_point.size(); i++) {
            const bool same = i > 0 && by_point[i].first == by_point[i - 1].first;
            m_point[std::size_t(by_point[i].second)] = same ? m_point[std::size_t(by_point[i - 1].second)] : int(i);
        }
        m_uses.assign(by_point.size(), 0);
    }

    bool IsTaken(int ih, int k) const { return m_uses[Point(ih, k)] > 0; }

    // Counts the ends of a connected record in (by) or out (by -1).
    template <class T>
    void Count(const HConnect<T>& c, int by)
    {
        if (!c.IsConnected())
            return;
        m_uses[Point(c.Start().IhI(), c.Start().PntI())] += by;
        m_uses[Point(c.End().IhI(), c.End().PntI())] += by;
    }

private:
    std::size_t Point(int ih, int k) const { return std::size_t(m_point[std::size_t(m_first[std::size_t(ih)] + k)]); }

    std::vector<int> m_first;  // per ring, its first corner's number
    std::vector<int> m_point;  // per corner, the number of its point
    std::vector<int> m_uses;   // per point, the bridge ends on it
    std::vector<std::pair<int, int>> m_by_point;
};

// The joining's lists, kept from one bridge search to the next.
template <class T>
struct BridgeScratch {
    std::vector<std::pair<T, int>> holes;
    std::vector<std::pair<T, int>> corners;
    std::vector<BridgeGrid::Edge> shadows;
};

// Whether every segment from p to a point of the disc (c, r) crosses edge e
// well inside both, by margin: then the crossing test blocks each bridge from
// p to a corner within the disc at e, and need not be asked.
inline bool InShadow(const Vec2<double>& p, const BridgeGrid::Edge& e, const Vec2<double>& c, double r,
                     double margin)
{
    Vec2<double> u0 = e.e0 - p;
    Vec2<double> u1 = e.e1 - p;
    const double turn = Cross2(u0, u1);
    if (turn < 0)
        std::swap(u0, u1);
    const Vec2<double> w = e.e1 - e.e0;
    const double lw = w.Length();
    const double l0 = u0.Length();
    const double l1 = u1.Length();
    if (!(lw > 0 && l0 > 0 && l1 > 0))
        return false;
    const Vec2<double> pc = c - p;
    // Within the wedge the edge spans from p, then beyond the edge's line.
    if (!(Cross2(u0, pc) > (r + margin) * l0 && Cross2(pc, u1) > (r + margin) * l1))
        return false;
    const double dp = Cross2(w, p - e.e0) / lw;
    const double dc = Cross2(w, c - e.e0) / lw;
    return std::fabs(dp) > margin && (dp > 0 ? -dc : dc) > r + margin;
}

// A uniform grid of the holes' circle centres, so that a bridge search meets
// the holes nearest first by rings of cells around its corner, and stops
// once no hole farther out may take its bridge: listing every hole for each
// source corner made the joining grow with the square of their count.
template <class T>
class HoleRings {
public:
    // False, and no grid, where a centre or radius is so far out that a
    // distance could overflow.
    bool Build(const DynamicArray<HConnect<T>>& connect, const Polygon2DHoles& ctx)
    {
        m_nx = 0;
        const int n = connect.Count();
        const T far = std::sqrt(std::numeric_limits<T>::max()) / 16;
        double lox = HUGE_VAL, loy = HUGE_VAL, hix = -HUGE_VAL, hiy = -HUGE_VAL;
        m_rmax = 0;
        int count = 0;
        for (int i = 0; i < n; i++) {
            if (CornerCount(ctx, i + 1) == 0)
                continue;
            const HConnect<T>& c = connect.Get(i);
            if (!(std::fabs(c.m_centre.x) < far && std::fabs(c.m_centre.y) < far && c.m_radius < far))
                return false;
            count++;
            lox = std::min(lox, double(c.m_centre.x));
            hix = std::max(hix, double(c.m_centre.x));
            loy = std::min(loy, double(c.m_centre.y));
            hiy = std::max(hiy, double(c.m_centre.y));
            m_rmax = std::max(m_rmax, double(c.m_radius));
        }
        if (count == 0)
            return false;
        // About one centre per cell, square cells where the box allows.
        const double w = hix - lox;
        const double ht = hiy - loy;
        const double side = std::max({std::sqrt(w * ht / count), std::max(w, ht) / count, 1e-300});
        m_nx = int(std::clamp(std::ceil(w / side), 1.0, 1024.0));
        m_ny = int(std::clamp(std::ceil(ht / side), 1.0, 1024.0));
        m_x0 = lox;
        m_y0 = loy;
        m_cw = w > 0 ? w / m_nx : side;
        m_ch = ht > 0 ? ht / m_ny : side;
        m_scale = std::fabs(lox) + std::fabs(loy) + w + ht + m_rmax;
        const int cells = m_nx * m_ny;
        m_first.assign(std::size_t(cells) + 1, 0);
        m_hole.resize(std::size_t(count));
        for (int pass = 0; pass < 2; pass++) {
            for (int i = 0; i < n; i++) {
                if (CornerCount(ctx, i + 1) == 0)
                    continue;
                const HConnect<T>& c = connect.Get(i);
                const int cell = CellY(c.m_centre.y) * m_nx + CellX(c.m_centre.x);
                if (pass == 0)
                    m_first[std::size_t(cell) + 1]++;
                else
                    m_hole[std::size_t(m_first[std::size_t(cell)]++)] = i;
            }
            if (pass == 0) {
                for (int c = 0; c < cells; c++)
                    m_first[std::size_t(c) + 1] += m_first[std::size_t(c)];
            } else {
                for (int c = cells; c > 0; c--)
                    m_first[std::size_t(c)] = m_first[std::size_t(c) - 1];
                m_first[0] = 0;
            }
        }
        return true;
    }
    bool IsBuilt() const { return m_nx > 0; }
    void Clear() { m_nx = 0; }

    int CellX(double x) const
    {
        const double c = std::floor((x - m_x0) / m_cw);
        return !(c > 0) ? 0 : c >= m_nx - 1 ? m_nx - 1 : int(c);
    }
    int CellY(double y) const
    {
        const double c = std::floor((y - m_y0) / m_ch);
        return !(c > 0) ? 0 : c >= m_ny - 1 ? m_ny - 1 : int(c);
    }
    // Rings 0 .. r around cell (x, y) cover every cell.
    bool Covers(int x, int y, int r) const
    {
        return x - r <= 0 && y - r <= 0 && x + r >= m_nx - 1 && y + r >= m_ny - 1;
    }
    // Calls fn(hole) for each hole listed in ring r around cell (x, y).
    template <class Fn>
    void Ring(int x, int y, int r, Fn fn) const
    {
        auto cell = [&](int cx, int cy) {
            const int c = cy * m_nx + cx;
            for (int k = m_first[std::size_t(c)]; k < m_first[std::size_t(c) + 1]; k++)
                fn(m_hole[std::size_t(k)]);
        };
        const int x0 = std::max(x - r, 0), x1 = std::min(x + r, m_nx - 1);
        for (int cy = std::max(y - r, 0); cy <= std::min(y + r, m_ny - 1); cy++) {
            if (cy == y - r || cy == y + r) {
                for (int cx = x0; cx <= x1; cx++)
                    cell(cx, cy);
                continue;
            }
            if (x - r >= 0)
                cell(x - r, cy);
            if (x + r <= m_nx - 1)
                cell(x + r, cy);
        }
    }
    // No hole listed outside rings 0 .. r around p's cell lies nearer to p,
    // by the distance to its circle, than this.
    double Bound(int r) const
    {
        const double d = r * std::min(m_cw, m_ch) - m_rmax;
        return d - 64 * double(std::numeric_limits<T>::epsilon()) * (m_scale + std::fabs(d));
    }
    double Scale() const { return m_scale; }

private:
    double m_x0 = 0, m_y0 = 0, m_cw = 1, m_ch = 1, m_rmax = 0, m_scale = 0;
    int m_nx = 0, m_ny = 0;
    std::vector<int> m_first;
    std::vector<int> m_hole;
};

// What a bridge search needs to know of the joining as a whole to stop early:
// the holes not yet bridged, and no bridge longer than longest.
template <class T>
struct JoinProgress {
    int unbridged = 0;
    T longest = 0;
};

// What one joining builds, kept from one to the next for its room: most
// faces have a few holes, and their joining is quick enough to feel the
// allocations.
template <class T>
struct JoinState {
    BridgeEnds ends;
    BridgeGrid grid;
    BridgeScratch<T> scratch;
    HoleRings<T> rings;
};

// Below this many ring corners a scan of all edges is quicker than a grid.
int g_grid_corners = 48;

// One bridge search from corner k of ring ih: the holes are tried by the
// distance to their circles, nearest first (the first on ties), and the
// first that may take a bridge from there gets it. A hole already bridged is
// taken over only by a shorter bridge, and never once it has served as a
// source itself.
template <class T>
void BridgeFrom(DynamicArray<HConnect<T>>& connect, const Polygon2DHoles& ctx, int ih, int k, T tol,
                BridgeEnds& ends, BridgeGrid& grid, BridgeScratch<T>& scratch, const HoleRings<T>& rings,
                JoinProgress<T>& progress)
{
    const int n = connect.Count();
    const int key = Pol2::PolPnt(ctx, ih, k);
    const Vec2<T> p = Pos<T>(ctx, ih, k);
    // Which holes may take the bridge does not change before one does: they
    // are kept in a heap, where a scan of all holes for each one tried made
    // the joining grow with the cube of their count.
    std::vector<std::pair<T, int>>& order = scratch.holes;
    order.clear();
    const auto nearer = std::greater<std::pair<T, int>>();
    auto listed = [&](int i) {
        HConnect<T>& c = connect.GetM(i);
        if (c.IsSource() || i + 1 == ih || CornerCount(ctx, i + 1) == 0)
            return false;
        const T cd = (p - c.m_centre).Length() - c.m_radius;
        if (c.IsConnected() && !(c.m_connect_dist > cd))
            return false;
        order.push_back({cd, i});
        return true;
    };
    const double far = rings.Scale() * 4;
    const bool by_rings = rings.IsBuilt() && std::fabs(double(p.x)) < far && std::fabs(double(p.y)) < far;
    // By rings of the grid: a hole is taken once no hole in the rings not yet
    // listed may be nearer, so the order is that of the whole list.
    const int px = by_rings ? rings.CellX(p.x) : 0;
    const int py = by_rings ? rings.CellY(p.y) : 0;
    int ring = -1;
    bool all = !by_rings;
    // Without the grid, the whole list; a distance that is no number has
    // no order: then the list is scanned.
    bool ordered = true;
    if (!by_rings) {
        for (int i = 0; i < n; i++) {
            connect.GetM(i).ClearFlag(HConnect<T>::kVisited);
            if (listed(i))
                ordered = ordered && order.back().first == order.back().first;
        }
        if (ordered)
            std::make_heap(order.begin(), order.end(), nearer);
    }
    auto next_hole = [&]() {
        if (!ordered) {
            int best = -1;
            T best_cd = 0;
            for (const auto& [cd, i] : order)
                if (!connect.Get(i).IsVisited() && (best < 0 || cd < best_cd)) {
                    best = i;
                    best_cd = cd;
                }
            return best;
        }
        for (;;) {
            if (!order.empty() && (all || double(order.front().first) < rings.Bound(ring))) {
                std::pop_heap(order.begin(), order.end(), nearer);
                const int i = order.back().second;
                order.pop_back();
                return i;
            }
            if (all)
                return -1;
            // Every hole farther out is bridged by no longer a bridge than
            // it would get from here.
            if (progress.unbridged == 0 && double(progress.longest) <= rings.Bound(ring)) {
                all = true;
                continue;
            }
            ring++;
            rings.Ring(px, py, ring, [&](int i) {
                if (listed(i))
                    std::push_heap(order.begin(), order.end(), nearer);
            });
            all = rings.Covers(px, py, ring);
        }
    };
    BridgeGridHit last;
    // The edges that blocked bridges from p: a hole that lies wholly behind
    // one of them is blocked from p at every corner, as far holes are behind
    // near ones, and is passed over without a crossing test per corner.
    std::vector<BridgeGrid::Edge>& shadows = scratch.shadows;
    shadows.clear();
    const double scale = rings.IsBuilt() ? rings.Scale() : 0;
    const double margin = 4 * double(tol) + 1e-6 * scale;
    const bool shade = by_rings && grid.IsBuilt() && double(tol) >= 1e-8 * scale;
    const Vec2<double>& pd = Pol2::PntP(ctx, ih, k);
    auto shadowed = [&](const HConnect<T>& c, int hole_ih, int m) {
        const Vec2<double> centre(double(c.m_centre.x), double(c.m_centre.y));
        for (const BridgeGrid::Edge& e : shadows) {
            if (!InShadow(pd, e, centre, double(c.m_radius), margin))
                continue;
            // An edge that ends on a corner of the hole is not asked.
            bool ends_on_hole = false;
            for (int j = 0; j < m && !ends_on_hole; j++) {
                const int q = Pol2::PolPnt(ctx, hole_ih, j);
                ends_on_hole = q == e.p0 || q == e.p1;
            }
            if (!ends_on_hole)
                return true;
        }
        return false;
    };
    for (;;) {
        const int best = next_hole();
        if (best < 0)
            return;
        HConnect<T>& a_hole = connect.GetM(best);
        a_hole.SetFlag(HConnect<T>::kVisited);
        const int hole_ih = best + 1;
        const int m = CornerCount(ctx, hole_ih);
        if (shade && !shadows.empty() && shadowed(a_hole, hole_ih, m))
            continue;
        if (ih == 0)
            ASRT(!a_hole.IsConnected() || a_hole.Start().IhI()==0);
        // The hole's corners nearest first: where the way to the nearest is
        // blocked (a bridge or an edge lies across it, as among holes lined
        // up in rows), a farther one may still be reached.
        // They are taken from a heap, one at a time: the nearest is most
        // often the one, and sorting a hole of many corners for each source
        // corner made the join grow with their product.
        std::vector<std::pair<T, int>>& corners = scratch.corners;
        corners.clear();
        bool finite = true;
        for (int j = 0; j < m && finite; j++) {
            corners.push_back({(Pos<T>(ctx, hole_ih, j) - p).Length(), j});
            finite = std::isfinite(corners.back().first);
        }
        // A bridge whose length overflows or is no number (corners far out or
        // not finite) is no bridge: the hole stays as it is.
        if (!finite)
            continue;
        std::make_heap(corners.begin(), corners.end(), nearer);
        for (auto end = corners.end(); end != corners.begin(); --end) {
            std::pop_heap(corners.begin(), end, nearer);
            const auto [dist, q] = *(end - 1);
            // Farther than the bridge the hole has is no better bridge.
            if (!(dist < a_hole.m_connect_dist))
                break;
            const int key2 = Pol2::PolPnt(ctx, hole_ih, q);
            // A corner that a bridge already uses leaves the hole to a later
            // source, which may reach it by a shorter bridge.
            if (ends.IsTaken(hole_ih, q))
                break;
            const Vec2<double>& a = Pol2::PntP(ctx, ih, k);
            const Vec2<double>& b = Pol2::PntP(ctx, hole_ih, q);
            if (PolLoopOrder::IntersectConnect(ctx, connect, key, key2, a, b, dist, tol, &grid, &last)) {
                if (shade && last.edge >= 0 && shadows.size() < 8) {
                    const BridgeGrid::Edge& e = grid.EdgeAt(last.edge);
                    if (std::none_of(shadows.begin(), shadows.end(),
                                     [&](const BridgeGrid::Edge& s) { return s.p0 == e.p0 && s.p1 == e.p1; }))
                        shadows.push_back(e);
                }
                continue;
            }
            if (!a_hole.IsConnected())
                progress.unbridged--;
            progress.longest = std::max(progress.longest, dist);
            ends.Count(a_hole, -1);
            a_hole.Connect(IhPntI(ih, k), IhPntI(hole_ih, q), dist);
            ends.Count(a_hole, 1);
            grid.AddBridge(best, a, b);
            return;
        }
    }
}

} // namespace IhToObPolFncDetail

template <class T>
bool HConnect<T>::FindPolPnt(const DynamicArray<HConnect>& bridges, int polpnt, const Polygon2DHoles& h)
{
    using namespace IhToObPolFncDetail;
    for (int i = 0; i < bridges.Count(); i++) {
        const HConnect& c = bridges.Get(i);
        if (!c.IsConnected())
            continue;
        if (PolPntOf(h, c.m_start) == polpnt || PolPntOf(h, c.m_end) == polpnt)
            return true;
    }
    return false;
}

template <class T>
bool HConnect<T>::IsSamePolPnt(const Polygon2DHoles& h) const
{
    using namespace IhToObPolFncDetail;
    return PolPntOf(h, m_start) == PolPntOf(h, m_end);
}

template <class T>
int FindNext(const DynamicArray<HConnect<T>>& connect, const IhPntI& cur, const Polygon2DHoles& ctx)
{
    using namespace IhToObPolFncDetail;
    const int count = connect.Count();
    if (cur.m_ih < 0) {
        for (int h = 0; h < count; h++) {
            if (!connect[h].IsConnected())
                continue;
            if (connect[h].IsPassedOut()) {
                ASRT(connect[h].IsPassedIn());
                continue;
            }
            return h;
        }
        return -1;
    }
    const int r = cur.IhI();
    const int c = cur.PntI();
    const int n = CornerCount(ctx, r);
    int best = -1;
    int best_step = 0;
    for (int h = 0; h < count; h++) {
        if (!connect[h].IsConnected())
            continue;
        if (connect[h].IsPassedOut()) {
            ASRT(connect[h].IsPassedIn());
            continue;
        }
        const IhPntI& leave = connect[h].IsPassedIn() ? connect[h].End() : connect[h].Start();
        if (leave.IhI() != r)
            continue;
        const int step = ((leave.PntI() - c - 1) % n + n) % n;
        if (best < 0 || step < best_step) {
            best = h;
            best_step = step;
        }
    }
    return best;
}

template <class T>
void AlignIndexPolNorm(const Points<T>& store, DynamicArray<int>& list, const Vec3<T>& normal)
{
    using namespace IhToObPolFncDetail;
    ASRT(list.Count()!=1);
    const Vec3<T> n = store.CalcIndexedAreaVector(list);
    const T ll = n.Length() * normal.Length();
    if (!(ll > 0))
        return;
    T c = n.Dot(normal) / ll;
    c = c < T(-1) ? T(-1) : (c > T(1) ? T(1) : c);
    if (std::acos(double(c)) >= 0.7853981633974483)
        PolLoopOrder::ReverseKeepFirst(list);
}

template <class T>
bool IhToObPolFnc(DynamicArray<int>& out, DynamicArray<HConnect<T>>& bridges, const Polygon2DHoles& ctx, T tol)
{
    using namespace IhToObPolFncDetail;
    out.Reset();
    const int n0 = CornerCount(ctx, 0);
    const int holes = HoleCount(ctx);
    int total = n0;
    int active = 0;
    bridges.ReAllocArray(holes);
    for (int h = 0; h < holes; h++) {
        HConnect<T>& c = bridges.GetM(h);
        c.Reset();
        const int m = CornerCount(ctx, h + 1);
        c.m_centre = Vec2<T>(0, 0);
        c.m_radius = 0;
        c.m_radius2 = 0;
        if (m == 0)
            continue;
        active++;
        total = total + m + 2;
        Vec2<T> lo = Pos<T>(ctx, h + 1, 0);
        Vec2<T> hi = lo;
        for (int k = 1; k < m; k++) {
            const Vec2<T> p = Pos<T>(ctx, h + 1, k);
            lo = Vec2<T>(p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y);
            hi = Vec2<T>(p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y);
        }
        c.m_centre = (lo + hi) * T(0.5);
        c.m_radius = (c.m_centre - lo).Length();
        c.m_radius2 = c.m_radius * c.m_radius;
    }
    if (active == 0) {
        for (int k = 0; k < n0; k++)
            out.AddItemToArray(Pol2::PolPnt(ctx, 0, k), total);
        return true;
    }

    thread_local JoinState<T> state;
    BridgeEnds& ends = state.ends;
    BridgeGrid& grid = state.grid;
    BridgeScratch<T>& scratch = state.scratch;
    HoleRings<T>& rings = state.rings;
    JoinProgress<T> progress{active, T(0)};
    ends.Reset(ctx);
    if (total < g_grid_corners || !grid.Build(ctx, holes))
        grid.Clear();
    if (!grid.IsBuilt() || !rings.Build(bridges, ctx))
        rings.Clear();
    for (int k = 0; k < n0; k++)
        if (!ends.IsTaken(0, k))
            BridgeFrom(bridges, ctx, 0, k, tol, ends, grid, scratch, rings, progress);

    for (;;) {
        int src = -1;
        for (int h = 0; h < holes && src < 0; h++)
            if (bridges.Get(h).IsConnected() && !bridges.Get(h).IsSource())
                src = h;
        if (src < 0)
            break;
        bridges.GetM(src).SetFlag(HConnect<T>::kSource);
        const int m = CornerCount(ctx, src + 1);
        for (int k = 0; k < m; k++)
            if (!ends.IsTaken(src + 1, k))
                BridgeFrom(bridges, ctx, src + 1, k, tol, ends, grid, scratch, rings, progress);
    }

    IhPntI base(0, 0);
    int at_start = 0;
    for (int s = 0; s < 2 * active; s++) {
        const int t = FindNext(bridges, base, ctx);
        if (t < 0)
            return false;
        HConnect<T>& next = bridges.GetM(t);
        IhPntI leave;
        IhPntI other;
        if (next.IsPassedIn()) {
            ASRT(!next.IsPassedOut());
            ASRT(next.End().IhI()==base.IhI());
            leave = next.End();
            other = next.Start();
            next.SetFlag(HConnect<T>::kPassedOut);
        } else {
            ASRT(!next.IsPassedIn() && !next.IsPassedOut());
            ASRT(next.Start().IhI()==base.IhI());
            leave = next.Start();
            other = next.End();
            next.SetFlag(HConnect<T>::kPassedIn);
        }
        // The first bridge from the walk's start corner closes the outer ring;
        // a second one from there is crossed silently.
        const bool at_base = base.IhI() == 0 && leave.PntI() == base.PntI();
        if (!at_base || ++at_start == 1) {
            const int ring = base.IhI();
            const int m = CornerCount(ctx, ring);
            int k = base.PntI();
            do {
                out.AddItemToArray(Pol2::PolPnt(ctx, ring, k), total);
                k = (k + 1) % m;
            } while (k != leave.PntI());
            if (!next.IsSamePolPnt(ctx))
                out.AddItemToArray(Pol2::PolPnt(ctx, ring, leave.PntI()), total);
        }
        base = other;
    }
    ASRT(base.IhI()==0);
    const int first = out.Count() > 0 ? out.Get(0) : -1;
    for (int k = base.PntI(); k < n0; k++) {
        const int p = Pol2::PolPnt(ctx, 0, k);
        if (p == first)
            break;
        out.AddItemToArray(p, total);
    }

    // The walk keeps the outer ring's winding; the polygon's own normal,
    // a corner normal, is wrong at a reflex first corner.
    const Vec3<double> outer =
        ctx.m_store->CalcAreaVector(n0, [&ctx](int k) { return Pol2::PolPnt(ctx, 0, k); });
    AlignIndexPolNorm(*ctx.m_store, out, outer);
    return true;
}

template class HConnect<double>;
template class HConnect<float>;
template int FindNext<double>(const DynamicArray<HConnect<double>>&, const IhPntI&, const Polygon2DHoles&);
template int FindNext<float>(const DynamicArray<HConnect<float>>&, const IhPntI&, const Polygon2DHoles&);
template void AlignIndexPolNorm<double>(const Points<double>&, DynamicArray<int>&, const Vec3<double>&);
template void AlignIndexPolNorm<float>(const Points<float>&, DynamicArray<int>&, const Vec3<float>&);
template bool IhToObPolFnc<double>(DynamicArray<int>&, DynamicArray<HConnect<double>>&, const Polygon2DHoles&,
                                   double);
template bool IhToObPolFnc<float>(DynamicArray<int>&, DynamicArray<HConnect<float>>&, const Polygon2DHoles&, float);

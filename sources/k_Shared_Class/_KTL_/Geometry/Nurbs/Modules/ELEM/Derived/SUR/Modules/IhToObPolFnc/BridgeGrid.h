// A uniform grid over the rings of a polygon with holes, for the crossing
// test of the hole joining's bridges: each cell lists the ring edges and the
// bridges that meet it, so a candidate bridge meets only the edges and
// bridges near it, where a scan of them all made the joining of a face with
// many holes grow with the cube of their count.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/IhToObPolFnc.h"

// An edge of a grid (its number) or a bridged hole that answered true.
struct BridgeGridHit {
    int edge = -1;
    int bridge = -1;
};

class BridgeGrid {
public:
    // A ring edge: its ends and their polygon points.
    struct Edge {
        Vec2<double> e0, e1;
        int p0 = -1, p1 = -1;
    };

    // The grid of h's ring edges, about one cell per edge; bridges of the
    // holes 0 .. holes - 1 may be added. False, and no grid, when the rings'
    // box has no finite area.
    bool Build(const Polygon2DHoles& h, int holes);
    bool IsBuilt() const { return m_nx > 0; }
    // No grid: the crossing test scans all edges and bridges.
    void Clear() { m_nx = m_ny = 0; }

    // Lists the bridge of hole in the cells that it meets. A hole
    // bridged again stays listed where its old bridge was as well: the
    // crossing test then meets the new one there, which is only more work.
    void AddBridge(int hole, const Vec2<double>& a, const Vec2<double>& b);

    using Hit = BridgeGridHit;
    const Edge& EdgeAt(int no) const { return m_edge[std::size_t(no)]; }

    // Whether edge(Edge) or bridge(hole) answers true for some ring edge or
    // bridged hole listed in a cell with a point within pad of the segment
    // a-b, each asked once, the cells from a's end on: a bridge across the
    // rings is most often blocked near where it starts. With last, the one
    // it names is asked first and the one that answers true is kept there:
    // the segments of one search from a corner are most often blocked by
    // the same edge.
    template <class EdgeFn, class BridgeFn>
    bool AnyAlong(const Vec2<double>& a, const Vec2<double>& b, double pad, EdgeFn edge, BridgeFn bridge,
                  Hit* last = nullptr) const;

private:
    int CellX(double x) const
    {
        const double c = std::floor((x - m_x0) * m_icw);
        return !(c > 0) ? 0 : c >= m_nx - 1 ? m_nx - 1 : int(c);
    }
    int CellY(double y) const
    {
        const double c = std::floor((y - m_y0) * m_ich);
        return !(c > 0) ? 0 : c >= m_ny - 1 ? m_ny - 1 : int(c);
    }
    void NewQuery() const;
    // Whether cell(index) answers true for some cell with a point within pad
    // of the segment a-b, the cells from a's end on.
    template <class CellFn>
    bool WalkAlong(const Vec2<double>& a, const Vec2<double>& b, double pad, CellFn cell) const;

    double m_x0 = 0, m_y0 = 0, m_cw = 1, m_ch = 1, m_icw = 1, m_ich = 1;
    int m_nx = 0, m_ny = 0;
    // Edges per cell as ranges of one array (cell c from m_first[c] to m_first[c + 1]).
    std::vector<int> m_first;
    std::vector<int> m_edge_no;  // each listed edge's number among all
    std::vector<Edge> m_edge;    // by number
    // Bridges per cell as linked entries: the head per cell, then hole and next per entry.
    std::vector<int> m_head;
    std::vector<int> m_bridge_hole;
    std::vector<int> m_bridge_next;
    mutable std::vector<unsigned> m_edge_seen;
    mutable std::vector<unsigned> m_bridge_seen;
    mutable unsigned m_query = 0;
};

template <class EdgeFn, class BridgeFn>
bool BridgeGrid::AnyAlong(const Vec2<double>& a, const Vec2<double>& b, double pad, EdgeFn edge, BridgeFn bridge,
                          Hit* last) const
{
    NewQuery();
    if (last != nullptr) {
        if (last->edge >= 0 && edge(m_edge[std::size_t(last->edge)]))
            return true;
        if (last->bridge >= 0 && bridge(last->bridge))
            return true;
        // Asked already: not again.
        if (last->edge >= 0)
            m_edge_seen[std::size_t(last->edge)] = m_query;
        if (last->bridge >= 0)
            m_bridge_seen[std::size_t(last->bridge)] = m_query;
    }
    auto cell = [&](int c) {
        for (int i = m_first[std::size_t(c)]; i < m_first[std::size_t(c) + 1]; i++) {
            const std::size_t no = std::size_t(m_edge_no[std::size_t(i)]);
            if (m_edge_seen[no] == m_query)
                continue;
            m_edge_seen[no] = m_query;
            if (edge(m_edge[no])) {
                if (last != nullptr)
                    *last = Hit{int(no), -1};
                return true;
            }
        }
        for (int i = m_head[std::size_t(c)]; i >= 0; i = m_bridge_next[std::size_t(i)]) {
            const int hole = m_bridge_hole[std::size_t(i)];
            unsigned& seen = m_bridge_seen[std::size_t(hole)];
            if (seen == m_query)
                continue;
            seen = m_query;
            if (bridge(hole)) {
                if (last != nullptr)
                    *last = Hit{-1, hole};
                return true;
            }
        }
        return false;
    };
    return WalkAlong(a, b, pad, cell);
}

template <class CellFn>
bool BridgeGrid::WalkAlong(const Vec2<double>& a, const Vec2<double>& b, double pad, CellFn cell) const
{
    // Column by column, the rows that the padded segment meets within the
    // column's span. The spans are widened a little past the cells' own, and
    // the end columns to no end, so that rounding in the cell of a point
    // never leaves out the cell it was listed in.
    const double slack = 1e-9 * (std::fabs(m_x0) + std::fabs(m_y0) + m_cw * m_nx + m_ch * m_ny);
    const double p = pad + slack;
    const int c0 = CellX(a.x < b.x ? a.x - p : a.x + p);
    const int c1 = CellX(a.x < b.x ? b.x + p : b.x - p);
    const int step = c0 <= c1 ? 1 : -1;
    const bool up = a.y <= b.y;
    for (int x = c0;; x += step) {
        const double lo = x == 0 ? -HUGE_VAL : m_x0 + x * m_cw - p;
        const double hi = x == m_nx - 1 ? HUGE_VAL : m_x0 + (x + 1) * m_cw + p;
        // The segment's y over lo..hi.
        double ylo = a.y < b.y ? a.y : b.y;
        double yhi = a.y < b.y ? b.y : a.y;
        if (a.x != b.x) {
            const double t0 = (lo - a.x) / (b.x - a.x);
            const double t1 = (hi - a.x) / (b.x - a.x);
            const double ta = std::clamp(t0 < t1 ? t0 : t1, 0.0, 1.0);
            const double tb = std::clamp(t0 < t1 ? t1 : t0, 0.0, 1.0);
            const double ya = a.y + (b.y - a.y) * ta;
            const double yb = a.y + (b.y - a.y) * tb;
            ylo = std::max(ylo, std::min(ya, yb));
            yhi = std::min(yhi, std::max(ya, yb));
        }
        const int r0 = CellY(ylo - p);
        const int r1 = CellY(yhi + p);
        for (int k = 0; k <= r1 - r0; k++)
            if (cell((up ? r0 + k : r1 - k) * m_nx + x))
                return true;
        if (x == c1)
            break;
    }
    return false;
}

// The index of the trim walk of the chain offset: the segments of one chain
// by the cells of a uniform grid over the squares of their bubbles in the XY
// plane, with their discs and unit-line points kept side by side, so that
// the walk's first tests read neither the segments nor their arrays.
//
// Every answer is exactly the list the walk would get by testing every
// index: the cells only pass over squares that lie farther apart than the
// tolerance (and a rounding margin), whose bubbles cannot pass the
// nearness test. Instances: double only, inline.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegCS.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetShortcuts.h"

// Turns, crossings and bubbles of the join are taken in the XY plane.
inline e_PAxis OffsetPlaneAxis()
{
    return e_PAxis(2);
}

template <class T>
bool IsOffsetCopy(const OffsetSegCS<T>& s)
{
    return s.m_kind == OffsetSegCS<T>::KindCopy;
}

// The segments of one chain by the cells of a uniform grid over the squares
// of their bubbles in the plane. A query looks at every index whose square
// shares a cell with the asked square widened by the tolerance (all that can
// pass the bubble pre-test, and more) and gives those that pass it.
template <class T>
class OffsetBubbleGrid {
public:
    // A segment's bubble in the plane and whether it is a copy.
    struct Disc {
        T x, y, r;
        bool copy;
    };

    // The segment's current bubble where it holds one, else the one Bubble
    // would set from the box, with SetBoxORTHO's numbers; the segment is left
    // as it is, since nothing else of the walk reads that bubble first.
    static Disc DiscOf(const OffsetSegCS<T>& s)
    {
        const bool copy = IsOffsetCopy(s);
        const BBubble<T>& bb = s.m_bubble;
        if (bb.PAxis() == OffsetPlaneAxis())
            return {bb.m_center.x, bb.m_center.y, bb.m_radius, copy};
        return DiscOfBox(s.Box(), copy);
    }
    static Disc DiscOfBox(const BBox<T>& box, bool copy)
    {
        const T cx = (box.m_min.x + box.m_max.x) * T(0.5);
        const T cy = (box.m_min.y + box.m_max.y) * T(0.5);
        const T dx = cx - box.m_min.x;
        const T dy = cy - box.m_min.y;
        return {cx, cy, T(std::sqrt(dx * dx + dy * dy)), copy};
    }
    // DiscOf a straight segment from a to b as OffsetSegCS::NewLine makes it.
    static Disc DiscOfLine(const Vec3<T>& a, const Vec3<T>& b)
    {
        BBox<T> box;
        box.SetEmptyAdd2Pnt(a, b);
        return DiscOfBox(box, false);
    }
    // The disc of segment b of the chain built, as DiscOf gives it while the
    // chain is unchanged.
    const Disc& DiscAt(int b) const { return m_disc[size_t(b)]; }

    // Short chains, and chains with bubbles that are not finite, are walked
    // whole. Every square goes into the cells of its own square widened by
    // the tolerance (and a little more for rounding), so that two squares
    // within that distance of each other share a cell. With pairs, the walk
    // of K against itself is prepared for NearInChain.
    void Build(const Container<OffsetSegCS<T>>& K, T tol, bool pairs)
    {
        m_paired = false;
        m_next = 0;
        m_all = K.Count();
        m_n = 0;
        m_disc.resize(size_t(m_all));
        m_ends.resize(size_t(m_all));
        const bool grid = m_all >= kMinGrid;
        if (grid)
            m_box.resize(size_t(m_all));
        // One pass over the segments: discs, ends, squares and their bounds.
        bool finite = true;
        const double inf = std::numeric_limits<double>::infinity();
        double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf, mean = 0;
        for (int b = 0; b < m_all; b++) {
            const OffsetSegCS<T>& s = K.Get(b);
            const Disc& d = m_disc[size_t(b)] = DiscOf(s);
            Ends& e = m_ends[size_t(b)];
            e.unit = IsUnitLine<T>(s);
            if (e.unit) {
                const Vec4<T>& h0 = s.m_pw.Get(0).m_posw;
                const Vec4<T>& h1 = s.m_pw.Get(1).m_posw;
                e.p0 = Vec3<T>(h0.x, h0.y, h0.z);
                e.p1 = Vec3<T>(h1.x, h1.y, h1.z);
            }
            if (!grid || !finite)
                continue;
            const double cx = double(d.x);
            const double cy = double(d.y);
            const double r = double(d.r);
            Square& q = m_box[size_t(b)];
            q = {cx - r, cy - r, cx + r, cy + r};
            if (!(std::isfinite(q.x0) && std::isfinite(q.y0) && std::isfinite(q.x1) && std::isfinite(q.y1))) {
                finite = false;
                continue;
            }
            x0 = std::min(x0, q.x0);
            y0 = std::min(y0, q.y0);
            x1 = std::max(x1, q.x1);
            y1 = std::max(y1, q.y1);
            mean += q.x1 - q.x0;
        }
        mean /= m_all;
        if (!grid || !finite)
            return;
        // Cells about as wide as the bubbles, at most a few per segment.
        const double extent = std::max(x1 - x0, y1 - y0);
        const double want = mean > 0 ? extent / (2 * mean) : 1.0;
        const double most = std::sqrt(double(kCellsPerSeg) * m_all);
        const int n = std::max(1, int(std::min({want, most, double(kMaxCells)})));
        m_x0 = x0;
        m_y0 = y0;
        m_fx = x1 > x0 ? n / (x1 - x0) : 0.0;
        m_fy = y1 > y0 ? n / (y1 - y0) : 0.0;
        m_slack = 1e-9 * (std::abs(x0) + std::abs(x1) + std::abs(y0) + std::abs(y1));
        m_tolFinite = std::isfinite(double(tol));
        m_grow = std::abs(double(tol)) + m_slack;
        const double place = m_tolFinite ? m_grow : 0.0;
        m_n = n;
        // Only the cells that hold items are written, so that the grid costs
        // its items and not its size: the others keep the empty [0, 0).
        for (const int c : m_used)
            m_begin[size_t(c)] = m_end[size_t(c)] = 0;
        m_used.clear();
        if (m_begin.size() < size_t(n * n)) {
            m_begin.resize(size_t(n * n), 0);
            m_end.resize(size_t(n * n), 0);
        }
        m_range.resize(size_t(m_all));
        long total = 0;
        for (int b = 0; b < m_all; b++) {
            const Range g = CellRange(m_box[size_t(b)], place);
            m_range[size_t(b)] = g;
            total += long(g.i1 - g.i0 + 1) * long(g.j1 - g.j0 + 1);
            // Squares over most of the grid make it no better than the whole walk.
            if (total > long(kMaxItemsPerSeg) * m_all) {
                m_n = 0;
                return;
            }
            // The counts go to the ends first.
            ForCells(g, [&](int c) {
                if (m_end[size_t(c)]++ == 0)
                    m_used.push_back(c);
            });
        }
        int at = 0;
        for (const int c : m_used) {
            m_begin[size_t(c)] = at;
            at += m_end[size_t(c)];
            m_end[size_t(c)] = m_begin[size_t(c)];
        }
        m_items.resize(size_t(total));
        for (int b = 0; b < m_all; b++)
            ForCells(m_range[size_t(b)], [&](int c) { m_items[size_t(m_end[size_t(c)]++)] = b; });
        m_seen.assign(size_t(m_all), 0);
        m_mark = 0;
        m_paired = pairs && FarPairs(m_pairs, tol);
    }

    // The indices b < a, ascending, whose segments pass the walk's first
    // tests against segment a of the chain built (index 0 untested for
    // nearness when closing), for a descending from the last, as the walk
    // of the chain against itself asks.
    void NearInChain(std::vector<int>& out, int a, bool closing, T tol)
    {
        if (!m_paired) {
            Query(out, m_disc[size_t(a)], tol, a, closing);
            return;
        }
        // The pairs apart are found at once, the neighbour directly: a
        // query per segment would mostly find its neighbour.
        out.clear();
        const Disc& d = m_disc[size_t(a)];
        if (closing && a > 0 && Passes(0, d, tol, true))
            out.push_back(0);
        const bool first = !out.empty();
        // Pairs of segments after a are behind the walk.
        while (m_next < m_pairs.size() && m_pairs[m_next].a > a)
            m_next++;
        for (; m_next < m_pairs.size() && m_pairs[m_next].a == a; m_next++)
            if (!(first && m_pairs[m_next].b == 0))
                out.push_back(m_pairs[m_next].b);
        if (a > 0 && !(first && a == 1) && Passes(a - 1, d, tol, closing))
            out.push_back(a - 1);
    }

    // Whether segment b's bubble lies no farther than tol from bubble a, the
    // gap taken as BBubble::CalcDistXY takes it, on the values kept here.
    bool IsNear(int b, const Disc& a, T tol) const { return DiscsNear(m_disc[size_t(b)], a, tol); }
    // The same for the disc d of the earlier segment and a of the later.
    static bool DiscsNear(const Disc& d, const Disc& a, T tol)
    {
        const T dx = a.x - d.x;
        const T dy = a.y - d.y;
        return !(T(std::sqrt(dx * dx + dy * dy)) - a.r - d.r > tol);
    }

    // MeetOnlyAtJoint of segments b and a, b directly before a, on the
    // points kept here.
    bool MeetOnlyAtJoint(int b, int a, T tol) const
    {
        const Ends& B = m_ends[size_t(b)];
        const Ends& A = m_ends[size_t(a)];
        return B.unit && A.unit && UnitLinesMeetOnlyAtJoint<T>(B.p0, B.p1, A.p0, A.p1, tol);
    }

    // The indices below bmax, ascending, whose segments pass the walk's
    // first tests against A of bubble a: not both copies, and near bubbles
    // (index 0 untested for nearness when keepFirst). The tests read the
    // segments' values kept side by side here, not the segments.
    // The walk's first tests of b against A of disc a: not both copies, and
    // near bubbles (index 0 untested for nearness when keepFirst).
    bool Passes(int b, const Disc& a, T tol, bool keepFirst) const
    {
        if (a.copy && m_disc[size_t(b)].copy)
            return false;
        return (keepFirst && b == 0) || IsNear(b, a, tol);
    }

    void Query(std::vector<int>& out, const Disc& a, T tol, int bmax, bool keepFirst)
    {
        out.clear();
        auto passes = [&](int b) { return Passes(b, a, tol, keepFirst); };
        const double cx = double(a.x);
        const double cy = double(a.y);
        const double r = double(a.r);
        const Square q = {cx - r, cy - r, cx + r, cy + r};
        const bool finite = std::isfinite(q.x0) && std::isfinite(q.y0) && std::isfinite(q.x1) &&
                            std::isfinite(q.y1) && std::isfinite(double(tol));
        if (m_n == 0 || !finite) {
            for (int b = 0; b < bmax; b++)
                if (passes(b))
                    out.push_back(b);
            return;
        }
        m_mark++;
        const double grow = m_grow;
        const Square wide = {q.x0 - grow, q.y0 - grow, q.x1 + grow, q.y1 + grow};
        ForCells(CellRange(q, grow), [&](int c) {
            // A cell lists its indices ascending.
            for (int k = m_begin[size_t(c)]; k < m_end[size_t(c)]; k++) {
                const int b = m_items[size_t(k)];
                if (b >= bmax)
                    break;
                if (m_seen[size_t(b)] == m_mark)
                    continue;
                m_seen[size_t(b)] = m_mark;
                // Squares apart by more than the widening hold no near
                // bubbles, the premise of the cells themselves.
                const Square& o = m_box[size_t(b)];
                if (o.x0 > wide.x1 || o.x1 < wide.x0 || o.y0 > wide.y1 || o.y1 < wide.y0) {
                    if (!(keepFirst && b == 0))
                        continue;
                }
                if (passes(b))
                    out.push_back(b);
            }
        });
        if (out.size() > 1)
            std::sort(out.begin(), out.end());
    }

    // One pair of a walk on the chain built: A at index a, B at b.
    struct Pair {
        int a, b;
    };

    // For the walk of the chain built against itself: the pairs b < a - 1
    // that pass the first tests (Passes without keepFirst), a descending and
    // b ascending, the order of the walk; each pair is taken in the first
    // cell both squares share. False, and no pairs, where the grid is not
    // used or its cells are too crowded for pairs to pay.
    bool FarPairs(std::vector<Pair>& out, T tol) const
    {
        out.clear();
        if (m_n == 0 || !m_tolFinite)
            return false;
        long work = 0;
        // Each pair is found in one cell, so that the cells' order does not
        // matter once the pairs are sorted.
        for (const int c : m_used) {
            const int k0 = m_begin[size_t(c)];
            const int k1 = m_end[size_t(c)];
            if (k1 - k0 < 2)
                continue;
            work += long(k1 - k0) * long(k1 - k0 - 1) / 2;
            if (work > long(kMaxPairsPerSeg) * m_all) {
                out.clear();
                return false;
            }
            const int ci = c % m_n;
            const int cj = c / m_n;
            for (int x = k0 + 1; x < k1; x++) {
                const int a = m_items[size_t(x)];
                const Range& ra = m_range[size_t(a)];
                const Square& qa = m_box[size_t(a)];
                const Square wide = {qa.x0 - m_grow, qa.y0 - m_grow, qa.x1 + m_grow, qa.y1 + m_grow};
                // Below x the cell lists smaller indices, ascending.
                for (int y = k0; y < x; y++) {
                    const int b = m_items[size_t(y)];
                    if (b >= a - 1)
                        break;
                    const Square& o = m_box[size_t(b)];
                    if (o.x0 > wide.x1 || o.x1 < wide.x0 || o.y0 > wide.y1 || o.y1 < wide.y0)
                        continue;
                    const Range& rb = m_range[size_t(b)];
                    if (std::max(ra.i0, rb.i0) != ci || std::max(ra.j0, rb.j0) != cj)
                        continue;
                    if (Passes(b, m_disc[size_t(a)], tol, false))
                        out.push_back({a, b});
                }
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const Pair& p, const Pair& q) { return p.a != q.a ? p.a > q.a : p.b < q.b; });
        return true;
    }

private:
    struct Square {
        double x0, y0, x1, y1;
    };
    // A segment's points when it is a unit line.
    struct Ends {
        Vec3<T> p0, p1;
        bool unit;
    };
    // The cells [i0, i1] x [j0, j1] of a square.
    struct Range {
        int i0, i1, j0, j1;
    };
    static constexpr int kMinGrid = 16;
    static constexpr int kMaxCells = 512;
    static constexpr int kMaxItemsPerSeg = 16;
    static constexpr int kCellsPerSeg = 8;
    static constexpr int kMaxPairsPerSeg = 64;

    // floor, clamped to the grid: on [0, m_n - 1] truncation is floor, and
    // floor's clamp is the clamp's floor; without branches, since the cells
    // of every square are found at each build.
    int Cell(double v, double v0, double f) const
    {
        const double c = (v - v0) * f;
        return int(std::min(std::max(c, 0.0), double(m_n - 1)));
    }
    int CellX(double v) const { return Cell(v, m_x0, m_fx); }
    int CellY(double v) const { return Cell(v, m_y0, m_fy); }

    Range CellRange(const Square& q, double grow) const
    {
        return {CellX(q.x0 - grow), CellX(q.x1 + grow), CellY(q.y0 - grow), CellY(q.y1 + grow)};
    }

    template <class F>
    void ForCells(const Range& g, F f) const
    {
        for (int j = g.j0; j <= g.j1; j++)
            for (int i = g.i0; i <= g.i1; i++)
                f(j * m_n + i);
    }

    int m_all = 0;
    int m_n = 0;
    double m_x0 = 0, m_y0 = 0, m_fx = 0, m_fy = 0, m_slack = 0, m_grow = 0;
    bool m_tolFinite = false;
    bool m_paired = false;
    std::vector<Pair> m_pairs;
    std::size_t m_next = 0;
    std::vector<Disc> m_disc;
    std::vector<Ends> m_ends;
    std::vector<Square> m_box;
    std::vector<Range> m_range;
    // Each cell's items are m_items[m_begin[c], m_end[c]), ascending.
    std::vector<int> m_begin;
    std::vector<int> m_end;
    std::vector<int> m_items;
    // The cells that hold items, in the order they were first filled.
    std::vector<int> m_used;
    std::vector<unsigned> m_seen;
    unsigned m_mark = 0;
};

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/IhToObPolFnc.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/BridgeGrid.h"
#include "_KTL_/Geometry/Polygon2DCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
        // The outer ring's way round, by its area: its projection need not
        // carry its orientation.
        double area2 = 0;
        const int n0 = CornerCount(ctx, 0);
        for (int k = 0; k < n0; k++)
            area2 += Cross2(Pol2::PntP(ctx, 0, k), Pol2::PntP(ctx, 0, (k + 1) % n0));
        m_outer_ccw = area2 > 0;
    }
    bool IsOuterCcw() const { return m_outer_ccw; }

    bool IsTaken(int ih, int k) const { return m_uses[Point(ih, k)] > 0; }
    // Whether corner k of ring ih names a point that some other corner names too.
    bool IsShared(int ih, int k) const
    {
        const std::size_t i = Point(ih, k);
        return i + 1 < m_by_point.size() && m_by_point[i + 1].first == m_by_point[i].first;
    }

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
    bool m_outer_ccw = true;
};

// The joining's lists, kept from one bridge search to the next.
template <class T>
struct BridgeScratch {
    std::vector<std::pair<T, int>> holes;
    std::vector<std::pair<T, int>> corners;
    std::vector<BridgeGrid::Edge> shadows;
    std::vector<std::pair<T, int>> open;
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

// Direction of v as a number in [0, 4) that grows with its angle from the x
// axis anticlockwise, and by 2 for the opposite direction: an order of
// directions without trigonometry.
inline double Turn(const Vec2<double>& v)
{
    const double s = std::fabs(v.x) + std::fabs(v.y);
    if (v.y >= 0)
        return v.x >= 0 ? v.y / s : 1 - v.x / s;
    return v.x < 0 ? 2 - v.y / s : 3 + v.x / s;
}

// What the holes hide from one source corner p. A convex hole B that shares
// no point with another ring hides from p every point farther from p than
// all of B that lies in the directions of B drawn in towards its middle by
// margin: each segment from p to it enters B and reaches margin deep, so the
// crossing test meets one of B's edges well inside both, at an angle no
// parallel test rounds away. A hole wholly hidden by the holes nearer than
// it gets no bridge from p, and is passed over without a crossing test per
// corner: a corner among many bridged holes otherwise tried every unbridged
// hole beyond them, so the joining grew with the square of the holes.
template <class T>
class HoleShade {
public:
    // Per joining: the holes that may hide others, each one's corners drawn
    // in. False where no hole can.
    bool Build(const Polygon2DHoles& ctx, const BridgeEnds& ends, double margin)
    {
        m_margin = margin;
        const int holes = HoleCount(ctx);
        m_first.assign(std::size_t(holes) + 1, 0);
        m_inner.clear();
        m_tip.clear();
        m_middle.assign(std::size_t(holes), Vec2<double>(0, 0));
        m_far.assign(std::size_t(holes), 0);
        m_width.assign(std::size_t(holes), 0);
        m_dir.assign(std::size_t(holes), Vec2<double>(0, 0));
        bool any = false;
        for (int i = 0; i < holes; i++) {
            m_first[std::size_t(i) + 1] = m_first[std::size_t(i)];
            const int ih = i + 1;
            const int m = CornerCount(ctx, ih);
            if (m < 3)
                continue;
            bool ok = true;
            Vec2<double> mid(0, 0);
            double shortest = HUGE_VAL;
            for (int k = 0; k < m && ok; k++) {
                ok = !ends.IsShared(ih, k);
                const Vec2<double>& a = Pol2::PntP(ctx, ih, k);
                mid = mid + a;
                shortest = std::min(shortest, (Pol2::PntP(ctx, ih, (k + 1) % m) - a).Length());
            }
            // A crossing test's parallel limit is 1e-10 on the cross product
            // of the two segments: margin deep over the shortest edge is well above it.
            if (!ok || !(shortest * margin > 1e-8))
                continue;
            mid = mid * (1.0 / m);
            // Convex and once around: every turn one way, summing to a full turn.
            double turning = 0, left = HUGE_VAL, right = -HUGE_VAL;
            int sign = 0;
            for (int k = 0; k < m && ok; k++) {
                const Vec2<double>& a = Pol2::PntP(ctx, ih, k);
                const Vec2<double>& b = Pol2::PntP(ctx, ih, (k + 1) % m);
                const Vec2<double>& c = Pol2::PntP(ctx, ih, (k + 2) % m);
                const double turn = Cross2(b - a, c - b);
                const int ts = turn > 0 ? 1 : turn < 0 ? -1 : 0;
                ok = ts == 0 || sign == 0 || ts == sign;
                if (ts != 0)
                    sign = ts;
                turning += std::atan2(turn, (b - a).Dot(c - b));
                const double side = Cross2(b - a, mid - a) / (b - a).Length();
                left = std::min(left, side);
                right = std::max(right, side);
            }
            if (!ok || sign == 0 || !(std::fabs(std::fabs(turning) - 6.283185307179586) < 1e-3))
                continue;
            // The middle's distance to the nearest edge line: a disc of that
            // radius lies in the hole, so the hole drawn in by margin / inside
            // towards it lies margin deep.
            const double inside = sign > 0 ? left : -right;
            if (!(inside >= 2 * margin))
                continue;
            const double keep = 1 - margin / inside;
            for (int k = 0; k < m; k++) {
                const Vec2<double>& a = Pol2::PntP(ctx, ih, (k + m - 1) % m);
                const Vec2<double>& b = Pol2::PntP(ctx, ih, k);
                const Vec2<double>& c = Pol2::PntP(ctx, ih, (k + 1) % m);
                m_inner.push_back(mid + (b - mid) * keep);
                // A segment through b meets one of the lines of its edges
                // at half the angle between those lines at least.
                const double cos_turn = (b - a).Dot(c - b) / ((b - a).Length() * (c - b).Length());
                const double half = std::sqrt(std::max(0.0, (1 - std::fabs(cos_turn)) / 2));
                m_tip.push_back(half * shortest * margin > 1e-8 ? b : Vec2<double>(HUGE_VAL, HUGE_VAL));
            }
            m_first[std::size_t(i) + 1] = int(m_inner.size());
            m_middle[std::size_t(i)] = mid;
            any = true;
        }
        std::size_t size = 16;
        while (size < 2 * m_tip.size())
            size *= 2;
        m_ray.assign(size, Ray());
        m_stamp = 0;
        return any;
    }

    void Start(const Vec2<double>& p)
    {
        m_p = p;
        m_pending.clear();
        m_covered.clear();
        m_deepest = -HUGE_VAL;
        if (++m_stamp == 0) {
            std::fill(m_ray.begin(), m_ray.end(), Ray());
            m_stamp = 1;
        }
    }

    // Hole i, met by the search from p: it hides from p once the search is
    // past it.
    void Offer(const HConnect<T>& c, int i)
    {
        if (m_first[std::size_t(i)] == m_first[std::size_t(i) + 1])
            return;
        const Vec2<double> centre(double(c.m_centre.x), double(c.m_centre.y));
        const double d = (centre - m_p).Length();
        const double r = double(c.m_radius) + m_margin;
        // p outside the hole by margin.
        if (!(d - r > m_margin))
            return;
        m_pending.push_back({d + r, i});
        m_far[std::size_t(i)] = d;
        m_width[std::size_t(i)] = r;
        m_dir[std::size_t(i)] = centre - m_p;
        std::push_heap(m_pending.begin(), m_pending.end(), std::greater<std::pair<double, int>>());
    }

    // Whether the holes offered so far hide every corner of ring ih (m
    // corners, circle c) from p.
    bool Hides(const Polygon2DHoles& ctx, int ih, int m, const HConnect<T>& c)
    {
        const Vec2<double> d(double(c.m_centre.x) - m_p.x, double(c.m_centre.y) - m_p.y);
        const double l = d.Length();
        const double w = double(c.m_radius) + m_margin;
        const double near = l - w;
        if (!(near > 0))
            return false;
        const auto greater = std::greater<std::pair<double, int>>();
        while (!m_pending.empty() && m_pending.front().first + 2 * m_margin < near) {
            std::pop_heap(m_pending.begin(), m_pending.end(), greater);
            const auto [depth, i] = m_pending.back();
            m_pending.pop_back();
            // A hole whose directions are covered already covers no more.
            if (!IsDiscCovered(m_far[std::size_t(i)], m_width[std::size_t(i)], m_dir[std::size_t(i)])) {
                AddSpan(i);
                m_deepest = std::max(m_deepest, depth);
            }
        }
        if (m_covered.empty())
            return false;
        if (m_deepest + m_margin < near && IsDiscCovered(l, w, d))
            return true;
        for (int k = 0; k < m; k++) {
            const Vec2<double> v = Pol2::PntP(ctx, ih, k) - m_p;
            const double l = v.Length();
            const double t = Turn(v) + 0.0;
            if (!(l > m_deepest + m_margin && IsCovered(t, t)) && !(FindRay(t) + m_margin < l))
                return false;
        }
        return true;
    }

private:
    // Whether the directions of the disc of radius w at d from p, l away, are covered.
    bool IsDiscCovered(double l, double w, const Vec2<double>& d) const
    {
        const double sn = w / l;
        if (!(sn < 1))
            return false;
        const double cs = std::sqrt(1 - sn * sn);
        const Vec2<double> across(-d.y, d.x);
        const double a = Turn(d * cs - across * sn);
        const double b = Turn(d * cs + across * sn);
        if (b >= a)
            return IsCovered(a, b);
        return IsCovered(a, 4) && IsCovered(0, b);
    }
    // Whether directions a .. b lie well inside one covered span.
    bool IsCovered(double a, double b) const
    {
        constexpr double kRound = 1e-12;
        auto it = std::lower_bound(m_covered.begin(), m_covered.end(), std::make_pair(a - kRound, -HUGE_VAL));
        if (it == m_covered.begin())
            return false;
        --it;
        return b + kRound < it->second;
    }
    // The nearest corner of a hiding hole in exactly direction t, or none (HUGE_VAL).
    double FindRay(double t) const
    {
        const std::size_t mask = m_ray.size() - 1;
        for (std::size_t at = RaySlot(t) & mask;; at = (at + 1) & mask) {
            const Ray& r = m_ray[at];
            if (r.stamp != m_stamp)
                return HUGE_VAL;
            if (r.turn == t)
                return r.dist;
        }
    }
    void AddRay(double t, double dist)
    {
        const std::size_t mask = m_ray.size() - 1;
        for (std::size_t at = RaySlot(t) & mask;; at = (at + 1) & mask) {
            Ray& r = m_ray[at];
            if (r.stamp != m_stamp) {
                r = Ray{t, dist, m_stamp};
                return;
            }
            if (r.turn == t) {
                r.dist = std::min(r.dist, dist);
                return;
            }
        }
    }
    static std::size_t RaySlot(double t)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &t, sizeof bits);
        return std::size_t((bits * 0x9E3779B97F4A7C15ull) >> 40);
    }
    // Hole i's directions from p, open, joined to those covered; a span
    // across the turn's start is covered at both ends. Its corners block
    // the segments through them: the directions of those, exactly.
    void AddSpan(int i)
    {
        for (int k = m_first[std::size_t(i)]; k < m_first[std::size_t(i) + 1]; k++) {
            const Vec2<double>& tip = m_tip[std::size_t(k)];
            if (tip.x != HUGE_VAL)
                AddRay(Turn(tip - m_p) + 0.0, (tip - m_p).Length());
        }
        const Vec2<double>& mid = m_middle[std::size_t(i)];
        const double base = Turn(mid - m_p);
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int k = m_first[std::size_t(i)]; k < m_first[std::size_t(i) + 1]; k++) {
            double rel = Turn(m_inner[std::size_t(k)] - m_p) - base;
            rel = rel > 2 ? rel - 4 : rel <= -2 ? rel + 4 : rel;
            lo = std::min(lo, rel);
            hi = std::max(hi, rel);
        }
        lo += base;
        hi += base;
        if (lo < 0) {
            Cover(lo + 4, 4.5);
            Cover(-0.5, hi);
        } else if (hi > 4) {
            Cover(lo, 4.5);
            Cover(-0.5, hi - 4);
        } else {
            Cover(lo, hi);
        }
    }
    void Cover(double lo, double hi)
    {
        // Spans that overlap lo..hi, open: the first ending after lo up to
        // the last starting before hi, merged into one.
        auto first = std::upper_bound(m_covered.begin(), m_covered.end(), lo,
                                      [](double v, const std::pair<double, double>& s) { return v < s.second; });
        auto last = first;
        while (last != m_covered.end() && last->first < hi) {
            lo = std::min(lo, last->first);
            hi = std::max(hi, last->second);
            ++last;
        }
        if (first == last) {
            m_covered.insert(first, {lo, hi});
            return;
        }
        *first = {lo, hi};
        m_covered.erase(first + 1, last);
    }

    double m_margin = 0;
    std::vector<int> m_first;               // per hole, its first drawn-in corner; none where it hides nothing
    std::vector<Vec2<double>> m_inner;      // the drawn-in corners
    std::vector<Vec2<double>> m_middle;     // per hole, the point they are drawn towards
    // Per drawn-in corner, the corner itself where segments through it are
    // blocked there, or HUGE_VAL.
    std::vector<Vec2<double>> m_tip;
    struct Ray {
        double turn = 0, dist = 0;
        unsigned stamp = 0;
    };
    std::vector<Ray> m_ray;                 // by direction from p, hashed: the nearest blocking corner
    unsigned m_stamp = 0;
    Vec2<double> m_p;
    // Per hole offered, its circle from p: distance, radius with the margin, direction.
    std::vector<double> m_far, m_width;
    std::vector<Vec2<double>> m_dir;
    std::vector<std::pair<double, int>> m_pending;   // offered, by their far distance from p
    std::vector<std::pair<double, double>> m_covered; // disjoint open spans of directions, in order
    double m_deepest = 0;                   // the farthest distance of a hole that covers
};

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
        m_cell.assign(std::size_t(n), -1);
        for (int pass = 0; pass < 2; pass++) {
            for (int i = 0; i < n; i++) {
                if (CornerCount(ctx, i + 1) == 0)
                    continue;
                const HConnect<T>& c = connect.Get(i);
                const int cell = CellY(c.m_centre.y) * m_nx + CellX(c.m_centre.x);
                m_cell[std::size_t(i)] = cell;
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
    // Whether hole i is listed in rings 0 .. r around cell (x, y).
    bool IsWithin(int i, int x, int y, int r) const
    {
        const int c = m_cell[std::size_t(i)];
        return c >= 0 && std::abs(c % m_nx - x) <= r && std::abs(c / m_nx - y) <= r;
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
    std::vector<int> m_cell;  // per hole, the cell it is listed in; -1 for none
};

// What a bridge search needs to know of the joining as a whole to stop early:
// the holes not yet bridged, and the longest bridge of a hole that may still
// be taken over.
template <class T>
struct JoinProgress {
    int unbridged = 0;
    // Bridges by length, longest first, as they were made: those since
    // taken over or fixed (their hole a source) are dropped once on top.
    std::vector<std::pair<T, int>> made;
    // The holes with corners not yet bridged, in any order, and each one's
    // place there.
    std::vector<int> open;
    std::vector<int> open_at;

    void Reset(const DynamicArray<HConnect<T>>& connect, const Polygon2DHoles& ctx)
    {
        unbridged = 0;
        made.clear();
        open.clear();
        open_at.assign(std::size_t(connect.Count()), -1);
        for (int i = 0; i < connect.Count(); i++)
            if (CornerCount(ctx, i + 1) > 0) {
                open_at[std::size_t(i)] = int(open.size());
                open.push_back(i);
                unbridged++;
            }
    }
    void Made(int i, T dist)
    {
        made.push_back({dist, i});
        std::push_heap(made.begin(), made.end());
    }
    // The longest bridge of a hole not yet a source: a hole farther than
    // that from a corner may take no shorter bridge from it.
    T Longest(const DynamicArray<HConnect<T>>& connect)
    {
        while (!made.empty()) {
            const HConnect<T>& c = connect.Get(made.front().second);
            if (!c.IsSource() && c.m_connect_dist == made.front().first)
                return made.front().first;
            std::pop_heap(made.begin(), made.end());
            made.pop_back();
        }
        return 0;
    }
    void Bridged(int i)
    {
        const int at = open_at[std::size_t(i)];
        open[std::size_t(at)] = open.back();
        open_at[std::size_t(open.back())] = at;
        open.pop_back();
        open_at[std::size_t(i)] = -1;
        unbridged--;
    }
};

// Where the bridge from corner at to corner to leaves at, as the angle swept
// from the ring's edge back to the corner before round through the face:
// the walk, arriving at a corner that starts several bridges, takes them in
// that order, so that none of the joined loop's pieces cross there.
inline double SweepFromEdge(const Polygon2DHoles& ctx, const IhPntI& at, const IhPntI& to)
{
    const int r = at.IhI();
    const int n = CornerCount(ctx, r);
    double area = 0;
    for (int k = 0; k < n; k++)
        area += Cross2(Pol2::PntP(ctx, r, k), Pol2::PntP(ctx, r, (k + 1) % n));
    const Vec2<double>& p = Pol2::PntP(ctx, r, at.PntI());
    const Vec2<double> d0 = Pol2::PntP(ctx, r, (at.PntI() + n - 1) % n) - p;
    const Vec2<double> d1 = Pol2::PntP(ctx, to.IhI(), to.PntI()) - p;
    double a = std::atan2(Cross2(d0, d1), d0.Dot(d1));
    if (a < 0)
        a += 6.283185307179586;
    // The face lies left of the outer ring's walk when it turns anticlockwise,
    // and left of a hole's when the hole turns clockwise: then it is swept clockwise.
    const bool left = r == 0 ? area > 0 : area < 0;
    return left ? 6.283185307179586 - a : a;
}

// FindNext from a ring's corner cur among the records listed (the first
// listed of list, then own when not -1), or among all with no list.
template <class T>
int FindNext(const DynamicArray<HConnect<T>>& connect, const IhPntI& cur, const Polygon2DHoles& ctx, const int* list,
             int listed, int own)
{
    const int r = cur.IhI();
    const int c = cur.PntI();
    const int n = CornerCount(ctx, r);
    const int count = list == nullptr ? connect.Count() : listed + (own >= 0 ? 1 : 0);
    int best = -1;
    int best_step = 0;
    for (int j = 0; j < count; j++) {
        const int h = list == nullptr ? j : j < listed ? list[j] : own;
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
        // Bridges that leave from one corner by their angle there, else the
        // first on ties, by record number.
        bool before = step == best_step && h < best;
        if (best >= 0 && step == best_step && !connect[h].IsPassedIn() && !connect[best].IsPassedIn() &&
            connect[h].Start() == connect[best].Start())
            before = SweepFromEdge(ctx, connect[h].Start(), connect[h].End()) <
                     SweepFromEdge(ctx, connect[best].Start(), connect[best].End());
        if (best < 0 || step < best_step || before) {
            best = h;
            best_step = step;
        }
    }
    return best;
}

// The bridges that start on each ring, for the walk: from a ring it takes
// one of those or the ring's own bridge back, where a scan of every bridge
// at each step made the walk grow with the square of the holes.
template <class T>
class RingBridges {
public:
    void Build(const DynamicArray<HConnect<T>>& connect, int rings)
    {
        m_first.assign(std::size_t(rings) + 1, 0);
        for (int h = 0; h < connect.Count(); h++)
            if (connect.Get(h).IsConnected())
                m_first[std::size_t(connect.Get(h).Start().IhI()) + 1]++;
        for (int r = 0; r < rings; r++)
            m_first[std::size_t(r) + 1] += m_first[std::size_t(r)];
        m_bridge.resize(std::size_t(m_first[std::size_t(rings)]));
        m_at.assign(m_first.begin(), m_first.end() - 1);
        for (int h = 0; h < connect.Count(); h++)
            if (connect.Get(h).IsConnected())
                m_bridge[std::size_t(m_at[std::size_t(connect.Get(h).Start().IhI())]++)] = h;
    }
    // Back at corner cur over a bridge: the next bridge that leaves from cur
    // itself, by its angle there; -1 for none.
    int At(const DynamicArray<HConnect<T>>& connect, const IhPntI& cur, const Polygon2DHoles& ctx) const
    {
        const std::size_t r = std::size_t(cur.IhI());
        int best = -1;
        double best_sweep = 0;
        for (int j = m_first[r]; j < m_first[r + 1]; j++) {
            const HConnect<T>& c = connect.Get(m_bridge[std::size_t(j)]);
            if (c.IsPassedIn() || !(c.Start() == cur))
                continue;
            const double sweep = SweepFromEdge(ctx, cur, c.End());
            if (best < 0 || sweep < best_sweep) {
                best = m_bridge[std::size_t(j)];
                best_sweep = sweep;
            }
        }
        return best;
    }
    // FindNext's choice from cur, a ring's corner.
    int Next(const DynamicArray<HConnect<T>>& connect, const IhPntI& cur, const Polygon2DHoles& ctx) const
    {
        const std::size_t r = std::size_t(cur.IhI());
        return FindNext(connect, cur, ctx, m_bridge.data() + m_first[r], m_first[r + 1] - m_first[r], int(r) - 1);
    }

private:
    std::vector<int> m_first;   // per ring, its first entry
    std::vector<int> m_bridge;  // the connected records by their start ring, in index order
    std::vector<int> m_at;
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
    HoleShade<T> shade;
    JoinProgress<T> progress;
    RingBridges<T> by_ring;
};

// The rings walked from a corner before the holes beyond are listed at once.
constexpr int kOpenRing = 2;
// Below this many ring corners a scan of all edges is quicker than a grid.
int g_grid_corners = 48;

// Whether the way from corner k of ring ih towards b starts into the face,
// which lies left of the ring's edges where ccw. A ring that visits a point
// twice (holes joined into an outline before, a hole's slit out and back)
// has two corners there, each open to the face over its own wedge, and the
// crossing test, blind to the edges at the point, cannot tell them apart.
inline bool IsIntoFace(const Polygon2DHoles& ctx, int ih, bool ccw, int k, const Vec2<double>& b)
{
    const int n = CornerCount(ctx, ih);
    const Vec2<double>& v = Pol2::PntP(ctx, ih, k);
    const Vec2<double> prev = Pol2::PntP(ctx, ih, (k + n - 1) % n) - v;
    const Vec2<double> next = Pol2::PntP(ctx, ih, (k + 1) % n) - v;
    const Vec2<double> d = b - v;
    // The face lies left of a counter-clockwise outline's edges, right of a
    // clockwise one's: turned to the left, the wedge runs from next round
    // to prev anticlockwise.
    const Vec2<double> from = ccw ? next : prev;
    const Vec2<double> to = ccw ? prev : next;
    if (Cross2(from, to) > 0)
        return Cross2(from, d) > 0 && Cross2(d, to) > 0;
    return !(Cross2(to, d) >= 0 && Cross2(d, from) >= 0);
}

// Whether the face lies left of ring ih's edges: of the outline's when it
// turns anticlockwise, of a hole's when the hole turns clockwise.
inline bool FaceOnLeft(const Polygon2DHoles& ctx, const BridgeEnds& ends, int ih)
{
    if (ih == 0)
        return ends.IsOuterCcw();
    const int n = CornerCount(ctx, ih);
    double area2 = 0;
    for (int k = 0; k < n; k++)
        area2 += Cross2(Pol2::PntP(ctx, ih, k), Pol2::PntP(ctx, ih, (k + 1) % n));
    return area2 < 0;
}

// One bridge search from corner k of ring ih: the holes are tried by the
// distance to their circles, nearest first (the first on ties), and the
// first that may take a bridge from there gets it. A hole already bridged is
// taken over only by a shorter bridge, and never once it has served as a
// source itself.
template <class T>
void BridgeFrom(DynamicArray<HConnect<T>>& connect, const Polygon2DHoles& ctx, int ih, int k, T tol,
                BridgeEnds& ends, BridgeGrid& grid, BridgeScratch<T>& scratch, const HoleRings<T>& rings,
                HoleShade<T>* hide, JoinProgress<T>& progress)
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
    // Whether hole i may take the bridge, cd the distance to its circle.
    auto may_take = [&](int i, T& cd) {
        const HConnect<T>& c = connect.Get(i);
        if (c.IsSource() || i + 1 == ih || CornerCount(ctx, i + 1) == 0)
            return false;
        cd = (p - c.m_centre).Length() - c.m_radius;
        return !c.IsConnected() || c.m_connect_dist > cd;
    };
    auto listed = [&](int i) {
        T cd;
        if (!may_take(i, cd))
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
    // The holes outside the rings walked that may take the bridge: those
    // not bridged yet and those bridged longer than the rings reach, less
    // those that the holes in the rings hide from p.
    auto list_open = [&]() {
        std::vector<std::pair<T, int>>& open = scratch.open;
        open.clear();
        T cd;
        for (const int i : progress.open)
            if (!rings.IsWithin(i, px, py, ring) && may_take(i, cd))
                open.push_back({cd, i});
        const double reach = rings.Bound(ring);
        for (const auto& [dist, i] : progress.made)
            if (double(dist) > reach && dist == connect.Get(i).m_connect_dist && !rings.IsWithin(i, px, py, ring) &&
                may_take(i, cd))
                open.push_back({cd, i});
        if (open.empty())
            return;
        if (hide != nullptr) {
            // Nearest first: a hole hides those beyond it.
            std::sort(open.begin(), open.end());
            hide->Start(Pol2::PntP(ctx, ih, k));
            for (int r = 0; r <= ring; r++)
                rings.Ring(px, py, r, [&](int i) { hide->Offer(connect.Get(i), i); });
        }
        for (const auto& [cd, i] : open)
            if (hide == nullptr || !hide->Hides(ctx, i + 1, CornerCount(ctx, i + 1), connect.Get(i))) {
                order.push_back({cd, i});
                std::push_heap(order.begin(), order.end(), nearer);
            }
    };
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
            // it would get from here, but for those not bridged yet: past
            // the few rings where most searches end, those are listed at
            // once, and the rings of bridged holes not walked further. A
            // corner that finds no bridge otherwise walked every hole.
            if (ring >= kOpenRing ||
                (progress.unbridged == 0 && double(progress.Longest(connect)) <= rings.Bound(ring))) {
                list_open();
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
    // The edges and bridges that blocked bridges from p: a hole that lies
    // wholly behind one of them is blocked from p at every corner, as far
    // holes are behind near ones, and is passed over without a crossing test
    // per corner.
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
            if (key != key2 && ends.IsShared(ih, k) && !IsIntoFace(ctx, ih, FaceOnLeft(ctx, ends, ih), k, b))
                continue;
            if (PolLoopOrder::IntersectConnect(ctx, connect, key, key2, a, b, dist, tol, &grid, &last)) {
                // A bridge across the way blocks as an edge does: the
                // search makes none before it ends.
                if (shade && (last.edge >= 0 || last.bridge >= 0) && shadows.size() < 8) {
                    BridgeGrid::Edge e;
                    if (last.edge >= 0) {
                        e = grid.EdgeAt(last.edge);
                    } else {
                        const HConnect<T>& c = connect.Get(last.bridge);
                        e = BridgeGrid::Edge{Pol2::PntP(ctx, c.Start().IhI(), c.Start().PntI()),
                                             Pol2::PntP(ctx, c.End().IhI(), c.End().PntI()), PolPntOf(ctx, c.Start()),
                                             PolPntOf(ctx, c.End())};
                    }
                    if (std::none_of(shadows.begin(), shadows.end(),
                                     [&](const BridgeGrid::Edge& s) { return s.p0 == e.p0 && s.p1 == e.p1; }))
                        shadows.push_back(e);
                }
                continue;
            }
            if (!a_hole.IsConnected())
                progress.Bridged(best);
            ends.Count(a_hole, -1);
            a_hole.Connect(IhPntI(ih, k), IhPntI(hole_ih, q), dist);
            progress.Made(best, dist);
            ends.Count(a_hole, 1);
            grid.AddBridge(best, a, b);
            return;
        }
    }
}

// A hole whose every corner in sight is taken by its neighbours' bridges
// (holes crowded in rows, a hole in a notch of the outline) gets no bridge
// from a free corner. It is bridged from a corner that starts bridges
// already, on the outer ring or a hole that is a source, by the shortest
// bridge that crosses nothing but those it shares the corner with; the walk
// takes a corner's bridges in turn round it. Not from the walk's start, a
// hole's own bridge end or a point rings share, where the walk's order is
// fixed otherwise. False when no hole could be bridged so.
template <class T>
bool BridgeStuck(DynamicArray<HConnect<T>>& connect, const Polygon2DHoles& ctx, T tol, BridgeEnds& ends,
                 BridgeGrid& grid, JoinProgress<T>& progress)
{
    const int holes = connect.Count();
    DynamicArray<HConnect<T>> others;
    std::vector<int> here;
    const std::vector<int> open = progress.open;
    for (const int i : open) {
        const int hole_ih = i + 1;
        const int m = CornerCount(ctx, hole_ih);
        T best = std::numeric_limits<T>::max();
        IhPntI from;
        IhPntI to;
        for (int r = 0; r <= holes; r++) {
            if (r > 0 && (!connect.Get(r - 1).IsConnected() || !connect.Get(r - 1).IsSource()))
                continue;
            for (int k = 0; k < CornerCount(ctx, r); k++) {
                if (!ends.IsTaken(r, k) || ends.IsShared(r, k) || (r == 0 && k == 0) ||
                    (r > 0 && connect.Get(r - 1).End().PntI() == k))
                    continue;
                const IhPntI at(r, k);
                here.clear();
                for (int h = 0; h < holes; h++)
                    if (connect.Get(h).IsConnected() && connect.Get(h).Start() == at)
                        here.push_back(h);
                if (here.empty())
                    continue;
                others.ReAllocArray(holes);
                for (int h = 0; h < holes; h++)
                    others.GetM(h) = connect.Get(h);
                for (const int h : here)
                    others.GetM(h).m_connect_dist = std::numeric_limits<T>::max();
                const int key = Pol2::PolPnt(ctx, r, k);
                const Vec2<double>& a = Pol2::PntP(ctx, r, k);
                for (int q = 0; q < m; q++) {
                    if (ends.IsShared(hole_ih, q))
                        continue;
                    const Vec2<double>& b = Pol2::PntP(ctx, hole_ih, q);
                    const T dist = (Pos<T>(ctx, hole_ih, q) - Pos<T>(ctx, r, k)).Length();
                    if (!(dist < best) || !(dist > 0))
                        continue;
                    // Along a bridge of the corner is no way past it.
                    bool along = false;
                    for (const int h : here) {
                        const Vec2<double> e = Pol2::PntP(ctx, connect.Get(h).End().IhI(), connect.Get(h).End().PntI()) - a;
                        const Vec2<double> d = b - a;
                        along = along || (std::fabs(Cross2(d, e)) <= 1e-9 * d.Length() * e.Length() && d.Dot(e) > 0);
                    }
                    if (along)
                        continue;
                    if (PolLoopOrder::IntersectConnect(ctx, others, key, Pol2::PolPnt(ctx, hole_ih, q), a, b, dist,
                                                       tol, &grid, static_cast<BridgeGridHit*>(nullptr)))
                        continue;
                    best = dist;
                    from = at;
                    to = IhPntI(hole_ih, q);
                }
            }
        }
        if (from.m_ih < 0)
            continue;
        HConnect<T>& c = connect.GetM(i);
        progress.Bridged(i);
        c.Connect(from, to, best);
        progress.Made(i, best);
        ends.Count(c, 1);
        grid.AddBridge(i, Pol2::PntP(ctx, from.IhI(), from.PntI()), Pol2::PntP(ctx, to.IhI(), to.PntI()));
        return true;
    }
    return false;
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
    return FindNext(connect, cur, ctx, nullptr, 0, -1);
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
    JoinProgress<T>& progress = state.progress;
    progress.Reset(bridges, ctx);
    ends.Reset(ctx);
    if (total < g_grid_corners || !grid.Build(ctx, holes))
        grid.Clear();
    if (!grid.IsBuilt() || !rings.Build(bridges, ctx))
        rings.Clear();
    // The margin of the bridge search's own shadows.
    const double scale = rings.IsBuilt() ? rings.Scale() : 0;
    HoleShade<T>* hide = rings.IsBuilt() && double(tol) >= 1e-8 * scale &&
                                 state.shade.Build(ctx, ends, 4 * double(tol) + 1e-6 * scale)
                             ? &state.shade
                             : nullptr;
    for (int k = 0; k < n0; k++)
        if (!ends.IsTaken(0, k))
            BridgeFrom(bridges, ctx, 0, k, tol, ends, grid, scratch, rings, hide, progress);

    for (int left = -1;;) {
        int src = -1;
        for (int h = 0; h < holes && src < 0; h++)
            if (bridges.Get(h).IsConnected() && !bridges.Get(h).IsSource())
                src = h;
        if (src >= 0) {
            bridges.GetM(src).SetFlag(HConnect<T>::kSource);
            const int m = CornerCount(ctx, src + 1);
            for (int k = 0; k < m; k++)
                if (!ends.IsTaken(src + 1, k))
                    BridgeFrom(bridges, ctx, src + 1, k, tol, ends, grid, scratch, rings, hide, progress);
            continue;
        }
        // A corner searches once: where a shorter bridge took its hole over
        // later, or its hole's neighbours took every corner of a hole, a hole
        // in reach of a free corner is left unbridged. Every corner still free
        // on the rings bridged so far searches again, which only the unbridged
        // holes may answer now, until a round bridges none.
        if (progress.unbridged == 0)
            break;
        if (progress.unbridged == left) {
            if (!BridgeStuck(bridges, ctx, tol, ends, grid, progress))
                break;
            left = -1;
            continue;
        }
        left = progress.unbridged;
        for (int ih = 0; ih <= holes; ih++)
            for (int k = 0; k < CornerCount(ctx, ih) && (ih == 0 || bridges.Get(ih - 1).IsSource()); k++)
                if (!ends.IsTaken(ih, k))
                    BridgeFrom(bridges, ctx, ih, k, tol, ends, grid, scratch, rings, hide, progress);
    }

    // The holes that got a bridge are walked; the others are left to the
    // caller, who may join them into this outline in a next round.
    int joined = 0;
    for (int h = 0; h < holes; h++)
        joined += bridges.Get(h).IsConnected() ? 1 : 0;
    IhPntI base(0, 0);
    int at_start = 0;
    RingBridges<T>& by_ring = state.by_ring;
    by_ring.Build(bridges, 1 + holes);
    bool returned = false;
    for (int s = 0; s < 2 * joined; s++) {
        int t = returned ? by_ring.At(bridges, base, ctx) : -1;
        const bool again = t >= 0;
        if (t < 0)
            t = by_ring.Next(bridges, base, ctx);
        if (t < 0) {
            // A walk that cannot go on joins nothing.
            out.Reset();
            for (int k = 0; k < n0; k++)
                out.AddItemToArray(Pol2::PolPnt(ctx, 0, k), n0);
            for (int h = 0; h < holes; h++)
                bridges.GetM(h).Reset();
            return false;
        }
        HConnect<T>& next = bridges.GetM(t);
        IhPntI leave;
        IhPntI other;
        if (next.IsPassedIn()) {
            ASRT(!next.IsPassedOut());
            ASRT(next.End().IhI()==base.IhI());
            leave = next.End();
            other = next.Start();
            next.SetFlag(HConnect<T>::kPassedOut);
            returned = true;
        } else {
            returned = false;
            ASRT(!next.IsPassedIn() && !next.IsPassedOut());
            ASRT(next.Start().IhI()==base.IhI());
            leave = next.Start();
            other = next.End();
            next.SetFlag(HConnect<T>::kPassedIn);
        }
        // The first bridge from the walk's start corner closes the outer ring;
        // a second one from there is crossed silently.
        const bool at_base = !again && base.IhI() == 0 && leave.PntI() == base.PntI();
        if (again) {
            // Another bridge from the corner just come back to: the corner
            // once more, then over it.
            out.AddItemToArray(Pol2::PolPnt(ctx, leave.IhI(), leave.PntI()), total);
        } else if (!at_base || ++at_start == 1) {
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
    return joined == active;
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

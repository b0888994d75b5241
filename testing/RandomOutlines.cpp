#include "RandomOutlines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <utility>

namespace orbak_testing {

namespace {

using V2 = Vec2<double>;

// Draws from the twister's raw output only: the standard's distributions
// differ between libraries.
class Draw
{
public:
    explicit Draw(std::uint32_t seed) : m_gen(seed) {}
    double Unit() { return m_gen() / 4294967296.0; }
    double Uniform(double a, double b) { return a + (b - a) * Unit(); }
    int Below(int n) { return static_cast<int>(m_gen() % static_cast<std::uint32_t>(n)); }
    double LogUniform(double a, double b) { return a * std::pow(b / a, Unit()); }

private:
    std::mt19937 m_gen;
};

double Cross(const V2& a, const V2& b, const V2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double PntSegDist(const V2& p, const V2& a, const V2& b)
{
    const V2 ab = b - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0) : 0;
    return (a + ab * t - p).Length();
}

// The distance between two segments, 0 where they cross.
double SegSegDist(const V2& a, const V2& b, const V2& c, const V2& d)
{
    const bool boxes = std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
                       std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
    if (boxes) {
        const double o1 = Cross(a, b, c);
        const double o2 = Cross(a, b, d);
        const double o3 = Cross(c, d, a);
        const double o4 = Cross(c, d, b);
        if (((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0)))
            return 0;
    }
    return std::min(std::min(PntSegDist(a, c, d), PntSegDist(b, c, d)), std::min(PntSegDist(c, a, b), PntSegDist(d, a, b)));
}

double SignedArea(const std::vector<V2>& pnts)
{
    double twice = 0;
    for (std::size_t i = 0; i < pnts.size(); i++) {
        const V2& a = pnts[i];
        const V2& b = pnts[(i + 1) % pnts.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

double Diagonal(const std::vector<V2>& pnts)
{
    V2 lo = pnts[0];
    V2 hi = pnts[0];
    for (const V2& p : pnts) {
        lo = V2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = V2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return (hi - lo).Length();
}

// A triangle split edge by edge: each new corner is put on an edge and
// pushed in or out by up to most of the edge's length, where its two new
// edges keep clear of the others.
std::vector<V2> Grown(Draw& draw, int corners)
{
    std::vector<V2> pnts;
    for (int k = 0; k < 3; k++) {
        const double a = 2 * std::numbers::pi * (k + draw.Uniform(-0.2, 0.2)) / 3;
        const double r = draw.Uniform(6, 10);
        pnts.push_back(V2(r * std::cos(a), r * std::sin(a)));
    }
    while (static_cast<int>(pnts.size()) < corners) {
        const int n = static_cast<int>(pnts.size());
        const int i = draw.Below(n);
        const V2 a = pnts[i];
        const V2 b = pnts[(i + 1) % n];
        const V2 ab = b - a;
        const double len = ab.Length();
        const V2 out(ab.y / len, -ab.x / len);
        const V2 m = a + ab * draw.Uniform(0.25, 0.75) + out * (len * draw.Uniform(-0.6, 0.8));
        // The edge i is replaced: the new edges may touch only its neighbours,
        // at a and b.
        const double gap = 0.02 * len;
        bool clear = true;
        for (int k = 0; k < n && clear; k++) {
            if (k == i)
                continue;
            const V2& c = pnts[k];
            const V2& d = pnts[(k + 1) % n];
            const bool before = (k + 1) % n == i;
            const bool after = k == (i + 1) % n;
            if (!before && SegSegDist(a, m, c, d) < gap)
                clear = false;
            if (!after && SegSegDist(m, b, c, d) < gap)
                clear = false;
            if (before && PntSegDist(c, a, m) < gap)
                clear = false;
            if (after && PntSegDist(d, m, b) < gap)
                clear = false;
        }
        if (clear && std::fabs(Cross(a, m, b)) > 1e-3 * len * len)
            pnts.insert(pnts.begin() + i + 1, m);
    }
    return pnts;
}

using Cell = std::pair<int, int>;

// The cells' boundary, anticlockwise, corners only; the cells form one
// polyomino without holes whose cells meet at corners only where a third
// cell joins them.
std::vector<V2> Boundary(const std::map<Cell, bool>& cells, double size)
{
    std::map<Cell, Cell> next;
    auto has = [&](int x, int y) { return cells.count({x, y}) > 0; };
    for (const auto& [c, on] : cells) {
        const auto [x, y] = c;
        if (!has(x, y - 1))
            next[{x, y}] = {x + 1, y};
        if (!has(x + 1, y))
            next[{x + 1, y}] = {x + 1, y + 1};
        if (!has(x, y + 1))
            next[{x + 1, y + 1}] = {x, y + 1};
        if (!has(x - 1, y))
            next[{x, y + 1}] = {x, y};
    }
    std::vector<Cell> ring;
    const Cell start = next.begin()->first;
    Cell at = start;
    do {
        ring.push_back(at);
        at = next[at];
    } while (at != start);
    std::vector<V2> out;
    const int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; i++) {
        const Cell& p = ring[(i + n - 1) % n];
        const Cell& q = ring[i];
        const Cell& r = ring[(i + 1) % n];
        const bool straight = (q.first - p.first) * (r.second - q.second) == (q.second - p.second) * (r.first - q.first);
        if (!straight)
            out.push_back(V2(q.first * size, q.second * size));
    }
    return out;
}

// Cells added one at a time next to the polyomino where their neighbours
// in the eight round them form one run holding an edge neighbour: the
// boundary stays one simple loop.
std::vector<V2> Polyomino(Draw& draw, int corners)
{
    std::map<Cell, bool> cells = {{{0, 0}, true}};
    std::vector<Cell> list = {{0, 0}};
    const double side = draw.Uniform(0.5, 2);
    static const int ring[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    std::vector<V2> out = Boundary(cells, side);
    // A cell changes the corner count by at most 4: the boundary is traced
    // again only once enough cells could have reached the count.
    int untraced = 0;
    while (static_cast<int>(out.size()) < corners) {
        // Mostly next to the latest cells: branches, whose corners grow with
        // their cells, rather than a blob, whose corners grow with its root.
        const int size = static_cast<int>(list.size());
        const Cell from = list[draw.Below(4) > 0 ? size - 1 - draw.Below(std::min(size, 6)) : draw.Below(size)];
        const int dir = 2 * draw.Below(4);
        const Cell c = {from.first + ring[dir][0], from.second + ring[dir][1]};
        if (cells.count(c) > 0)
            continue;
        bool occ[8];
        int count = 0;
        for (int k = 0; k < 8; k++) {
            occ[k] = cells.count({c.first + ring[k][0], c.second + ring[k][1]}) > 0;
            count += occ[k] ? 1 : 0;
        }
        int runs = 0;
        for (int k = 0; k < 8; k++)
            runs += occ[k] && !occ[(k + 7) % 8] ? 1 : 0;
        if (runs != 1 || count == 8)
            continue;
        cells[c] = true;
        list.push_back(c);
        if (++untraced * 4 >= corners - static_cast<int>(out.size())) {
            out = Boundary(cells, side);
            untraced = 0;
        }
    }
    return out;
}

// A strip of width w about the spiral r = r0 + pitch theta / 2 pi, its
// outer side out and its inner side back.
std::vector<V2> Spiral(Draw& draw, int corners)
{
    const int m = corners / 2;
    const double pitch = draw.Uniform(2, 5);
    const double w = pitch * draw.Uniform(0.2, 0.6);
    const double r0 = w * draw.Uniform(0.6, 2);
    // Short chords: few corners take less of a turn.
    const double sweep = std::min(draw.Uniform(0.6, 3.5) * 2 * std::numbers::pi, (m - 1) * 0.35);
    const double a0 = draw.Uniform(0, 2 * std::numbers::pi);
    std::vector<V2> out;
    auto at = [&](double t, double off) {
        const double r = r0 + pitch * t / (2 * std::numbers::pi) + off;
        return V2(r * std::cos(t + a0), r * std::sin(t + a0));
    };
    for (int k = 0; k < m; k++)
        out.push_back(at(sweep * k / (m - 1), w / 2));
    for (int k = corners - m - 1; k >= 0; k--)
        out.push_back(at(sweep * k / std::max(1, corners - m - 1), -w / 2));
    return out;
}

std::vector<V2> Spiky(Draw& draw, int corners)
{
    std::vector<V2> out = {V2(0, 0)};
    for (int k = 1; k < corners; k++) {
        const double a = 2 * std::numbers::pi * (k - 1) / (corners - 1);
        const double r = draw.Uniform(7, 10);
        out.push_back(V2(r * std::cos(a), r * std::sin(a)));
    }
    return out;
}

std::vector<V2> Alternating(Draw& draw, int corners)
{
    std::vector<V2> out;
    for (int k = 0; k < corners; k++) {
        const double a = 2 * std::numbers::pi * k / corners;
        const double r = k % 2 == 0 ? 10 : draw.Uniform(2, 4);
        out.push_back(V2(r * std::cos(a), r * std::sin(a)));
    }
    return out;
}

// Slits of log-uniform widths from 1 cm to 1 m into a rectangle, half from
// its bottom and half from its top, each less than half its height deep.
std::vector<V2> Slits(Draw& draw, int corners)
{
    const int slits = std::max(0, (corners - 2) / 4);
    const int below = (slits + 1) / 2;
    const int above = slits - below;
    const double w = draw.Uniform(10, 30);
    const double h = draw.Uniform(4, 12);
    auto side = [&](int count) {
        // Each slit in a slot of its own, at least 0.05 wide between slits.
        std::vector<std::pair<double, double>> out;
        const double slot = w / (count + 1);
        for (int k = 0; k < count; k++) {
            const double width = std::min(draw.LogUniform(0.01, 1.0), slot - 0.05);
            const double x = slot * (k + 0.5) + draw.Uniform(0, slot - width);
            out.push_back({x, draw.Uniform(0.05, 0.45) * h});
            out.push_back({x + width, out.back().second});
        }
        return out;
    };
    std::vector<V2> out = {V2(0, 0)};
    const auto bottom = side(below);
    for (std::size_t k = 0; k < bottom.size(); k += 2) {
        out.push_back(V2(bottom[k].first, 0));
        out.push_back(V2(bottom[k].first, bottom[k].second));
        out.push_back(V2(bottom[k + 1].first, bottom[k].second));
        out.push_back(V2(bottom[k + 1].first, 0));
    }
    out.push_back(V2(w, 0));
    out.push_back(V2(w, h));
    const auto top = side(above);
    for (std::size_t k = top.size(); k >= 2; k -= 2) {
        out.push_back(V2(top[k - 1].first, h));
        out.push_back(V2(top[k - 1].first, h - top[k - 1].second));
        out.push_back(V2(top[k - 2].first, h - top[k - 1].second));
        out.push_back(V2(top[k - 2].first, h));
    }
    out.push_back(V2(0, h));
    return out;
}

// A grown outline of about a third of the corners on a grid of 1/64, the
// rest put in runs of 1, 3 or 7 on its edges at even steps: every corner of
// a run lies exactly on its edge's line, and 20 tolerances or more from the
// next.
std::vector<V2> Collinear(Draw& draw, int corners)
{
    std::vector<V2> base = Grown(draw, std::max(3, corners / 3));
    for (V2& p : base)
        p = V2(std::round(p.x * 64) / 64, std::round(p.y * 64) / 64);
    const double tol = Diagonal(base) / 10000;
    const int n = static_cast<int>(base.size());
    std::vector<int> runs(base.size(), 0);
    int left = corners - n;
    const int start = draw.Below(n);
    for (int k = 0; k < n && left > 0; k++) {
        const int i = (start + k) % n;
        static const int sizes[3] = {1, 3, 7};
        int run = sizes[draw.Below(3)];
        while (run > 1 && (run > left || (base[(i + 1) % n] - base[i]).Length() / (run + 1) < 20 * tol))
            run = (run - 1) / 2;
        if ((base[(i + 1) % n] - base[i]).Length() / (run + 1) < 20 * tol)
            continue;
        runs[i] = run;
        left -= run;
    }
    std::vector<V2> out;
    for (int i = 0; i < n; i++) {
        const V2& a = base[i];
        const V2& b = base[(i + 1) % n];
        out.push_back(a);
        for (int j = 1; j <= runs[i]; j++)
            out.push_back(a + (b - a) * (static_cast<double>(j) / (runs[i] + 1)));
    }
    return out;
}

// A rectangle, a convex polygon or a grown outline with some of its corners
// cut: each cut corner is replaced by the two points at a log-uniform
// distance of 0.1 to 10 tolerances along its edges.
std::vector<V2> Cut(Draw& draw, int corners)
{
    const int base = std::max(3, corners / 2 + draw.Below(std::max(1, corners / 2)));
    std::vector<V2> pnts;
    // A rectangle a fifth of the time: it takes four cuts at most.
    switch (draw.Below(5)) {
    case 0: {
        const double w = draw.Uniform(5, 40);
        const double h = draw.Uniform(5, 40);
        pnts = {V2(0, 0), V2(w, 0), V2(w, h), V2(0, h)};
        break;
    }
    case 1:
    case 2: {
        const int n = std::max(3, base);
        const double rx = draw.Uniform(5, 20);
        const double ry = draw.Uniform(5, 20);
        for (int k = 0; k < n; k++) {
            const double a = 2 * std::numbers::pi * (k + draw.Uniform(-0.3, 0.3)) / n;
            pnts.push_back(V2(rx * std::cos(a), ry * std::sin(a)));
        }
        break;
    }
    default:
        pnts = Grown(draw, base);
    }
    const double tol = Diagonal(pnts) / 10000;
    std::vector<bool> cut(pnts.size(), false);
    const int n = static_cast<int>(pnts.size());
    for (int k = 0, left = std::min(n, std::max(1, corners - n)); left > 0 && k < 8 * n; k++) {
        const int i = draw.Below(n);
        if (!cut[i]) {
            cut[i] = true;
            left--;
        }
    }
    std::vector<V2> out;
    for (int i = 0; i < n; i++) {
        const V2& v = pnts[i];
        if (!cut[i]) {
            out.push_back(v);
            continue;
        }
        const V2& p = pnts[(i + n - 1) % n];
        const V2& q = pnts[(i + 1) % n];
        out.push_back(v + (p - v) * (tol * draw.LogUniform(0.1, 10) / (p - v).Length()));
        out.push_back(v + (q - v) * (tol * draw.LogUniform(0.1, 10) / (q - v).Length()));
    }
    return out;
}

std::vector<V2> Draft(OutlineKind kind, Draw& draw, int corners)
{
    switch (kind) {
    case OutlineKind::Grown:
        return Grown(draw, corners);
    case OutlineKind::Polyomino:
        return Polyomino(draw, corners);
    case OutlineKind::Spiral:
        return Spiral(draw, corners);
    case OutlineKind::Spiky:
        return Spiky(draw, corners);
    case OutlineKind::Slits:
        return Slits(draw, corners);
    case OutlineKind::Collinear:
        return Collinear(draw, corners);
    case OutlineKind::Cut:
        return Cut(draw, corners);
    case OutlineKind::Alternating:
        return Alternating(draw, corners);
    }
    return {};
}

} // namespace

const char* OutlineKindName(OutlineKind kind)
{
    static const char* const names[kAllOutlineKinds] = {"grown", "polyomino", "spiral",    "spiky",
                                                        "slits", "collinear", "cut",       "alternating"};
    return names[static_cast<int>(kind)];
}

std::vector<Vec2<double>> RandomOutline(OutlineKind kind, std::uint32_t seed, int corners)
{
    corners = std::max(4, corners);
    Draw draw(seed * 7u + static_cast<std::uint32_t>(kind));
    std::vector<V2> out = Draft(kind, draw, corners);
    // Spiky and alternating outlines are star-shaped about a point by
    // construction, so simple, and may be too large to check pair by pair;
    // the others are drawn again until simple.
    const bool star = kind == OutlineKind::Spiky || kind == OutlineKind::Alternating;
    for (int attempt = 0; !star && !IsSimpleOutline(out) && attempt < 100; attempt++)
        out = Draft(kind, draw, corners);
    if (SignedArea(out) < 0)
        std::reverse(out.begin(), out.end());
    return out;
}

double OutlineTol(const std::vector<Vec2<double>>& outline)
{
    return Diagonal(outline) / 10000;
}

bool IsSimpleOutline(const std::vector<Vec2<double>>& outline)
{
    const int n = static_cast<int>(outline.size());
    if (n < 3)
        return false;
    for (int i = 0; i < n; i++)
        if (outline[i] == outline[(i + 1) % n])
            return false;
    for (int i = 0; i < n; i++) {
        const V2& a = outline[i];
        const V2& b = outline[(i + 1) % n];
        for (int k = i + 2; k < n; k++) {
            if ((k + 1) % n == i)
                continue;
            if (SegSegDist(a, b, outline[k], outline[(k + 1) % n]) == 0)
                return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> OutlineInput(OutlineKind kind, std::uint32_t seed, int corners)
{
    const auto c = static_cast<std::uint16_t>(std::max(0, corners - 4));
    return {static_cast<std::uint8_t>(kind),
            static_cast<std::uint8_t>(seed & 0xff),
            static_cast<std::uint8_t>((seed >> 8) & 0xff),
            static_cast<std::uint8_t>((seed >> 16) & 0xff),
            static_cast<std::uint8_t>((seed >> 24) & 0xff),
            static_cast<std::uint8_t>(c & 0xff),
            static_cast<std::uint8_t>((c >> 8) & 0xff)};
}

bool ReadOutlineInput(const std::uint8_t* data, std::size_t size, int most, OutlineDraw& out)
{
    if (size < kOutlineInputSize)
        return false;
    out.kind = static_cast<OutlineKind>(data[0] % kAllOutlineKinds);
    out.seed = static_cast<std::uint32_t>(data[1]) | static_cast<std::uint32_t>(data[2]) << 8 |
               static_cast<std::uint32_t>(data[3]) << 16 | static_cast<std::uint32_t>(data[4]) << 24;
    out.corners = 4 + (data[5] | data[6] << 8) % (std::max(4, most) - 3);
    return true;
}

std::string OutlineName(OutlineKind kind, std::uint32_t seed, int corners)
{
    return std::string(OutlineKindName(kind)) + " seed " + std::to_string(seed) + ", " + std::to_string(corners) +
           " corners";
}

} // namespace orbak_testing

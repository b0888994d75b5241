#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/BridgeGrid.h"

#include <algorithm>
#include <cmath>

namespace {

using Pol2 = Polygon2D<Points<double>, double>;

const Pol2& GridRing(const Polygon2DHoles& h, int ih)
{
    return ih == 0 ? *h.m_outer : h.m_holes->Get(ih - 1);
}

} // namespace

bool BridgeGrid::Build(const Polygon2DHoles& h, int holes)
{
    m_nx = m_ny = 0;
    const int rings = 1 + (h.m_holes == nullptr ? 0 : h.m_holes->Count());
    double lox = HUGE_VAL, loy = HUGE_VAL, hix = -HUGE_VAL, hiy = -HUGE_VAL;
    int count = 0;
    for (int ih = 0; ih < rings; ih++) {
        const DynamicArray<Vec2<double>>& p = GridRing(h, ih).polpntpos2D;
        count += p.Count();
        for (int k = 0; k < p.Count(); k++) {
            const Vec2<double>& v = p.Get(k);
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                return false;
            lox = std::min(lox, v.x);
            hix = std::max(hix, v.x);
            loy = std::min(loy, v.y);
            hiy = std::max(hiy, v.y);
        }
    }
    const double w = hix - lox;
    const double ht = hiy - loy;
    if (count == 0 || !(w > 0) || !(ht > 0) || !std::isfinite(w * ht))
        return false;
    // About one cell per edge, square ones where the box allows.
    const double side = std::sqrt(w * ht / count);
    const double nx = std::clamp(std::ceil(w / side), 1.0, 4096.0);
    const double ny = std::clamp(std::ceil(ht / side), 1.0, 4096.0);
    m_nx = int(nx);
    m_ny = int(ny);
    m_x0 = lox;
    m_y0 = loy;
    m_cw = w / m_nx;
    m_ch = ht / m_ny;
    m_icw = 1 / m_cw;
    m_ich = 1 / m_ch;
    const int cells = m_nx * m_ny;

    // Two passes over the edges' cells: the counts, then the lists.
    m_first.assign(std::size_t(cells) + 1, 0);
    m_edge.resize(std::size_t(count));
    for (int pass = 0; pass < 2; pass++) {
        int number = 0;
        for (int ih = 0; ih < rings; ih++) {
            const DynamicArray<Vec2<double>>& p = GridRing(h, ih).polpntpos2D;
            const int n = p.Count();
            for (int k = 0; k < n; k++, number++) {
                const Vec2<double>& e0 = p.Get(k);
                const int k1 = k + 1 == n ? 0 : k + 1;
                const Vec2<double>& e1 = p.Get(k1);
                if (pass == 0)
                    m_edge[std::size_t(number)] = Edge{e0, e1, Pol2::PolPnt(h, ih, k), Pol2::PolPnt(h, ih, k1)};
                WalkAlong(e0, e1, 0, [&](int c) {
                    if (pass == 0) {
                        m_first[std::size_t(c) + 1]++;
                    } else {
                        const int at = m_first[std::size_t(c)]++;
                        m_edge_no[std::size_t(at)] = number;
                    }
                    return false;
                });
            }
        }
        if (pass == 0) {
            for (int c = 0; c < cells; c++)
                m_first[std::size_t(c) + 1] += m_first[std::size_t(c)];
            m_edge_no.resize(std::size_t(m_first[std::size_t(cells)]));
        } else {
            // The fill moved each start to the next cell's: back one cell.
            for (int c = cells; c > 0; c--)
                m_first[std::size_t(c)] = m_first[std::size_t(c) - 1];
            m_first[0] = 0;
        }
    }
    m_head.assign(std::size_t(cells), -1);
    m_bridge_hole.clear();
    m_bridge_next.clear();
    m_edge_seen.assign(std::size_t(count), 0);
    m_bridge_seen.assign(std::size_t(holes), 0);
    m_query = 0;
    return true;
}

void BridgeGrid::AddBridge(int hole, const Vec2<double>& a, const Vec2<double>& b)
{
    if (!IsBuilt())
        return;
    WalkAlong(a, b, 0, [&](int c) {
        m_bridge_hole.push_back(hole);
        m_bridge_next.push_back(m_head[std::size_t(c)]);
        m_head[std::size_t(c)] = int(m_bridge_hole.size()) - 1;
        return false;
    });
}

void BridgeGrid::NewQuery() const
{
    if (++m_query == 0) {
        std::fill(m_edge_seen.begin(), m_edge_seen.end(), 0u);
        std::fill(m_bridge_seen.begin(), m_bridge_seen.end(), 0u);
        m_query = 1;
    }
}

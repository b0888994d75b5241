#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/BBtreeChildIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the segment a-b meets the box lo..hi grown by pad on every side.
bool SegMeetsBox(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& lo, const Vec3<double>& hi,
                 double pad)
{
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 3; i++) {
        const double l = lo[i] - pad;
        const double h = hi[i] + pad;
        const double d = b[i] - a[i];
        if (d == 0) {
            if (a[i] < l || a[i] > h)
                return false;
            continue;
        }
        double u = (l - a[i]) / d;
        double v = (h - a[i]) / d;
        if (u > v)
            std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

void BBtreeChildIndex::Build(const std::vector<Vec3<double>>& centres, const std::vector<double>& radii)
{
    m_order.clear();
    m_nodes.clear();
    m_scale = 0;
    const int count = int(centres.size());
    if (count < kMinChildren)
        return;
    m_order.resize(std::size_t(count));
    for (int k = 0; k < count; k++) {
        m_order[std::size_t(k)] = k;
        for (int i = 0; i < 3; i++)
            m_scale = std::max(m_scale, std::fabs(centres[std::size_t(k)][i]) + radii[std::size_t(k)]);
    }
    m_nodes.reserve(std::size_t(2 * count / kBucket + 1));
    BuildRange(centres, radii, 0, count);
}

int BBtreeChildIndex::BuildRange(const std::vector<Vec3<double>>& centres, const std::vector<double>& radii,
                                 int begin, int end)
{
    const int at = int(m_nodes.size());
    m_nodes.emplace_back();
    Vec3<double> lo(HUGE_VAL, HUGE_VAL, HUGE_VAL);
    Vec3<double> hi(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
    Vec3<double> clo = lo;
    Vec3<double> chi = hi;
    for (int k = begin; k < end; k++) {
        const Vec3<double>& c = centres[std::size_t(m_order[std::size_t(k)])];
        const double r = radii[std::size_t(m_order[std::size_t(k)])];
        for (int i = 0; i < 3; i++) {
            lo[i] = std::min(lo[i], c[i] - r);
            hi[i] = std::max(hi[i], c[i] + r);
            clo[i] = std::min(clo[i], c[i]);
            chi[i] = std::max(chi[i], c[i]);
        }
    }
    m_nodes[std::size_t(at)].lo = lo;
    m_nodes[std::size_t(at)].hi = hi;
    m_nodes[std::size_t(at)].begin = begin;
    m_nodes[std::size_t(at)].end = end;
    if (end - begin <= kBucket)
        return at;
    // Halves by the median centre along the axis over which the centres spread most.
    int axis = 0;
    for (int i = 1; i < 3; i++)
        if (chi[i] - clo[i] > chi[axis] - clo[axis])
            axis = i;
    const int mid = begin + (end - begin) / 2;
    std::nth_element(m_order.begin() + begin, m_order.begin() + mid, m_order.begin() + end, [&](int p, int q) {
        const double cp = centres[std::size_t(p)][axis];
        const double cq = centres[std::size_t(q)][axis];
        return cp < cq || (cp == cq && p < q);
    });
    BuildRange(centres, radii, begin, mid);
    const int right = BuildRange(centres, radii, mid, end);
    m_nodes[std::size_t(at)].right = right;
    return at;
}

bool BBtreeChildIndex::Near(const Vec3<double>& a, const Vec3<double>& b, double pad, std::vector<int>& out) const
{
    out.clear();
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.z) || !std::isfinite(b.x) ||
        !std::isfinite(b.y) || !std::isfinite(b.z) || !std::isfinite(pad))
        return false;
    // Past the rounding of the distance test that the caller makes, and of
    // the boxes' own sums.
    double size = m_scale;
    for (int i = 0; i < 3; i++)
        size = std::max(size, std::max(std::fabs(a[i]), std::fabs(b[i])));
    const double grown = pad + 1e-9 * (size + std::fabs(pad));
    int stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = m_nodes[std::size_t(stack[--depth])];
        if (!SegMeetsBox(a, b, node.lo, node.hi, grown))
            continue;
        if (node.right < 0) {
            for (int k = node.begin; k < node.end; k++)
                out.push_back(m_order[std::size_t(k)]);
            continue;
        }
        stack[depth++] = node.right;
        stack[depth++] = int(&node - m_nodes.data()) + 1;
    }
    std::sort(out.begin(), out.end());
    return true;
}

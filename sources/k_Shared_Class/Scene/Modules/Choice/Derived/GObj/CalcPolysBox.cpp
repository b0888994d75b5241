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

// The polygon edges of mesh that no other edge of it covers, as lines of out.
void AddOutlineEdges(Curs& out, const Polys& mesh, double tol)
{
    const std::vector<int> rep = CoincidentPnts(mesh, tol);
    const DynamicArray<Pnt<double>>& pnts = mesh.m_pnts.PntsArray();
    std::vector<std::pair<int, int>> corners;
    corners.reserve(static_cast<std::size_t>(4 * mesh.m_pols.Count()));
    std::vector<bool> used(rep.size(), false);
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.PolP(p);
        if (pol == nullptr)
            continue;
        Container<DynamicArray<int>> rings;
        pol->ExtractLoops(rings, false, false);
        for (int r = 0; r < rings.Count(); r++) {
            const DynamicArray<int>& ring = rings.Get(r);
            for (int k = 0; k < ring.Count(); k++) {
                const int a = rep[static_cast<std::size_t>(ring.Get(k))];
                const int b = rep[static_cast<std::size_t>(ring.Get((k + 1) % ring.Count()))];
                used[static_cast<std::size_t>(a)] = true;
                if (a != b)
                    corners.emplace_back(a, b);
            }
        }
    }
    std::vector<std::pair<double, int>> by_x;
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
    const int grow = std::max(1, static_cast<int>(edges.size()));
    for (std::size_t i = 0; i < edges.size(); i++) {
        const auto range = std::equal_range(sorted.begin(), sorted.end(), keys[i]);
        if (range.second - range.first != 1)
            continue;
        out.AddLine(pnts.Get(edges[i].first).m_pos, pnts.Get(edges[i].second).m_pos, -1, grow);
    }
}

} // namespace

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
    object.m_polys.AddPlanarCopies(flat, plane, tol);
    Curs found;
    object.m_curs.CopyCursInPlane(found, BRay<double>(plane.m_o, plane.m_k), tol);
    AddOutlineEdges(found, flat, tol);
    if (flat.m_surfs.Count() > 0) {
        // Only the surfaces' edges are left to add.
        for (int p = 0; p < flat.m_pols.Count(); p++)
            flat.ClearPol(p);
        flat.CompactPols();
        found.AllocFromPolys(flat);
    }
    found.Join(tol);

    EmptyCurs(target.m_curs);
    target.m_curs.AddCursFrom(found);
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

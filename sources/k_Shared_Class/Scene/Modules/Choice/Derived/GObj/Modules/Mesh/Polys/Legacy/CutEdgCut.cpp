// Cutting the touched polygons along their cut edges. Each polygon is cut in
// its own 2D frame: its boundary with the cut points of each edge inserted
// and the cut edges inside it form a small planar graph whose faces are
// traced by always taking the sharpest turn to one side. Faces turning the
// polygon's way become new polygons; the others are closed loops that touch
// nothing (cut loops and the polygon's own holes), holes of the new polygons.
//
// The boundary is the polygon's rings, not its joined loop: the bridges that
// join its holes to its outline are no part of the face. Whichever bridges a
// face came with (a mesh read back from triangles has arbitrary ones), a cut
// across or along one then gives the same pieces, and the new polygons join
// their holes afresh.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <limits>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CutEdg.h"
#include "_KTL_/Geometry/PntT.h"

namespace {

template <class T, int A, int B>
void ResetRow(DynamicArray2D<T, A, B>& rows, int r)
{
    if (r < rows.count_mem)
        rows.Reset(r);
}

template <class T, int A, int B>
int RowLen(const DynamicArray2D<T, A, B>& rows, int r)
{
    return r < rows.count_mem ? rows.countII[r] : 0;
}

// The per-polygon graph: directed edges and each point's outgoing ones.
struct CutGraph {
    DynamicArray<int> from;
    DynamicArray<int> to;
    DynamicArray2D<int, 1, 16> out;
    DynamicArray<bool> used;

    bool Has(int a, int b) const
    {
        for (int k = 0; k < RowLen(out, a); k++)
            if (to.Get(*out.GetItemP(a, k)) == b)
                return true;
        return false;
    }
    void Add(int a, int b)
    {
        out.AddItem(a, from.Count());
        from.AddItemToArray(a, 16);
        to.AddItemToArray(b, 16);
        used.AddItemToArray(false, 16);
    }
    void Clear()
    {
        from.Reset();
        to.Reset();
        used.Reset();
    }
};

// Which edges of the loop are bridges: run the other way by another edge.
void MarkBridges(const Pol& pol, std::vector<char>& bridge)
{
    const int n = pol.Count();
    bridge.assign(std::size_t(n), 0);
    std::vector<std::pair<std::pair<int, int>, int>> edges;
    edges.reserve(std::size_t(n));
    for (int k = 0; k < n; k++)
        edges.push_back({{pol.PntI(k), pol.PntI((k + 1) % n)}, k});
    std::sort(edges.begin(), edges.end());
    for (int k = 0; k < n; k++) {
        const std::pair<int, int> back{pol.PntI((k + 1) % n), pol.PntI(k)};
        const auto it = std::lower_bound(edges.begin(), edges.end(), std::pair{back, -1});
        if (it != edges.end() && it->first == back && back.first != back.second)
            bridge[std::size_t(k)] = 1;
    }
}

}  // namespace

bool CutEdg::CutPolsByEdges(Polys& out, DynamicArray<int>& list, bool orient, double tol) const
{
    bool joined = true;
    const int npnts = MeshPntCount();
    const int ncut = cutpnt.Count();
    const int npols = m_pols.Count();
    DynamicArray<Pnt<double>>& opnts = out.m_pnts.PntsArrayM();
    const DynamicArray<Pnt<double>>& spnts = m_pnts.PntsArray();
    opnts.AddArrayToArray(spnts.m_array, spnts.Count(), spnts.Count());
    for (int c = npnts; c < ncut; c++) {
        Pnt<double> p;
        p.AllocNew(cutpnt.Get(c));
        opnts.AddItemToArray(p, ncut - npnts);
    }
    UVMaps::AddPolyMaps(out.m_uvmaps, m_uvmaps, out.m_pols.Count());

    DynamicArray<Vec2<double>> pos2D;
    DynamicArray<int> mark;
    pos2D.AllocArray(ncut);
    mark.AllocArray(ncut);
    for (int c = 0; c < ncut; c++)
        mark.GetM(c) = -1;
    UVMapsOut uv;
    for (int m = 0; m < m_uvmaps.Count(); m++)
        uv.AddNew(4).AllocArray(ncut);
    DynamicArray<int> ring;
    // The loop edge each ring entry starts, and whether that edge is a bridge.
    std::vector<int> ringedge;
    std::vector<char> bridge;
    DynamicArray2D<int, 1, 2> ringpos;
    DynamicArray2D<PntT<double>, 1, 16> peredge;
    CutGraph graph;
    // Rows by point, for every point at once: grown a row past each point
    // met, the tables were copied once per polygon of a face of many holes.
    graph.out.AllocRows(ncut);
    ringpos.AllocRows(ncut);
    DynamicArray<int> newpols;
    Container<DynamicArray<int>> loops;
    // The points that a face besides the new polygons of one polygon holds
    // too: corners of two polygons, points on an edge that two polygons
    // share, ends of cut edges (the other mesh's pieces hold those). A
    // spike's tip among them stays, since the neighbours keep it.
    DynamicArray<bool> shared;
    if (orient) {
        shared.AllocArray(ncut);
        for (int c = 0; c < ncut; c++) {
            bool s = RowLen(pntedg, c) > 0 || RowLen(pntpos, c) > 1;
            if (!s && c < npnts && poltop.IsTopoPntPolI())
                s = poltop.PntPolI(c).Count() > 1;
            shared.GetM(c) = s;
        }
    }

    for (int j = 0; j < npols; j++) {
        const Pol& pol = m_pols.Get(j);
        const int n = pol.Count();
        if (!polcut.Get(j) || n <= 2)
            continue;
        ASRT(pol.m_pol2D.IsObj());
        const Pol::Pol2D& p2 = *pol.m_pol2D;
        ASRT(p2.orientbool);
        list.AddItemToArray(j, npols);
        auto prepare = [&](int p) {
            mark.GetM(p) = j;
            ResetRow(graph.out, p);
            ResetRow(ringpos, p);
        };
        auto project = [&](int p) {
            const Vec3<double> d = cutpnt.Get(p) - p2.m_cs.m_o;
            pos2D.GetM(p) = Vec2<double>(p2.m_cs.m_i.Dot(d), p2.m_cs.m_j.Dot(d));
        };
        graph.Clear();
        for (int k = 0; k < n; k++) {
            const int p = pol.PntI(k);
            pos2D.GetM(p) = p2.polpntpos2D.Get(k);
            UVMaps::EvalPnt(m_uvmaps, uv, p, j, k);
            prepare(p);
            ResetRow(peredge, k);
        }
        for (int k = 0; k < RowLen(poledgpnt, j); k++) {
            const int c = *poledgpnt.GetItemP(j, k);
            project(c);
            prepare(c);
            for (int r = 0; r < RowLen(pntpos, c); r++) {
                const st_POLEDGPARAM at = *pntpos.GetItemP(c, r);
                if (at.pol != j || at.edg == -1)
                    continue;
                peredge.AddItem(at.edg, PntT<double>{c, at.param});
                UVMaps::EvalOnPolEdg(m_uvmaps, uv, c, j, at.edg, at.param);
            }
        }
        for (int k = 0; k < RowLen(polinpnt, j); k++) {
            const int c = *polinpnt.GetItemP(j, k);
            project(c);
            UVMaps::EvalInsidePol(m_uvmaps, uv, c, j, p2.polpntpos2D, pos2D.Get(c));
            prepare(c);
        }

        // The ring; each point's row holds its positions there (a corner
        // where a bridge meets the outline or a hole has more than one).
        MarkBridges(pol, bridge);
        ring.Reset();
        ringedge.clear();
        for (int k = 0; k < n; k++) {
            const int v = pol.PntI(k);
            ringpos.AddItem(v, ring.Count());
            ring.AddItemToArray(v, 2 * n);
            ringedge.push_back(k);
            const int m = RowLen(peredge, k);
            if (m > 0)
                SortPntT(peredge.ArrayP(k), m);
            for (int i = 0; i < m; i++) {
                const int c = peredge.GetItemP(k, i)->m_index;
                ringpos.AddItem(c, ring.Count());
                ring.AddItemToArray(c, 2 * n);
                ringedge.push_back(k);
            }
        }
        const int nr = ring.Count();
        // The ring step from entry r to the next lies on the boundary, not on a bridge.
        auto on_boundary = [&](int r) { return bridge[std::size_t(ringedge[std::size_t(r)])] == 0; };
        auto other_end = [&](const EDGPNTI& e) { return (e.pnti == 0 ? edgpnt1 : edgpnt0).Get(e.edg); };
        for (int r = 0; r < nr; r++) {
            const int a = ring.Get(r);
            if (on_boundary(r))
                graph.Add(a, ring.Get((r + 1) % nr));
            for (int k = 0; k < RowLen(pntedg, a); k++) {
                const int b = other_end(*pntedg.GetItemP(a, k));
                if (mark.Get(b) != j)
                    continue;
                // A cut edge along the boundary adds nothing; one along a
                // bridge is a cut like any other.
                bool along = false;
                for (int i = 0; i < RowLen(ringpos, a) && !along; i++) {
                    const int q = *ringpos.GetItemP(a, i);
                    const int qp = (q + nr - 1) % nr;
                    along = (ring.Get((q + 1) % nr) == b && on_boundary(q)) || (ring.Get(qp) == b && on_boundary(qp));
                }
                if (!along && !graph.Has(a, b))
                    graph.Add(a, b);
            }
        }
        for (int k = 0; k < RowLen(polinpnt, j); k++) {
            const int c = *polinpnt.GetItemP(j, k);
            for (int i = 0; i < RowLen(pntedg, c); i++) {
                const int b = other_end(*pntedg.GetItemP(c, i));
                if (mark.Get(b) == j && !graph.Has(c, b))
                    graph.Add(c, b);
            }
        }

        // Faces.
        const bool ccw = p2.Orient();
        constexpr double pi = std::numbers::pi;
        newpols.Reset();
        loops.DeleteItems();
        DynamicArray<int> face;
        for (int g0 = 0; g0 < graph.from.Count(); g0++) {
            if (graph.used.Get(g0))
                continue;
            face.Reset();
            face.AddItemToArray(graph.from.Get(g0), 16);
            graph.used.GetM(g0) = true;
            int cur = g0;
            double sum = 0;
            for (;;) {
                const int J = graph.to.Get(cur);
                const Vec2<double> K = pos2D.Get(graph.from.Get(cur)) - pos2D.Get(J);
                int best = -1;
                double beste = -std::numeric_limits<double>::max();
                for (int k = 0; k < RowLen(graph.out, J); k++) {
                    const int g = *graph.out.GetItemP(J, k);
                    if (graph.used.Get(g) && g != g0)
                        continue;
                    const Vec2<double> N = pos2D.Get(graph.to.Get(g)) - pos2D.Get(J);
                    const double l = K.Length() * N.Length();
                    double a = -1;
                    if (l != 0) {
                        double q = K.Dot(N) / l;
                        q = q < -1 ? -1 : (q > 1 ? 1 : q);
                        a = std::acos(q);
                    }
                    const double c = K.x * N.y - K.y * N.x;
                    const double e = ccw ? (c < 0 ? 2 * pi - a : a) - pi : (c > 0 ? 2 * pi - a : a) - pi;
                    if (e > beste) {
                        beste = e;
                        best = g;
                    }
                }
                if (best == -1 || best == g0)
                    break;
                face.AddItemToArray(graph.from.Get(best), 16);
                graph.used.GetM(best) = true;
                sum += beste;
                cur = best;
            }
            if (sum > 0 && face.Count() >= 3) {
                if (out.AddPolFromIndexes(face, npols)) {
                    newpols.AddItemToArray(out.m_pols.LastI(), 16);
                    out.m_pols.GetM(out.m_pols.LastI()).CopyAttrs(pol);
                }
            } else if (sum <= 0 && face.Count() >= 2) {
                loops.AddNew(4).AddArrayToArray(face.m_array, face.Count(), face.Count());
            }
        }
        joined = out.AddPolygon2D(newpols, loops, false, p2.m_cs, tol) && joined;
        for (int k = 0; k < newpols.Count(); k++)
            UVMaps::AddUVPol_pntUVext(out.m_uvmaps, uv, out.m_pols.Get(newpols.Get(k)).m_polpnt, npols, j, m_uvmaps);
        if (orient) {
            // The pieces face as their polygon does, which its frame from the
            // first corners does not show at a reflex one.
            Vec3<double> facing = p2.m_cs.m_k;
            TurnToLoopArea(m_pnts, pol.m_polpnt, facing);
            for (int k = 0; k < newpols.Count(); k++) {
                out.RemovePolSpikes(newpols.Get(k), tol, &shared);
                out.OrientPolToDir(newpols.Get(k), facing);
            }
        }
    }
    return joined;
}

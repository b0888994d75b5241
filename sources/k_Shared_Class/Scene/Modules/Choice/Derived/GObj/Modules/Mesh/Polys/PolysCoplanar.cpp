// The coplanar merge: grouping of edge neighbours by the angle of their
// normals, the outline of each group spliced from its members' loops, and the
// removal of points that only continue a straight edge.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/InterpolateSegFnc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

// Replaces polygon polI's entry in every map that has a non-empty one by the
// entries at the listed positions.
void RepositionArrayFnc(MeshUVMaps& maps, int polI, const DynamicArray<int>& positions)
{
    if (polI < 0)
        return;
    for (int m = 0; m < maps.Count(); m++) {
        MeshUVMap& map = maps.GetM(m);
        if (polI >= map.m_pols.Count())
            continue;
        DynamicArray<int>& e = map.m_pols.GetM(polI);
        if (e.IsEmpty())
            continue;
        e.m_array = ::RepositionArrayFnc(e.m_array, e.m_count, e.m_count_mem, positions.m_array, positions.Count());
    }
}

// The outline of one group, spliced from its members' loops along the edges
// they share. The loop is a ring of nodes so that a splice costs only the
// spliced member's points; after each splice the back-tracking runs it made
// at its two ends are cut off (the loop was clean before it).
class GroupOutline {
public:
    GroupOutline(const Polys& mesh, const DynamicArray<int>& labels, DynamicArray<char>& spliced)
        : m_mesh(mesh), m_labels(labels), m_spliced(spliced)
    {
    }

    void Trace(const DynamicArray<int>& members, DynamicArray<int>& out)
    {
        m_pnt.Reset();
        m_next.Reset();
        m_prev.Reset();
        m_alive.Reset();
        m_todo.Reset();
        const int first = members.Get(0);
        m_group = m_labels.Get(first);
        const DynamicArray<int>& loop = m_mesh.m_pols.Get(first).m_polpnt;
        const int n = loop.Count();
        for (int k = 0; k < n; k++) {
            NewNode(loop.Get(k));
            m_todo.AddItemToArray(k, n);
        }
        for (int k = 0; k < n; k++) {
            m_next.GetM(k) = (k + 1) % n;
            m_prev.GetM(k) = (k + n - 1) % n;
        }
        m_spliced.GetM(first) = 1;
        m_live = n;
        while (m_todo.Count() > 0 && m_live > 2) {
            const int node = m_todo.Last();
            m_todo.DeleteLast();
            if (m_alive.Get(node) != 0)
                SpliceAt(node);
        }
        for (int k = 0; k < members.Count(); k++)
            m_spliced.GetM(members.Get(k)) = 0;
        out.Reset();
        if (m_live <= 2)
            return;
        int start = 0;
        while (m_alive.Get(start) == 0)
            start++;
        int node = start;
        do {
            out.AddItemToArray(m_pnt.Get(node), m_live);
            node = m_next.Get(node);
        } while (node != start);
        TriangulatePolygon(nullptr, out);
    }

private:
    int NewNode(int pntI)
    {
        const int grow = m_pnt.Count() > 16 ? m_pnt.Count() : 16;
        m_pnt.AddItemToArray(pntI, grow);
        m_next.AddItemToArray(-1, grow);
        m_prev.AddItemToArray(-1, grow);
        m_alive.AddItemToArray(1, grow);
        return m_pnt.LastI();
    }

    void Unlink(int node)
    {
        m_next.GetM(m_prev.Get(node)) = m_next.Get(node);
        m_prev.GetM(m_next.Get(node)) = m_prev.Get(node);
        m_alive.GetM(node) = 0;
        m_live--;
    }

    // Splices in the member not yet spliced that shares the edge from node to
    // its successor, running it either way.
    void SpliceAt(int node)
    {
        const int a = m_pnt.Get(node);
        const int after = m_next.Get(node);
        const int b = m_pnt.Get(after);
        const DynamicArray<PPI>& incid = m_mesh.poltop.PntPolI(a);
        for (int k = 0; k < incid.Count(); k++) {
            const PPI& rec = incid.Get(k);
            if (m_labels.Get(rec.m_polI) != m_group || m_spliced.Get(rec.m_polI) != 0)
                continue;
            const DynamicArray<int>& q = m_mesh.m_pols.Get(rec.m_polI).m_polpnt;
            const int n = q.Count();
            int step = 0;
            if (q.Get((rec.m_pntI + n - 1) % n) == b)
                step = 1;
            else if (q.Get((rec.m_pntI + 1) % n) == b)
                step = n - 1;
            else
                continue;
            m_spliced.GetM(rec.m_polI) = 1;
            // From a the other way round q to just before b.
            int prev = node;
            for (int i = 1; i < n - 1; i++) {
                const int nodeI = NewNode(q.Get((rec.m_pntI + i * step) % n));
                m_prev.GetM(nodeI) = prev;
                m_next.GetM(prev) = nodeI;
                prev = nodeI;
                m_live++;
            }
            m_next.GetM(prev) = after;
            m_prev.GetM(after) = prev;
            CleanAround(after);
            CleanAround(node);
            // The new edges, and the one from node again.
            for (int nodeI = m_pnt.Count() - (n - 2); nodeI < m_pnt.Count(); nodeI++)
                if (m_alive.Get(nodeI) != 0)
                    m_todo.AddItemToArray(nodeI, n);
            if (m_alive.Get(node) != 0)
                m_todo.AddItemToArray(node, n);
            else if (m_live > 0)
                m_todo.AddItemToArray(m_prev.Get(node), n);
            return;
        }
    }

    // Removes repeats and spike tips at node, walking back as they fold.
    void CleanAround(int node)
    {
        while (m_live > 2 && m_alive.Get(node) != 0) {
            const int next = m_next.Get(node);
            const int prev = m_prev.Get(node);
            if (m_pnt.Get(next) == m_pnt.Get(node)) {
                Unlink(next);
                continue;
            }
            if (m_pnt.Get(prev) == m_pnt.Get(next)) {
                // prev, node, next walks out and back: node and next go.
                Unlink(node);
                Unlink(next);
                node = prev;
                // The edge from prev is new: look at it again.
                m_todo.AddItemToArray(prev, 16);
                continue;
            }
            if (m_pnt.Get(prev) == m_pnt.Get(node)) {
                Unlink(node);
                node = prev;
                continue;
            }
            break;
        }
        // Its outgoing edge may be new.
        if (m_alive.Get(node) != 0)
            m_todo.AddItemToArray(node, 16);
    }

    const Polys& m_mesh;
    const DynamicArray<int>& m_labels;
    DynamicArray<char>& m_spliced;
    int m_group = -1;
    int m_live = 0;
    DynamicArray<int> m_pnt;
    DynamicArray<int> m_next;
    DynamicArray<int> m_prev;
    DynamicArray<char> m_alive;
    DynamicArray<int> m_todo;
};

// The grouping, outlines and clean-up of one call.
class CoplanarMerge {
public:
    CoplanarMerge(Polys& src, Polys& result, DynamicArray<int>& replaced, double tol,
                  double dist = std::numeric_limits<double>::infinity(), const Polys* sources = nullptr)
        : m_src(src), m_result(result), m_replaced(replaced), m_tol(tol), m_dist(dist), m_sources(sources)
    {
    }

    void Run(bool cleanPoints, bool merge)
    {
        const int polcount = m_src.m_pols.Count();
        m_labels.ReAllocArray(polcount);
        for (int p = 0; p < polcount; p++)
            m_labels.GetM(p) = -1;
        if (!m_src.poltop.IsTopoPntPolI()) {
            m_src.poltop.FreePntPolI();
            m_src.poltop.AllocPntPolI();
        }
        if (!(merge && m_normals_ready)) {
            m_normals.ReAllocArray(polcount);
            for (int p = 0; p < polcount; p++)
                m_normals.GetM(p) = Vec3<double>();
        }
        if (merge) {
            // Normals the check found, all there and none zero, leave nothing to clear.
            if (!m_normals_ready)
                CalcNormals();
            Group();
        } else {
            // Without grouping the clean-up still orients its copies by them.
            for (int p = 0; p < polcount; p++)
                if (m_src.m_pols.GetP(p) != nullptr)
                    m_src.CalcPolFacing(p, m_normals.GetM(p));
        }
        CopyPnts();
        SetUpUV();
        GroupOutline outline(m_src, m_labels, m_spliced);
        m_spliced.ReAllocArray(polcount);
        for (int p = 0; p < polcount; p++)
            m_spliced.GetM(p) = 0;
        for (int g = 0; g < m_groups.Count(); g++) {
            const DynamicArray<int>& members = m_groups.Get(g);
            if (members.Count() < 2)
                continue;
            for (int k = 0; k < members.Count(); k++)
                m_replaced.AddItemToArray(members.Get(k), polcount);
            AddMergedPol(outline, members);
        }
        if (cleanPoints)
            CleanPoints();
    }

    // True when a run that groups would leave the source as it is and add
    // nothing: every slot holds a polygon with a normal, no two polygons
    // sharing a point lie within the tolerance in one merge class (edge
    // neighbours share two), and with the clean-up no polygon loses a corner.
    // Cheaper than the run: no incidence lists and no result.
    bool ChangesNothing(bool cleanPoints)
    {
        const int polcount = m_src.m_pols.Count();
        const int pntcount = m_src.m_pnts.Count();
        m_normals.ReAllocArray(polcount);
        // The polygons at each point, by point: a count, then a fill.
        std::vector<int> first(static_cast<std::size_t>(pntcount) + 1, 0);
        for (int p = 0; p < polcount; p++) {
            const Pol* pol = m_src.m_pols.GetP(p);
            if (pol == nullptr)
                return false;
            Vec3<double>& n = m_normals.GetM(p);
            m_src.CalcPolFacing(p, n);
            if (n.x == 0 && n.y == 0 && n.z == 0)
                return false;
            for (int c = 0; c < pol->Count(); c++) {
                const int pnt = pol->PntI(c);
                if (pnt < 0 || pnt >= pntcount)
                    return false;
                first[static_cast<std::size_t>(pnt) + 1]++;
            }
        }
        // The run may take these normals: every slot has one, none is zero.
        m_normals_ready = true;
        for (int i = 0; i < pntcount; i++)
            first[static_cast<std::size_t>(i) + 1] += first[static_cast<std::size_t>(i)];
        std::vector<int> at(first.begin(), first.end() - 1);
        std::vector<int> pols(static_cast<std::size_t>(first.back()));
        for (int p = 0; p < polcount; p++) {
            const Pol& pol = m_src.m_pols.Get(p);
            for (int c = 0; c < pol.Count(); c++)
                pols[static_cast<std::size_t>(at[static_cast<std::size_t>(pol.PntI(c))]++)] = p;
        }
        for (int i = 0; i < pntcount; i++)
            for (int a = first[static_cast<std::size_t>(i)]; a < first[static_cast<std::size_t>(i) + 1]; a++)
                for (int b = a + 1; b < first[static_cast<std::size_t>(i) + 1]; b++) {
                    const int d = pols[static_cast<std::size_t>(a)];
                    const int q = pols[static_cast<std::size_t>(b)];
                    if (d == q || !SameMergeClass(m_src.m_pols.Get(d), m_src.m_pols.Get(q)))
                        continue;
                    if (FarApart(m_normals.Get(d), m_normals.Get(q)))
                        continue;
                    if (CalcVecAngle<double>(m_normals.Get(d), m_normals.Get(q)) < m_tol)
                        return false;
                }
        if (!cleanPoints)
            return true;
        m_removable.ReAllocArray(pntcount);
        for (int p = 0; p < pntcount; p++)
            m_removable.GetM(p) = 1;
        MarkShared();
        std::vector<const Pol*> all;
        for (int s = 0; s < polcount; s++)
            all.push_back(&m_src.m_pols.Get(s));
        MarkJunctions(all, pntcount);
        for (const Pol* pol : all)
            MarkCorners(*pol);
        DynamicArray<int> kept;
        for (int s = 0; s < polcount; s++)
            if (KeptPositions(m_src.m_pols.Get(s), kept))
                return false;
        return true;
    }

private:
    // Normals more than 60 degrees apart, told without the arc cosine; only
    // where the tolerance is below one radian.
    bool FarApart(const Vec3<double>& a, const Vec3<double>& b) const
    {
        if (!(m_tol < 1))
            return false;
        const double d = a.Dot(b);
        return d <= 0 || 4 * d * d <= a.Dot(a) * b.Dot(b);
    }

    void CalcNormals()
    {
        for (int p = 0; p < m_src.m_pols.Count(); p++) {
            // Every slot must hold a polygon: an empty one stops here.
            m_src.m_pols.Get(p);
            Vec3<double>& n = m_normals.GetM(p);
            m_src.CalcPolFacing(p, n);
            if (n.x == 0 && n.y == 0 && n.z == 0) {
                m_src.poltop.RemovePol(p);
                m_src.ClearPol(p);
            }
        }
    }

    int GroupSize(int p) const
    {
        const int g = m_labels.Get(p);
        return g < 0 ? 0 : m_groups.Get(g).Count();
    }

    int NewGroup()
    {
        // Rows are kept once made: an emptied group leaves an empty row.
        if (m_groupcount == m_groups.Count())
            m_groups.AddNew(2);
        return m_groupcount++;
    }

    bool SameMergeClass(const Pol& a, const Pol& b) const
    {
        const Elements* sink = m_src.ex_elems;
        if (sink == nullptr || a.Attr1 == -1 || b.Attr1 == -1)
            return true;
        return sink->ElemFlag(a.Attr1) == sink->ElemFlag(b.Attr1);
    }

    void Group()
    {
        DynamicArray<int> incid;
        for (int d = 0; d < m_src.m_pols.Count(); d++) {
            const Pol* pol = m_src.m_pols.GetP(d);
            if (pol == nullptr)
                continue;
            if (m_labels.Get(d) == -1) {
                const int g = NewGroup();
                m_labels.GetM(d) = g;
                m_groups.GetM(g).AddItemToArray(d, 2);
            }
            int g = m_labels.Get(d);
            for (int f = 0; f < pol->Count(); f++) {
                incid.Reset();
                m_src.poltop.EdgIncidPolys(PPI{d, f}, incid);
                for (int k = 0; k < incid.Count(); k++) {
                    const int q = incid.Get(k);
                    const Pol* other = m_src.m_pols.GetP(q);
                    if (other == nullptr || m_labels.Get(q) == g || !SameMergeClass(*pol, *other))
                        continue;
                    const double angle = CalcVecAngle<double>(m_normals.Get(d), m_normals.Get(q));
                    if (!(angle < m_tol))
                        continue;
                    const int h = m_labels.Get(q);
                    if (h == -1 ? !OnPlaneOf(g, q) : !GroupOnPlaneOf(h, g))
                        continue;
                    if (h == -1) {
                        m_labels.GetM(q) = g;
                        m_groups.GetM(g).AddItemToArray(q, 2);
                        continue;
                    }
                    DynamicArray<int>& from = m_groups.GetM(g);
                    DynamicArray<int>& to = m_groups.GetM(h);
                    for (int i = 0; i < from.Count(); i++) {
                        m_labels.GetM(from.Get(i)) = h;
                        to.AddItemToArray(from.Get(i), from.Count());
                    }
                    from.Reset();
                    if (g == m_groupcount - 1)
                        m_groupcount--;
                    g = h;
                }
            }
        }
        // Rows beyond the count are empty.
        while (m_groups.Count() > m_groupcount)
            m_groups.DeleteLast();
    }

    // Whether every point of polygon p lies within limit of the plane of
    // polygon r.
    bool PolOnPlaneOf(int r, int p, double limit) const
    {
        Vec3<double> n = m_normals.Get(r);
        const double len = n.Length();
        if (!(len > 0))
            return false;
        n = n * (1 / len);
        const Vec3<double>& at = m_src.m_pols.Get(r).PntPos(0);
        const Pol& pol = m_src.m_pols.Get(p);
        for (int c = 0; c < pol.Count(); c++)
            if (std::fabs(n.Dot(pol.PntPos(c) - at)) > limit)
                return false;
        return true;
    }

    // Whether polygon p and every member of group g lie on one plane, each
    // pair as PairOnPlane takes it. Against every member: a
    // small piece near the plane of a large face is no piece of it when the
    // face runs off its plane, and which of them came first must not decide.
    bool OnPlaneOf(int g, int p) const
    {
        if (!(m_dist < std::numeric_limits<double>::infinity()))
            return true;
        const DynamicArray<int>& members = m_groups.Get(g);
        for (int k = 0; k < members.Count(); k++)
            if (!PairOnPlane(members.Get(k), p))
                return false;
        return true;
    }

    // Whether polygons a and b lie within the distance limit of each other's
    // planes, or were cut from one source polygon and lie within it of its
    // plane. A narrow piece's plane turns by how far the cut's welding moved
    // its points over its width: measured along a long neighbour, two pieces
    // of one face split along an edge the weld put on it stand apart, and
    // that edge stays between them, four faces on it.
    bool PairOnPlane(int a, int b) const
    {
        if (PolOnPlaneOf(a, b, m_dist) && PolOnPlaneOf(b, a, m_dist))
            return true;
        return OnOwnSource(a, b);
    }

    // Whether every point of polygon p lies within the distance limit of the
    // plane of source polygon s, which is flat: the weld's rounding tilts a
    // narrow piece, not its source.
    bool OnPlaneOfSource(int s, int p) const
    {
        const Pol& src = m_sources->m_pols.Get(s);
        Vec3<double> n;
        if (!CalcLoopFacing(src.Pnts(), src.m_polpnt, n) || !(n.Length() > 0))
            return false;
        n = n * (1 / n.Length());
        const Vec3<double>& at = src.PntPos(0);
        const Pol& pol = m_src.m_pols.Get(p);
        for (int c = 0; c < pol.Count(); c++)
            if (std::fabs(n.Dot(pol.PntPos(c) - at)) > m_dist)
                return false;
        return true;
    }

    // Whether a and b were cut from one source polygon and both lie on its
    // plane.
    bool OnOwnSource(int a, int b) const
    {
        const int s = m_src.m_pols.Get(a).m_source;
        if (m_sources == nullptr || s < 0 || s != m_src.m_pols.Get(b).m_source || s >= m_sources->m_pols.Count() ||
            m_sources->m_pols.GetP(s) == nullptr)
            return false;
        return OnPlaneOfSource(s, a) && OnPlaneOfSource(s, b);
    }

    bool GroupOnPlaneOf(int h, int g) const
    {
        const DynamicArray<int>& members = m_groups.Get(g);
        for (int k = 0; k < members.Count(); k++)
            if (!OnPlaneOf(h, members.Get(k)))
                return false;
        return true;
    }

    void CopyPnts()
    {
        const DynamicArray<Pnt<double>>& sp = m_src.m_pnts.PntsArray();
        m_result.m_pnts.PntsArrayM().AddArrayToArray(sp.m_array, sp.Count(), sp.CountMem());
    }

    void SetUpUV()
    {
        const int pntcount = m_src.m_pnts.Count();
        for (int m = 0; m < m_src.m_uvmaps.Count(); m++) {
            DynamicArray<Vec2<double>>& scratch = m_uvscratch.AddNew(m_src.m_uvmaps.Count());
            // A point whose member has no coordinates in a map reads (0, 0),
            // the value of a corner without a coordinate.
            scratch.ReAllocArray(pntcount);
            for (int p = 0; p < pntcount; p++)
                scratch.GetM(p) = Vec2<double>(0, 0);
        }
        UVMaps::AddPolyMaps(m_result.m_uvmaps, m_src.m_uvmaps, m_result.m_pols.Count());
    }

    void AddMergedPol(GroupOutline& outline, const DynamicArray<int>& members)
    {
        outline.Trace(members, m_loop);
        if (!m_result.AddPolFromIndexes(m_loop, m_src.m_pols.Count()))
            return;
        const int newI = m_result.m_pols.LastI();
        const int first = members.Get(0);
        const int g = m_labels.Get(first);
        // Member order decides which member's corner gives a point its UV.
        m_rank.ReAllocArray(m_src.m_pols.Count());
        for (int k = 0; k < members.Count(); k++)
            m_rank.GetM(members.Get(k)) = k;
        const Pol& made = m_result.m_pols.Get(newI);
        for (int c = 0; c < made.Count(); c++) {
            const int p = made.PntI(c);
            const DynamicArray<PPI>& incid = m_src.poltop.PntPolI(p);
            int best = -1;
            for (int k = 0; k < incid.Count(); k++) {
                const PPI& rec = incid.Get(k);
                if (m_labels.Get(rec.m_polI) != g)
                    continue;
                if (best == -1 || m_rank.Get(rec.m_polI) < m_rank.Get(incid.Get(best).m_polI) ||
                    (rec.m_polI == incid.Get(best).m_polI && rec.m_pntI < incid.Get(best).m_pntI))
                    best = k;
            }
            if (best != -1)
                UVMaps::EvalPnt(m_src.m_uvmaps, m_uvscratch, p, incid.Get(best).m_polI, incid.Get(best).m_pntI);
        }
        AddUVFromScratch(newI, first);
        const Pol& src = m_src.m_pols.Get(first);
        m_result.m_pols.GetM(newI).CopyAttrs(src);
        m_result.OrientPolToDir(newI, m_normals.Get(first));
    }

    // Every result map gets an entry for polygon newI: one new coordinate per
    // corner from the scratch where source polygon srcI has coordinates in
    // that map, else an empty one.
    void AddUVFromScratch(int newI, int srcI)
    {
        const Pol& made = m_result.m_pols.Get(newI);
        for (int m = 0; m < m_src.m_uvmaps.Count(); m++) {
            const MeshUVMap& from = m_src.m_uvmaps.Get(m);
            MeshUVMap& to = m_result.m_uvmaps.GetM(m);
            DynamicArray<int>& e = to.m_pols.AddNew(m_src.m_pols.Count());
            if (srcI >= from.m_pols.Count() || from.m_pols.GetP(srcI) == nullptr || from.m_pols.Get(srcI).IsEmpty())
                continue;
            e.ReAllocArrayMem(made.Count());
            for (int c = 0; c < made.Count(); c++) {
                e.AddFastToArray(to.m_uv.Count());
                to.m_uv.AddItemToArray(m_uvscratch.Get(m).Get(made.PntI(c)), made.Count());
            }
        }
    }

    void CleanPoints()
    {
        const int pntcount = m_src.m_pnts.Count();
        m_removable.ReAllocArray(pntcount);
        for (int p = 0; p < pntcount; p++)
            m_removable.GetM(p) = 1;
        MarkShared();
        std::vector<const Pol*> pols;
        for (int i = 0; i < m_result.m_pols.Count(); i++)
            pols.push_back(m_result.m_pols.GetP(i));
        for (int s = 0; s < m_src.m_pols.Count(); s++)
            if (const Pol* pol = m_src.m_pols.GetP(s); pol != nullptr && GroupSize(s) <= 1)
                pols.push_back(pol);
        MarkJunctions(pols, pntcount);
        for (const Pol* pol : pols)
            MarkCorners(*pol);
        DynamicArray<int> kept;
        const int merged = m_result.m_pols.Count();
        for (int i = 0; i < merged; i++) {
            if (!KeptPositions(m_result.m_pols.Get(i), kept))
                continue;
            Pol& pol = m_result.m_pols.GetM(i);
            const int a1 = pol.Attr1, a2 = pol.Attr2, a3 = pol.Attr3, a4 = pol.Attr4;
            Vec3<double> normal;
            m_result.CalcPolFacing(i, normal);
            DynamicArray<int> pnts;
            for (int k = 0; k < kept.Count(); k++)
                pnts.AddItemToArray(pol.PntI(kept.Get(k)), kept.Count());
            pol.m_polpnt.ResetMemArray();
            pol.Free2d();
            pol.SetAttrs(-1, -1, -1, -1);
            pol.AllocPol(pnts);
            RepositionArrayFnc(m_result.m_uvmaps, i, kept);
            pol.SetAttrs(a1, a2, a3, a4);
            m_result.OrientPolToDir(i, normal);
        }
        const int polcount = m_src.m_pols.Count();
        DynamicArray<int> one;
        one.AddItemToArray(0, 1);
        for (int s = 0; s < polcount; s++) {
            const Pol* pol = m_src.m_pols.GetP(s);
            if (pol == nullptr || GroupSize(s) > 1 || !KeptPositions(*pol, kept))
                continue;
            DynamicArray<int> pnts;
            for (int k = 0; k < kept.Count(); k++)
                pnts.AddItemToArray(pol->PntI(kept.Get(k)), kept.Count());
            m_result.AddPolFromIndexes(pnts, polcount);
            const int newI = m_result.m_pols.LastI();
            one.GetM(0) = s;
            for (int m = 0; m < m_src.m_uvmaps.Count(); m++) {
                const MeshUVMap& from = m_src.m_uvmaps.Get(m);
                // A map may end before this polygon: an entry without coordinates.
                if (s < from.m_pols.Count())
                    m_result.m_uvmaps.GetM(m).AddUvPolysExt(from, one);
                else
                    m_result.m_uvmaps.GetM(m).m_pols.AddNew(polcount);
            }
            RepositionArrayFnc(m_result.m_uvmaps, newI, kept);
            m_result.m_pols.GetM(newI).CopyAttrs(*pol);
            m_result.OrientPolToDir(newI, m_normals.Get(s));
            m_replaced.AddItemToArray(s, pntcount);
        }
    }

    // A point that a sink element outside this mesh's polygons uses stays.
    void MarkShared()
    {
        const Elements* sink = m_src.ex_elems;
        if (sink == nullptr)
            return;
        const int elemcount = sink->ElemCount();
        DynamicArray<char> used;
        used.ReAllocArray(elemcount);
        for (int e = 0; e < elemcount; e++)
            used.GetM(e) = 0;
        for (int s = 0; s < m_src.m_pols.Count(); s++)
            if (const Pol* pol = m_src.m_pols.GetP(s); pol != nullptr && pol->Attr1 >= 0 && pol->Attr1 < elemcount)
                used.GetM(pol->Attr1) = 1;
        for (int s = 0; s < m_src.m_pols.Count(); s++) {
            const Pol* pol = m_src.m_pols.GetP(s);
            if (pol == nullptr)
                continue;
            for (int c = 0; c < pol->Count(); c++) {
                // The sink point it was read from; the host's point index
                // names no sink point.
                const int id = m_src.m_pnts.PntsArray().Get(pol->PntI(c)).m_elempnt;
                if (id < 0 || id >= sink->m_pnt_elem.Count() || sink->m_pnt_elem.GetP(id) == nullptr)
                    continue;
                const DynamicArray<int>& elems = sink->m_pnt_elem.Get(id);
                for (int k = 0; k < elems.Count(); k++) {
                    const int e = elems.Get(k);
                    if (e < 0 || e >= elemcount || used.Get(e) == 0)
                        m_removable.GetM(pol->PntI(c)) = 0;
                }
            }
        }
    }

    // A point whose edges run to more than two other points stays, however
    // straight each polygon runs through it: it is a vertex where the faces
    // about it meet their neighbours at distinct points, and a polygon
    // dropping it would cut across the edges of those that keep their own
    // turn there (a jamb's end a few degrees off a cutter's edge).
    void MarkJunctions(const std::vector<const Pol*>& pols, int pntcount)
    {
        std::vector<std::pair<int, int>> ends(static_cast<std::size_t>(pntcount), {-1, -1});
        const auto meet = [&](int p, int q) {
            if (p == q || m_removable.Get(p) == 0)
                return;
            std::pair<int, int>& e = ends[static_cast<std::size_t>(p)];
            if (e.first == -1 || e.first == q)
                e.first = q;
            else if (e.second == -1 || e.second == q)
                e.second = q;
            else
                m_removable.GetM(p) = 0;
        };
        for (const Pol* pol : pols) {
            const int n = pol->Count();
            for (int c = 0; c < n; c++) {
                const int p = pol->PntI(c);
                meet(p, pol->PntI((c + n - 1) % n));
                meet(p, pol->PntI((c + 1) % n));
            }
        }
    }

    // A corner that turns by more than the tolerance stays.
    void MarkCorners(const Pol& pol)
    {
        const int n = pol.Count();
        for (int c = 0; c < n; c++) {
            // Another polygon kept the point already.
            if (m_removable.Get(pol.PntI(c)) == 0)
                continue;
            const Vec3<double>& A = pol.PntPos((c + n - 1) % n);
            const Vec3<double>& P = pol.PntPos(c);
            const Vec3<double>& N = pol.PntPos((c + 1) % n);
            Vec3<double> u = P - A;
            Vec3<double> v = N - P;
            u.Normalize();
            v.Normalize();
            if (CalcVecAngle<double>(u, v) > m_tol)
                m_removable.GetM(pol.PntI(c)) = 0;
        }
    }

    // The positions whose point stays; true when some go and at least three
    // stay.
    bool KeptPositions(const Pol& pol, DynamicArray<int>& kept) const
    {
        kept.Reset();
        for (int c = 0; c < pol.Count(); c++)
            if (m_removable.Get(pol.PntI(c)) == 0)
                kept.AddItemToArray(c, pol.Count());
        return kept.Count() != pol.Count() && kept.Count() >= 3;
    }

    Polys& m_src;
    Polys& m_result;
    DynamicArray<int>& m_replaced;
    double m_tol;
    double m_dist;
    // The mesh the pieces' sources (Pol::m_source) index, when given.
    const Polys* m_sources;
    DynamicArray<int> m_labels;
    Container<DynamicArray<int>> m_groups;
    int m_groupcount = 0;
    DynamicArray<Vec3<double>> m_normals;
    bool m_normals_ready = false;
    UVMapsOut m_uvscratch;
    DynamicArray<char> m_spliced;
    DynamicArray<int> m_rank;
    DynamicArray<int> m_loop;
    DynamicArray<char> m_removable;
};

}  // namespace

bool CalcLoopNormal(const Points<double>& pnts, const DynamicArray<int>& loop, Vec3<double>& n)
{
    n = Vec3<double>();
    if (loop.Count() < 3)
        return false;
    if (pnts.CalcIndexedPolygonNormal(loop, n))
        return true;
    // A straight-through first corner must not cost the polygon its normal.
    DynamicArray<int> turned(loop);
    for (int k = 1; k < loop.Count(); k++) {
        PolLoopOrder::RotateByOne(turned);
        n = Vec3<double>();
        if (pnts.CalcIndexedPolygonNormal(turned, n))
            return true;
    }
    n = Vec3<double>();
    return false;
}

bool CalcLoopFacing(const Points<double>& pnts, const DynamicArray<int>& loop, Vec3<double>& n)
{
    const bool valid = CalcLoopNormal(pnts, loop, n);
    // The area vector is the facing itself; the corner's normal stands for it
    // only as far as a merge bends a face. Where that corner is near straight
    // in a bent loop its plane turns freely about the edge (across a vertical
    // face it stands upright), and its side, so the loop's orientation, is
    // noise.
    const Vec3<double> area = pnts.CalcIndexedAreaVector(loop);
    if (valid && !PolLoopOrder::IsCornerPlaneLoops(n, area))
        n = area * (1 / area.Length());
    else
        TurnToLoopArea(pnts, loop, n);
    return valid;
}

bool Polys::CalcPolNormal(int polI, Vec3<double>& out) const
{
    return CalcLoopNormal(m_pnts, m_pols.Get(polI).m_polpnt, out);
}

bool Polys::CalcPolFacing(int polI, Vec3<double>& out) const
{
    return CalcLoopFacing(m_pnts, m_pols.Get(polI).m_polpnt, out);
}

void Polys::MergeCoplanarPols(Polys& result, DynamicArray<int>& replaced, bool cleanPoints, bool merge, double tol,
                              double dist, const Polys* sources)
{
    CoplanarMerge(*this, result, replaced, tol, dist, sources).Run(cleanPoints, merge);
}

void Polys::RemapShpInstPols(const DynamicArray<int>& polIs)
{
    for (int k = 0; k < polIs.Count(); k++) {
        const int index = polIs.Get(k);
        const int m_count = m_pols.m_count;
        ASRT(index>=0 && index<m_count);
        ClearPol(index);
    }
}

void Polys::MergeCoplanar(bool cleanPoints, bool merge, double tol)
{
    Polys temporary(ex_elems);
    DynamicArray<int> replaced;
    CoplanarMerge run(*this, temporary, replaced, tol);
    if (merge && run.ChangesNothing(cleanPoints)) {
        // What the run leaves of an unchanged mesh.
        CompactPols();
        poltop.FreePntPolI();
        return;
    }
    run.Run(cleanPoints, merge);
    RemapShpInstPols(replaced);
    CompactPols();
    AddPolsCopies(temporary);
    // The slots were renumbered: lists built before describe other polygons.
    poltop.FreePntPolI();
}

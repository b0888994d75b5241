// Grouping the sink's faces back into polygons across their hidden sides,
// and the loop routines the grouping uses.
#include <algorithm>
#include <cmath>
#include <vector>

#include "_KTL_/Geometry/Plane.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"

namespace {

void Rotate(DynamicArray<int>& loop, int first)
{
    DynamicArray<int> t(loop);
    for (int i = 0; i < loop.Count(); i++)
        loop.GetM(i) = t.Get((first + i) % t.Count());
}

bool Contains(const DynamicArray<int>& a, int v)
{
    for (int i = 0; i < a.Count(); i++)
        if (a.Get(i) == v)
            return true;
    return false;
}

// A candidate runs the shared side h-o one way or the other; any other
// face here is a broken topology.
bool IsEdgeRev(const PlatfQuad& f, int side, int h, int o, bool& rev)
{
    const int a = f[side];
    const int b = f[(side + 1) % f.Count()];
    if (a == o && b == h) {
        rev = false;
        return true;
    }
    if (a == h && b == o) {
        rev = true;
        return true;
    }
    ASRT(false);
    return false;
}

// The first corner of the loop whose normal (at it, towards the next
// point, the one before in its plane) points the way of area; -1 for none.
int FirstConvexCorner(const VectorArray<Vec3<double>, double>& pnts, const DynamicArray<int>& loop,
                      const Vec3<double>& area)
{
    const int n = loop.Count();
    Vec3<double> cn;
    for (int k = 0; k < n; k++)
        if (CalcPlaneNorm3Pnt(cn, pnts.Get(loop.Get(k)), pnts.Get(loop.Get((k + 1) % n)),
                              pnts.Get(loop.Get((k + n - 1) % n))) &&
            cn.Dot(area) > 0)
            return k;
    return -1;
}

} // namespace

void MergeFacesToLoop(const TriTopo<PlatfQuad>& topo, DynamicArray<int>& loop, const DynamicArray<int>& faces,
                      const DynamicArray<int>* group_ids)
{
    loop.Reset(0);
    if (faces.Count() == 0)
        return;
    // Which listed faces are still free, by their place in a sorted copy of
    // the list (a repeated face by its first place): a flag per face of the
    // whole mesh would cost the mesh's size for every group it holds.
    std::vector<int> listed(faces.m_array, faces.m_array + faces.Count());
    std::sort(listed.begin(), listed.end());
    std::vector<char> free_at(listed.size(), 1);
    const auto slot = [&listed](int q) -> int {
        const auto it = std::lower_bound(listed.begin(), listed.end(), q);
        return it != listed.end() && *it == q ? static_cast<int>(it - listed.begin()) : -1;
    };
    const auto is_free = [&](int q) {
        const int at = slot(q);
        return at >= 0 && free_at[static_cast<std::size_t>(at)] != 0;
    };
    const auto take = [&](int q) {
        const int at = slot(q);
        if (at >= 0)
            free_at[static_cast<std::size_t>(at)] = 0;
    };
    const int f0 = faces.Get(0);
    const PlatfQuad& first = topo.ex_quads.Get(f0);
    for (int k = 0; k < first.Count(); k++)
        loop.AddItemToArray(first[k], 8);
    take(f0);
    DynamicArray<SIEP> on;
    for (int l = 0; l < loop.Count(); l++) {
        const int h = loop.Get(l);
        const int o = loop.Get((l + 1) % loop.Count());
        topo.TwoPntIncidPolys(h, o, on, false);
        int cand = -1;
        int side = -1;
        for (int i = 0; i < on.Count() && cand == -1; i++) {
            const int q = on.Get(i).m_surfI;
            if (!is_free(q))
                continue;
            if (group_ids != nullptr && group_ids->Get(q) != group_ids->Get(f0))
                continue;
            cand = q;
            side = on.Get(i).m_surfEdg;
        }
        if (cand == -1)
            continue;
        // The loop from o round to h, then h dropped: the candidate's other
        // sides take the shared side's place.
        Rotate(loop, (l + 1) % loop.Count());
        loop.DeleteLast();
        take(cand);
        const PlatfQuad& f = topo.ex_quads.Get(cand);
        const int n = f.Count();
        bool rev = false;
        IsEdgeRev(f, side, h, o, rev);
        DynamicArray<int> corners;
        for (int i = 0; i < n; i++)
            corners.AddItemToArray(f[(side + 1 + i) % n], 4);
        if (rev) {
            // h, o first: reversed they start at h and end at o.
            DynamicArray<int> t(corners);
            for (int i = 0; i < n; i++)
                corners.GetM(i) = t.Get((n - i) % n);
        }
        for (int i = 0; i + 1 < n; i++)
            loop.AddItemToArray(corners.Get(i), 8);
        RemoveLoopSpikes(nullptr, loop);
        l = -1;
    }
}

int RemoveLoopSpikes(DynamicArray<int>* removed, DynamicArray<int>& loop)
{
    if (loop.Count() < 3)
        return 0;
    int found = 0;
    for (int i = loop.Count() - 1; i >= 0 && loop.Count() > 1; i--) {
        if (i >= loop.Count())
            continue;
        if (loop.Get(i) == loop.Get((i + 1) % loop.Count())) {
            loop.Delete(i);
            if (removed != nullptr)
                removed->AddItemToArray(i, 4);
            found++;
        }
    }
    bool again = true;
    while (again && loop.Count() >= 4) {
        again = false;
        const int n = loop.Count();
        for (int t = 0; t < n; t++) {
            if (loop.Get((t + n - 1) % n) != loop.Get((t + 1) % n))
                continue;
            // Widen while the points at equal distance on both sides match.
            int w = 1;
            while (2 * (w + 1) < n && loop.Get((t + n - w - 1) % n) == loop.Get((t + w + 1) % n))
                w++;
            // The run collapses to its base: gone are the points from just
            // after the base before the tip to the base after it.
            DynamicArray<int> gone;
            for (int k = 1 - w; k <= w; k++)
                gone.AddItemToArray((t + k + n) % n, 8);
            DynamicArray<int> keep;
            for (int i = 0; i < n; i++)
                if (!Contains(gone, i))
                    keep.AddItemToArray(loop.Get(i), n);
            if (removed != nullptr)
                for (int k = 0; k < gone.Count(); k++)
                    removed->AddItemToArray(gone.Get(k), 8);
            CopyArray(loop, keep);
            found++;
            again = true;
            break;
        }
    }
    if (loop.Count() <= 2) {
        if (removed != nullptr)
            for (int i = 0; i < loop.Count(); i++)
                removed->AddItemToArray(0, 4);
        loop.Reset(0);
    }
    return found;
}

bool CalcLoopCornerNormal(const VectorArray<Vec3<double>, double>& pnts, const DynamicArray<int>& loop,
                          Vec3<double>& normal)
{
    normal = Vec3<double>(0, 0, 0);
    if (loop.Count() < 3)
        return false;
    return CalcPlaneNorm3Pnt(normal, pnts.Get(loop.Get(0)), pnts.Get(loop.Get(1)), pnts.Get(loop.Get(loop.LastI())));
}

bool OrientLoopToNormal(const VectorArray<Vec3<double>, double>& pnts, DynamicArray<int>& loop,
                        const Vec3<double>& normal)
{
    Vec3<double> cn;
    int turns = 0;
    while (!CalcLoopCornerNormal(pnts, loop, cn)) {
        if (loop.Count() == 0 || ++turns >= loop.Count()) {
            if (loop.Count() > 0)
                PolLoopOrder::RotateByOne(loop);
            return false;
        }
        PolLoopOrder::RotateByOne(loop);
    }
    // The loop faces the way of its area vector where it has one: a face
    // bridged out to its hole may start at a reflex corner, whose corner
    // normal points the other way. Such a loop starts again at a convex
    // corner: the polygon made from it is projected and triangulated to the
    // side of its first corner, which must then be the side it runs to.
    Vec3<double> area(0, 0, 0);
    const Vec3<double> o = pnts.Get(loop.Get(0));
    for (int i = 1; i + 1 < loop.Count(); i++)
        area += (pnts.Get(loop.Get(i)) - o).Cross(pnts.Get(loop.Get(i + 1)) - o);
    if (area.x != 0 || area.y != 0 || area.z != 0) {
        if (cn.Dot(area) <= 0) {
            const int first = FirstConvexCorner(pnts, loop, area);
            if (first > 0)
                Rotate(loop, first);
        }
        cn = area;
    }
    const double len = cn.Length() * normal.Length();
    if (len == 0)
        return false;
    double c = cn.Dot(normal) / len;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    if (std::acos(c) > 1.5707963267948966) {
        PolLoopOrder::ReverseKeepFirst(loop);
        return true;
    }
    return false;
}

void QuadElem::OrientElemOutline(int e)
{
    const PlatfQuad& f0 = quad.Get(elem_quad.Get(e).Get(0));
    Vec3<double> normal(0, 0, 0);
    CalcPlaneNorm3Pnt(normal, m_pntpos.Get(f0[0]), m_pntpos.Get(f0[1]), m_pntpos.Get(f0[2]));
    OrientLoopToNormal(m_pntpos, m_elem_pnt.GetM(e), normal);
}

void QuadElem::AddMeshPlatf_GroupQuads_Step3(int quadcount_old, int quad_count, int pnt_first, int pnt_count)
{
    m_grouped = false;
    if (quadcount_old == 0) {
        m_loop_pnts.clear();
        m_loop_at.assign(1, 0);
    }
    quad_topo.AddQuads(quadcount_old, pnt_count);
    const int end = quadcount_old + quad_count;
    DynamicArray<bool> visited;
    visited.ReAllocArrayMem(quad_count);
    for (int i = 0; i < quad_count; i++)
        visited.AddFastToArray(false);
    for (int s = quadcount_old; s < end; s++) {
        if (visited.Get(s - quadcount_old))
            continue;
        DynamicArray<int> group;
        visited.GetM(s - quadcount_old) = true;
        group.AddItemToArray(s, 8);
        for (int g = 0; g < group.Count(); g++) {
            const int q = group.Get(g);
            const PlatfQuad& f = quad.Get(q);
            for (int k = 0; k < f.Count(); k++) {
                if (f.EdgVis(k) != 0)
                    continue;
                const DynamicArray<int>& on = quad_topo.EdgQuads(quad_topo.Side(q, k));
                for (int i = 0; i < on.Count(); i++) {
                    const int adj_quadI = on.Get(i);
                    ASRT(adj_quadI>=quadcount_old);
                    if (visited.Get(adj_quadI - quadcount_old))
                        continue;
                    visited.GetM(adj_quadI - quadcount_old) = true;
                    group.AddItemToArray(adj_quadI, 8);
                }
            }
        }
        DynamicArray<int> outline;
        MergeFacesToLoop(quad_topo, outline, group, nullptr);
        if (quadcount_old == 0) {
            m_loop_pnts.insert(m_loop_pnts.end(), outline.m_array, outline.m_array + outline.Count());
            m_loop_at.push_back(static_cast<int>(m_loop_pnts.size()));
        }
        const int e = elem_quad.Count();
        CopyArray(m_elem_pnt.AddNew(quad_count), outline);
        CopyArray(elem_quad.AddNew(quad_count), group);
        OrientElemOutline(e);
        for (int i = 0; i < group.Count(); i++)
            quad.GetM(group.Get(i)).SetElem(e);
    }
    const int pnt_end = pnt_first + pnt_count;
    while (m_pnt_elem.Count() < pnt_end)
        m_pnt_elem.AddNew(pnt_count);
    for (int p = pnt_first; p < quad_topo.PntCount(); p++) {
        const DynamicArray<int>& at = quad_topo.PntQuads(p);
        DynamicArray<int>& list = m_pnt_elem.GetM(p);
        for (int i = 0; i < at.Count(); i++) {
            const int e = quad.Get(at.Get(i)).Elem();
            if (!Contains(list, e))
                list.AddItemToArray(e, 4);
        }
    }
}

// The mesh's surfaces: the surface topology's rebuild and the conversions
// between polygons, flat surfaces and NURBS surfaces.
#include <memory>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"

namespace {

// A lies inside B: A's start point, seen along the axis, inside the closed B.
bool IsCurInside(const Cur& A, const Cur& B, int plane, double tol)
{
    if (A.SegCount() == 0 || B.SegCount() == 0 || !B.IsClosedLocked())
        return false;
    const BaseSegment<double>& first = A.Segs().Get(0);
    CutCurve<double> cut(B);
    return CUTCUR::IsPntInsideBB(cut, first.CalcPnt(first.StartT()), e_PAxis(plane), tol);
}

// The x and y ranges overlap once widened by tol.
bool IsBoxNearXY(const BBox<double>& a, const BBox<double>& b, double tol)
{
    return a.m_min.x - tol <= b.m_max.x && b.m_min.x - tol <= a.m_max.x && a.m_min.y - tol <= b.m_max.y &&
           b.m_min.y - tol <= a.m_max.y;
}

bool IsSameBox(const BBox<double>& a, const BBox<double>& b)
{
    return a.m_min.x == b.m_min.x && a.m_min.y == b.m_min.y && a.m_min.z == b.m_min.z && a.m_max.x == b.m_max.x &&
           a.m_max.y == b.m_max.y && a.m_max.z == b.m_max.z;
}

} // namespace

void Polys::RefreshSurfTop()
{
    for (int i = 0; i < m_surfs.Count(); i++)
        if (!m_surfs.IsEmpty(i))
            m_surfs.GetM(i).RefreshEdgs();
    surftop.Free();
    if (m_pnts.Count() == 0)
        return;
    surftop.AllocPntSurfI();
    surftop.AllocEdges();
}

void Polys::AllocSurfEdges(DynamicArray<int>* out)
{
    for (int p = 0; p < m_pols.Count(); p++) {
        ASRT(!m_pols.IsEmpty(p));
        Pol& pol = m_pols.GetM(p);
        if (!pol.m_pol2D.IsObj())
            pol.Alloc2d();
    }
    RefreshSurfTop();
    for (int p = 0; p < m_pols.Count(); p++) {
        const Pol& pol = m_pols.Get(p);
        if (pol.Count() < 3)
            continue;
        if (out)
            out->AddItemToArray(m_surfs.Count(), 8);
        auto surf = std::make_unique<FSurf>(m_pnts);
        surf->SetAttrs(pol.Attr1, pol.Attr2, pol.Attr3);
        FSurf::AllocPolygon(*surf, pol, surftop);
        DynamicArray<int> corners;
        corners.AddItemToArray(pol.PntI(0), 4);
        corners.AddItemToArray(pol.PntI(1), 4);
        corners.AddItemToArray(pol.PntI(pol.Count() - 1), 4);
        Vec3<double> n;
        m_pnts.CalcIndexedPolygonNormal(corners, n);
        surf->AlignSurf(n);
        m_surfs.m_array = MoveItemToCont(m_surfs.m_array, m_surfs.m_count, m_surfs.m_count_mem, surf.release(),
                                         m_pols.Count());
        const int surfI = m_surfs.Count() - 1;
        if (surftop.IsPntSurfI())
            surftop.AddSurfPntSurfI(surfI);
        if (surftop.IsPntEdg())
            surftop.AddSurfEdgs(surfI);
    }
}

void Polys::NSurfToFSurf(double tol)
{
    const int n = m_surfs.Count();
    bool replaced = false;
    for (int i = 0; i < n; i++) {
        ASRT(!m_surfs.IsEmpty(i));
        Surf& surf = m_surfs.GetM(i);
        if (surf.IsFSurf() || !surf.IsFlat(tol))
            continue;
        NSurf& ns = static_cast<NSurf&>(surf);
        const NurbsSurface<double>& patch = ns.Patch();
        ASRT(patch.IsClosedU() == patch.m_U.IsClosed() && patch.IsClosedV() == patch.m_V.IsClosed());
        if (patch.IsClosedU() || patch.IsClosedV())
            continue;
        auto flat = std::make_unique<FSurf>(m_pnts);
        flat->CopyAttrs(ns);
        Cur& island = flat->AddHoleCur(1);
        ns.RefreshEdgs();
        for (int k = 0; k < ns.EdgCount(0); k++) {
            const BaseSegment<double>& seg = ns.Edgs(0).Get(k);
            if (IsDegenerateSeg(seg))
                continue;
            BaseSegment<double>* copy = seg.Clone();
            if (!copy->IsBox())
                copy->RefreshBox();
            island.AddSeg(copy, ns.EdgCount(0));
        }
        island.RefreshBox();
        island.RefreshClosed();
        ASRT(island.IsClosedLocked());
        Vec3<double> norm;
        if (ns.CalcNorm(norm))
            flat->AlignSurf(norm);
        SetNullInCont(m_surfs.m_array, m_surfs.m_count, i);
        m_surfs.m_array = MoveItemToCont(m_surfs.m_array, m_surfs.m_count, m_surfs.m_count_mem, flat.release(),
                                         m_surfs.Count());
        replaced = true;
    }
    CompactCont(m_surfs.m_array, m_surfs.m_count);
    if (replaced)
        RefreshSurfTop();
}

void Polys::FSurfsToPols()
{
    // The ring of a surface without holes, its room kept for the next one.
    DynamicArray<int> ring;
    for (int i = 0; i < m_surfs.Count(); i++) {
        ASRT(!m_surfs.IsEmpty(i));
        const Surf& surf = m_surfs.Get(i);
        if (!surf.IsFSurf() || !surf.IsPolygonal())
            continue;
        auto pol = std::make_unique<Pol>(m_pnts);
        pol->SetAttrs(-1, -1, -1, -1);
        // A single ring needs its plane only when the turn to a corner below,
        // which drops the plane, leaves the polygon as it is.
        if (surf.IhCount() != 1) {
            Container<DynamicArray<int>> rings;
            for (int ih = 0; ih < surf.IhCount(); ih++)
                surf.ExportPnt(rings.AddNew(surf.IhCount()), ih);
            pol->AllocPol(rings, 1e-10);
        } else {
            ring.Reset();
            surf.ExportPnt(ring, 0);
            if (pol->AllocPol(ring) && pol->Count() < 3)
                pol->Alloc2d();
        }
        pol->SetAttrs(surf.Attr1, surf.Attr2, surf.Attr3, -1);
        Vec3<double> norm;
        surf.CalcNorm(norm);
        pol->RotateStartToCorner(norm);
        AddPol(pol.release(), m_surfs.Count());
        SetNullInCont(m_surfs.m_array, m_surfs.m_count, i);
    }
    CompactPols();
}

void Polys::FreezeSurfs(int div)
{
    // The edge lists of the freezes before serve again, emptied with their
    // room kept: a rebuild freezes about as many edges as the one before, and
    // the lists beyond the edge count stay empty and unread.
    thread_local Container<DynamicArray<int>> edgpnts;
    for (int e = 0; e < edgpnts.Count(); e++)
        edgpnts.GetM(e).Reset();
    if (edgpnts.Count() < surftop.EdgCount())
        edgpnts.ReAllocNew(surftop.EdgCount());
    for (int i = 0; i < m_surfs.Count(); i++) {
        ASRT(!m_surfs.IsEmpty(i));
        m_surfs.GetM(i).Freeze(m_pols, m_pnts, edgpnts, surftop, div);
    }
}

std::int64_t Polys::FreezePntCount(int div) const
{
    std::vector<char> frozen(std::size_t(surftop.EdgCount()), 0);
    std::int64_t count = m_pnts.Count();
    for (int i = 0; i < m_surfs.Count() && count <= (std::int64_t{1} << 40); i++) {
        if (m_surfs.IsEmpty(i))
            continue;
        const Surf& surf = m_surfs.Get(i);
        if (surf.IsNSurf())
            count += static_cast<const NSurf&>(surf).FreezeNewPnts(m_pnts, frozen, surftop, div);
        else if (surf.IsFSurf())
            count += static_cast<const FSurf&>(surf).FreezeNewPnts(frozen, surftop, div);
    }
    return count;
}

void Polys::AddFSurfsFromCurs(const DynamicArray<int>& surfIs, Container<Cur>& curves, bool remove, int plane,
                              double tol)
{
    // Enclosing curves first.
    for (int a = 0; a + 1 < curves.Count(); a++)
        for (int b = a + 1; b < curves.Count(); b++)
            if (!curves.IsEmpty(a) && !curves.IsEmpty(b) && IsCurInside(curves.Get(a), curves.Get(b), plane, tol))
                std::swap(curves.m_array[a], curves.m_array[b]);
    std::vector<int> enclosing(std::size_t(surfIs.Count()), 0);
    if (remove)
        for (int k = 0; k < surfIs.Count(); k++) {
            const int surfI = surfIs.Get(k);
            ASRT(surfI>=0 && surfI<m_surfs.Count() && !m_surfs.IsEmpty(surfI));
            const FSurf& surf = static_cast<const FSurf&>(m_surfs.Get(surfI));
            const Cur& outline = surf.ih3D.Get(0);
            for (int c = 0; c < curves.Count(); c++)
                if (!curves.IsEmpty(c) && IsBoxNearXY(curves.Get(c).Box(), outline.Box(), tol) &&
                    !IsSameBox(curves.Get(c).Box(), outline.Box()) && IsCurInside(outline, curves.Get(c), plane, tol))
                    enclosing[std::size_t(k)]++;
        }
    for (int k = 0; k < surfIs.Count(); k++) {
        const int surfI = surfIs.Get(k);
        ASRT(surfI>=0 && surfI<m_surfs.Count() && !m_surfs.IsEmpty(surfI));
        if (remove && enclosing[std::size_t(k)] % 2 == 1) {
            SetNullInCont(m_surfs.m_array, m_surfs.m_count, surfI);
            continue;
        }
        FSurf& surf = static_cast<FSurf&>(m_surfs.GetM(surfI));
        const Cur& outline = surf.ih3D.Get(0);
        std::vector<Cur*> taken;
        for (int c = 0; c < curves.Count(); c++) {
            if (curves.IsEmpty(c))
                continue;
            const Cur& cur = curves.Get(c);
            if (!IsBoxNearXY(cur.Box(), outline.Box(), tol) || IsSameBox(cur.Box(), outline.Box()) ||
                !IsCurInside(cur, outline, plane, tol))
                continue;
            bool in_hole = false;
            for (const Cur* hole : taken)
                in_hole = in_hole || IsCurInside(cur, *hole, plane, tol);
            if (!in_hole)
                taken.push_back(ExcludeItemFromCont(curves.m_array, curves.m_count, c));
        }
        const Points<double>& ex_points = m_pnts;
        for (Cur* ih_cur : taken) {
            ASRT(&ih_cur->Pnts()==&ex_points);
            surf.ih3D.m_array = MoveItemToCont(surf.ih3D.m_array, surf.ih3D.m_count, surf.ih3D.m_count_mem, ih_cur,
                                               int(taken.size()));
        }
    }
    if (remove)
        CompactCont(m_surfs.m_array, m_surfs.m_count);
}

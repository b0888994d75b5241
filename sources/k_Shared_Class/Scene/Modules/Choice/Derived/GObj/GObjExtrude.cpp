// Extrusion of an object's mesh: the prism of its polygons and flat or NURBS
// surfaces along a vector, flat caps from curve groups, and NURBS strips
// swept from open curves.
#include <memory>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

namespace {

// No surface but surfI runs the edge; a singular or collapsed edge never
// counts as open.
bool IsSurfEdgUnshared(const Polys& mesh, int surfI, int ih, int edgI)
{
    const Surf& surf = mesh.m_surfs.Get(surfI);
    if (!surf.IsEdgOuterNotSing(ih, edgI))
        return false;
    const BaseSegment<double>& seg = surf.Edgs(ih).Get(edgI);
    bool collapsed = true;
    for (int k = 1; k < seg.Count() && collapsed; k++)
        collapsed = seg.Pnt(k) == seg.Pnt(0);
    if (collapsed)
        return false;
    DynamicArray<SIEO> shared;
    SEdg::FindSharedEdges(mesh.surftop, shared, seg);
    return shared.Count() == 1;
}

// The segment as a patch edge on the store points first + k (first -1:
// on its own points). Lines carry no knot vector: they become degree-1
// NURBS segments.
std::unique_ptr<BaseSegment<double>> PatchEdg(const BaseSegment<double>& seg, const Points<double>& pnts, int first)
{
    auto pntI = [&](int k) { return first < 0 ? seg.Pnt(k) : first + k; };
    if (seg.IsLine())
        return std::make_unique<NurbsSegment<double>>(pnts, pntI(0), pntI(1));
    std::unique_ptr<BaseSegment<double>> out(seg.Clone());
    for (int k = 0; k < out->Count(); k++)
        out->PM(k).SetPntNoRemap(pntI(k));
    out->RefreshPos(pnts);
    out->RefreshBox();
    return out;
}

// After the curve's point references were renumbered onto pnts.
void RefreshCurOn(Cur& cur, Points<double>& pnts)
{
    for (int k = 0; k < cur.m_seg.Count(); k++)
        cur.m_seg.GetM(k).RefreshPos(pnts);
    cur.RefreshNewPnt(pnts);
}

void AppendPnts(Points<double>& dst, const Points<double>& src)
{
    const DynamicArray<Pnt<double>>& sp = src.PntsArray();
    if (sp.Count() > 0)
        dst.PntsArrayM().AddArrayToArray(sp.m_array, sp.Count(), sp.CountMem());
}

}  // namespace

void GObj::ExtrudeCurs(Polys& mesh, const Polys* source, const Vec3<double>& v, bool drop_bottom, UVParams* uv,
                       double tol)
{
    const double L = v.Length();
    if (tol > L)
        return;
    const Vec3<double> n = L > 0 ? v / L : Vec3<double>();
    if (source != nullptr)
        mesh.AddPolysNurbsUV(*source, true, true, false);

    const int P = mesh.m_pols.Count();
    const int S = mesh.m_surfs.Count();
    for (int k = 0; k < P; k++)
        if (!mesh.m_pols.IsEmpty(k))
            mesh.OrientPolToDir(k, -n);
    for (int j = 0; j < S; j++)
        if (!mesh.m_surfs.IsEmpty(j))
            mesh.m_surfs.GetM(j).AlignSurf(-n);

    // The moved copies, the store growing to 2N at once.
    const int N = mesh.m_pnts.Count();
    DynamicArray<Pnt<double>>& pnts = mesh.m_pnts.PntsArrayM();
    if (N > 0)
        pnts.ReAllocArrayMem(2 * N);
    for (int i = 0; i < N; i++) {
        const Vec3<double> p = pnts.Get(i).m_pos + v;
        pnts.AddEmptyItemToArray(N).AllocNew(p);
    }

    for (int j = 0; j < S; j++)
        if (!mesh.m_surfs.IsEmpty(j))
            mesh.m_surfs.GetM(j).RefreshEdgs();
    mesh.poltop.FreePntPolI();
    mesh.poltop.AllocPntPolI();
    mesh.surftop.FreePntSurfI();
    mesh.surftop.AllocPntSurfI();

    // Top polygons and surfaces over the moved copies.
    for (int k = 0; k < P; k++) {
        const Pol* bottom = mesh.m_pols.GetP(k);
        if (bottom == nullptr)
            continue;
        mesh.AddPolCopy(*bottom, P);
        Pol& top = mesh.m_pols.GetM(mesh.m_pols.LastI());
        for (int c = 0; c < top.m_polpnt.Count(); c++)
            top.m_polpnt.GetM(c) += N;
        top.Free2d();
        top.RefreshBounds();
        CopyIntArraysAt(mesh.m_uvmaps, k, P);
    }
    for (int j = 0; j < S; j++) {
        if (mesh.m_surfs.IsEmpty(j))
            continue;
        Surf* top = mesh.m_surfs.Get(j).Clone(mesh.m_pnts);
        top->OffsetPntRefs(N);
        top->RefreshPnts();
        top->RefreshBox();
        AppendSurf(mesh.m_surfs, top, S);
    }

    // Side polygons along the open bottom edges, facing out.
    DynamicArray<Vec2<double>> scratch;
    for (int k = 0; k < P; k++) {
        Pol* bottom = mesh.m_pols.GetMP(k);
        if (bottom == nullptr)
            continue;
        if (!bottom->m_pol2D.IsObj())
            bottom->Alloc2d();
        ASRT(bottom->m_pol2D.IsObj());
        const bool orient = IsSideOrderAgainstLoop(mesh.m_pnts, *bottom, scratch);
        const int count = bottom->Count();
        for (int e = 0; e < count; e++) {
            if (!IsPolEdgUnshared(mesh.poltop, k, e))
                continue;
            const Pol& b = mesh.m_pols.Get(k);
            const int a0 = b.PntI(e);
            const int a1 = b.PntI((e + 1) % count);
            const int side[4] = {orient ? a1 : a0, orient ? a0 : a1, orient ? a0 + N : a1 + N,
                                 orient ? a1 + N : a0 + N};
            if (!mesh.AddPolFromIndexArray(side, 4, P))
                continue;
            mesh.m_pols.GetM(mesh.m_pols.LastI()).CopyAttrs(b);
            for (int m = 0; m < mesh.m_uvmaps.Count(); m++)
                mesh.m_uvmaps.GetM(m).AllocPolys(4, P);
        }
    }

    // Ruled NURBS sides along the open real edges of the bottom surfaces.
    for (int k = 0; k < S; k++) {
        if (mesh.m_surfs.IsEmpty(k))
            continue;
        const Surf& bottom = mesh.m_surfs.Get(k);
        const Surf& top = mesh.m_surfs.Get(S + k);
        // A flat outline running clockwise in its own plane takes the pair
        // the other way round, so that the side faces out.
        const bool top_first = !bottom.IsFSurf() || bottom.CalcOrient(0) != 0;
        for (int l = 0; l < bottom.IhCount(); l++)
            for (int m = 0; m < bottom.EdgCount(l); m++) {
                if (!IsSurfEdgUnshared(mesh, k, l, m))
                    continue;
                std::unique_ptr<BaseSegment<double>> b = PatchEdg(bottom.Edgs(l).Get(m), mesh.m_pnts, -1);
                std::unique_ptr<BaseSegment<double>> t = PatchEdg(top.Edgs(l).Get(m), mesh.m_pnts, -1);
                NSurf* side = new NSurf(mesh.m_pnts);
                if (top_first)
                    side->PatchM().Alloc2SegU(*t, *b);
                else
                    side->PatchM().Alloc2SegU(*b, *t);
                side->CopyAttrs(bottom);
                side->RefreshEdgs();
                AppendSurf(mesh.m_surfs, side, S);
            }
    }

    if (drop_bottom) {
        for (int k = 0; k < P; k++)
            if (!mesh.m_pols.IsEmpty(k))
                mesh.ClearPol(k);
        for (int j = 0; j < S; j++)
            if (!mesh.m_surfs.IsEmpty(j))
                SetNullInCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, j);
    }

    if (source == nullptr && P >= 1)
        for (int k = 0; k < 2 * P; k++) {
            if (mesh.m_pols.IsEmpty(k))
                continue;
            mesh.WeldPolPnts(k, 1e-10);
            mesh.CleanPolLoop(k);
            bool failed = false;
            mesh.RotatePolStart(k, failed);
        }

    for (int k = P; k < 2 * P; k++)
        if (!mesh.m_pols.IsEmpty(k))
            mesh.OrientPolToDir(k, n);
    for (int j = S; j < 2 * S; j++)
        if (!mesh.m_surfs.IsEmpty(j))
            mesh.m_surfs.GetM(j).AlignSurf(n);

    // The incidence now misses the new polygons: rebuilt for the UV grids,
    // dropped otherwise so that no user reads it incomplete.
    mesh.poltop.FreePntPolI();
    if (uv != nullptr && uv->active != 0) {
        mesh.poltop.AllocPntPolI();
        for (int m = 0; m < mesh.m_uvmaps.Count(); m++) {
            uv->stretch_mode = 1;
            for (int k = 0; k < P; k++) {
                const Pol* bottom = mesh.m_pols.GetP(k);
                if (bottom == nullptr || bottom->Count() == 0)
                    continue;
                const int count = bottom->Count();
                DynamicGrid<int> grid;
                grid.Alloc(count + 1, 2);
                for (int r = 0; r <= count; r++) {
                    grid.GetM(r, 0) = bottom->PntI(r % count);
                    grid.GetM(r, 1) = bottom->PntI(r % count) + N;
                }
                DynamicGrid<Vec2<double>> lengths;
                mesh.m_pnts.CalcQuadGridLengths(lengths, grid);
                mesh.m_uvmaps.GetM(m).MapQuadGrid(grid, lengths, nullptr, mesh, *uv);
            }
        }
    }
    mesh.surftop.FreePntSurfI();
}

void GObj::AddFSurfsFromCurs(Polys& mesh, const CGroups& groups, int flag, const Vec3<double>& dir, double tol)
{
    if (groups.Count() == 0)
        return;
    const int plane = groups.m_groups.Get(0).m_plane;
    DynamicArray<int> surfIs;
    Container<Cur> holes;
    for (int g = 0; g < groups.Count(); g++) {
        const CurGroup& group = groups.m_groups.Get(g);
        if (group.m_open.m_curs.Count() != 0)
            continue;
        int before = mesh.m_pnts.Count();
        AppendPnts(mesh.m_pnts, group.m_inner.Pnts());
        for (int c = 0; c < group.m_inner.m_curs.Count(); c++) {
            if (group.m_inner.m_curs.IsEmpty(c))
                continue;
            FSurf* surf = new FSurf(mesh.m_pnts, group.m_inner.m_curs.Get(c).Segs());
            surfIs.AddItemToArray(AppendSurf(mesh.m_surfs, surf, group.m_inner.m_curs.Count()),
                                  group.m_inner.m_curs.Count());
            Cur& outline = surf->ih3D.GetM(0);
            outline.OffsetPntRefs(before);
            RefreshCurOn(outline, mesh.m_pnts);
        }
        before = mesh.m_pnts.Count();
        AppendPnts(mesh.m_pnts, group.m_outer.Pnts());
        for (int c = 0; c < group.m_outer.m_curs.Count(); c++) {
            if (group.m_outer.m_curs.IsEmpty(c))
                continue;
            Cur* hole = static_cast<Cur*>(group.m_outer.m_curs.Get(c).Clone(mesh.m_pnts));
            holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, hole,
                                           group.m_outer.m_curs.Count());
            hole->OffsetPntRefs(before);
            hole->ReverseSegs();
            RefreshCurOn(*hole, mesh.m_pnts);
        }
    }
    mesh.AddFSurfsFromCurs(surfIs, holes, flag != 0, plane, tol);
    for (int j = 0; j < mesh.m_surfs.Count(); j++) {
        if (mesh.m_surfs.IsEmpty(j))
            continue;
        Surf& surf = mesh.m_surfs.GetM(j);
        surf.RefreshPnts();
        surf.RefreshBox();
        surf.AlignSurf(dir);
    }
}

void GObj::ExtrudeOpenCurs_Nurbs(GObj& obj, const Curs& curs, const Vec3<double>& v)
{
    Polys& mesh = obj.m_polys;
    for (int c = 0; c < curs.m_curs.Count(); c++) {
        if (curs.m_curs.IsEmpty(c))
            continue;
        const Cur& cur = curs.m_curs.Get(c);
        ASRT(!cur.IsClosedLocked());
        DynamicArray<Vec3<double>> chain;
        SegsToPnts(chain, cur.Segs(), false);
        const int first = mesh.m_pnts.Count();
        for (int i = 0; i < chain.Count(); i++)
            mesh.m_pnts.AddPnt(chain.Get(i));
        const int moved = mesh.m_pnts.Count();
        for (int i = 0; i < chain.Count(); i++)
            mesh.m_pnts.AddPnt(chain.Get(i) + v);
        int start = 0;
        for (int s = 0; s < cur.SegCount(); s++) {
            const BaseSegment<double>& seg = cur.Segs().Get(s);
            // The net of control points j and their moved copies, with the
            // segment's weights and knots.
            std::unique_ptr<BaseSegment<double>> base = PatchEdg(seg, mesh.m_pnts, first + start);
            std::unique_ptr<BaseSegment<double>> top = PatchEdg(seg, mesh.m_pnts, moved + start);
            NSurf* strip = new NSurf(mesh.m_pnts);
            strip->PatchM().Alloc2SegU(*base, *top);
            strip->Attr2 = cur.OwnerI();
            strip->RefreshEdgs();
            AppendSurf(mesh.m_surfs, strip, cur.SegCount());
            start += seg.Count() - 1;
        }
    }
}

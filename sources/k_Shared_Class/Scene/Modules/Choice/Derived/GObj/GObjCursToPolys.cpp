// Polygons from curves: one polygon per curve, and polygons with holes from
// curve groups in the plane of the groups.
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

namespace {

// The frame of a curve group's plane mode, at the origin. A mode outside 0
// to 5 (the thinnest-axis modes never reach here resolved) takes the world
// frame: XY seen from +Z, as mode 2.
void PlaneModeCSys(int mode, CSys<double>& out)
{
    using V = Vec3<double>;
    static const V axes[6][3] = {
        {V(0, 1, 0), V(0, 0, 1), V(1, 0, 0)},  {V(-1, 0, 0), V(0, 0, 1), V(0, 1, 0)},
        {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1)},  {V(0, -1, 0), V(0, 0, 1), V(-1, 0, 0)},
        {V(1, 0, 0), V(0, 0, 1), V(0, -1, 0)}, {V(1, 0, 0), V(0, -1, 0), V(0, 0, -1)},
    };
    if (mode < 0 || mode > 5) {
        out.SetIdentity();
        return;
    }
    out = CSys<double>(axes[mode][0], axes[mode][1], axes[mode][2], V());
}

void AppendFlags(Container<DynamicArray<int>>& dst, Container<DynamicArray<int>>& src)
{
    for (int i = 0; i < src.Count(); i++)
        dst.m_array = MoveItemToCont(dst.m_array, dst.m_count, dst.m_count_mem, src.m_array[i], src.Count());
    src.m_count = 0;
}

bool IsOfLines(const Curs& curs)
{
    for (int i = 0; i < curs.m_curs.Count(); i++) {
        if (curs.m_curs.IsEmpty(i))
            continue;
        const Container<BaseSegment<double>>& segs = curs.m_curs.Get(i).Segs();
        for (int k = 0; k < segs.Count(); k++)
            if (!segs.Get(k).IsLine())
                return false;
    }
    return true;
}

// The polygons of the curves approximated by lines. Curves of lines only are
// their own approximation (it copies their lines as they are, closed states
// included), so they are read without one.
void AddPolysFromLines(Polys& mesh, const Curs& curs, Container<DynamicArray<int>>* flags, double chord_tol,
                       double weld_tol)
{
    if (IsOfLines(curs)) {
        GObj::AddPolysFromCurs(mesh, curs, flags, weld_tol);
        return;
    }
    Curs lines;
    lines.AddCursFrom(curs);
    lines.ApproxByLines(chord_tol);
    GObj::AddPolysFromCurs(mesh, lines, flags, weld_tol);
}

}  // namespace

void GObj::AddPolysFromCurs(Polys& mesh, const Curs& curs, Container<DynamicArray<int>>* flags, double tol)
{
    for (int i = 0; i < curs.m_curs.Count(); i++) {
        if (curs.m_curs.IsEmpty(i))
            continue;
        const Cur& cur = curs.m_curs.Get(i);
        const int c = cur.SegCount();
        if (c == 0)
            continue;
        const bool closed = cur.IsClosedLocked();
        const Container<BaseSegment<double>>& segs = cur.Segs();
        if (flags != nullptr) {
            DynamicArray<int>& f = flags->AddNew(curs.m_curs.Count());
            const int n = closed ? c : c + 1;
            for (int k = 0; k < n; k++)
                f.AddItemToArray(0, n);
            for (int j = 0; j < c; j++) {
                const int attr = segs.Get(j).m_number;
                if (attr == -1)
                    continue;
                f.GetM(j) |= attr;
                f.GetM((j + 1) % n) |= attr;
            }
        }
        DynamicArray<int> loop;
        for (int j = 0; j < c; j++)
            loop.AddItemToArray(mesh.m_pnts.AddPnt(segs.Get(j).P(0).Pos()), c + 1);
        if (!closed) {
            const BaseSegment<double>& last = segs.Get(c - 1);
            loop.AddItemToArray(mesh.m_pnts.AddPnt(last.P(last.Count() - 1).Pos()), c + 1);
        }
        if (!mesh.AddPolFromIndexes(loop, curs.m_curs.Count()))
            continue;
        const int polI = mesh.m_pols.LastI();
        mesh.m_pols.GetM(polI).Attr2 = cur.OwnerI();
        mesh.WeldPolPnts(polI, tol);
        mesh.CleanPolLoop(polI);
        bool failed = false;
        if (mesh.m_pols.Get(polI).Count() > 2)
            mesh.RotatePolStart(polI, failed);
        if (mesh.m_pols.Get(polI).Count() <= 2)
            mesh.m_pols.DeleteLast();
    }
}

void GObj::AllocPolysBetweenCurs(Polys& mesh, const CGroups& groups, int flag, const Vec3<double>& dir,
                                 Container<DynamicArray<int>>* flags, double chord_tol, double weld_tol)
{
    if (groups.Count() == 0)
        return;
    CSys<double> cs;
    PlaneModeCSys(groups.m_groups.Get(0).m_plane, cs);
    Polys holes(mesh.ex_elems);
    Container<DynamicArray<int>> flags1;
    Container<DynamicArray<int>> flags2;
    Container<DynamicArray<int>>* out1 = flags != nullptr ? &flags1 : nullptr;
    Container<DynamicArray<int>>* out2 = flags != nullptr ? &flags2 : nullptr;
    for (int g = 0; g < groups.Count(); g++) {
        const CurGroup& group = groups.m_groups.Get(g);
        if (group.m_open.m_curs.Count() != 0) {
            AddPolysFromLines(holes, group.m_open, out1, chord_tol, weld_tol);
        } else {
            AddPolysFromLines(mesh, group.m_inner, out1, chord_tol, weld_tol);
            AddPolysFromLines(holes, group.m_outer, out2, chord_tol, weld_tol);
        }
    }

    // The hole polygons move onto the mesh's points, their own store becoming
    // a copy of the mesh's.
    const int base = mesh.m_pnts.Count();
    const DynamicArray<Pnt<double>>& hp = holes.m_pnts.PntsArray();
    if (hp.Count() > 0)
        mesh.m_pnts.PntsArrayM().AddArrayToArray(hp.m_array, hp.Count(), hp.CountMem());
    Container<DynamicArray<int>> rings;
    for (int p = 0; p < holes.m_pols.Count(); p++) {
        DynamicArray<int>& ring = rings.AddNew(holes.m_pols.Count());
        const Pol& pol = holes.m_pols.Get(p);
        for (int c = 0; c < pol.Count(); c++)
            ring.AddItemToArray(pol.PntI(c) + base, pol.Count());
    }
    if (flags != nullptr) {
        AppendFlags(*flags, flags1);
        AppendFlags(*flags, flags2);
    }

    DynamicArray<int> polIs;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        polIs.AddItemToArray(p, mesh.m_pols.Count());
        mesh.m_pols.GetM(p).Free2d();
    }
    mesh.AddPolygon2D(polIs, rings, flag != 0, cs, weld_tol);
    mesh.CompactPols();
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        mesh.WeldPolPnts(p, weld_tol);
        bool failed = false;
        mesh.RotatePolStart(p, failed);
    }
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        mesh.OrientPolToDir(p, dir);
}

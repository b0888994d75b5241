// Mesh queries: the points of picks, bounds, facing selection, polygon area,
// coplanar copies; and the triangulation and orientation of single polygons.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

namespace {

// The angle between a and b, -1 when either has no length.
double AngleOrUnset(const Vec3<double>& a, const Vec3<double>& b)
{
    return a.Length() * b.Length() == 0 ? -1 : a.Angle(b);
}

}  // namespace

void Polys::TriplePolygonUV(int polI)
{
    Pol* pol = m_pols.GetMP(polI);
    if (pol == nullptr || pol->Count() < 4)
        return;
    ASRT(poltop.IsTopoPntPolI() && "triplePolygon not initialized pntpolI");
    Vec3<double> n;
    m_pnts.CalcIndexedPolygonNormal(pol->m_polpnt, n);
    DynamicArray<Vec3<int>> tris;
    DynamicArray<Vec3<int>> poss;
    pol->Triangulate(&tris, &poss);
    const int count = tris.Count();
    for (int t = 0; t < count; t++) {
        const Vec3<int>& tri = tris.Get(t);
        const int corners[3] = {tri.x, tri.y, tri.z};
        AddPolFromIndexArray(corners, 3, count);
        for (int m = 0; m < m_uvmaps.Count(); m++) {
            MeshUVMap& map = m_uvmaps.GetM(m);
            const DynamicArray<int>& src = map.m_pols.Get(polI);
            DynamicArray<int>& entry = map.m_pols.AddNew(count);
            entry.ReAllocArray(3);
            const Vec3<int>& pos = poss.Get(t);
            entry.GetM(0) = src.Get(pos.x);
            entry.GetM(1) = src.Get(pos.y);
            entry.GetM(2) = src.Get(pos.z);
        }
        const int newI = m_pols.LastI();
        m_pols.GetM(newI).CopyAttrs(*pol);
        OrientPolToDir(newI, n);
    }
    ClearPol(polI);
}

void Polys::OrientPolToDir(int polI, const Vec3<double>& dir)
{
    Pol& pol = m_pols.GetM(polI);
    int shift = -1;
    const bool reversed = Pol::OrientToDir(shift, m_pnts, pol.m_polpnt, dir);
    if (shift == -1)
        return;
    if (poltop.IsTopoPntPolI()) {
        poltop.RemovePol(polI);
        poltop.AddPolPntPolI(polI);
    }
    if (shift >= 1)
        UVMaps::ShiftPolUV(m_uvmaps, polI, shift);
    if (reversed)
        UVMaps::ReversePolUV(m_uvmaps, polI);
    if (shift >= 1 || reversed)
        pol.Free2d();
}

void Polys::CalcBox(BBox<double>& box) const
{
    box.SetEmpty();
    for (int p = 0; p < m_pols.Count(); p++)
        box.AddBox(m_pols.Get(p).m_box);
    for (int s = 0; s < m_surfs.Count(); s++)
        box.AddBox(m_surfs.Get(s).Box());
    for (int i = 0; i < m_shpinsts.Count(); i++)
        box.AddBox(m_shpinsts.Get(i).m_box);
}

namespace {

// The box, emptied first, of every polygon corner in cs's coordinates.
void PolCornersBoxInCs(BBox<double>& box, const Container<Pol>& pols, const CSys<double>& cs)
{
    box.SetEmpty();
    for (int p = 0; p < pols.Count(); p++) {
        const Pol& pol = pols.Get(p);
        for (int c = 0; c < pol.Count(); c++)
            box.AddPnt(cs.CalcPntWorldToCs3(pol.PntPos(c)));
    }
}

} // namespace

void Polys::CalcBoxInCs(BBox<double>& box, const CSys<double>& cs) const
{
    PolCornersBoxInCs(box, m_pols, cs);
    for (int i = 0; i < m_shpinsts.Count(); i++) {
        const BBox<double>& b = m_shpinsts.Get(i).m_box;
        box.AddPnt(cs.CalcPntWorldToCs3(b.m_min));
        box.AddPnt(cs.CalcPntWorldToCs3(b.m_max));
    }
}

void Polys::CalcBoxInFrame(BBox<double>& box, const CSys<double>& frame) const
{
    PolCornersBoxInCs(box, m_pols, frame);
    DynamicArray<Vec3<double>> pos;
    for (int s = 0; s < m_surfs.Count(); s++) {
        pos.Reset(0);
        m_surfs.Get(s).ExportPos(pos);
        for (int c = 0; c < pos.Count(); c++)
            box.AddPnt(frame.CalcPntWorldToCs3(pos.Get(c)));
    }
}

void Polys::SelectPolsFacing(DynamicArray<int>& out, const Vec3<double>& v, double maximum, double minimum) const
{
    for (int p = 0; p < m_pols.Count(); p++) {
        const Pol& pol = m_pols.Get(p);
        if (pol.Count() < 3)
            continue;
        Vec3<double> n;
        m_pnts.CalcIndexedPolygonNormal(pol.m_polpnt, n);
        const double angle = AngleOrUnset(n, v);
        if (minimum < angle && angle < maximum)
            out.AddItemToArray(p, m_pols.Count());
    }
}

double Polys::PolArea(int polI) const
{
    Polys tmp(ex_elems);
    tmp.AddPolFromPnts(m_pnts, m_pols.Get(polI).m_polpnt, 1);
    if (tmp.m_pnts.Count() > 0)
        tmp.poltop.AllocPntPolI();
    for (int p = 0; p < tmp.m_pols.Count(); p++)
        tmp.TriplePolygonUV(p);
    double area = 0;
    for (int p = 0; p < tmp.m_pols.Count(); p++) {
        const Pol* pol = tmp.m_pols.GetP(p);
        if (pol == nullptr || pol->Count() != 3)
            continue;
        area += (pol->PntPos(1) - pol->PntPos(0)).Cross(pol->PntPos(2) - pol->PntPos(0)).Length() / 2;
    }
    return area;
}

void Polys::AddPolysInPlane(Polys& dst, const CSys<double>& plane, double tol) const
{
    const Vec3<double>& n = plane.m_k;
    const Vec3<double>& o = plane.m_o;
    const double l = n.Dot(n);
    // Whether a bubble can reach the plane, and a point lies within tol of it.
    const auto near_bubble = [&](const BBubble<double>& b) {
        const double d = n.Dot(b.Center() - o);
        return l != 0 ? !(b.Radius() < std::abs(d / l)) : !(b.Radius() < 0);
    };
    const auto on_plane = [&](const Vec3<double>& p) {
        return l != 0 ? std::abs(n.Dot(p - o)) / l <= tol : tol >= 0;
    };
    const DynamicArray<Pnt<double>>& sp = m_pnts.PntsArray();
    dst.m_pnts.PntsArrayM().AddArrayToArray(sp.m_array, sp.Count(), sp.CountMem());
    for (int p = 0; p < m_pols.Count(); p++) {
        const Pol& pol = m_pols.Get(p);
        if (!near_bubble(pol.m_bubble))
            continue;
        bool in = true;
        for (int c = 0; c < pol.Count() && in; c++)
            in = on_plane(pol.PntPos(c));
        if (in)
            dst.AddPolCopy(pol, m_pols.Count());
    }
    for (int s = 0; s < m_surfs.Count(); s++) {
        const Surf& surf = m_surfs.Get(s);
        if (!near_bubble(surf.CalcBubble(e_PAxis(6))))
            continue;
        DynamicArray<Vec3<double>> pos;
        surf.ExportPos(pos);
        bool in = true;
        for (int c = 0; c < pos.Count() && in; c++)
            in = on_plane(pos.Get(c));
        if (in)
            dst.m_surfs.m_array = MoveItemToCont(dst.m_surfs.m_array, dst.m_surfs.m_count, dst.m_surfs.m_count_mem,
                                                 surf.Clone(dst.m_pnts), m_surfs.Count());
    }
}

int Polys::PickPnt(const GeomPick<double>& pick) const
{
    if (pick.IsPolPick()) {
        ASRT(pick.EdgPntI()!=-1);
        const Pol& pol = m_pols.Get(pick.ElemI());
        if (pick.EdgPntI() == 0)
            return pol.PntI(pick.EdgI());
        if (pick.EdgPntI() == 1)
            return pol.PntI((pick.EdgI() + 1) % pol.Count());
        return -1;
    }
    if (pick.IsESurfPick()) {
        ASRT(pick.IsSurfCP());
        return m_surfs.Get(pick.ElemI()).PickPntI(pick);
    }
    return -1;
}

namespace {

const BaseSegment<double>& PickSeg(const Container<Surf>& surfs, const GeomPick<double>& pick)
{
    return surfs.Get(pick.ElemI()).Edgs(pick.Ih()).Get(pick.EdgI());
}

}  // namespace

void Polys::FlipEndSegPntI(GeomPick<double>& pick) const
{
    if (!pick.IsESurfPick())
        return;
    const int m = PickSeg(m_surfs, pick).PntCount() - 1;
    if (pick.EdgPntI() == 0)
        pick.SetEdgPntI(m);
    else if (pick.EdgPntI() == m)
        pick.SetEdgPntI(0);
}

void Polys::AlignToEndSegPntI(GeomPick<double>& pick) const
{
    if (!pick.IsESurfPick())
        return;
    const BaseSegment<double>& seg = PickSeg(m_surfs, pick);
    if (!pick.IsEdgT())
        pick.SetEdgPntI(0);
    else
        pick.SetEdgPntI(pick.EdgT() < seg.MidT() ? 0 : seg.PntCount() - 1);
}

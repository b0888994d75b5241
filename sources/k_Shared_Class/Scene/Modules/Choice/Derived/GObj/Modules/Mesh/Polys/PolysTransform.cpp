// Mesh transforms.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include <cmath>
#include <numbers>

namespace {

template <class F>
void MapPnts(Points<double>& pnts, F f)
{
    DynamicArray<Pnt<double>>& p = pnts.PntsArrayM();
    for (int i = 0; i < p.Count(); i++)
        p.GetM(i).m_pos = f(p.Get(i).m_pos);
}

}  // namespace

void Polys::MapByCs(const CSys<double>& cs, bool toworld)
{
    for (int p = 0; p < m_pols.Count(); p++)
        m_pols.GetM(p).Free2d();
    MapPnts(m_pnts, [&](const Vec3<double>& v) {
        return toworld ? cs.CalcPntCsToWorld3(v) : cs.CalcPntWorldToCs3(v);
    });
    for (int s = 0; s < m_surfs.Count(); s++) {
        m_surfs.GetM(s).RefreshPnts();
        m_surfs.GetM(s).RefreshBox();
    }
    for (int p = 0; p < m_pols.Count(); p++)
        m_pols.GetM(p).RefreshBounds();
}

void Polys::CsToWorld(const CSys<double>& cs)
{
    MapByCs(cs, true);
}

void Polys::WorldToCs(const CSys<double>& cs)
{
    MapByCs(cs, false);
}

void Polys::CsToCs(const CSys<double>* from, const CSys<double>* to)
{
    if (from != nullptr)
        CsToWorld(*from);
    if (to != nullptr)
        WorldToCs(*to);
    if ((from != nullptr && IsMirrorCSys(*from)) != (to != nullptr && IsMirrorCSys(*to)))
        ReversePols();
}

bool IsMirrorCSys(const CSys<double>& cs)
{
    const Vec3<double> c = cs.m_i.Cross(cs.m_j);
    return cs.m_k.Length() * c.Length() != 0 && c.Angle(cs.m_k) > std::numbers::pi / 2;
}

void Polys::TransformCSys(const CSys<double>& cs)
{
    for (int p = 0; p < m_pols.Count(); p++)
        m_pols.GetM(p).Free2d();
    MapPnts(m_pnts, [&](const Vec3<double>& v) { return cs.CalcPntCsToWorld3(v); });
    for (int i = 0; i < m_shpinsts.Count(); i++)
        m_shpinsts.GetM(i).Transform(cs);
    if (IsMirrorCSys(cs))
        ReversePols();
    for (int p = 0; p < m_pols.Count(); p++)
        m_pols.GetM(p).RefreshBounds();
    for (int s = 0; s < m_surfs.Count(); s++) {
        m_surfs.GetM(s).RefreshPnts();
        m_surfs.GetM(s).RefreshBox();
    }
}

void Polys::Move(const Vec3<double>& v)
{
    DynamicArray<Pnt<double>>& p = m_pnts.PntsArrayM();
    for (int i = 0; i < p.Count(); i++) {
        Pnt<double>& rec = p.GetM(i);
        rec.m_pos += v;
        rec.m_state = 2;
        rec.m_platf_pnt = -1;
        rec.m_elempnt = -1;
    }
    for (int i = 0; i < m_pols.Count(); i++) {
        Pol* pol = m_pols.GetMP(i);
        if (pol == nullptr)
            continue;
        pol->m_box.m_min += v;
        pol->m_box.m_max += v;
        pol->m_bubble.CenterM() += v;
    }
}

namespace {

// The last n polygon slots that hold a polygon get their bounds refreshed.
void RefreshLastPols(Container<Pol>& pols, int n)
{
    ASRT(n<=pols.Count());
    for (int i = pols.Count() - (n > 0 ? n : 0); i < pols.Count(); i++)
        if (Pol* pol = pols.GetMP(i))
            pol->RefreshBounds();
}

}  // namespace

void Polys::RotatePnts(const CSys<double>& cs, int polcount, int pntcount, double angle)
{
    ASRT(pntcount<=m_pnts.Count());
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    DynamicArray<Pnt<double>>& p = m_pnts.PntsArrayM();
    for (int i = p.Count() - (pntcount > 0 ? pntcount : 0); i < p.Count(); i++)
        p.GetM(i).m_pos = cs.m_o + RotateVec(cs, c, s, p.Get(i).m_pos - cs.m_o);
    RefreshLastPols(m_pols, polcount);
}

Vec3<double> Polys::RotateVec(const CSys<double>& cs, double c, double s, const Vec3<double>& v)
{
    const Vec3<double> l = cs.CalcVecWorldToCs3(v);
    return cs.m_i * (l.x * c - l.y * s) + cs.m_j * (l.x * s + l.y * c) + cs.m_k * l.z;
}

Vec3<double> Polys::ScalePnt(const CSys<double>& cs, int type, double factor, const Vec3<double>& pos)
{
    const Vec3<double>& o = cs.m_o;
    if (type == 0) {
        const Vec3<double>& d = cs.m_i;
        const double dd = d.Dot(d);
        if (dd == 0)
            return pos;
        const Vec3<double> f = o + d * ((pos - o).Dot(d) / dd);
        return o + (f - o) * factor + (pos - f);
    }
    if (type == 1 || type == 2) {
        const Vec3<double> l = cs.CalcPntWorldToCs3(pos);
        const double w = type == 2 ? l.z * std::abs(factor) : l.z;
        return cs.CalcPntCsToWorld3(Vec3<double>(l.x * factor, l.y * factor, w));
    }
    return pos;
}

void Polys::ScalePnts(const CSys<double>& cs, int type, int polcount, int pntcount, double factor)
{
    ASRT(pntcount<=m_pnts.Count());
    DynamicArray<Pnt<double>>& p = m_pnts.PntsArrayM();
    for (int i = p.Count() - (pntcount > 0 ? pntcount : 0); i < p.Count(); i++)
        p.GetM(i).m_pos = ScalePnt(cs, type, factor, p.Get(i).m_pos);
    RefreshLastPols(m_pols, polcount);
}

void Polys::Mirror(const CSys<double>& cs, const Vec3<double>& a, const Vec3<double>& b)
{
    m_pnts.MirrorPnts(cs, a, b);
    ReversePols();
    for (int s = 0; s < m_surfs.Count(); s++)
        m_surfs.GetM(s).FlipNorm();
    for (int p = 0; p < m_pols.Count(); p++)
        if (Pol* pol = m_pols.GetMP(p))
            pol->RefreshBounds();
}

void Polys::MirrorPnts(const CSys<double>& cs, const Vec3<double>& a, const Vec3<double>& b)
{
    const Vec3<double> n = Points<double>::MirrorNormal(cs, a, b);
    DynamicArray<Pnt<double>>& p = m_pnts.PntsArrayM();
    for (int i = 0; i < p.Count(); i++)
        p.GetM(i).m_pos = Points<double>::MirrorPnt(p.Get(i).m_pos, a, n);
    // A reflection turns each face to its other side: its corners, and the
    // UV corners with them, go the other way round, so that a closed solid
    // still faces outward. A line that gives no plane reflects nothing.
    const bool reflects = n.Dot(n) != 0;
    for (int i = 0; i < m_pols.Count() && reflects; i++)
        if (Pol* pol = m_pols.GetMP(i))
            Pol::ReverseKeepFirst(pol->m_polpnt);
    for (int m = 0; m < m_uvmaps.Count() && reflects; m++) {
        MeshUVMap* map = m_uvmaps.GetMP(m);
        for (int i = 0; map != nullptr && i < map->m_pols.Count(); i++)
            if (DynamicArray<int>* corners = map->m_pols.GetMP(i))
                Pol::ReverseKeepFirst(*corners);
    }
    // Drops the topology and projections and refreshes the bounds.
    FreeCache();
    for (int s = 0; s < m_surfs.Count(); s++)
        if (Surf* surf = m_surfs.GetMP(s))
            surf->FlipNorm();
}

void Polys::ReversePols()
{
    if (poltop.IsTopoPntPolI())
        poltop.FreePntPolI();
    for (int p = 0; p < m_pols.Count(); p++) {
        Pol& pol = m_pols.GetM(p);
        Pol::ReverseKeepFirst(pol.m_polpnt);
        pol.Free2d();
    }
    for (int m = 0; m < m_uvmaps.Count(); m++) {
        Container<DynamicArray<int>>& e = m_uvmaps.GetM(m).m_pols;
        for (int p = 0; p < e.Count(); p++)
            Pol::ReverseKeepFirst(e.GetM(p));
    }
}

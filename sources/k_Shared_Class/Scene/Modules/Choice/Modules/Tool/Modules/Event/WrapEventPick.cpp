#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

WrapEventPick::WrapEventPick(std::uint32_t kind, const Vec3<double>& p, const Vec3<double>& dir, double pix_dist,
                             double cam_dist, WrapPick* wrap)
{
    m_flags = std::int32_t(kind);
    m_pnt = p;
    m_dir = dir;
    m_pix_dist = pix_dist;
    m_cam_dist = cam_dist;
    m_wrap.MoveObj(wrap);
}

EventPick<double>* WrapEventPick::Clone() const
{
    WrapPick* wrap = nullptr;
    if (m_wrap.IsObj()) {
        wrap = new WrapPick(m_wrap->Pick(), m_wrap->WrapSL());
        wrap->Copy(*m_wrap);
    }
    return new WrapEventPick(std::uint32_t(m_flags), m_pnt, m_dir, m_pix_dist, m_cam_dist, wrap);
}

namespace {

// The polygons a pick names on its object: its polygon, then those at its
// point or along its polygon edge, each once, in the order found.
void PickPols(const GeomPick<double>& pick, PolTopo<double, Pol>& topo, DynamicArray<int>& out)
{
    if (pick.IsPolPick() && pick.ElemI() >= 0)
        out.AddItemToArray(pick.ElemI(), 8);
    if (pick.IsPntPick()) {
        topo.PntIncidPolys(pick.ElemI(), out);
    } else if (pick.IsPolEdgI()) {
        DynamicArray<int> along;
        topo.EdgIncidPolys(PPI{pick.ElemI(), pick.EdgI()}, along);
        for (int i = 0; i < along.Count(); i++) {
            bool held = false;
            for (int k = 0; k < out.Count() && !held; k++)
                held = out[k] == along[i];
            if (!held)
                out.AddItemToArray(along[i], 8);
        }
    }
}

// The unit normal of the picked polygon through its first, second and last
// point, in the object's coordinates; zero when degenerate.
Vec3<double> PolNorm(const WrapPick& pick)
{
    const ::Pol& pol = pick.Pol();
    DynamicArray<int> index;
    for (int i = 0; i < pol.Count(); i++)
        index.AddItemToArray(pol.PntI(i), pol.Count());
    Vec3<double> n;
    pick.SnapObjP()->m_polys.m_pnts.CalcIndexedPolygonNormal(index, n);
    return n;
}

// A direction of the object carried into the scene by the axes of cs.
Vec3<double> Rotate(const CSys<double>* cs, const Vec3<double>& v)
{
    if (cs == nullptr)
        return v;
    return cs->m_i * v.x + cs->m_j * v.y + cs->m_k * v.z;
}

} // namespace

WrapPick* WrapEventPick::CalcSharedPol(const EventPick<double>& other) const
{
    const WrapEventPick* b = dynamic_cast<const WrapEventPick*>(&other);
    if (!IsValid() || b == nullptr || !b->IsValid())
        return nullptr;
    const GObj* objA = m_wrap->SnapObjP();
    const GObj* objB = b->m_wrap->SnapObjP();
    ASRT(objA);
    ASRT(objB);
    if (objA != objB)
        return nullptr;
    const GeomPick<double>& pa = m_wrap->Pick();
    const GeomPick<double>& pb = b->m_wrap->Pick();
    if (pa.IsPolPick() && pb.IsPolPick() && pa.ElemI() == pb.ElemI()) {
        WrapPick* copy = new WrapPick(pa, m_wrap->WrapSL());
        copy->Copy(*m_wrap);
        return copy;
    }
    // The incidence is the object's cache, built when it does not fit the
    // polygons (a mesh rebuilt since).
    PolTopo<double, Pol>& topo = const_cast<GObj*>(objA)->m_polys.poltop;
    if (!topo.IsTopoPntPolI()) {
        topo.FreePntPolI();
        topo.AllocPntPolI();
    }
    DynamicArray<int> la, lb;
    PickPols(pa, topo, la);
    PickPols(pb, topo, lb);
    for (int i = 0; i < la.Count(); i++)
        for (int k = 0; k < lb.Count(); k++)
            if (la[i] == lb[k])
                return new WrapPick(PolPick<double>(la[i], -1, -1, -1, PolPick<double>::NoT), m_wrap->WrapSL());
    return nullptr;
}

bool WrapEventPick::CalcSharedPolNorm(Vec3<double>& out, const EventPick<double>& other) const
{
    SObject<WrapPick> shared;
    shared.MoveObj(CalcSharedPol(other));
    if (shared.IsEmpty() || !shared->IsValidPolPick())
        return false;
    out = Rotate(m_wrap->CSysP(), PolNorm(shared.Obj()));
    return true;
}

bool WrapEventPick::CalcSharedEdgNorm(Vec3<double>& out, const EventPick<double>& a, const EventPick<double>& b) const
{
    if (!IsValid() || !Pick().IsEdgI() || !a.IsValid() || !b.IsValid())
        return false;
    SObject<WrapPick> sa, sb;
    sa.MoveObj(CalcSharedPol(a));
    sb.MoveObj(CalcSharedPol(b));
    if (sa.IsEmpty() || sb.IsEmpty() || !sa->IsValidPolPick() || !sb->IsValidPolPick() ||
        sa->Pick().ElemI() == sb->Pick().ElemI())
        return false;
    const Vec3<double> na = PolNorm(sa.Obj());
    const Vec3<double> nb = PolNorm(sb.Obj());
    Vec3<double> n = na + nb;
    n.Normalize();
    const double la = na.Length(), lb = nb.Length();
    double c = la * lb > 0 ? na.Dot(nb) / (la * lb) : -1;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    // Projects to unit length on both polygon normals.
    n = n / std::cos(std::acos(c) / 2);
    const WrapEventPick* wa = dynamic_cast<const WrapEventPick*>(&a);
    out = Rotate(wa != nullptr ? wa->m_wrap->CSysP() : nullptr, n);
    return true;
}

bool WrapEventPick::IsValid() const
{
    return HasPick() && m_wrap->IsValidSnap();
}

namespace {

struct Label {
    std::uint32_t bit;
    const char* text;
};
const Label s_labels[] = {{0x100000, "int"}, {0x80000, "perp"}, {0x40000, "rul"}, {0x10000, "pivot"},
                          {0x20000, "cent"}, {0x8000, "pnt"},   {0x4000, "edg"}, {0x1000, "pol"}};

} // namespace

void WrapEventPick::Draw(Viewport& vp) const
{
    const std::uint32_t kind = std::uint32_t(m_flags);
    for (const Label& l : s_labels) {
        if ((kind & l.bit) == 0)
            continue;
        const Vec2<int> p = vp.WorldToPix(m_pnt);
        vp.DrawText2D(Vec2<int>(p.x, p.y - 6), l.text, Viewport::kRed, 4);
        if (l.bit == 0x80000)
            DrawPerp(vp);
        else
            vp.DrawCross(m_pnt, 6, Viewport::kRed);
        return;
    }
}

void WrapEventPick::DrawPerp(Viewport& vp) const
{
    if (!m_wrap.IsObj() || !m_wrap->Pick().IsPolEdgT())
        return;
    Vec3<double> a, b;
    if (m_wrap->CalcEdgPnt(a, b))
        vp.DrawLine2D(vp.WorldToPix(a), vp.WorldToPix(b), Viewport::kRed);
}

void WrapEventPick::DrawRuler(Viewport&) const {}

const GeomPick<double>& WrapEventPick::Pick() const
{
    ASRT(m_wrap.IsObj());
    return m_wrap->Pick();
}

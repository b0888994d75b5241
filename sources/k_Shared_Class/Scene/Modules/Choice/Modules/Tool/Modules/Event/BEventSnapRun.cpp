// The steps of the snap run: the work plane and the constraint, the derived
// candidates, the grid fallback, and the snap to a tool's own handles.
#include <cmath>
#include <limits>
#include <new>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/HndChoice.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Constr.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/PntInPolygon2D.h"

namespace {

constexpr std::uint32_t kConstrLine = 0x200000;
constexpr std::uint32_t kConstrPnt = 0x400000;

// The parameter on line (o1, d1) of its point nearest the line (o2, d2);
// false for parallel lines, which have no nearest point.
bool NearestLineParam(const BRay<double>& line, const BRay<double>& ray, double& t)
{
    const Vec3<double> c = line.m_norm.Cross(ray.m_norm);
    const double cc = c.Dot(c);
    if (cc == 0)
        return false;
    t = (ray.m_pnt - line.m_pnt).Cross(ray.m_norm).Dot(c) / cc;
    return true;
}

Vec3<double> UnitTowards(const Vec3<double>& from, const Vec3<double>& to)
{
    Vec3<double> d = to - from;
    d.Normalize();
    return d;
}

const WrapEventPick& AsWrapPick(const EventPick<double>& pick)
{
    return static_cast<const WrapEventPick&>(pick);
}

// A copy of the candidate's wrap pick that names no point on its edge.
WrapPick* DerivedPick(const EventPick<double>& cand, bool clear_edge_t)
{
    WrapPick* pick = AsWrapPick(cand).Wrap().Clone();
    if (clear_edge_t)
        pick->SetEdgT(-1);
    return pick;
}

// The mark lines' array stores its items raw; a ray carries a virtual
// table, so each is built in its place.
void AddMarkLine(DynamicArray<BRay<double>>& lines, const BRay<double>& line)
{
    ::new (&lines.AddEmptyItemToArray(16)) BRay<double>(line);
}

// A recorded edge of the constraint plane.
struct PlaneEdge {
    Vec2<double> p, d;
};

// A face of a snapped object in the world: its corners and its normal by
// the sum over its fan.
struct WorldFace {
    DynamicArray<Vec3<double>> pnts;
    Vec3<double> normal;

    void Set(const Pol& pol, const CSys<double>& cs)
    {
        pnts.ReAllocArray(pol.Count());
        for (int i = 0; i < pol.Count(); i++)
            pnts[i] = cs.CalcPntCsToWorld3(pol.PntPos(i));
        normal = Vec3<double>();
        for (int i = 1; i + 1 < pnts.Count(); i++)
            normal += (pnts[i] - pnts[0]).Cross(pnts[i + 1] - pnts[0]);
    }

    // Whether the face stands more than tol before c on c's line of sight
    // (the unit u, from the viewer), within tol of its outline. Either side
    // of a face hides what lies behind it; seen edge-on it hides nothing.
    // Only a face within reach before c along -u hides it: in the free
    // parallel view one behind the eye's plane is not in the picture.
    bool Hides(const Vec3<double>& c, const Vec3<double>& u, double tol, double reach,
               DynamicArray<Vec2<double>>& ring) const
    {
        const double nu = normal.Dot(u);
        if (!(std::fabs(nu) > 1e-9 * normal.Length()))
            return false;
        const double t = normal.Dot(pnts[0] - c) / nu;
        if (!(t < -tol) || !(t > -reach))
            return false;
        return IsPntInPlaneRing(c + u * t, pnts, normal, tol, ring) != 1;
    }
};

} // namespace

void BEvent::SetPolPlane(const WrapPick& pick)
{
    const Pol& pol = pick.Pol();
    DynamicArray<Vec3<double>> pnts;
    DynamicArray<int> index;
    pnts.ReAllocArray(pol.Count());
    index.ReAllocArray(pol.Count());
    for (int n = 0; n < pol.Count(); n++) {
        pnts[n] = pol.PntPos(n);
        index[n] = n;
    }
    CSys<double> cs;
    CalcPolCs(cs, pnts, index);
    if (pick.CSysP() != nullptr)
        cs = pick.CSysP()->Compose(cs);
    ASRT(m_constr_csys.IsEmpty());
    m_constr_csys.MoveObj(new CSys<double>(cs));
}

void BEvent::ConstrPoint(const SSlave<Hnd>& active, Constr& constr, WrapPick* wrap, std::uint32_t pol_kind)
{
    SObject<WrapPick> held;
    held.MoveObj(wrap);
    const CSys<double>& plane = m_constr_csys.Obj();
    const Vec3<double>* p = constr.CalcPoint(m_ray, IsCtrl(), &plane);
    if (p == nullptr) {
        // No point: the plane still carries the constraint's line, without
        // the pick.
        ConstrLine(active, constr, nullptr, 0);
        return;
    }
    const Vec3<double> q = *p;
    AddConstrPick(active, kConstrPnt | pol_kind, held.ReleaseObj(), q, plane.m_k);
    const SSlave<Hnd> ends[2] = {constr.PrevHnd(), constr.NextHnd()};
    for (const SSlave<Hnd>& end : ends)
        if (end.IsObj())
            AddMarkLine(m_mark_lines, BRay<double>(end->Pos(), UnitTowards(end->Pos(), q)));
    m_mark_pnts.AddItemToArray(q, 16);
}

void BEvent::ConstrLine(const SSlave<Hnd>& active, Constr& constr, WrapPick* wrap, std::uint32_t pol_kind)
{
    SObject<WrapPick> held;
    held.MoveObj(wrap);
    const CSys<double>& plane = m_constr_csys.Obj();
    const BRay<double>* r = constr.CalcRay(m_ray, IsCtrl(), &plane);
    if (r == nullptr)
        return;
    double t;
    // A line along the cursor ray has no nearest point to offer.
    if (NearestLineParam(*r, m_ray, t))
        AddConstrPick(active, kConstrLine | pol_kind, held.ReleaseObj(), r->m_pnt + r->m_norm * t, plane.m_k);
    ASRT(m_ref_line[0].IsEmpty());
    m_ref_line[0].MoveObj(new BRay<double>(*r));
    AddMarkLine(m_mark_lines, *r);
}

void BEvent::CalcUcsPick(const SSlave<Hnd>& active, const Ucs& ucs)
{
    const bool has_vp = IsViewport();
    if (active.IsObj() && active->IsZeroDistPick() && has_vp && ViewportC().PlaneView(ucs.CSysC()) == 0)
        return;
    const bool ucs_snap = IsUcsSnap(active);
    if (ucs_snap)
        m_constr_csys.MoveObj(new CSys<double>(ucs.CSysC()));
    SSlave<Hnd> hnd(active);
    Constr* constr = hnd.IsObj() ? hnd.ObjM().ConstrMP() : nullptr;
    if (constr != nullptr) {
        if (m_constr_csys.IsObj()) {
            ConstrPoint(active, *constr, nullptr, 0);
        } else {
            // Without a work plane, the polygon the handles were picked on
            // gives one.
            const SSlave<Hnd> prev = constr->PrevHnd(), next = constr->NextHnd();
            const EventPick<double>* own = active->PickP();
            bool chain_plane = false;
            if (own != nullptr && prev.IsObj() && prev->PickP() != nullptr && next.IsObj() &&
                next->PickP() != nullptr) {
                SObject<WrapPick> shared;
                shared.MoveObj(AsWrapPick(*own).CalcSharedPol(*prev->PickP()));
                if (shared.IsObj() && shared->IsValidPolPick()) {
                    chain_plane = true;
                    SetPolPlane(shared.Obj());
                    ConstrPoint(active, *constr, shared.ReleaseObj(), 0x1000);
                }
            }
            if (!chain_plane && constr->HasRefHnd()) {
                const SSlave<Hnd> ref = constr->RefHnd();
                if (own != nullptr && ref.IsObj() && ref->PickP() != nullptr) {
                    SObject<WrapPick> shared;
                    shared.MoveObj(AsWrapPick(*own).CalcSharedPol(*ref->PickP()));
                    if (shared.IsObj()) {
                        SetPolPlane(shared.Obj());
                        ConstrLine(active, *constr, shared.ReleaseObj(), 0x1000);
                    }
                }
            }
        }
    }
    if (!ucs_snap || !g_opt->SnapData().Grid().m_value)
        return;
    const CSys<double>& cs = ucs.CSysC();
    const e_PAxis kind = PAxis();
    if (m_ref_line[0].IsObj()) {
        const BRay<double>& line = m_ref_line[0].Obj();
        double t;
        if (!NearestLineParam(line, m_ray, t))
            return;
        const Vec3<double> q = line.m_pnt + line.m_norm * t;
        Vec3<double> g;
        const Vec2<int> node = ucs.ProjectPnt(g, BRay<double>(q, m_ray.m_norm), kind);
        SetGrid(node.x, node.y);
        const Vec3<double>& d = line.m_norm;
        const double dx = d.Dot(cs.m_i), dy = d.Dot(cs.m_j);
        const double sx = std::fabs(dx) <= 1e-10 ? 0 : (g - line.m_pnt).Dot(cs.m_i) / dx;
        const double sy = std::fabs(dy) <= 1e-10 ? 0 : (g - line.m_pnt).Dot(cs.m_j) / dy;
        if (std::fabs(sy - t) > std::fabs(sx - t)) {
            AddConstrPick(active, kConstrLine | 4, nullptr, line.m_pnt + d * sx, cs.m_k);
            m_grid_y = 0;
        } else {
            AddConstrPick(active, kConstrLine | 4, nullptr, line.m_pnt + d * sy, cs.m_k);
            m_grid_x = 0;
        }
        return;
    }
    Vec2<double> uv;
    const Vec2<int> node = ucs.ProjectEventToGridCS(uv, m_ray, kind);
    SetGrid(node.x, node.y);
    ASRT(m_ref_line[1].IsEmpty() && m_ref_line[2].IsEmpty());
    m_ref_line[1].MoveObj(new BRay<double>(cs.m_o + cs.m_j * uv.y, uv.x > 0 ? cs.m_i : -cs.m_i));
    m_ref_line[2].MoveObj(new BRay<double>(cs.m_o + cs.m_i * uv.x, uv.y > 0 ? cs.m_j : -cs.m_j));
}

bool BEvent::AddLineEdgePick(const BRay<double>& line, std::uint32_t kind, const EventPick<double>& edge,
                             const Vec2<double>& a, const Vec2<double>& b, const SSlave<Hnd>& active)
{
    ASRT(m_constr_csys.IsObj());
    const CSys<double>& cs = m_constr_csys.Obj();
    const e_PAxis paxis = PAxis();
    const Vec2<double> l0 = cs.IntersectOrthoEventCSysCsFast(BRay<double>(line.m_pnt, m_ray.m_norm), paxis);
    const Vec2<double> l1 =
        cs.IntersectOrthoEventCSysCsFast(BRay<double>(line.m_pnt + line.m_norm, m_ray.m_norm), paxis);
    if (std::fabs(l1.x - l0.x) < 1e-10 && std::fabs(l1.y - l0.y) < 1e-10)
        return false;
    const Vec2<double> dl = l1 - l0;
    const Vec2<double> de = b - a;
    const double u = dl.x * de.y - de.x * dl.y;
    if (std::fabs(u) < 1e-10)
        return false;
    const Vec2<double> w = l0 - a;
    const double s = (w.x * dl.y - w.y * dl.x) / -u;
    if (!(s >= 0 && s <= 1))
        return false;
    const Vec2<double> q = a + de * s;
    return AddPick(active, kind | std::uint32_t(edge.m_flags), DerivedPick(edge, true),
                   cs.m_o + cs.m_i * q.x + cs.m_j * q.y, edge.m_dir);
}

void BEvent::CalcGeomPicks(const SSlave<Hnd>& active, const Ucs& ucs)
{
    if (active.IsEmpty())
        return;
    const bool has_vp = IsViewport();
    const CSys<double>* plane = m_constr_csys.IsObj() ? &m_constr_csys.Obj() : nullptr;
    if (IsUcsSnap(active) && plane != nullptr && has_vp && ViewportC().PlaneView(*plane) == 0)
        return;
    const SnapOpt& snap = g_opt->SnapData();
    const double e = 0.01 * PixSize();
    const bool persp = PAxis().IsPerspIso();
    SSlave<Hnd> hnd(active);
    Constr* constr = hnd.ObjM().ConstrMP();
    const bool zero_dist = active->IsZeroDistPick();
    DynamicArray<PlaneEdge> edges;
    for (int i = m_picks.Count() - 1; i >= 0; i--) {
        EventPick<double>& cand = *m_picks.m_array[i];
        if (!cand.HasPick())
            continue;
        const WrapPick& wp = AsWrapPick(cand).Wrap();
        const std::uint32_t kind = std::uint32_t(cand.m_flags);
        // An edge candidate has a parameter along its edge (a polygon
        // edge's as a curve segment's).
        if (wp.Pick().IsEdgT()) {
            Vec3<double> pa, pb;
            if (!wp.IsValidSnap() || !wp.CalcEdgPnt(pa, pb))
                continue;
            Vec2<double> a, b;
            if (plane != nullptr) {
                const Vec3<double>& o = plane->m_o;
                const Vec3<double>& z = plane->m_k;
                if (persp && (std::fabs((pa - o).Dot(z)) > e || std::fabs((pb - o).Dot(z)) > e))
                    continue;
                a = Vec2<double>((pa - o).Dot(plane->m_i), (pa - o).Dot(plane->m_j));
                b = Vec2<double>((pb - o).Dot(plane->m_i), (pb - o).Dot(plane->m_j));
                if (snap.Int().m_value && zero_dist)
                    edges.AddItemToArray(PlaneEdge{a, b - a}, 16);
                if (m_ref_line[0].IsObj()) {
                    AddLineEdgePick(m_ref_line[0].Obj(), kConstrLine, cand, a, b, active);
                } else {
                    if (m_ref_line[1].IsObj())
                        AddLineEdgePick(m_ref_line[1].Obj(), 4, cand, a, b, active);
                    if (m_ref_line[2].IsObj())
                        AddLineEdgePick(m_ref_line[2].Obj(), 4, cand, a, b, active);
                }
            }
            if (snap.Perp().m_value && constr != nullptr && constr->HasRefHnd()) {
                const Vec3<double> k = constr->RefPnt();
                bool found = false;
                Vec3<double> f;
                const double zz = plane != nullptr ? plane->m_k.Dot(plane->m_k) : 0;
                if (plane != nullptr && zz != 0 && std::fabs((k - plane->m_o).Dot(plane->m_k) / zz) < e) {
                    const Vec2<double> kk((k - plane->m_o).Dot(plane->m_i), (k - plane->m_o).Dot(plane->m_j));
                    const Vec2<double> ab = b - a;
                    const double s = (kk - a).Dot(ab) / ab.Dot(ab);
                    if (s >= 0 && s <= 1) {
                        const Vec2<double> q = a + ab * s;
                        f = plane->m_o + plane->m_i * q.x + plane->m_j * q.y;
                        found = true;
                    }
                } else {
                    const Vec3<double> ab = pb - pa;
                    const double s = (k - pa).Dot(ab) / ab.Dot(ab);
                    if (s >= 0 && s <= 1) {
                        f = pa + ab * s;
                        found = true;
                    }
                }
                Vec2<double> v;
                if (found && (IntersectCSys(v, f), IsInSnapRadius(v)))
                    AddPick(active, kind | 0x80000, DerivedPick(cand, true), f, cand.m_dir);
            }
            if (snap.Cent().m_value) {
                const Vec3<double> m = (pa + pb) * 0.5;
                m_mark_pnts.AddItemToArray(m, 16);
                Vec2<double> v;
                IntersectCSys(v, m);
                if (IsInSnapRadius(v))
                    AddPick(active, kind | 0x20000, DerivedPick(cand, true), m, cand.m_dir);
            }
            if (snap.Rul().m_value) {
                // A count below 1 from an options file reads as one part.
                const int n = snap.RulDiv().m_value < 1 ? 1 : snap.RulDiv().m_value;
                bool end_in_reach = false;
                for (int r = 0; r <= n; r++) {
                    const Vec3<double> p = pa + (pb - pa) * (double(r) / n);
                    Vec2<double> v;
                    IntersectCSys(v, p);
                    if (!IsInSnapRadius(v))
                        continue;
                    if (r == 0 || r == n)
                        end_in_reach = true;
                    AddPick(active, kind | 0x40000, DerivedPick(cand, true), p, cand.m_dir);
                }
                if (!end_in_reach)
                    for (int r = 0; r <= n; r++)
                        m_mark_pnts.AddItemToArray(pa + (pb - pa) * (double(r) / n), 16);
            }
            continue;
        }
        if (!snap.Surf().m_value || !wp.IsValidPolPick())
            continue;
        if (snap.Cent().m_value) {
            const Pol& pol = wp.Pol();
            Vec3<double> c;
            for (int n = 0; n < pol.Count(); n++)
                c += pol.PntPos(n);
            if (pol.Count() > 0)
                c /= double(pol.Count());
            if (wp.CSysP() != nullptr)
                c = wp.CSysP()->CalcPntCsToWorld3(c);
            m_mark_pnts.AddItemToArray(c, 16);
            Vec2<double> v;
            IntersectCSys(v, c);
            if (IsInSnapRadius(v))
                AddPick(active, kind | 0x20000, DerivedPick(cand, false), c, cand.m_dir);
        }
        if (snap.Grid().m_value && ucs.IsSamePolPick(cand)) {
            EventPick<double>& moved = *m_picks.m_array[i];
            const Vec2<int> node = ucs.ProjectPnt(moved.m_pnt, m_ray, PAxis());
            SetGrid(node.x, node.y);
            moved.m_flags |= 4;
        }
    }
    if (edges.Count() < 2)
        return;
    const CSys<double>& cs = *plane;
    for (int i = 0; i < edges.Count(); i++) {
        for (int j = i + 1; j < edges.Count(); j++) {
            const PlaneEdge& ei = edges[i];
            const PlaneEdge& ej = edges[j];
            const double c = ei.d.x * ej.d.y - ei.d.y * ej.d.x;
            if (std::fabs(c) < 1e-10)
                continue;
            const Vec2<double> w = ej.p - ei.p;
            const double u = (w.x * ej.d.y - w.y * ej.d.x) / c;
            const double v = (w.x * ei.d.y - w.y * ei.d.x) / c;
            if (!(u > 0 && u < 1 && v > 0 && v < 1))
                continue;
            const Vec2<double> q = ei.p + ei.d * u;
            AddPick(active, 0x100000, nullptr, cs.m_o + cs.m_i * q.x + cs.m_j * q.y, cs.m_k);
        }
    }
}

void BEvent::DropHiddenPicks(int first, Container<SSlave<Wrap>>& wraps)
{
    const int count = m_picks.Count();
    if (first >= count || wraps.IsEmpty())
        return;
    // In perspective each candidate is seen from the camera; in the parallel
    // views every one along the cursor ray.
    const bool persp = PAxis().IsPersp();
    const Vec3<double> eye = persp ? CameraPos() : Vec3<double>();
    const double tol = 0.01 * PixSize();
    DynamicArray<Vec3<double>> sight;
    DynamicArray<bool> hidden;
    sight.ReAllocArray(count - first);
    hidden.ReAllocArray(count - first);
    Vec3<double> mid;
    for (int k = first; k < count; k++) {
        sight[k - first] = persp ? m_picks.m_array[k]->m_pnt - eye : m_ray.m_norm;
        sight[k - first].Normalize();
        hidden[k - first] = false;
        mid += m_picks.m_array[k]->m_pnt;
    }
    // Every line of sight lies near the one through the candidates' middle:
    // within their spread in a parallel view, within a cone of that spread
    // from the camera in perspective. A face far from that line is tested
    // against no candidate, so a big mesh costs one distance per face.
    mid /= double(count - first);
    double spread = 0;
    for (int k = first; k < count; k++)
        spread = std::fmax(spread, (m_picks.m_array[k]->m_pnt - mid).Length());
    Vec3<double> mid_sight = persp ? mid - eye : m_ray.m_norm;
    const double mid_dist = mid_sight.Length();
    mid_sight.Normalize();
    // In perspective the spread grows with the distance from the camera; a
    // camera inside the candidates' ball bounds nothing.
    const bool bounded = !persp || mid_dist > 2 * spread;
    const double spread_rate = persp && bounded ? spread / (mid_dist - spread) : 0;
    WorldFace face;
    DynamicArray<Vec2<double>> ring;
    for (int n = 0; n < wraps.Count(); n++) {
        SSlave<Wrap>& ref = *wraps.m_array[n];
        if (!ref.IsObj())
            continue;
        const SSlave<GObj> obj = ref.ObjM().BuffM().PickObj();
        if (obj.IsEmpty())
            continue;
        const CSys<double> cs = ref->CalcCSys();
        const double scale = std::fmax(cs.m_i.Length(), std::fmax(cs.m_j.Length(), cs.m_k.Length()));
        const Container<Pol>& pols = obj->m_polys.m_pols;
        for (int i = 0; i < pols.Count(); i++) {
            if (!pols.IsObj(i) || pols.Get(i).Count() < 3)
                continue;
            const Pol& pol = pols.Get(i);
            const Vec3<double> centre = cs.CalcPntCsToWorld3(pol.m_bubble.m_center);
            const double reach = pol.m_bubble.m_radius * scale + tol;
            if (bounded) {
                const double near = reach + spread +
                    (persp ? (centre - eye).Length() * spread_rate : 0);
                if ((centre - mid).Cross(mid_sight).Length() > near)
                    continue;
            }
            bool face_set = false;
            for (int k = first; k < count; k++) {
                if (hidden[k - first])
                    continue;
                const Vec3<double>& c = m_picks.m_array[k]->m_pnt;
                const Vec3<double>& u = sight[k - first];
                // A face whose bubble the line of sight misses covers nothing.
                if ((centre - c).Cross(u).Length() > reach)
                    continue;
                if (!face_set) {
                    face.Set(pol, cs);
                    face_set = true;
                }
                const double reach = IsFreeParallel() ? Reach(c) : std::numeric_limits<double>::infinity();
                hidden[k - first] = face.Hides(c, u, tol, reach, ring);
            }
        }
    }
    int kept = first;
    for (int k = first; k < count; k++) {
        if (hidden[k - first])
            delete m_picks.m_array[k];
        else
            m_picks.m_array[kept++] = m_picks.m_array[k];
    }
    m_picks.m_count = kept;
}

void BEvent::SnapToGrid(const SSlave<Hnd>& active, const Ucs& ucs)
{
    if (!IsUcsSnap(active))
        return;
    if (IsViewport() && ViewportC().PlaneView(ucs.CSysC()) == 0)
        return;
    if (!m_picks.IsEmpty())
        return;
    std::uint32_t kind;
    Vec3<double> p;
    if (g_opt->SnapData().Grid().m_value) {
        const Vec2<int> node = ucs.ProjectPnt(p, m_ray, PAxis());
        SetGrid(node.x, node.y);
        kind = 6;
    } else {
        ProjectOnViewAxis(ucs, p, m_ray, PAxis());
        kind = 2;
    }
    MovePick(new WrapEventPick(kind, p, ucs.CSysC().m_k, 0, 0, nullptr));
}

void BEvent::CalcPolCs(CSys<double>& out, const DynamicArray<Vec3<double>>& pnts, const DynamicArray<int>& index)
{
    out.AllocOrient3Pnt(pnts[index[0]], pnts[index[1]], pnts[index[index.Count() - 1]]);
}

void BEvent::SnapToToolHnds(CsTool& tool)
{
    ASRT(IsViewport());
    const Ucs& ucs = tool.WorkUcs();
    const int view = ViewportC().PlaneView(ucs.CSysC());
    CalcSnapToGrip(tool.active_hnd, tool.m_hnd, *this, view);
    if (tool.active_hnd.IsObj())
        return;
    CalcSnapToNearest(tool.active_hnd, tool.m_hnd, *this, ucs);
}

#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

#include <cmath>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/Enum.h"

namespace {

// The working plane where nothing else places the UCS.
CSys<double> IdentityUcs(const Vec3<double>& origin)
{
    return CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 0, 1), Vec3<double>(0, 1, 0), origin);
}

// The picked polygon's points carried into the scene by the pick's matrix.
void PickPolPnts(const WrapPick& pick, DynamicArray<Vec3<double>>& out)
{
    const Pol& pol = pick.Pol();
    if (pol.Count() < 3)
        return;
    out.ReAllocArray(pol.Count());
    const CSys<double>* cs = pick.CSysP();
    for (int n = 0; n < pol.Count(); n++)
        out[n] = cs != nullptr ? cs->CalcPntCsToWorld3(pol.PntPos(n)) : pol.PntPos(n);
}

// The unit normal of a polygon by its area (Newell), whatever its points'
// order; zero for one without area.
Vec3<double> AreaNormal(const DynamicArray<Vec3<double>>& pnts)
{
    Vec3<double> n;
    for (int k = 0; k < pnts.Count(); k++)
        n = n + pnts[k].Cross(pnts[(k + 1) % pnts.Count()]);
    const double l = n.Length();
    return l > 0 ? n / l : Vec3<double>();
}

// Whether the picked face is seen edge-on: its picture thinner than a pixel
// across its line, so that a pixel dragged across that line spans more than
// the whole face, and the rectangle dragged from a press on it would not
// keep the size the drag shows. Such a press lies on the face's line, not on
// a face the user sees. The face is the picked polygon with the others of
// its object in its plane: a sliver of a face cut apart is no thinner a
// face.
bool SeenEdgeOn(const EventPick<double>& pick, const BEvent& event)
{
    double pix = 0;
    if (!pick.HasPick() || !event.IsViewport() || !event.ViewportC().CalcPixSizeAt(pix, pick.m_pnt))
        return false;
    const WrapPick& wrap = static_cast<const WrapEventPick&>(pick).Wrap();
    if (!wrap.IsValidPolPick() || wrap.SnapObjP() == nullptr)
        return false;
    DynamicArray<Vec3<double>> pnts;
    PickPolPnts(wrap, pnts);
    if (pnts.Count() < 3)
        return false;
    const Vec3<double> n = AreaNormal(pnts);
    const Vec3<double>& r = event.Ray().m_norm;
    if (n.Length() == 0 || r.Length() == 0)
        return false;
    const Vec3<double> sight = r / r.Length();
    // Across its line on the screen the picture spans the face's extent
    // along the sight's trace in its plane, shrunk by the cosine to the
    // normal.
    // A face seen nearer face-on than edge-on has no such line (a sliver
    // seen face-on is thin whichever way the sight meets it).
    const double c = std::fabs(n.Dot(sight));
    Vec3<double> t = sight - n * n.Dot(sight);
    if (t.Length() <= c)
        return false;
    t = t / t.Length();
    const Vec3<double> base = pnts[0];
    double lo = 0, hi = 0;
    const auto span = [&](const DynamicArray<Vec3<double>>& face) {
        for (int k = 0; k < face.Count(); k++) {
            lo = std::fmin(lo, t.Dot(face[k] - base));
            hi = std::fmax(hi, t.Dot(face[k] - base));
        }
    };
    span(pnts);
    const double flat = 1e-9 * (1 + base.Length());
    const Container<Pol>& pols = wrap.SnapObjP()->m_polys.m_pols;
    const CSys<double>* cs = wrap.CSysP();
    for (int i = 0; i < pols.Count() && (hi - lo) * c < pix; i++) {
        if (!pols.IsObj(i) || pols.Get(i).Count() < 3)
            continue;
        const Pol& pol = pols.Get(i);
        DynamicArray<Vec3<double>> face;
        face.ReAllocArray(pol.Count());
        bool in_plane = true;
        for (int k = 0; k < pol.Count() && in_plane; k++) {
            face[k] = cs != nullptr ? cs->CalcPntCsToWorld3(pol.PntPos(k)) : pol.PntPos(k);
            in_plane = std::fabs(n.Dot(face[k] - base)) <= flat;
        }
        if (in_plane)
            span(face);
    }
    return (hi - lo) * c < pix;
}

// Whether the picked face shows the user none of its front: seen from
// behind at a slant (the pick turns a face's normal towards the viewer only
// where it is seen from behind near face-on: one still pointing along the
// sight is left by a sight from an eye inside a wall, at a graze), or met at
// the eye, on the plane the picture is cut at.
bool UnseenFront(const EventPick<double>& pick, const BEvent& event)
{
    const Vec3<double>& r = event.Ray().m_norm;
    if (!pick.HasPick() || !event.IsViewport() || r.Length() == 0 || pick.m_dir.Length() == 0)
        return false;
    return pick.m_dir.Dot(r) >= 0 ||
           (pick.m_pnt - event.CameraPos()).Dot(r) / r.Length() <= 1e-9 * (1 + pick.m_pnt.Length());
}

// round(q) half away from zero as a 32-bit index; false when q is not finite
// or the index does not fit.
bool RoundIndex(double q, int& out)
{
    const double r = std::round(q);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return false;
    out = int(r);
    return true;
}

} // namespace

Ucs::Ucs()
{
    AllocTags();
}

Ucs::~Ucs() = default;

void Ucs::Copy(const Cell& src)
{
    ASRT(src.CellSKey() == CellSKey());
    CopyFrom(static_cast<const Ucs&>(src));
}

void Ucs::CopyValue(const Cell& src)
{
    HCell::CopyValue(src);
    Copy(src);
}

void Ucs::CopyFrom(const Ucs& src)
{
    if (&src == this)
        return;
    HCell::Copy(src);
    m_pick.ResetObj();
    if (src.m_pick.IsObj())
        m_pick.MoveObj(src.m_pick->Clone());
    m_view_kind = src.m_view_kind;
    m_csys = src.m_csys;
    m_active = src.m_active;
}

void Ucs::Alloc(const CSys<double>& cs)
{
    ASRT(!Active());
    m_csys = cs;
    m_view_kind = 6;
    m_active = true;
}

void Ucs::Alloc(const Ucs& src)
{
    ASRT(!Active());
    CopyFrom(src);
    m_active = true;
}

void Ucs::MovePick(WrapPick* pick)
{
    m_pick.ResetObj();
    if (pick != nullptr)
        m_pick.MoveObj(pick);
}

const Pol& Ucs::PickPol() const
{
    return m_pick->Pol();
}

// ---------------------------------------------------------------- placement

void Ucs::CalcFromEvent(BEvent& event, Scene& scene, int corner)
{
    const SnapOpt& snap = g_opt->SnapData();
    const e_PAxis kind = event.PAxis();
    if (scene.m_fix_ucs.IsObj()) {
        const int mode = snap.Mode().Get();
        if (mode == 2) {
            CopyFrom(scene.m_fix_ucs.Obj());
            m_active = true;
            return;
        }
        if (mode == 0) {
            ASRT(kind.Is());
            m_view_kind = kind.e;
            m_csys = kind.IsOrtho() ? event.ViewportC().ViewCs() : IdentityUcs(Vec3<double>());
            // The plane no longer lies on the surface it was taken from.
            m_pick.ResetObj();
            m_active = true;
            return;
        }
        if (mode != 1) {
            m_active = true;
            return;
        }
    }
    ASRT(kind.Is());
    m_view_kind = kind.e;
    CornerM().m_value = corner;
    if (kind.IsOrtho()) {
        const Ucs* fix = scene.m_fix_ucs.IsObj() ? &scene.m_fix_ucs.Obj() : nullptr;
        if (fix != nullptr && fix->m_view_kind == m_view_kind) {
            m_csys = fix->m_csys;
        } else {
            m_csys = event.ViewportC().ViewCs();
            m_csys.m_o = Vec3<double>();
        }
        m_pick.ResetObj();
    } else {
        // A face seen edge-on is no surface to draw on: the next one the
        // ray finds takes the press, or the default plane. A face whose
        // front the user does not see gives way to any he sees beyond it,
        // and takes the press only where there is none.
        SObject<WrapEventPick> pick;
        scene.PickWrapAtEvent(pick, SeenEdgeOn, UnseenFront);
        if (pick.IsObj() && pick->HasPick()) {
            PlaceOnPick(pick.Obj(), event.ViewportC().ViewCs());
        } else {
            m_csys = IdentityUcs(Vec3<double>());
            m_pick.ResetObj();
        }
    }
    if (scene.m_fix_ucs.IsEmpty())
        scene.m_fix_ucs.MoveObj(new Ucs());
    scene.m_fix_ucs.ObjM().CopyFrom(*this);
    m_active = true;
}

void Ucs::PlaceOnPick(const EventPick<double>& pick, const CSys<double>& view)
{
    MovePick(static_cast<const WrapEventPick&>(pick).Wrap().Clone());
    Vec3<double> p = pick.m_pnt;
    const Vec3<double> n = pick.m_dir;
    ChooseCorner(p, Corner().m_value, view);
    // The screen's up direction reduced to its dominant world axis.
    const Vec3<double>& up = view.m_j;
    int axis = std::fabs(up.y) > std::fabs(up.x) ? 1 : 0;
    if (std::fabs(up.z) > std::fabs(up[axis]))
        axis = 2;
    Vec3<double> hint;
    hint[axis] = up[axis] > 0 ? 1 : -1;
    const double a = AngleOrPi(n, hint);
    if (a < 0.001 || a > 3.1405926535897932)
        hint = Vec3<double>(hint.z, hint.x, hint.y);
    if (!m_csys.AllocFromPntNormal(p, n, hint)) {
        // A surface without direction: the default plane at the picked point.
        m_csys = IdentityUcs(p);
        m_pick.ResetObj();
    }
}

bool Ucs::ChooseCorner(Vec3<double>& p, int corner, const CSys<double>& proj) const
{
    if (!IsOnPolPick())
        return false;
    DynamicArray<Vec3<double>> pnts;
    PickPolPnts(m_pick.Obj(), pnts);
    DynamicArray<Vec2<double>> flat;
    proj.CalcPntsWorldToCs(pnts, flat);
    const e_Corn4 c(corner);
    const int index = NearestToBoxCorner(flat, c.e);
    if (index < 0)
        return false;
    p = pnts[index];
    return true;
}

int NearestToBoxCorner(const DynamicArray<Vec2<double>>& pnts, int c)
{
    if (pnts.Count() == 0)
        return -1;
    Vec2<double> lo = pnts[0], hi = pnts[0];
    for (int n = 1; n < pnts.Count(); n++) {
        lo = Vec2<double>(std::fmin(lo.x, pnts[n].x), std::fmin(lo.y, pnts[n].y));
        hi = Vec2<double>(std::fmax(hi.x, pnts[n].x), std::fmax(hi.y, pnts[n].y));
    }
    Vec2<double> target = pnts[0];
    switch (c) {
    case 0: target = lo; break;
    case 1: target = Vec2<double>(hi.x, lo.y); break;
    case 2: target = hi; break;
    case 3: target = Vec2<double>(lo.x, hi.y); break;
    default: break;
    }
    int best = 0;
    double best_d = (pnts[0] - target).Length();
    for (int n = 1; n < pnts.Count(); n++) {
        const double d = (pnts[n] - target).Length();
        if (d < best_d) {
            best_d = d;
            best = n;
        }
    }
    return best;
}

bool Ucs::IsOnPolPick() const
{
    return m_pick.IsObj() && m_pick->IsValidPolPick();
}

void Ucs::UpdateCorner(CsTool& tool)
{
    if (!CornerTag().IsDirt())
        return;
    CornerRefr();
    if (!Active() || !IsOnPolPick())
        return;
    Vec3<double> p = m_csys.m_o;
    if (!ChooseCorner(p, Corner().m_value, m_csys))
        return;
    const Vec3<double> d = p - m_csys.m_o;
    m_csys.m_o = p;
    tool.OffsetToolCs(m_csys.m_i.Dot(d), m_csys.m_j.Dot(d));
}

bool Ucs::IsSamePolPick(const EventPick<double>& pick) const
{
    if (m_pick.IsEmpty() || !pick.HasPick())
        return false;
    const WrapPick& other = static_cast<const WrapEventPick&>(pick).Wrap();
    const WrapPick& own = m_pick.Obj();
    return own.WrapSL().ObjP() == other.WrapSL().ObjP() && own.WrapSL().ObjP() != nullptr &&
           own.Pick().ElemI() == other.Pick().ElemI();
}

BBox2D<double> Ucs::PolPickBox() const
{
    BBox2D<double> box;
    if (m_pick.IsEmpty() || !m_pick->IsValidSnap() || !IsOnPolPick())
        return box;
    DynamicArray<Vec3<double>> pnts;
    PickPolPnts(m_pick.Obj(), pnts);
    DynamicArray<Vec2<double>> flat;
    m_csys.CalcPntsWorldToCs(pnts, flat);
    for (int n = 0; n < flat.Count(); n++) {
        if (!box.active) {
            box.min = box.max = flat[n];
            box.active = true;
        } else {
            box.AddPnt(flat[n]);
        }
    }
    return box;
}

// ---------------------------------------------------------------- projection

void ProjectOnViewAxis(const Ucs& ucs, Vec3<double>& out, const BRay<double>& ray, e_PAxis kind)
{
    ASRT(kind.Is());
    const CSys<double>& cs = ucs.CSysC();
    if (kind.e != ucs.ViewKind() || kind.IsPerspIso()) {
        cs.IntersectRayPlaneOrProject(ray, out);
        return;
    }
    const int axis = kind.OrthoAxis();
    out = ray.m_pnt;
    out[axis] = cs.m_o[axis];
}

Vec2<int> Ucs::ProjectEventToGridCS(Vec2<double>& out, const BRay<double>& ray, e_PAxis kind) const
{
    // The option is a cell; the report names it as the callers read it.
    if (!g_opt->SnapData().Grid().m_value)
        __assert_rtn(__func__, __FILE__, __LINE__, "g_opt->SnapData().Grid()");
    const double g = g_opt->SnapData().GridUnit().m_value;
    out = m_csys.IntersectOrthoEventCSysCsFast(ray, kind.e == m_view_kind ? kind : e_PAxis(6));
    if (g == 0)
        return Vec2<int>(0, 0);
    int i, j;
    // A quotient that is not finite or lies beyond 32 bits has no node.
    if (!RoundIndex(out.x / g, i) || !RoundIndex(out.y / g, j))
        return Vec2<int>(0, 0);
    out = Vec2<double>(i * g, j * g);
    return Vec2<int>(i, j);
}

Vec2<int> Ucs::ProjectPnt(Vec3<double>& out, const BRay<double>& ray, e_PAxis kind) const
{
    Vec2<double> uv;
    const Vec2<int> node = ProjectEventToGridCS(uv, ray, kind);
    out = m_csys.m_o + m_csys.m_i * uv.x + m_csys.m_j * uv.y;
    return node;
}

// ---------------------------------------------------------------- drawing

void Ucs::Draw(Viewport& vp, const BEvent& event, int colour) const
{
    const SnapOpt& snap = g_opt->SnapData();
    const int view = vp.PlaneView(m_csys);
    if (UcsPol().m_value != 0 && IsOnPolPick()) {
        DynamicArray<Vec3<double>> pnts;
        PickPolPnts(m_pick.Obj(), pnts);
        DynamicArray<int> index;
        index.ReAllocArray(pnts.Count());
        for (int n = 0; n < pnts.Count(); n++)
            index[n] = n;
        CSys<double> world;
        world.SetIdentity();
        vp.DrawPolyline(pnts, index, world, Viewport::kWhite);
    }
    if (vp.IsBox()) {
        if (view != 0) {
            vp.DrawAxisLine(m_csys.m_o, m_csys.m_i, "X", colour, Viewport::kWhite);
            vp.DrawAxisLine(m_csys.m_o, m_csys.m_j, "Y", colour, Viewport::kWhite);
        } else {
            vp.DrawAxisLine(m_csys.m_o, m_csys.m_i, nullptr, colour, Viewport::kWhite);
        }
    } else if (view != 0) {
        vp.DrawUcsAxes(m_csys, colour, 50);
    } else {
        vp.DrawLineExtended(m_csys.m_o, m_csys.m_o + m_csys.m_i, colour);
        vp.DrawLineExtended(m_csys.m_o, m_csys.m_o + m_csys.m_j, colour);
    }
    if (snap.Grid().m_value) {
        const e_PAxis proj = vp.Proj();
        if (proj.IsOrtho() && m_view_kind >= 0 && m_view_kind <= 5) {
            vp.DrawGridOrtho(*this, event.GridX(), event.GridY());
        } else if (proj.IsOrtho()) {
            const double a = AngleOrPi(vp.ViewCs().m_k, m_csys.m_k);
            if (!(a > 1.5697963267948967 && a < 1.5717963267948964))
                vp.DrawGridPersp(*this, event.GridX(), event.GridY());
        } else if (proj.IsPerspIso()) {
            vp.DrawGridPersp(*this, event.GridX(), event.GridY());
        }
    }
    if (snap.UcsRul().m_value == 0 || !event.IsViewport())
        return;
    Vec3<double> p;
    event.ScenePoint(p);
    const Vec3<double> d = p - m_csys.m_o;
    const Vec3<double>& z = m_csys.m_k;
    const double zz = z.Dot(z);
    const double off = zz == 0 ? 0 : std::fabs(z.Dot(d)) / zz;
    if (!(off < 1e-10))
        return;
    const double a = m_csys.m_i.Dot(d);
    const double b = m_csys.m_j.Dot(d);
    const Vec3<double> foot_x = m_csys.m_o + m_csys.m_i * a;
    const Vec3<double> foot_y = m_csys.m_o + m_csys.m_j * b;
    vp.DrawCsCross(foot_x, 10, m_csys, Viewport::kGreen);
    vp.DrawCsCross(foot_y, 10, m_csys, Viewport::kGreen);
    const double sa = a < 0 ? -1 : 1;
    const double sb = b < 0 ? -1 : 1;
    if (a != 0)
        vp.DrawDistText(foot_x + m_csys.m_j * (vp.PixSize() * -40 * sb), a);
    if (b != 0)
        vp.DrawDistText(foot_y + m_csys.m_i * (vp.PixSize() * -40 * sa), b);
}

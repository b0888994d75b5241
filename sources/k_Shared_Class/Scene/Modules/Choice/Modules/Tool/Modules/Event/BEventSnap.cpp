// The event's members that read the snapping options and the handles.
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"

double BEvent::SelDist() const
{
    return PixSize() * g_opt->SnapData().SelPix().m_value;
}

bool BEvent::IsInSnapRadius(const Vec2<double>& v) const
{
    const Vec2<double> d(m_pix_pnt.x - v.x, m_pix_pnt.y - v.y);
    return d.Length() <= g_opt->SnapData().SnapPix(PixSize());
}

bool BEvent::IsZeroDistHnd(const SSlave<Hnd>& active) const
{
    const e_PAxis paxis = PAxis();
    return paxis.IsPerspIso() && active.IsObj() && active->IsZeroDistPick();
}

bool BEvent::IsUcsSnap(const SSlave<Hnd>& active) const
{
    if (!active.IsObj() || active->IsZeroDistPick())
        return true;
    const std::int32_t mode = g_opt->SnapData().Mode().Get();
    return mode == 1 || mode == 2;
}

void BEvent::QuantizeToGrid(double& value) const
{
    const SnapOpt& snap = g_opt->SnapData();
    if (!snap.Grid().m_value) {
        QuantizeNoGrid(value);
        return;
    }
    const double unit = snap.GridUnit().m_value;
    if (unit == 0)
        return;
    // A quotient that is not finite or lies beyond 32 bits has no grid step
    // to round to: the value stays.
    const double q = std::round(value / unit);
    if (!(q >= -2147483648.0 && q <= 2147483647.0))
        return;
    value = std::int32_t(q) * unit;
}

bool BEvent::AddPick(const SSlave<Hnd>& active, std::uint32_t kind, WrapPick* wrap, const Vec3<double>& p,
                     const Vec3<double>& dir)
{
    return AddPickWithin(active, kind, wrap, p, dir, true);
}

bool BEvent::AddConstrPick(const SSlave<Hnd>& active, std::uint32_t kind, WrapPick* wrap, const Vec3<double>& p,
                           const Vec3<double>& dir)
{
    return AddPickWithin(active, kind, wrap, p, dir, false);
}

bool BEvent::AddPickWithin(const SSlave<Hnd>& active, std::uint32_t kind, WrapPick* wrap, const Vec3<double>& p,
                           const Vec3<double>& dir, bool in_reach)
{
    SObject<WrapPick> held;
    held.MoveObj(wrap);
    if (IsBehindEye(p))
        return false;
    const double pix = PixSize();
    const double radius = g_opt->SnapData().SnapPix(pix);
    const bool zero_dist = IsZeroDistHnd(active);
    if (zero_dist) {
        const CSys<double>& plane = active->WorkUcs().CSysC();
        const double nn = plane.m_k.Dot(plane.m_k);
        const double d = nn == 0 ? 0 : (p - plane.m_o).Dot(plane.m_k) / nn;
        if (std::fabs(d) > 0.01 * pix)
            return false;
    }
    Vec2<double> q;
    IntersectCSys(q, p);
    const double s = Vec2<double>(m_pix_pnt.x - q.x, m_pix_pnt.y - q.y).Length();
    if (in_reach && s > radius)
        return false;
    double primary = 0;
    if (PAxis().IsPerspIso() && !(active.IsObj() && active->IsZeroDistPick()))
        primary = Reach(p);
    MovePick(new WrapEventPick(kind, p, dir, s, primary, held.ReleaseObj()));
    return true;
}

void BEvent::DrawSnap(Viewport& vp) const
{
    for (int i = 0; i < m_mark_lines.Count(); i++)
        vp.DrawRay(m_mark_lines[i], Viewport::kGrey);
    for (int i = 0; i < m_mark_pnts.Count(); i++)
        vp.DrawPnt2D(vp.WorldToPix(m_mark_pnts[i]), 1, Viewport::kGrey);
    if (m_chosen.IsObj())
        m_chosen->Draw(vp);
}

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/RayHnd.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

Vec3<double> RayDir(const Vec3<double>& v)
{
    Vec3<double> u = v;
    u.Normalize();
    return u;
}

} // namespace

RayHnd::RayHnd(GeomPick<double>& pick, const GObj& obj, Tag* value, Tag* type) : Hnd(value, type)
{
    if (pick.IsCurPick() && pick.IsSegT()) {
        const BaseSegment<double>& seg = obj.PickSeg(pick);
        if (obj.m_curs.IsOpenSegStartPick(pick)) {
            m_ray = BRay<double>(seg.CalcPnt(seg.StartT()), -RayDir(seg.CalcTan(seg.StartT())));
        } else if (obj.m_curs.IsOpenSegEndPick(pick)) {
            m_ray = BRay<double>(seg.CalcPnt(seg.EndT()), RayDir(seg.CalcTan(seg.EndT())));
        }
    } else if (pick.IsSurfEdgI()) {
        const BaseSegment<double>& seg = obj.PickSeg(pick);
        pick.SetT(seg.MidT());
        m_ray = BRay<double>(seg.CalcPnt(seg.MidT()), RayDir(seg.CalcTan(seg.MidT())));
    } else if (pick.IsPolEdgI()) {
        pick.SetT(0.5);
        Vec3<double> a, b;
        obj.m_polys.m_pols.Get(pick.ElemI()).EdgPnts(a, b, pick.EdgI());
        m_ray = BRay<double>(a + (b - a) * 0.5, RayDir(b - a));
    }
    m_pos = m_drag_start = m_ray.m_pnt + m_ray.m_norm * TagDbl();
}

bool RayHnd::Draw(Viewport& vp) const
{
    if (!IsActive())
        return false;
    vp.DrawLine(m_pos, m_ray.m_pnt, 0);
    vp.DrawPnt(m_pos, 2, Viewport::kGreen);
    return true;
}

void RayHnd::MoveToEvent(const BEvent& event)
{
    const BRay<double>& cursor = event.Ray();
    const Vec3<double> n = m_ray.m_norm.Cross(cursor.m_norm);
    const double nn = n.Dot(n);
    // Parallel rays have no nearest point: the handle stays where it is.
    if (nn == 0)
        return;
    SetTagDbl((cursor.m_pnt - m_ray.m_pnt).Cross(cursor.m_norm).Dot(n) / nn);
    m_pos = m_ray.m_pnt + m_ray.m_norm * TagDbl();
}

void RayHnd::DragValue(const BEvent& event)
{
    Hnd::DragValue(event);
    m_pos = m_drag_start = m_ray.m_pnt + m_ray.m_norm * TagDbl();
}

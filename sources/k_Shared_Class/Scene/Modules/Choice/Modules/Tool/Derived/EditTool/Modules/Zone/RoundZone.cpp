#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/RoundZone.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/VecUnit.h"

RoundRayHnd::RoundRayHnd(RoundZone& zone, GeomPick<double>& pick, const ec_RoundMode* mode, const GObj& obj,
                         Tag* value, Tag* type)
    : RayHnd(pick, obj, value, type), ex_mode(mode), ex_zone(&zone)
{
    const BaseSegment<double>& seg = obj.PickSeg(pick);
    if (obj.m_curs.IsSegStartPick(pick))
        m_ray = BRay<double>(seg.CalcPnt(seg.StartT()), -Unit(seg.CalcTan(seg.StartT())));
    else
        m_ray = BRay<double>(seg.CalcPnt(seg.EndT()), Unit(seg.CalcTan(seg.EndT())));
    m_pos = m_drag_start = m_ray.m_pnt + m_ray.m_norm * TagDbl();
}

void RoundRayHnd::SetRayDist(double v)
{
    SetTagDbl(v);
    m_pos = m_drag_start = m_ray.m_pnt + m_ray.m_norm * TagDbl();
}

void RoundRayHnd::MoveToEvent(const BEvent& event)
{
    RayHnd::MoveToEvent(event);
    if (ex_mode->m_value == 2 || !ex_zone->IsRayHnds())
        return;
    const double theta = CalcZoneAngle(ex_zone->RayHnd0().Ray().m_norm, ex_zone->RayHnd1().Ray().m_norm);
    const double f = ex_mode->m_value == 0 ? std::tan(theta / 2) : 2 * std::sin(theta / 2);
    const Vec3<double> to = ex_zone->RadiusHnd().Pos() - m_ray.m_pnt;
    const double d = std::sqrt(to.Dot(to));
    ex_zone->RadiusHndM().SetTagDbl((d - TagDbl()) * f);
}

RoundZone::RoundZone(EditTool* tool, const ec_RoundMode* mode, int kind, const GeomPick<double>& pick0,
                     const GeomPick<double>& pick1, Tag* radius_type, Tag* ray_type)
    : Zone(tool), m_kind(kind)
{
    AllocTags();
    m_pick0.MoveObj(pick0.Clone());
    m_pick1.MoveObj(pick1.Clone());
    Hnd* radius = new Hnd(&RadiusTagM(), radius_type);
    m_hnd_radius.MoveObj(radius);
    LinkHnd(radius, 64);
    const GObj& obj = Obj();
    if (kind == 2) {
        ASRT(pick0.IsSurfEdgI() && pick1.IsSurfEdgI());
        const BaseSegment<double>& seg = obj.PickSeg(pick0);
        radius->SetPos(seg.CalcPnt(seg.MidT()));
    } else if (kind == 1) {
        ASRT(pick0.IsCurSegPntI()&&pick1.IsCurSegPntI());
        radius->SetPos(obj.PickPntPos(pick1));
    } else {
        ASRT(pick0.IsCurSegI()&&pick1.IsCurSegI());
        RoundRayHnd* ray0 = new RoundRayHnd(*this, *m_pick0, mode, obj, &Ray0DistTagM(), ray_type);
        m_hnd_ray0.MoveObj(ray0);
        LinkHnd(ray0, 16);
        RoundRayHnd* ray1 = new RoundRayHnd(*this, *m_pick1, mode, obj, &Ray1DistTagM(), ray_type);
        m_hnd_ray1.MoveObj(ray1);
        LinkHnd(ray1, 16);
        // Nothing else places it: the middle of the two picked ends.
        radius->SetPos((ray0->Ray().m_pnt + ray1->Ray().m_pnt) * 0.5);
        ray0->SetRayDist(1.0);
        ray1->SetRayDist(1.0);
    }
    radius->StartDrag();
}

RoundZone::~RoundZone() = default;

double RoundZone::CalcThreshAngle() const
{
    const GObj& obj = Obj();
    if (m_kind == 2) {
        ASRT(m_pick0->IsSurfEdgI() && m_pick1->IsSurfEdgI());
        Vec3<double> n[2];
        const GeomPick<double>* picks[2] = {&*m_pick0, &*m_pick1};
        for (int k = 0; k < 2; k++) {
            const GeomPick<double>& p = *picks[k];
            const BaseSegment<double>& seg = obj.PickSeg(p);
            obj.m_polys.m_surfs.Get(p.ElemI()).CalcEdgNorm(n[k], p.Ih(), p.EdgI(), seg.MidT());
        }
        return CalcZoneAngle(n[0], n[1]);
    }
    if (m_kind == 1) {
        ASRT(m_pick0->IsCurSegI() && m_pick1->IsCurSegI());
        const BaseSegment<double>& a = obj.PickSeg(*m_pick0);
        const BaseSegment<double>& b = obj.PickSeg(*m_pick1);
        return CalcZoneAngle(a.CalcTan(a.EndT()), b.CalcTan(b.StartT()));
    }
    return std::numeric_limits<double>::max();
}

int RoundZone::RemPick(const GeomPick<double>& pick)
{
    ASRT(pick.IsEdgI());
    const GObj& obj = Obj();
    return obj.IsSamePickSeg(pick, *m_pick0) || obj.IsSamePickSeg(pick, *m_pick1) ? 0 : 2;
}

std::int32_t RoundZone::CalcPickUsed(const GeomPick<double>& pick) const
{
    ASRT(m_pick0.IsObj() && m_pick1.IsObj());
    const GObj& obj = Obj();
    if (!pick.IsCurSegI()) {
        if (!pick.IsESurfPick())
            return kNotUsed;
        return obj.IsSamePickSeg(pick, *m_pick0) ? kUsed : kNotUsed;
    }
    const bool seg0 = obj.IsSamePickSeg(pick, *m_pick0);
    const bool seg1 = obj.IsSamePickSeg(pick, *m_pick1);
    if (!seg0 && !seg1)
        return kNotUsed;
    const int end = pick.IsSegT() ? obj.m_curs.CalcNearestEndSegPntI(pick) : pick.EdgPntI();
    if (end == -1)
        return kNotUsed;
    if ((seg0 && end == m_pick0->EdgPntI()) || (seg1 && end == m_pick1->EdgPntI()))
        return kUsed;
    return kNotUsed;
}

bool RoundZone::ExportPicks(Container<GeomPick<double>>& picks) const
{
    AppendToCont(picks, m_pick0->Clone(), 64);
    AppendToCont(picks, m_pick1->Clone(), 64);
    return true;
}

void RoundZone::Draw(Viewport& vp, std::int32_t, int) const
{
    const GObj& obj = Obj();
    if (m_kind == 2) {
        DrawSegLines(vp, obj.PickSeg(*m_pick0), 1);
        return;
    }
    // Each picked segment between its middle and the picked end.
    vp.DrawSegPick(obj.m_curs, *m_pick0, 1);
    vp.DrawSegPick(obj.m_curs, *m_pick1, 1);
}

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/SegZone.h"

#include <cstdio>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

SegZone::SegZone(EditTool* tool, const GeomPick<double>& pick) : Zone(tool)
{
    ASRT(pick.IsEdgI());
    m_seg_pick.MoveObj(pick.Clone());
}

SegZone::~SegZone() = default;

int SegZone::RemPick(const GeomPick<double>& pick)
{
    ASRT(pick.IsEdgI());
    if (!m_seg_pick.IsObj())
        return 1;
    return pick.IsSameEdg(*m_seg_pick) ? 0 : 1;
}

void SegZone::ReversePicks()
{
    const bool m_seg_pick = this->m_seg_pick.IsObj();
    ASRT(m_seg_pick);
    Obj().FlipEndSegPntI(*this->m_seg_pick);
}

std::int32_t SegZone::CalcPickUsed(const GeomPick<double>& pick) const
{
    return m_seg_pick.IsObj() && Obj().IsSamePickSeg(pick, *m_seg_pick) ? kUsed : kNotUsed;
}

bool SegZone::ExportPicks(Container<GeomPick<double>>& picks) const
{
    if (!m_seg_pick.IsObj())
        return false;
    AppendToCont(picks, m_seg_pick->Clone(), 64);
    return true;
}

bool SegZone::CalcPnts(DynamicArray<Vec3<double>>& pnts) const
{
    const bool m_seg_pick = this->m_seg_pick.IsObj();
    ASRT(m_seg_pick);
    AddSegPntsToArray(Obj().PickSeg(*this->m_seg_pick), pnts, false);
    return true;
}

void SegZone::Draw(Viewport& vp, std::int32_t flags, int zoneI) const
{
    if (!m_seg_pick.IsObj())
        return;
    const BaseSegment<double>& seg = Obj().PickSeg(*m_seg_pick);
    BRay<double> ray;
    if (flags != 0) {
        if (m_seg_pick->IsEdgStartPntI()) {
            ray = seg.CalcRay(seg.StartT());
        } else {
            ray = seg.CalcRay(seg.EndT());
            ray.m_norm = -ray.m_norm;
        }
    }
    DrawSegLines(vp, seg, 1);
    const double pix = vp.PixSize();
    if (flags & 1) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", zoneI);
        vp.DrawText2D(vp.WorldToPix(ray.m_pnt - ray.m_norm * (20 * pix)), text, 1, 4);
    }
    if (flags & 2) {
        BRay<double> arrow = ray;
        arrow.m_norm = ray.m_norm * (10 * pix);
        if (vp.Proj().IsOrtho())
            vp.DrawArrow(arrow, vp.ViewCs().m_k, 10, 8, 1);
        else
            vp.DrawArrow3D(arrow, 10, 8, 1);
    }
}

namespace {

// The middle of the picked edge on the object.
Vec3<double> EdgMidPnt(const GObj& obj, const GeomPick<double>& pick)
{
    if (pick.IsPolPick() && pick.IsPolEdgI()) {
        const Pol& pol = obj.m_polys.m_pols.Get(pick.ElemI());
        Vec3<double> mid;
        obj.m_polys.m_pnts.CalcEdgeMidPnt(pol.m_polpnt, pick.EdgI(), mid);
        return mid;
    }
    const BaseSegment<double>& seg = obj.PickSeg(pick);
    return seg.CalcPnt(seg.MidT());
}

} // namespace

SegValZone::SegValZone(EditTool* tool, const GeomPick<double>& pick, Tag* type_tag) : SegZone(tool, pick)
{
    AllocTags();
    Hnd* h = new Hnd(&OffsetTagM(), type_tag);
    h->SetPos(EdgMidPnt(Obj(), pick));
    h->StartDrag();
    m_hnd_offset.MoveObj(h);
    LinkHnd(h, 16);
}

SegValZone::~SegValZone() = default;

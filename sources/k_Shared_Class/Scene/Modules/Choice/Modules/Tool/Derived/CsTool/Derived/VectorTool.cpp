#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"

#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolHnds.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"

namespace vector_tool {

Vec3<double> Unit(const Vec3<double>& v)
{
    Vec3<double> u = v;
    u.Normalize();
    return u;
}

} // namespace vector_tool

int VectorTool::TagIndexByName(const char* name)
{
    const int index = TagIndexByNameInBlock(name);
    return index > TAGS_BLOCK_INDEX_1021 ? index : CsTool::TagIndexByName(name);
}

VectorTool::~VectorTool()
{
    cs_tool_hnds::Free(*this, {&m_mid, &m_scale, &m_end, &m_start});
}

const Hnd& VectorTool::BaseHnd() const
{
    ASRT(m_start.IsObj());
    return m_start.Obj();
}

const Vec3<double>& VectorTool::Vec() const
{
    static Vec3<double> v;
    ASRT(m_start.IsObj() && m_end.IsObj());
    v = cs_tool_hnds::Pos(m_end) - cs_tool_hnds::Pos(m_start);
    return v;
}

bool VectorTool::SetMode(int m)
{
    if (m == Mode().m_value)
        return false;
    ModeDirt() = ec_TVecMode::Value(m);
    PhaseDirt().m_value = 2;
    RefreshMode();
    return true;
}

void VectorTool::AllocHandles(const Vec3<double>& p)
{
    // The snapping's work UCS decides the kind of every handle made here.
    const bool tool_hnds = g_opt->SnapData().Mode().m_value != 0;
    const int mode = Mode().m_value;
    const auto make = [&](SObject<Hnd>& holder, std::int32_t flags, std::int32_t priority) -> Hnd& {
        if (tool_hnds)
            return cs_tool_hnds::OwnCs(*this, holder, p, flags, priority);
        Hnd* h = new Hnd(p);
        h->SetPriority(priority);
        return cs_tool_hnds::Own(*this, holder, h);
    };
    const int phase = Phase().m_value;
    if (phase > 0) {
        if (m_start.IsEmpty())
            make(m_start, 0, 1);
        active_hnd = &m_start.ObjM();
    }
    if (phase < 2)
        return;
    if (m_end.IsEmpty() && mode != 0) {
        Hnd& end = make(m_end, 0, 2);
        if (end.IsToolHnd()) {
            cs_tool_hnds::Pivot(end, m_start.ObjM());
            if (mode >= 2)
                cs_tool_hnds::Pivot(m_start.ObjM(), end);
        }
        active_hnd = &end;
    }
    if (m_mid.IsEmpty() && mode == 4)
        make(m_mid, 0x400020, 3);
    if (m_scale.IsEmpty() && mode == 3) {
        make(m_scale, 2, 3);
        for (SObject<Hnd>* h : {&m_start, &m_end}) {
            if (h->IsObj() && h->Obj().IsCsHnd()) {
                CsHnd& cs = static_cast<CsHnd&>(h->ObjM());
                cs.SetFlags(cs.CsFlags() | CsHnd::kNoSnap);
            }
        }
    }
}

void VectorTool::FreeHandles()
{
    cs_tool_hnds::Free(*this, {&m_start, &m_end, &m_scale, &m_mid});
}

void VectorTool::Reset()
{
    FreeHandles();
    CsTool::Reset();
}

void VectorTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    DistDirt().m_value = 0;
    ScaleDirt().m_value = 1.0;
    ScaleDistDirt().m_value = 0;
    CsTool::ProcessFirstDown(event, scene);
    PhaseDirt().m_value = 1;
    Vec3<double> p;
    event.ScenePoint(p);
    AllocHandles(p);
}

void VectorTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
    if (Phase().m_value == 1) {
        PhaseDirt().m_value = 2;
        Vec3<double> p;
        event.ScenePoint(p);
        AllocHandles(p);
    }
    if (m_scale.IsObj() && active_hnd.IsEmpty())
        active_hnd = &m_scale.ObjM();
    (void)ProcessDrag(event, scene);
}

int VectorTool::ProcessDrag(BEvent& event, Scene& scene)
{
    const int e = CsTool::ProcessDrag(event, scene);
    ASRT(e != err);
    if (e == 0 && active_hnd.IsObj())
        FollowActiveHnd();
    return 9;
}

void VectorTool::FollowActiveHnd()
{
    const Hnd* a = active_hnd.ObjP();
    const Vec3<double> p = a->Pos();
    if (a == cs_tool_hnds::Ptr(m_start)) {
        StartHndMoved(p);
    } else if (a == cs_tool_hnds::Ptr(m_end)) {
        EndHndMoved(p);
    } else if (a == cs_tool_hnds::Ptr(m_mid)) {
        MidHndMoved(p);
    } else if (a == cs_tool_hnds::Ptr(m_scale)) {
        ScaleDirtSynap().m_value = ScaleParam();
        ScaleDistDirtSynap().m_value = Scale().m_value * Dist().m_value;
    }
}

void VectorTool::StartHndMoved(const Vec3<double>& p)
{
    m_start.ObjM().SetPosAndStart(p);
    const int mode = Mode().m_value;
    if (m_end.IsObj() && mode >= 2)
        SetToolCsByPnts(cs_tool_hnds::Pos(m_start), cs_tool_hnds::Pos(m_end));
    else
        SetToolCsOrigin(cs_tool_hnds::Pos(m_start));
    if (mode == 1) {
        PlaceEndHnd();
        return;
    }
    if (mode < 2)
        return;
    if (m_end.IsObj())
        DistM().m_value = (cs_tool_hnds::Pos(m_start) - cs_tool_hnds::Pos(m_end)).Length();
    if (mode == 3)
        PlaceScaleHnd();
    else if (mode == 4)
        PlaceMidHnd();
}

void VectorTool::EndHndMoved(const Vec3<double>& p)
{
    m_end.ObjM().SetPosAndStart(p);
    SetToolCsByPnts(cs_tool_hnds::Pos(m_start), cs_tool_hnds::Pos(m_end));
    // Before the new length: the guide handles follow one step behind.
    if (Mode().m_value == 3)
        PlaceScaleHnd();
    else if (Mode().m_value == 4)
        PlaceMidHnd();
    DistDirtSynap().m_value = (cs_tool_hnds::Pos(m_start) - cs_tool_hnds::Pos(m_end)).Length();
}

void VectorTool::MidHndMoved(const Vec3<double>& p)
{
    if (m_mid.IsEmpty() || m_start.IsEmpty() || m_end.IsEmpty())
        return;
    const Vec3<double> v = Vec();
    m_start.ObjM().SetPosAndStart(p - v * 0.5);
    SetToolCsOrigin(cs_tool_hnds::Pos(m_start));
    PlaceEndHnd();
    PlaceMidHnd();
}

void VectorTool::PlaceAlong(SObject<Hnd>& h, double dist, bool need_end, bool need_len)
{
    if (h.IsEmpty())
        return;
    if (h.Obj().IsZeroDistPick()) {
        CSys<double> cs;
        if (ToolCs(cs))
            cs_tool_hnds::MoveTo(h.ObjM(), cs.m_o + cs.m_i * dist);
        return;
    }
    if (m_start.IsEmpty() || (need_end && m_end.IsEmpty()) || (need_len && !(Dist().m_value > 0)))
        return;
    const Vec3<double> u = m_end.IsObj() ? vector_tool::Unit(cs_tool_hnds::Pos(m_end) - cs_tool_hnds::Pos(m_start)) : Vec3<double>(0, 0, 0);
    cs_tool_hnds::MoveTo(h.ObjM(), cs_tool_hnds::Pos(m_start) + u * dist);
}

void VectorTool::PlaceEndHnd()
{
    PlaceAlong(m_end, Dist().m_value, false, false);
}

void VectorTool::PlaceMidHnd()
{
    PlaceAlong(m_mid, Dist().m_value * 0.5, true, true);
}

void VectorTool::PlaceScaleHnd()
{
    PlaceAlong(m_scale, Dist().m_value * Scale().m_value, true, true);
}

double VectorTool::ScaleParam() const
{
    ASRT(m_start.IsObj() && m_end.IsObj() && m_scale.IsObj());
    const Vec3<double> d = cs_tool_hnds::Pos(m_end) - cs_tool_hnds::Pos(m_start);
    const double dd = d.Dot(d);
    if (dd == 0)
        return 0;
    return (cs_tool_hnds::Pos(m_scale) - cs_tool_hnds::Pos(m_start)).Dot(d) / dd;
}

void VectorTool::Refresh()
{
    if (IsDirt() && IsPhase()) {
        RefreshMode();
        RefreshDist();
        RefreshScale();
        CSys<double> cs;
        if (ToolRayCsTag().IsDirt() && m_mid.IsObj()) {
            if (m_start.IsObj() && ToolCs(cs))
                m_start.ObjM().SetPos(cs.m_o);
            PlaceEndHnd();
            PlaceMidHnd();
            PlaceScaleHnd();
        }
    }
    CsTool::Refresh();
}

void VectorTool::RefreshMode()
{
    if (!ModeTag().IsDirt())
        return;
    ModeRefr();
    FreeHandles();
    CSys<double> cs;
    AllocHandles(ToolCs(cs) ? cs.m_o : Vec3<double>(0, 0, 0));
}

void VectorTool::RefreshDist()
{
    if (!DistTag().IsDirt())
        return;
    DistRefr();
    if (Mode().m_value == 4)
        PlaceMidHnd();
    else if (Mode().m_value == 3)
        PlaceScaleHnd();
    PlaceEndHnd();
}

void VectorTool::RefreshScale()
{
    if (ScaleTag().IsDirt()) {
        ScaleRefr();
        if (Scale().m_value < 0)
            ScaleM().m_value = 0;
        ScaleDistDirtSynap().m_value = Scale().m_value * Dist().m_value;
        ScaleDistRefr();
        PlaceScaleHnd();
    }
    if (ScaleDistTag().IsDirt()) {
        ScaleDistRefr();
        if (ScaleDist().m_value < 0)
            ScaleDistM().m_value = 0;
        // No factor gives a length along a vector of none: the factor stays.
        if (Dist().m_value != 0)
            ScaleDirtSynap().m_value = ScaleDist().m_value / Dist().m_value;
        else
            ScaleDistM().m_value = 0;
        ScaleRefr();
        PlaceScaleHnd();
    }
}

void VectorTool::DrawVec(Viewport& vp, bool show_dist)
{
    CSys<double> cs;
    if (!ToolCs(cs))
        return;
    const int mode = Mode().m_value;
    if (m_end.IsObj()) {
        if (mode >= 2 && mode <= 4)
            vp.DrawLine2D(vp.WorldToPix(cs_tool_hnds::Pos(m_start)), vp.WorldToPix(cs_tool_hnds::Pos(m_end)), 0);
        else if (mode == 1)
            vp.DrawArrow(BRay<double>(cs_tool_hnds::Pos(m_start), cs_tool_hnds::Pos(m_end) - cs_tool_hnds::Pos(m_start)), cs.m_k, 10, 12, 1);
    }
    if (m_scale.IsObj()) {
        bool guide = false;
        Vec3<double> o, d;
        if (m_scale.Obj().IsZeroDistPick()) {
            o = cs.m_o;
            d = cs.m_i;
            guide = true;
        } else if (m_start.IsObj() && m_end.IsObj() && Dist().m_value > 0) {
            o = cs_tool_hnds::Pos(m_start);
            d = vector_tool::Unit(cs_tool_hnds::Pos(m_end) - cs_tool_hnds::Pos(m_start));
            guide = true;
        }
        if (guide) {
            const Vec3<double>& s = cs_tool_hnds::Pos(m_scale);
            const double dd = d.Dot(d);
            const Vec3<double> foot = dd == 0 ? o : o + d * ((s - o).Dot(d) / dd);
            vp.DrawLine2D(vp.WorldToPix(s), vp.WorldToPix(foot), 6);
        }
    }
    if (!show_dist)
        return;
    if (m_scale.IsObj() && m_start.IsObj() && m_end.IsObj()) {
        const Vec3<double> foot = cs_tool_hnds::Pos(m_start) + (cs_tool_hnds::Pos(m_end) - cs_tool_hnds::Pos(m_start)) * ScaleParam();
        vp.DrawDist(foot, cs_tool_hnds::Pos(m_start), nullptr);
    }
    if (m_end.IsObj() && m_start.IsObj())
        vp.DrawDist(cs_tool_hnds::Pos(m_start), cs_tool_hnds::Pos(m_end), nullptr);
    if (m_depth_hnd.IsObj() && m_start.IsObj())
        vp.DrawDist(cs_tool_hnds::Pos(m_start), m_depth_hnd.Obj().Pos(), nullptr);
}

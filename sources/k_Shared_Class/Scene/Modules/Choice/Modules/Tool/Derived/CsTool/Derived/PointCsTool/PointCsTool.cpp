#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/PointCsTool/PointCsTool.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

PointCsTool::PointCsTool()
{
    AllocTags();
}

PointCsTool::~PointCsTool()
{
    m_dir_hnd.ResetObj();
    m_pnt_hnd.ResetObj();
}

void PointCsTool::Refresh()
{
    CSys<double> cs;
    if (IsDirt() && IsPhase() && ToolCs(cs) && m_dir_hnd.IsObj())
        m_dir_hnd->SetPos(cs.m_o + cs.m_i);
    CsTool::Refresh();
}

void PointCsTool::Reset()
{
    m_pnt_hnd.ResetObj();
    m_dir_hnd.ResetObj();
    CsTool::Reset();
}

void PointCsTool::Draw(Viewport& vp, bool draw_handles)
{
    if (m_pnt_hnd.IsObj() && m_dir_hnd.IsObj())
        vp.DrawLine2D(vp.WorldToPix(m_pnt_hnd->Pos()), vp.WorldToPix(m_dir_hnd->Pos()), 0);
    CsTool::Draw(vp, draw_handles);
}

int PointCsTool::ProcessDrag(BEvent& event, Scene& scene)
{
    const int e = CsTool::ProcessDrag(event, scene), err = -1;
    ASRT(e != err);
    if (e == 0 && active_hnd.IsObj()) {
        const Hnd* hnd = &active_hnd.Obj();
        if (m_pnt_hnd.IsObj() && hnd == &m_pnt_hnd.Obj()) {
            SetToolCsOrigin(m_pnt_hnd->Pos());
        } else if (m_dir_hnd.IsObj() && hnd == &m_dir_hnd.Obj()) {
            ASRT(m_pnt_hnd.IsObj());
            SetToolCsByPnts(m_pnt_hnd->Pos(), m_dir_hnd->Pos());
        }
    }
    return 9;
}

void PointCsTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessFirstDown(event, scene);
    PhaseDirt().m_value = 1;
    ToolRayCsDirt().m_value = BRay<double>(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
    Vec3<double> p;
    event.ScenePoint(p);
    m_pnt_hnd.MoveObj(new CsHnd(p, *this, kCross, 0));
    m_hnd.AddNew(4) = &m_pnt_hnd.ObjM();
    m_dir_hnd.MoveObj(new CsHnd(p, *this, 0, 0));
    m_hnd.AddNew(4) = &m_dir_hnd.ObjM();
    active_hnd = &m_pnt_hnd.ObjM();
}

void PointCsTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
    if (active_hnd.IsObj())
        return;
    ASRT(m_pnt_hnd.IsObj());
    active_hnd = &m_pnt_hnd.ObjM();
}

const Hnd& PointCsTool::BaseHnd() const
{
    ASRT(m_pnt_hnd.IsObj());
    return m_pnt_hnd.Obj();
}

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArrayTool.h"

#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolHnds.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

namespace array_tool {

// The component of p - o along axis, in axis lengths; 0 for a zero axis.
double Along(const Vec3<double>& p, const Vec3<double>& o, const Vec3<double>& axis)
{
    const double aa = axis.Dot(axis);
    return aa == 0 ? 0 : (p - o).Dot(axis) / aa;
}

// The handle, when it exists, to p.
void MoveHnd(SObject<Hnd>& h, const Vec3<double>& p)
{
    if (h.IsObj())
        cs_tool_hnds::MoveTo(h.ObjM(), p);
}

} // namespace array_tool

ArrayTool::~ArrayTool()
{
    cs_tool_hnds::Free(*this, {&m_dir, &m_size_y, &m_size_x, &m_org});
}

const Hnd& ArrayTool::BaseHnd() const
{
    ASRT(m_org.IsObj());
    return m_org.Obj();
}

void ArrayTool::Reset()
{
    cs_tool_hnds::Free(*this, {&m_org, &m_size_x, &m_size_y, &m_dir});
    CsTool::Reset();
}

void ArrayTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessFirstDown(event, scene);
    PhaseDirt().m_value = 1;
    Vec3<double> p;
    event.ScenePoint(p);
    Hnd& org = cs_tool_hnds::OwnCs(*this, m_org, p, 0x400020, 0);
    if (SizeHnd().m_value) {
        cs_tool_hnds::OwnCs(*this, m_size_x, p, 0x20, 2);
        cs_tool_hnds::OwnCs(*this, m_size_y, p, 0x20, 2);
        cs_tool_hnds::Pivot(cs_tool_hnds::OwnCs(*this, m_dir, p, 0x8, 2), org);
    }
    active_hnd = &org;
}

void ArrayTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
}

int ArrayTool::ProcessDrag(BEvent& event, Scene& scene)
{
    const int e = CsTool::ProcessDrag(event, scene);
    ASRT(e != err);
    CSys<double> cs;
    if (e != 0 || active_hnd.IsEmpty() || !ToolCs(cs))
        return 9;
    const Hnd* a = active_hnd.ObjP();
    const Vec3<double> p = a->Pos();
    if (a == cs_tool_hnds::Ptr(m_size_x)) {
        SizeXDirt().m_value = array_tool::Along(p, cs.m_o, cs.m_i);
    } else if (a == cs_tool_hnds::Ptr(m_size_y)) {
        SizeYDirt().m_value = array_tool::Along(p, cs.m_o, cs.m_j);
    } else if (a == cs_tool_hnds::Ptr(m_dir)) {
        SetToolCsByPnts(cs.m_o, p);
        // The sizes stay; their handles move onto the turned axes.
        SizeXTagM().SetDirt();
        SizeYTagM().SetDirt();
    }
    return 9;
}

void ArrayTool::Refresh()
{
    CSys<double> cs;
    if (IsDirt() && IsPhase() && ToolCs(cs)) {
        if (SizeXTag().IsDirt()) {
            SizeXRefr();
            array_tool::MoveHnd(m_size_x, cs.m_o + cs.m_i * SizeX().m_value);
        }
        if (SizeYTag().IsDirt()) {
            SizeYRefr();
            array_tool::MoveHnd(m_size_y, cs.m_o + cs.m_j * SizeY().m_value);
        }
        if (m_dir.IsObj() && m_size_x.IsObj())
            array_tool::MoveHnd(m_dir, cs.m_o + cs.m_i * (SizeX().m_value * 0.5));
    }
    CsTool::Refresh();
}

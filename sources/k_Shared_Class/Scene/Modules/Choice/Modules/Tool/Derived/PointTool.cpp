#include "Scene/Modules/Choice/Modules/Tool/Derived/PointTool.h"

#include <limits>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

PointTool::~PointTool()
{
    active_hnd = nullptr;
}

void PointTool::Reset()
{
    active_hnd = nullptr;
    m_hnd_point.ResetObj();
    BTool::Reset();
}

bool PointTool::ToolCs(CSys<double>& cs) const
{
    cs.SetIdentity();
    return false;
}

int PointTool::ProcessHover(BEvent&)
{
    return 1;
}

int PointTool::ProcessDown(BEvent& event, Scene&)
{
    Vec3<double> p;
    event.ScenePoint(p);
    if (active_hnd.IsObj()) {
        active_hnd->SetPos(p);
        return 8;
    }
    Hnd* h = new Hnd(p);
    h->SetRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    m_hnd_point.MoveObj(h);
    m_hnd.m_array = MoveItemToCont(m_hnd.m_array, m_hnd.m_count, m_hnd.m_count_mem, new SSlave<Hnd>(h), 16);
    active_hnd = h;
    return 7;
}

int PointTool::ProcessUp(BEvent&, Scene&)
{
    return 10;
}

int PointTool::ProcessDrag(BEvent& event, Scene&)
{
    // The buttons' error answer.
    constexpr int err = -1;
    const int e = m_buttons.ProcessDrag();
    ASRT(e != err);
    if (e == 0 && active_hnd.IsObj()) {
        active_hnd.ObjM().MoveToEvent(event);
        Refresh();
    }
    return e;
}

#include "Scene/Modules/Choice/Modules/Tool/Derived/AdjustTool.h"

void AdjustTool::Reset()
{
    m_started = false;
    BTool::Reset();
}

bool AdjustTool::ToolCs(CSys<double>& cs) const
{
    cs.SetIdentity();
    return false;
}

int AdjustTool::ProcessDrag(BEvent& event, Scene& scene)
{
    const int e = CsTool::ProcessDrag(event, scene);
    ASRT(e != err);
    return e == 0 ? 9 : e;
}

void AdjustTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    m_started = true;
    AdjustTool::ProcessNextDown(event, scene);
}

void AdjustTool::ProcessNextDown(BEvent&, Scene&)
{
    m_index = -1;
    if (ex_val1 != nullptr)
        m_start1 = *ex_val1;
    if (ex_val2 != nullptr)
        m_start2 = *ex_val2;
}

const Hnd& AdjustTool::BaseHnd() const
{
    ASRT(active_hnd.IsObj());
    return active_hnd.Obj();
}

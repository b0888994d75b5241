#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/Zone.h"

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

Zone::~Zone() = default;

void Zone::Refresh()
{
    HCell::Refresh();
}

int Zone::AddPick(const GeomPick<double>&)
{
    ASRT(false);
    return -1;
}

bool Zone::ExportPicks(Container<GeomPick<double>>&) const
{
    ASRT(false);
    return false;
}

const GObj& Zone::Obj() const
{
    return ex_tool->Obj();
}

GObj& Zone::ObjM()
{
    return ex_tool->ObjM();
}

void Zone::LinkHnd(Hnd* h, int step)
{
    m_hnd.m_array = MoveItemToCont(m_hnd.m_array, m_hnd.m_count, m_hnd.m_count_mem, new SSlave<Hnd>(h), step);
    Container<SSlave<Hnd>>& tool_hnd = ex_tool->m_hnd;
    tool_hnd.m_array = MoveItemToCont(tool_hnd.m_array, tool_hnd.m_count, tool_hnd.m_count_mem, new SSlave<Hnd>(h), 16);
}

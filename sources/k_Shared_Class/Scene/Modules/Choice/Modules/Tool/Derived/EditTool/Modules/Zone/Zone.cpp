#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/Zone.h"

#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

double CalcZoneAngle(const Vec3<double>& a, const Vec3<double>& b)
{
    const double ll = std::sqrt(a.Dot(a)) * std::sqrt(b.Dot(b));
    if (ll == 0)
        return 3.14159265358979323846;
    return std::acos(std::clamp(a.Dot(b) / ll, -1.0, 1.0));
}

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
    AppendToCont(m_hnd, new SSlave<Hnd>(h), step);
    Container<SSlave<Hnd>>& tool_hnd = ex_tool->m_hnd;
    AppendToCont(tool_hnd, new SSlave<Hnd>(h), 16);
}

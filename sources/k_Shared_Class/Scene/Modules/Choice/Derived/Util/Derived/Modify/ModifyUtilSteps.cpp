#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyUtilSteps.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"

bool ToolCsInObj(const CSys<double>& s, const CSys<double>& t, CSys<double>& out)
{
    CSys<double> local;
    if (!CalcPntWorldToObj(s, t.m_o, local.m_o) || !CalcVecWorldToObj(s, t.m_i, local.m_i) ||
        !CalcVecWorldToObj(s, t.m_j, local.m_j) || !CalcVecWorldToObj(s, t.m_k, local.m_k))
        return false;
    local.m_i.Normalize();
    local.m_j.Normalize();
    local.m_k.Normalize();
    out = local;
    return true;
}

bool IsMeshFinite(const Polys& polys)
{
    const DynamicArray<Pnt<double> >& pnts = polys.m_pnts.PntsArray();
    for (int i = 0; i < pnts.Count(); i++)
        if (!pnts.Get(i).m_pos.IsFinite())
            return false;
    return true;
}

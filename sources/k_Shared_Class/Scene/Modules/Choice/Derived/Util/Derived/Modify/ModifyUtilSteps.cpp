#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyUtilSteps.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"
#include "system/SysIO.h"

void ShowMeshNotEditable()
{
    SysIO& sysio = GetSysIO();
    if (sysio.m_message_shown)
        return;
    sysio.m_message_shown = true;
    sysio.MessageC("Mesh is not editable!", "Mesh mode works only with Editable Mesh or ORBAK Objects!");
}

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

void DropMeshElems(GObj& obj, bool surfs)
{
    Elements& sink = obj.ElemM();
    const Polys& mesh = obj.m_polys;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        if (const Pol* pol = mesh.m_pols.GetP(p); pol != nullptr && pol->Attr1 != -1)
            sink.DeleteElem(pol->Attr1);
    if (!surfs)
        return;
    for (int s = 0; s < mesh.m_surfs.Count(); s++)
        if (const Surf* surf = mesh.m_surfs.GetP(s); surf != nullptr && surf->Attr1 != -1)
            sink.DeleteElem(surf->Attr1);
}

void MarkMeshPntsNew(Polys& polys)
{
    DynamicArray<Pnt<double> >& pnts = polys.m_pnts.PntsArrayM();
    for (int i = 0; i < pnts.Count(); i++) {
        Pnt<double>& rec = pnts.GetM(i);
        rec.m_state = 2;
        rec.m_platf_pnt = -1;
        rec.m_elempnt = -1;
    }
}

void WriteMeshElems(GObj& obj)
{
    Polys& mesh = obj.m_polys;
    obj.ElemM().WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    obj.ElemM().WriteSurfs(mesh.m_surfs, mesh.m_pnts);
}

bool IsMeshFinite(const Polys& polys)
{
    const DynamicArray<Pnt<double> >& pnts = polys.m_pnts.PntsArray();
    for (int i = 0; i < pnts.Count(); i++)
        if (!pnts.Get(i).m_pos.IsFinite())
            return false;
    return true;
}

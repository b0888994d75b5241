#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObjWraps.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

void AllocOrbakObjMeshFromInElem(Wrap& wrap)
{
    ASRT("Type().IsOrbakObj()" && wrap.Type().IsOrbakObj());
    OrbakObj& obj = static_cast<OrbakObj&>(wrap.GObjM());
    obj.FreeMesh();
    obj.RefreshMesh(20);
    Polys& mesh = obj.m_polys;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        if (Pol* pol = mesh.m_pols.GetMP(p))
            pol->Attr1 = -1;
    for (int s = 0; s < mesh.m_surfs.Count(); s++)
        if (Surf* surf = mesh.m_surfs.GetMP(s))
            surf->Attr1 = -1;
    DynamicArray<Pnt<double>>& pnts = mesh.m_pnts.PntsArrayM();
    for (int i = 0; i < pnts.Count(); i++) {
        pnts.m_array[i].m_elempnt = -1;
        pnts.m_array[i].m_state = 2;
    }
    obj.ElemM().ResetIn();
    obj.StoreGeom();
}

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObjWraps.h"

#include "C4D/PlatfC4d/C4dElements.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

namespace {

// The copy takes the source's place in the world and its texture tags; the
// matrix is set without undo, the copy's creation being recorded already.
void Place(Wrap& copy, const Wrap& src)
{
    copy.SetPlatfObjCSys(src.CalcCSys(), false);
    copy.CopyTexTags(src);
}

} // namespace

SSlave<Wrap> CloneOrbakObj(Wrap& src)
{
    ASRT("!Type().IsOrbakObj()" && !src.Type().IsOrbakObj());
    SSlave<C4dWrap> made =
        C4dWrap::CreateGObj(static_cast<C4dScene&>(src.SceneM()), src.GetName(), OrbakObj::CellSKeyStat(), 16);
    if (!made.IsObj())
        return SSlave<Wrap>();
    Wrap& copy = made.ObjM();
    Place(copy, src);
    src.ExportPlatfMeshToObj(copy.GObjM());
    AllocOrbakObjMeshFromInElem(copy);
    return SSlave<Wrap>(&copy);
}

SSlave<Wrap> ClonePlatfMesh(Wrap& src)
{
    ASRT("Type().IsGObj()" && src.Type().IsGObj());
    C4dElements& sink = static_cast<C4dElements&>(src.GObjM().ElemM());
    SSlave<C4dWrap> made = C4dWrap::InsertClonedMeshOut(static_cast<C4dScene&>(src.SceneM()), sink, src.GetName(), 16);
    if (!made.IsObj())
        return SSlave<Wrap>();
    Place(made.ObjM(), src);
    return SSlave<Wrap>(made.ObjMP());
}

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
    mesh.m_pnts.MarkAllNew();
    obj.ElemM().ResetIn();
    obj.StoreGeom();
}

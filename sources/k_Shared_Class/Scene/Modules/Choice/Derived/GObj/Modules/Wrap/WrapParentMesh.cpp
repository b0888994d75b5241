// The two ways a child object takes its parent's mesh.
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

bool Wrap::LoadParentMesh(Wrap& child, GObj& target, int mode, int source)
{
    SSlave<Wrap> parent = child.ParentSL();
    // An unknown source is refused before the sink is touched.
    if (parent.IsEmpty() || source < 0 || source > 2)
        return false;
    Elements& sink = target.ElemM();
    sink.ResetIn();
    // A plug-in parent's own mesh, before any modifier cut it; a host parent
    // has only its host mesh.
    const bool own = source == 2 && parent.Obj().HasGObj() && parent.Obj().GObjC().HasOwnGeom();
    if (own) {
        target.m_volumes.Free();
        target.m_volumes.AddCutEdg(parent.Obj().GObjC().m_polys, 0, 1, nullptr);
    } else if (source == 1) {
        SSlave<GObj> pick = parent.ObjM().BuffM().PickObj();
        if (pick.IsObj())
            sink.CopyIn(pick.Obj().ElemM(), true);
    } else {
        parent.ObjM().ExportPlatfMeshToElemIn(sink);
    }
    if (!own)
        target.RefreshMesh(24);
    if (mode == 1)
        return true;
    const CSys<double> parent_cs = parent.Obj().GetPlatfObjCSys();
    const CSys<double> child_cs = child.GetPlatfObjCSys();
    CVolumes& volumes = target.m_volumes;
    for (int i = 0; i < volumes.Count(); i++) {
        CutEdg& vol = volumes.obj.GetM(i);
        if (mode == 2) {
            // Into a child mirrored apart from its parent the volumes
            // still face out, for the measures through them.
            vol.CsToCs(&parent_cs, &child_cs);
            RefreshVolumeTree(volumes, i);
        } else if (mode == 0) {
            vol.CsToCs(&parent_cs, nullptr);
            vol.FreeCache();
            for (int s = 0; s < vol.m_surfs.Count(); s++) {
                Surf& surf = vol.m_surfs.GetM(s);
                surf.RefreshPnts();
                surf.RefreshBox();
            }
            if (vol.m_pnts.Count() > 0)
                vol.poltop.AllocPntPolI();
            RefreshVolumeTree(volumes, i);
        }
    }
    return true;
}

void Wrap::AllocParentMeshObj(Wrap& child, SObject<GObj>& out, double& tol)
{
    SSlave<Wrap> parent = child.ParentSL();
    if (parent.IsEmpty())
        return;
    // A parent without a mesh has no diagonal to measure; the callers take
    // nothing from it, as without a parent.
    const BBox<double> box = parent.Obj().CalcPlatfBox(nullptr);
    if (!box.IsActive())
        return;
    ASRT(out.IsEmpty());
    tol = GObj::ModifierTol(box);
    Elements& sink = child.GObjM().ElemM();
    sink.ResetIn();
    parent.ObjM().ExportPlatfMeshToElemIn(sink);
    GObj* obj = GObj::GObjComplete(&sink);
    out.MoveObj(obj);
    obj->RefreshMesh(20);
    obj->m_polys.CsToWorld(parent.Obj().GetPlatfObjCSys());
    obj->m_polys.WorldToCs(child.GetPlatfObjCSys());
}

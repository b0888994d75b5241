#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"

#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Scene.h"
#include "_KTL_/Lang/Asrt.h"

// The own mesh object's layer replaces this one; a program without it has no
// own mesh object to store.
__attribute__((weak)) void StoreOrbakObjGeom(GObj&)
{
    ASRT("No own mesh object form!" && false);
}

// Without the own mesh object's layer every edit is stored.
__attribute__((weak)) bool IsOrbakObjGeomStored(const GObj&)
{
    return false;
}

namespace {

// The UV maps of every volume of obj in order, each volume's list closed by
// a null.
std::vector<const void*> VolumeMaps(const GObj& obj)
{
    std::vector<const void*> maps;
    const Container<CutEdg>& volumes = obj.m_volumes.obj;
    for (int v = 0; v < volumes.Count(); v++) {
        if (!volumes.IsEmpty(v)) {
            const MeshUVMaps& uv = volumes.Get(v).m_uvmaps;
            for (int m = 0; m < uv.Count(); m++)
                maps.push_back(uv.m_array[m]);
        }
        maps.push_back(nullptr);
    }
    return maps;
}

} // namespace

WrapBuff::WrapBuff(Wrap& wrap) : m_wrap(wrap) {}

// The copies go before the sink they are built on.
WrapBuff::~WrapBuff() = default;

void WrapBuff::SetSnapCSys(const CSys<double>& cs)
{
    m_snap_csys.ResetObj();
    m_snap_csys.MoveObj(new CSys<double>(cs));
    m_wrap.SnapBoxChanged();
}

Elements& WrapBuff::EditElementsM()
{
    if (m_edit_elem.IsObj() && m_edit_elem->PntCount() > 0)
        return m_edit_elem.ObjM();
    Elements* sink = CreatePlatfElements();
    // Nothing may stay built on the sink that goes.
    const Elements* old = m_edit_elem.IsObj() ? &m_edit_elem.Obj() : nullptr;
    if (m_pick_copy.IsObj() && m_pick_copy->ElemP() == old)
        m_pick_copy.ResetObj();
    if (m_edit_copy.IsObj() && m_edit_copy->ElemP() == old)
        m_edit_copy.ResetObj();
    m_edit_elem.ResetObj();
    m_edit_elem.MoveObj(sink);
    m_wrap.ExportPlatfMeshToElemIn(*sink);
    return *sink;
}

SSlave<GObj> WrapBuff::EditObjDefer(std::int32_t flags)
{
    ASRT(m_wrap.Type().IsEditable());
    ASRT(m_edit_obj.IsEmpty());
    if (m_wrap.Type().e == e_Wrap::meshM) {
        m_kept_flags = 0;
        m_edit_copy.ResetObj();
        GObj* copy = GObj::GObjComplete(&EditElementsM());
        m_edit_copy.MoveObj(copy);
        copy->RefreshMesh(flags);
        return SSlave<GObj>(copy);
    }
    GObj& obj = m_wrap.GObjM();
    obj.FreeMesh();
    Elements& sink = obj.ElemM();
    if (m_edit_elem.IsObj()) {
        // A later bracket of the same edit starts from the backup; the copy
        // replaces the whole build side in the arrays the sink holds.
        sink.CopyIn(m_edit_elem.Obj(), true);
    } else {
        SinkOutToIn(sink);
        m_edit_elem.MoveObj(CreatePlatfElements());
        m_edit_elem->CopyIn(sink, true);
    }
    obj.RefreshMesh(flags);
    return SSlave<GObj>(&obj);
}

SSlave<GObj> WrapBuff::BeginEditByUtil(std::int32_t flags)
{
    ASRT(m_wrap.Type().IsEditable());
    m_edit_obj = EditObjDefer(flags);
    // The change is announced where the edit is written back, and only when
    // the edit changes something (EndEditByUtil).
    static_cast<QuadElem&>(m_edit_obj.ObjM().ElemM()).StartBuild();
    return m_edit_obj;
}

SSlave<GObj> WrapBuff::BeginCutByUtil(std::int32_t flags)
{
    ASRT(m_wrap.Type().IsEditable());
    if (m_wrap.Type().e != e_Wrap::meshM || flags == 0)
        return BeginEditByUtil(flags);
    ASRT(m_edit_obj.IsEmpty());
    // A sink made anew takes the copy built on the old one with it.
    Elements& sink = EditElementsM();
    const bool kept = m_kept_flags == flags && m_edit_copy.IsObj() && m_edit_copy->ElemP() == &sink &&
                      VolumeMaps(m_edit_copy.Obj()) == m_kept_maps;
    if (!kept) {
        EditObjDefer(flags);
        m_kept_flags = flags;
        m_kept_maps = VolumeMaps(m_edit_copy.Obj());
    }
    m_edit_obj = SSlave<GObj>(&m_edit_copy.ObjM());
    static_cast<QuadElem&>(m_edit_obj.ObjM().ElemM()).StartBuild();
    return m_edit_obj;
}

void WrapBuff::EndEditByUtil()
{
    ASRT(m_wrap.Type().IsEditable());
    ASRT(m_edit_obj.IsObj());
    GObj& obj = m_edit_obj.ObjM();
    Elements& sink = obj.ElemM();
    // A failed build leaves an empty output: written back it would empty the
    // node, so the node keeps its mesh.
    if (sink.BuildEnd()) {
        sink.WriteMat(m_wrap);
        const bool host_mesh = m_wrap.Type().e == e_Wrap::meshM;
        if (!host_mesh) {
            SinkOutToIn(sink);
            obj.FreeMesh();
            obj.RefreshMesh(20);
        }
        // A bracket that leaves the mesh as the node or the tags hold it (a
        // utility's first click, before it has a vector, or one that moves
        // the node) changes nothing to take back: no undo entry, so one Move
        // stays one undo step. The tags stored all the same hold the same; the
        // node is left alone, since its write-back would renumber its mesh.
        const bool same = host_mesh ? m_wrap.HoldsPlatfMeshOfElemOut(sink) : IsOrbakObjGeomStored(obj);
        BUndo& undo = m_wrap.SceneM().UndoM();
        if (undo.IsActive() && !same)
            undo.WrapMeshWillBeModified(m_wrap);
        if (host_mesh) {
            if (!same)
                m_wrap.ImportPlatfMeshFromElemOut(sink);
        } else {
            StoreOrbakObjGeom(obj);
            // The host rebuilds the node from the stored tags only once the
            // node is marked: an edit that moves no matrix would not show.
            m_wrap.DirtyPlatfObj();
        }
    }
    m_edit_obj = SSlave<GObj>();
}

SSlave<GObj> WrapBuff::PickObj()
{
    if (m_wrap.HasGObj()) {
        GObj& obj = m_wrap.GObjM();
        if (obj.HasOwnGeom() && obj.ModifierSL().IsEmpty())
            return SSlave<GObj>(&obj);
    }
    if (m_pick_copy.IsObj())
        return m_pick_copy;
    Elements& sink = EditElementsM();
    if (sink.PntCount() == 0)
        return SSlave<GObj>();
    GObj* copy = GObj::GObjComplete(&sink);
    m_pick_copy.MoveObj(copy);
    copy->RefreshMesh(4);
    return SSlave<GObj>(copy);
}

void WrapBuff::FreeFocusEdit()
{
    m_kept_flags = 0;
    m_pick_copy.ResetObj();
    m_edit_copy.ResetObj();
    m_edit_elem.ResetObj();
    if (m_snap_csys.IsObj()) {
        m_snap_csys.ResetObj();
        m_wrap.SnapBoxChanged();
    }
}

void WrapBuff::EndFocusEdit()
{
    if (!m_wrap.HasGObj())
        return;
    FreeFocusEdit();
    if (!m_wrap.GObjM().IsModifier() || !m_wrap.HasParent())
        return;
    SSlave<Wrap> parent = m_wrap.ParentSL();
    if (parent.IsObj())
        parent.ObjM().BuffM().FreeFocusEdit();
}

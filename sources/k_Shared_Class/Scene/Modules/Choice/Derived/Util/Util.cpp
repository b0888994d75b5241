#include "Scene/Modules/Choice/Derived/Util/Util.h"

#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"

// Out of line: the scene reference needs the whole scene.
Util::Util() = default;

// The lists first, then the scene reference, then the HCell part.
Util::~Util()
{
    m_clone_wraps.DeleteItems();
    ex_scene.Release();
}

void Util::Refresh()
{
    if (!IsDirt())
        return;
    HCell::Refresh();
}

bool Util::ResetTool()
{
    const bool reset = Choice::ResetTool();
    m_clone_wraps.DeleteItems();
    return reset;
}

void Util::Draw(Viewport& vp, Scene& scene)
{
    Choice::Draw(vp, scene);
    const Container<SSlave<Wrap> >& sel = scene.m_sel_wrap;
    for (int i = 0; i < sel.Count(); i++) {
        if (sel.IsEmpty(i) || sel.Get(i).IsEmpty() || !sel.Get(i).Obj().IsValid())
            continue;
        vp.DrawCsCross(sel.Get(i).Obj().GetPlatfObjCSys().m_o, 6, vp.ViewCs(), 6);
    }
}

void Util::IniScene(const SSlave<Scene>& scene)
{
    if (ex_scene.IsObj() && ex_scene.ObjP() == scene.ObjP())
        return;
    {
        // The check reads as the held reference.
        const bool ex_scene = this->ex_scene.IsObj();
        ASRT(!ex_scene);
    }
    ex_scene = scene;
}

void Util::ModifyWrap(SSlave<Wrap>&, int, Scene&) {}

void Util::DropMeshOutput(GObj& edit)
{
    Polys& mesh = edit.m_polys;
    for (int i = 0; i < mesh.m_pols.Count(); i++)
        if (mesh.m_pols.IsObj(i) && mesh.m_pols.Get(i).Attr1 != -1)
            edit.ElemM().DeleteElem(mesh.m_pols.Get(i).Attr1);
    for (int i = 0; i < mesh.m_surfs.Count(); i++)
        if (mesh.m_surfs.IsObj(i) && mesh.m_surfs.Get(i).Attr1 != -1)
            edit.ElemM().DeleteElem(mesh.m_surfs.Get(i).Attr1);
}

void Util::MarkMeshNew(GObj& edit)
{
    Polys& mesh = edit.m_polys;
    DynamicArray<Pnt<double> >& pnts = mesh.m_pnts.PntsArrayM();
    for (int i = 0; i < pnts.Count(); i++) {
        Pnt<double>& p = pnts.GetM(i);
        p.m_state = 2;
        p.m_platf_pnt = -1;
        p.m_elempnt = -1;
    }
    for (int i = 0; i < mesh.m_pols.Count(); i++)
        if (mesh.m_pols.IsObj(i))
            mesh.m_pols.GetM(i).Attr1 = -1;
    for (int i = 0; i < mesh.m_surfs.Count(); i++)
        if (mesh.m_surfs.IsObj(i))
            mesh.m_surfs.GetM(i).Attr1 = -1;
}

void Util::WriteMeshOutput(GObj& edit)
{
    Polys& mesh = edit.m_polys;
    edit.ElemM().WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    edit.ElemM().WriteSurfs(mesh.m_surfs, mesh.m_pnts);
}

void Util::ShowNotEditable(const char* detail)
{
    SysIO& io = GetSysIO();
    if (io.m_message_shown)
        return;
    io.m_message_shown = true;
    io.MessageC("Mesh is not editable!", detail);
}

ec_UtilMode Util::UtilMode() const
{
    return ec_UtilMode(g_opt->UtilMode().Get());
}

bool Util::IsWorkUcsOnPolPick() const
{
    const int mode = g_opt->SnapData().Mode().Get();
    if (mode != 1 && mode != 2)
        return false;
    if (!IsTool() || !Tool().IsInherited<CsTool>())
        return false;
    return static_cast<const CsTool&>(Tool()).WorkUcsC().IsOnPolPick();
}

SSlave<Wrap> Util::UcsWrap()
{
    if (ex_scene.IsEmpty() || ex_scene.Obj().m_sel_wrap.Count() != 0 || !IsWorkUcsOnPolPick())
        return SSlave<Wrap>();
    return static_cast<const CsTool&>(Tool()).WorkUcsC().PickP()->WrapSL();
}

void Util::SetWrapCloneCount(Wrap& source, int index, int count)
{
    ASRT(index>=0 && index<m_clone_wraps.Count());
    const int n = CappedCloneCount(count);
    Container<SSlave<Wrap> >& list = m_clone_wraps.GetM(index);
    if (list.Count() == n)
        return;
    for (int k = 0; k < list.Count(); k++)
        if (!list.IsEmpty(k) && list.Get(k).IsObj())
            list.GetM(k).ObjM().FreePlatfNode();
    list.DeleteItems();
    if (n == 0)
        return;
    list.Reserve(n);
    for (int k = 0; k < n; k++)
        list.AddNew(n) = source.ClonePlatfNode(n);
}

void Util::Modify()
{
    Refresh();
    FreeEditData();
    if (ex_scene.IsEmpty() || !HasAction())
        return;
    Scene& scene = ex_scene.ObjM();
    const Container<SSlave<Wrap> >& sel = scene.m_sel_wrap;
    // Surplus lists go from the end; their clones stay in the document.
    m_clone_wraps.ReAllocNew(sel.Count());
    SSlave<Wrap> ucs_wrap = UcsWrap();
    if (ucs_wrap.IsObj()) {
        ModifyWrap(ucs_wrap, -1, scene);
        return;
    }
    // The action may change the selection: its count is read again each time,
    // and the action gets a reference of its own, which its deleting the wrap
    // leaves empty.
    for (int i = 0; i < sel.Count(); i++) {
        if (sel.IsEmpty(i) || sel.Get(i).IsEmpty())
            continue;
        SSlave<Wrap> wrap = sel.Get(i);
        const bool placed = wrap.Obj().IsValid();
        const CSys<double> before = placed ? wrap.Obj().GetPlatfObjCSys() : CSys<double>();
        ModifyWrap(wrap, i, scene);
        if (placed)
            TellMovedModifier(wrap, before);
    }
}

namespace {

void TellMoved(Wrap& w)
{
    if (!w.IsValid() || !w.HasGObj() || !(w.GObjC().IsModifier() || w.GObjC().FollowsNodeFrame()))
        return;
    w.GObjM().SetDirt();
    w.DirtyPlatfObj();
}

// The modifiers under a moved parent cut it where they were, and the objects
// placed by their tools at any depth below it moved with it: their tools'
// frames follow their nodes at their next build, in the step that moved them.
void TellMovedBelow(Wrap& wrap)
{
    Container<SSlave<Wrap>> children = wrap.ChildrenSL();
    for (int i = 0; i < children.Count(); i++)
        if (children.Get(i).IsObj()) {
            TellMoved(children.GetM(i).ObjM());
            TellMovedBelow(children.GetM(i).ObjM());
        }
}

} // namespace

void Util::TellMovedModifier(SSlave<Wrap>& wrap, const CSys<double>& before)
{
    if (wrap.IsEmpty() || !wrap.Obj().IsValid())
        return;
    const CSys<double> now = wrap.Obj().GetPlatfObjCSys();
    if (now.m_o == before.m_o && now.m_i == before.m_i && now.m_j == before.m_j && now.m_k == before.m_k)
        return;
    TellMoved(wrap.ObjM());
    TellMovedBelow(wrap.ObjM());
}

void Util::IniToolPanel(CsTool& tool, const NumPanel& templ)
{
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(templ);
}

void Util::ReleaseScene()
{
    ex_scene.Release();
}

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Focus.h"
#include "Scene/Scene.h"

Wrap::Wrap(Scene& scene, const SSlave<GObj>& obj) : Wrap(scene, const_cast<GObj*>(obj.ObjP())) {}

Wrap::Wrap(Scene& scene, GObj* obj) : Wrap(scene, obj, nullptr) {}

Wrap::Wrap(Scene& scene, GObj* obj, SRefCounter* record) : ex_scene(&scene)
{
    if (record != nullptr)
        thisSM.MoveObjMIn(this, record);
    else
        thisSM.MoveObjM(this);
    if (obj == nullptr) {
        m_type = e_Wrap::nodeM;
        return;
    }
    m_type = obj->CellSKey() == CellKey::OrbakObj ? e_Wrap::ownObjM : e_Wrap::objM;
    obj->WrapSLM() = this;
}

// The buffer goes first, as a member declared last would.
Wrap::~Wrap()
{
    if (m_snap_slot >= 0)
        ex_scene->m_snap_index.Drop(*this);
    delete m_buff;
}

void Wrap::SnapBoxChanged()
{
    if (m_snap_slot >= 0)
        ex_scene->m_snap_index.MarkDirty(*this);
}

WrapBuff& Wrap::MakeBuff() const
{
    // The buffer refers to its wrap for edits, which a const reader never starts.
    m_buff = new WrapBuff(const_cast<Wrap&>(*this));
    return *m_buff;
}

// The host side answers these; the base has no node to ask.

SSlave<Wrap> Wrap::ClonePlatfNode(int)
{
    ASRT(false);
    __builtin_unreachable();
}

bool Wrap::FreePlatfNode()
{
    ASRT(false);
    __builtin_unreachable();
}

void Wrap::DirtyPlatfObj()
{
    ASRT(false);
}

bool Wrap::HasParent() const
{
    ASRT(false);
    __builtin_unreachable();
}

bool Wrap::IsSameNode(const Wrap&) const
{
    ASRT(false);
    __builtin_unreachable();
}

bool Wrap::IsNodeExcluded() const
{
    ASRT(false);
    __builtin_unreachable();
}

void Wrap::SetName(const DynamicString<char>&)
{
    ASRT(false);
}

void Wrap::SetPlatfObjCSys(const CSys<double>&, bool)
{
    ASRT(false);
}

void Wrap::CopyTexTags(const Wrap&)
{
    ASRT(false);
}

void Wrap::SelectNodeInScene()
{
    ASRT(false);
}

void Wrap::ExportPlatfMeshToElemIn(Elements&)
{
    ASRT(false);
}

SSlave<Wrap> Wrap::ParentSL() const
{
    ASRT(false);
    __builtin_unreachable();
}

Container<SSlave<Wrap>> Wrap::ChildrenSL()
{
    ASRT(false);
    __builtin_unreachable();
}

bool Wrap::AttachChild(Wrap& child)
{
    if (!IsValid() || !child.IsValid())
        return false;
    BUndo& undo = ex_scene->UndoM();
    undo.WrapNodeWillBeModified(*this);
    undo.WrapNodeWillBeModified(child);
    return true;
}

bool Wrap::DetachFromParent()
{
    if (!HasParent() || !IsValid())
        return false;
    BUndo& undo = ex_scene->UndoM();
    undo.WrapNodeWillBeModified(*this);
    SSlave<Wrap> parent = ParentSL();
    if (parent.IsObj())
        undo.WrapNodeWillBeModified(parent.ObjM());
    return true;
}

void Wrap::ExportPlatfMeshToObj(GObj& obj)
{
    ExportPlatfMeshToElemIn(obj.ElemM());
}

// Every object's sink is a quad sink or its host form.
bool Wrap::ImportPlatfMeshFromElemOut(Elements& elem)
{
    return static_cast<const QuadElem&>(elem).IsOutImportable();
}

bool Wrap::HoldsPlatfMeshOfElemOut(Elements&)
{
    return false;
}

CSys<double> Wrap::CalcCSys() const
{
    const CSys<double>* snap = SnapCSysP();
    if (snap != nullptr)
        return *snap;
    return CalcLiveCSys();
}

CSys<double> Wrap::CalcLiveCSys() const
{
    if (HasGObj() && ex_scene->IsFocusChoice()) {
        const Focus& focus = ex_scene->FocusC();
        const GObj& obj = GObjC();
        if (focus.m_choice.ObjP() == &obj) {
            // The focus's phase: 2 edits an existing object, -1 is unset.
            const int e = focus.m_type;
            const int err = -1;
            ASRT(e != err);
            if (e == 2) {
                CSys<double> cs;
                if (obj.CalcObjCSys(cs))
                    return cs;
            }
        }
    }
    return GetPlatfObjCSys();
}

bool Wrap::NotifyWillBeDeleted(const SSlave<Wrap>& wrap)
{
    if (wrap.IsEmpty() || !wrap.Obj().IsValid())
        return false;
    SSlave<Wrap> w = wrap;
    w.ObjM().SceneM().m_snap_index.MayHaveDied();
    w.ObjM().SceneM().UndoM().WrapWillBeDeleted(w.ObjM());
    return true;
}

void Wrap::TakeOverHierarchy(Wrap& new_wrap, Wrap& old_wrap)
{
    if (!new_wrap.IsValid() || !old_wrap.IsValid())
        return;
    SSlave<Wrap> parent = old_wrap.ParentSL();
    if (parent.IsObj()) {
        const CSys<double> cs = new_wrap.GetPlatfObjCSys();
        parent.ObjM().AttachChild(new_wrap);
        new_wrap.SetPlatfObjCSys(cs, false);
    }
    Container<SSlave<Wrap>> children = old_wrap.ChildrenSL();
    for (int i = 0; i < children.Count(); i++) {
        if (children[i].IsEmpty())
            continue;
        Wrap& child = children[i].ObjM();
        const CSys<double> cs = child.GetPlatfObjCSys();
        new_wrap.AttachChild(child);
        child.SetPlatfObjCSys(cs, false);
    }
}

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/BUndo.h"
#include "Scene/Scene.h"

Wrap::Wrap(Scene& scene, const SSlave<GObj>& obj) : ex_scene(&scene), m_buff(*this)
{
    thisSM.MoveObjM(this);
    if (obj.IsEmpty()) {
        m_type = e_Wrap::nodeM;
        return;
    }
    SSlave<GObj> o = obj;
    m_type = o->CellSKey() == CellKey::OrbakObj ? e_Wrap::ownObjM : e_Wrap::objM;
    o->WrapSLM() = this;
}

Wrap::~Wrap() = default;

// The host side answers these; the base has no node to ask.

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

void Wrap::SetPlatfObjCSys(const CSys<double>&, bool)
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

CSys<double> Wrap::CalcCSys() const
{
    const CSys<double>* snap = m_buff.SnapCSysP();
    return snap != nullptr ? *snap : GetPlatfObjCSys();
}

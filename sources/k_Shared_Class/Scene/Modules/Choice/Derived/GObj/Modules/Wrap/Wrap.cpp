#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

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

SSlave<Wrap> Wrap::ParentSL() const
{
    ASRT(false);
    __builtin_unreachable();
}

CSys<double> Wrap::CalcCSys() const
{
    const CSys<double>* snap = m_buff.SnapCSysP();
    return snap != nullptr ? *snap : GetPlatfObjCSys();
}
